#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace voxtrel {

/// What one model, a frame's copies, or one layer's outlines may take: VOXTREL_MODEL_MEMORY_MB,
/// when it is set to a number; else a quarter of what the process may hold, the machine's memory
/// within its address-space and control-group limits. The environment is read on the first call
/// only, so that everything of a run is weighed alike; a bad value is told once on stderr. Owners
/// of builders keep the value and pass it in.
uint64_t GetModelMemoryBudget();

/// The budget in bytes that `megabytes` gives, or `fallback` when it is no whole number above 0.
/// A count of bytes that 64 bits cannot hold becomes the largest that they can.
uint64_t ParseModelMemoryBudget(std::optional<std::string_view> megabytes, uint64_t fallback);

}  // namespace voxtrel
