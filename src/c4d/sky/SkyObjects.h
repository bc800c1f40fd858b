#pragma once

#include <vector>

#include "c4d/file/BaseBitmap.h"
#include "c4d/file/FileLocation.h"

namespace c4d {

class HyperFile;
class TransArray;

/// A picture that hangs in the sky, such as a planet.
struct SkyObject {
    static constexpr int32_t kPreviewSize = 20;

    /// Angles are radians.
    struct Settings {
        double verticalAngle = 0;
        double horizontalAngle = 0;
        double angularSize = 0;
        double amount = 0;
        Utf16String name;
        FileLocation imageFile;
        FileLocation secondFile;
        bool flags[2] = {};

        bool operator==(const Settings&) const = default;
    };

    Settings settings;
    BaseBitmap preview{kPreviewSize, kPreviewSize, {}};
    // A copy has neither of these: its preview carries the image.
    int32_t id = 0;
    std::vector<uint8_t> imageBytes;

    bool Read(HyperFile& file, int32_t objectLevel);
    bool operator==(const SkyObject& other) const { return settings == other.settings; }
};

struct SkyObjects {
    static constexpr int32_t kTypeId = 450000019;

    std::vector<SkyObject> objects;
    int32_t nextId = 0;

    bool Read(HyperFile& file, int32_t level);
    bool CopyTo(SkyObjects& destination, TransArray* links) const;
    bool operator==(const SkyObjects&) const = default;
};

}  // namespace c4d
