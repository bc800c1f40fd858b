/*
 * Answers the host's requests about scene values by mapping each one to an operation on a handle
 * that holds a scene. Making, copying and unflattening all start from a new empty scene and fill
 * it where they can, while both flattening requests go through the same save.
 */
#include "host/instance/SceneHandles.h"

#include <algorithm>

#include "foundation/scene/Scene.h"
#include "host/instance/HandleObjects.h"

namespace voxtrel {
namespace {

using namespace hostapi;

Handle CopyScene(CommandContext& context, Handle original) {
    const Handle handle = NewSceneHandle(context);
    const LockedHandle<Scene> source(context, original);
    const LockedHandle<Scene> copy(context, handle);
    // If either lock fails, the new handle is still returned, with its scene left empty.
    if (source && copy) copy->AssignShared(*source);
    return handle;
}

std::vector<uint8_t> SaveScene(CommandContext& context, Handle handle) {
    const LockedHandle<Scene> scene(context, handle);
    return scene ? scene->Save() : std::vector<uint8_t>();
}

void FlattenScene(CommandContext& context, Handle handle, std::span<uint8_t> block) {
    const std::vector<uint8_t> stream = SaveScene(context, handle);
    // The host sized the block from an earlier FlatSize answer, so the scene is saved again here
    // and checked before the copy. A shorter stream leaves the block's tail untouched.
    if (stream.size() > block.size()) {
        context.result = Error::BadCallbackParam;
    } else {
        std::ranges::copy(stream, block.begin());
    }
}

Handle UnflattenScene(CommandContext& context, ByteView stream) {
    const Handle handle = NewSceneHandle(context);
    const LockedHandle<Scene> scene(context, handle);
    // A stream of zero or one byte is not loaded, and the scene stays empty.
    if (scene && stream.size() > 1) scene->Load(stream);
    return handle;
}

}  // namespace

Handle NewSceneHandle(CommandContext& context) {
    return NewHandleObject<Scene>(context);
}

void AnswerSceneCallback(CommandContext& context) {
    auto& call = context.Extra<ArbitraryExtra>();
    switch (call.function) {
        using enum ArbitraryFunction;
        case New: call.result = NewSceneHandle(context); break;
        case Dispose: DeleteHandleObject<Scene>(context, call.source); break;
        case Copy: call.result = CopyScene(context, call.source); break;
        case FlatSize: call.flatSize = SaveScene(context, call.source).size(); break;
        case Flatten: FlattenScene(context, call.source, call.flatData); break;
        case Unflatten: call.result = UnflattenScene(context, call.flatData); break;
        default: break;
    }
}

}  // namespace voxtrel
