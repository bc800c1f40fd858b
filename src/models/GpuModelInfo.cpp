/*
 * Numbers geometry from one atomic counter that the whole process shares.
 */
#include "models/GpuModelInfo.h"

#include <atomic>

namespace voxtrel {

uint64_t NextGeometrySerial() {
    static std::atomic<uint64_t> last = 0;
    return ++last;
}

// Leaves out `serial`, so its initialiser draws a new one; copied groups keep theirs.
GpuMesh::GpuMesh(const GpuMesh& other)
    : name(other.name),
      groups(other.groups),
      animationLayers(other.animationLayers),
      centre(other.centre),
      boundsMin(other.boundsMin),
      boundsMax(other.boundsMax) {}

}  // namespace voxtrel
