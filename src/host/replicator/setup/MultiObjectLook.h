#pragma once

#include <cstddef>

#include "host/params/InstanceSettings.h"
#include "host/replicator/GroupEntry.h"
#include "host/replicator/ReplicatorRandom.h"

namespace voxtrel {

/// Takes one model of one copy apart: each mesh is turned, scaled, pushed outward and scattered by
/// random amounts of its own.
class MultiObjectLook {
public:
    /// `entryIndex` is the entry's place in its copy.
    MultiObjectLook(const GroupEntry& entry, const GroupSettings& group, size_t copy,
                    size_t entryIndex);

    /// The mesh's new matrix within its model. It is called for every mesh in order, so that
    /// switching the look off for one of them leaves the others where they are.
    Matrix4 ApplyMultiObjectLook(size_t mesh, const Matrix4& meshMatrix, const Matrix4& modelMatrix,
                                 const MultiObjectSettings& settings);

private:
    const GroupEntry& entry_;
    ReplicatorRandom random_;
};

}  // namespace voxtrel
