/*
 * Numbers meshes from an atomic counter, so that meshes made on several threads at once get
 * different serials.
 */
#include "foundation/scene/SceneMesh.h"

#include <atomic>

namespace voxtrel {
namespace {

std::atomic<int64_t> lastSerial = 0;

}  // namespace

SceneMesh::SceneMesh(SceneModel* model) : serial(++lastSerial), owner(model) {}

void SceneMesh::CopyFrom(const SceneMesh& other, SceneModel* newOwner) {
    *this = other;
    owner = newOwner;
}

}  // namespace voxtrel
