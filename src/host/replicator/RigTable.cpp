#include "host/replicator/RigTable.h"

#include <array>
#include <numeric>

#include "foundation/scene/ModelSettings.h"
#include "host/params/ParamIds.h"

namespace voxtrel {
namespace {

/// The sliders before this one are named after parts of particular aircraft.
constexpr int kFirstGenericSlider = 19;

/// "default_rig_info": the generic sliders drive the model's controls in order.
constexpr auto kDefaultRigInfo = [] {
    std::array<int32_t, kRigControlCount> row{};
    row.fill(-1);
    std::iota(row.begin() + kFirstGenericSlider, row.end(), 0);
    return row;
}();

bool NamesFile(const std::string& path) {
    return path.find(".vxpack>") != std::string::npos || path.find('/') != std::string::npos;
}

}  // namespace

std::span<const int32_t> GetRigChannelMap(const ModelSettings& model) {
    if (!model.hasNodes || !NamesFile(model.path)) return {};
    return kDefaultRigInfo;
}

}  // namespace voxtrel
