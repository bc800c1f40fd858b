#pragma once

#include "c4d/file/HyperFile.h"

namespace c4d {

/// Two numbers and a flag, which skies, joints and skins keep among their parameters.
struct PairFlagData {
    static constexpr int32_t kTypeId = 1009369;

    int32_t first = 0;
    int32_t second = 0;
    bool flag = false;

    bool Read(HyperFile& file, int32_t /*level*/) { return file.ReadValues(second, first, flag); }
    bool operator==(const PairFlagData&) const = default;
};

}  // namespace c4d
