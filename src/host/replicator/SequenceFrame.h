#pragma once

#include <cstdint>

#include "host/replicator/ReplicatorRandom.h"

namespace voxtrel {

struct GroupSettings;
struct ModelSettings;

/// Which of a sequence's files one copy shows, from 0. A model of a single file draws no number.
int32_t SelectSequenceFrame(const GroupSettings& group, const ModelSettings& model,
                            ReplicatorRandom& random);

}  // namespace voxtrel
