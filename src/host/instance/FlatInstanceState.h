#pragma once

// The form in which projects store an `InstanceState`: a stream of tagged records.

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/files/Bytes.h"

namespace voxtrel {

struct InstanceState;

/// The GPU models that an instance held, and the run of the host in which it did.
struct StoredModels {
    std::optional<int64_t> sessionStamp;
    std::vector<uint64_t> ids;
};

std::vector<uint8_t> FlattenInstanceState(const InstanceState& state, const StoredModels& models);

/// Takes what it can read into a fresh state, and is safe on any bytes.
StoredModels RestoreInstanceState(ByteView flat, InstanceState& state);

}  // namespace voxtrel
