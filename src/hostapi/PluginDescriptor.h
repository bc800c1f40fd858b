/*
 * Holds the identity, versions and capability flags of the plug-in as one compile-time constant,
 * and checks both flag words while compiling.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "hostapi/Commands.h"

namespace voxtrel::hostapi {

/// What a host knows of a plug-in before it calls it: the contents of the PIPL resource. Global
/// set-up must declare the same version and flags.
struct PluginDescriptor {
    enum class Kind { Effect };
    struct Version {
        int major, minor;
    };

    int resourceId;
    Kind kind;
    std::string_view name;
    std::string_view category;
    // The host looks up the exported function by this exact name, so the two must change together.
    std::string_view entryPoint;
    Version piplVersion;
    Version effectApiVersion;
    // Major, minor and third number are shifted by 19, 15 and 11 bits, above the build: 0x100000 +
    // 0x10000 + 0x800 + 0x78 = 0x110878.
    uint32_t effectVersion;
    uint32_t infoFlags;
    uint32_t outFlags;
    uint32_t outFlags2;
    std::string_view matchName;
    uint32_t reservedInfoFlags;
};

inline constexpr PluginDescriptor kVoxtrelDescriptor = {
    .resourceId = 16000,
    .kind = PluginDescriptor::Kind::Effect,
    .name = "Voxtrel",
    .category = "Quillfen",
    .entryPoint = "PluginMain",
    .piplVersion = {2, 0},
    .effectApiVersion = {13, 9},
    .effectVersion = 0x110878,  // 2.2.1, build 120
    .infoFlags = 0,
    .outFlags = kOutWideTimeInput | kOutNonParamVary | kOutSequenceDataNeedsFlattening |
                kOutCustomUi | kOutDeepColorAware | kOutSendUpdateParamsUi,
    .outFlags2 = kOut2SupportsQueryDynamicFlags | kOut2Uses3dCamera | kOut2Uses3dLights |
                 kOut2TopicsStartCollapsed | kOut2SupportsSmartRender | kOut2FloatColorAware,
    .matchName = "QUILLFEN Lumenox",
    .reservedInfoFlags = 0,
};

// A changed value of a flag constant stops the build here, just as an edited list does.
static_assert(kVoxtrelDescriptor.outFlags == 0x06008016 && kVoxtrelDescriptor.outFlags2 == 0x140F,
              "Saved projects and the host's plug-in cache hold these words");

}  // namespace voxtrel::hostapi
