/*
 * Moves an instance's state between its live object and flat bytes, and ties its end to the render
 * backend. Flattening stores the session stamp and model ids beside the state, and restoring
 * compares that stamp to decide whether the models can be attached again or must be reloaded.
 */
#include "host/instance/SequenceData.h"

#include <algorithm>
#include <mutex>

#include "host/effect/Voxtrel.h"
#include "host/instance/FlatInstanceState.h"
#include "host/instance/HandleObjects.h"
#include "host/instance/InstanceState.h"
#include "host/road/RenderBackend.h"
#include "host/road/RenderLock.h"

namespace voxtrel {

using namespace hostapi;

Handle SequenceData::Setup() {
    return NewHandleObject<InstanceState>(context_);
}

Handle SequenceData::Flatten(Handle handle) {
    std::vector<uint8_t> bytes;
    if (const LockedHandle<InstanceState> state{context_, handle}) {
        // Held while the state and its model ids are read, so that both come from the same moment
        // with respect to holders of this lock.
        const std::scoped_lock lock(RenderLock());
        bytes = FlattenInstanceState(*state, {sessionStamp_, Voxtrel::GetInstanceModelIds(*state)});
    } else {
        return nullptr;
    }

    const Handle flat = context_.Host().NewHandle(bytes.size());
    if (const LockedHandle<uint8_t> block{context_, flat}) {
        std::ranges::copy(bytes, block.Get());
    } else {
        context_.result = Error::OutOfMemory;
        // The live state has not been touched yet, so the caller gets its own handle back, still
        // valid. That is why Setdown comes last.
        return handle;
    }
    Setdown(handle);
    return flat;
}

Handle SequenceData::Resetup(Handle flat) {
    const Handle handle = Setup();
    if (!flat) return handle;
    if (const LockedHandle<InstanceState> state{context_, handle}) Restore(flat, *state);
    context_.Host().DisposeHandle(flat);
    return handle;
}

void SequenceData::Setdown(Handle handle) {
    // The backend lets go of the instance while the object still exists; the lock on the handle
    // ends before the deletion.
    if (const LockedHandle<InstanceState> state{context_, handle}) ReleaseInstanceState(*state);
    DeleteHandleObject<InstanceState>(context_, handle);
}

void SequenceData::Restore(Handle flat, InstanceState& state) {
    const LockedHandle<const uint8_t> block(context_, flat);
    const size_t size = context_.Host().HandleSize(flat);
    if (!block || size == 0) return;

    const StoredModels models = RestoreInstanceState({block.Get(), size}, state);
    // Model ids have meaning only within the session that stored them.
    state.reload = models.sessionStamp != sessionStamp_;
    if (!state.reload && backend_) backend_->AttachModels(state, models.ids);
}

void SequenceData::ReleaseInstanceState(InstanceState& state) {
    if (!backend_) return;
    const std::scoped_lock lock(*backend_);
    backend_->ReleaseInstance(state);
}

}  // namespace voxtrel
