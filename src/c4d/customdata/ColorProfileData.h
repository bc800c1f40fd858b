#pragma once

#include <vector>

#include "c4d/base/Utf16String.h"

namespace c4d {

class HyperFile;
class TransArray;

/// Each is known by its size in bytes. Any other number acts as Srgb.
enum class BuiltinProfile : int32_t { Srgb = 664, LinearRgb = 620, Grey = 372, LinearGrey = 376 };

/// An ICC profile, which the reader keeps and never interprets.
struct ColorProfileData {
    static constexpr int32_t kTypeId = 200000266;

    std::vector<uint8_t> bytes;
    Utf16String name;  ///< only built-in profiles have one
    int32_t storedValue = 0;

    void SetBuiltin(BuiltinProfile profile);

    bool Read(HyperFile& file, int32_t level);
    /// An empty profile cannot be copied.
    bool CopyTo(ColorProfileData& destination, TransArray* links) const;
    /// -1, 0 or 1, by the bytes alone.
    int32_t Compare(const ColorProfileData& other) const;
    bool operator==(const ColorProfileData& other) const { return Compare(other) == 0; }
};

}  // namespace c4d
