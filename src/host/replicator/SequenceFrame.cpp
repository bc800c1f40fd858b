/*
 * Works out which file of a sequence a copy shows, from the group's time and offsets and the
 * model's own range. The frames played are counted first, then the loop mode folds them into the
 * range, and the model's offset is added last. RandomLoop takes a second number from the
 * generator, after the one for the random offset.
 */
#include "host/replicator/SequenceFrame.h"

#include <algorithm>

#include "foundation/math/Convert.h"
#include "foundation/scene/ModelSettings.h"
#include "host/params/InstanceSettings.h"
#include "host/replicator/Periodic.h"

namespace voxtrel {
namespace {

int64_t FramesPlayed(const GroupSettings& group, const ModelSettings& model,
                     ReplicatorRandom& random) {
    const float rounding = group.frameOffset < 0 ? -0.5f : 0.5f;
    const int64_t played = int64_t{TruncateToInt(group.frameOffset + rounding)} +
                           TruncateToInt(group.bakedTime * model.playbackSpeed);

    // Drawn even when unused, so that the other copies keep their numbers.
    const int32_t draw = random.Draw();
    const int64_t spread = group.frameOffsetRandom;
    // The shift runs from -spread to spread - 1: with a spread of 3, draws of 0 and 5 give -3 and
    // 2.
    return spread == 0 ? played : played + draw % (2 * spread) - spread;
}

int64_t ApplyLoopMode(LoopMode mode, int64_t played, int64_t length, ReplicatorRandom& random) {
    switch (mode) {
        case LoopMode::Loop: return Wrap(played, length);
        case LoopMode::RandomLoop: return Wrap(played + random.Draw(), length);
        case LoopMode::FreezeAtEnd: return std::clamp<int64_t>(played, 0, length - 1);
        case LoopMode::Mirror: return Bounce(played, length);
    }
    return 0;
}

}  // namespace

int32_t SelectSequenceFrame(const GroupSettings& group, const ModelSettings& model,
                            ReplicatorRandom& random) {
    if (model.frameCount <= 1) return 0;

    // The model's range counts from 1.
    const int32_t first = std::clamp(TruncateToInt(model.startFrame), 1, model.frameCount);
    const int32_t last = std::clamp(TruncateToInt(model.endFrame), first, model.frameCount);
    const int64_t length = last - first + 1;

    const int64_t played = FramesPlayed(group, model, random);
    const int64_t frame = ApplyLoopMode(group.loopMode, played, length, random);
    // The second wrap keeps the offset frame in the range. For a range of 3 to 6, frame 3 with an
    // offset of 2 wraps to 1, which gives file 3 counted from 0.
    return first - 1 + int32_t(Wrap(frame + TruncateToInt(model.frameOffset), length));
}

}  // namespace voxtrel
