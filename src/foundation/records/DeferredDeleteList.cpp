/*
 * Collects buffer names under a mutex and deletes them in one batch.
 */
#include "foundation/records/DeferredDeleteList.h"

namespace voxtrel {

void DeferredDeleteList::AddBuffer(uint32_t name) {
    if (name == 0) return;
    const std::lock_guard lock(mutex_);
    buffers_.push_back(name);
}

void DeferredDeleteList::Flush(DeleteBuffers deleteBuffers) {
    const std::lock_guard lock(mutex_);
    if (buffers_.empty()) return;
    // Runs under the lock, so the callback must not call `AddBuffer`.
    deleteBuffers(int(buffers_.size()), buffers_.data());
    buffers_.clear();
}

}  // namespace voxtrel
