/*
 * Keeps what files store in a nested struct, apart from the source itself. Read fills the settings
 * alone, while CopyTo and the comparison cover the link and the bitmap as well.
 */
#pragma once

#include <optional>

#include "c4d/file/BaseBitmap.h"
#include "c4d/math/C4DMatrix.h"
#include "c4d/values/GeAliasLink.h"

namespace c4d {

/// A node or a bitmap to sample, and how it is placed. Files store only the settings.
struct SourceLinkData {
    static constexpr int32_t kTypeId = 1011153;

    struct Settings {
        bool flag = false;
        int32_t mode = 999;
        int32_t value = 2000;
        C4DMatrix matrix = kIdentityMatrix;
        bool matrixSet = false;
        Utf16String name;
        double factorA = 1;
        double factorB = 0;
        C4DVector vector = kOneVector;
        // Files hold these in the order 0, 1, 3, 2.
        double limits[4] = {0, 0, 1, 1};
        bool limitsFlag = false;

        bool operator==(const Settings&) const = default;
    };

    Settings settings;
    int32_t sourceKind = -1;
    std::optional<GeAliasLink> link;
    std::optional<BaseBitmap> bitmap;

    bool Read(HyperFile& file, int32_t level);
    bool CopyTo(SourceLinkData& destination, TransArray* links) const;
    // Two records with equal settings still differ when their sourceKind, link or bitmap does.
    bool operator==(const SourceLinkData&) const = default;
};

}  // namespace c4d
