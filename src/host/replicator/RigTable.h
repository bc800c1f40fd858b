#pragma once

#include <cstdint>
#include <span>

namespace voxtrel {

struct ModelSettings;

/// For each of a group's "Aircraft Rig" sliders, the model's rig control that it drives, or -1.
/// Empty for a model that no slider moves.
std::span<const int32_t> GetRigChannelMap(const ModelSettings& model);

}  // namespace voxtrel
