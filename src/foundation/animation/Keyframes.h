#pragma once

#include <span>

#include "foundation/animation/AnimationData.h"

namespace voxtrel {

enum class LoopMode : int32_t { Loop, RandomLoop, FreezeAtEnd, Mirror };

/// Which moment of its animation one copy of a model shows. All times are frames.
struct AnimationTiming {
    float firstFrame = 0, lastFrame = 0;
    float offset = 0;
    float time = 0;
    float speed = 1;
    float randomRange = 0;  ///< Each copy is up to this much ahead or behind.
    LoopMode loopMode = LoopMode::Loop;
    int32_t seedA = 0, seedB = 0;

    /// The frame within the range. It depends on these fields alone.
    float WrappedFrame() const;
};

/// How far a mesh's layers have moved it from its pose at the model's first frame.
Matrix4 EvaluateNodeAnimation(std::span<const ModelAnimationLayer> layers,
                              const ModelTimeInfo& timeInfo, const AnimationTiming& timing);

/// One end of an eased segment, with the handle that points into the segment.
struct SegmentEnd {
    float time, value;
    float handleTime, handleValue;
};

float EvaluateKeySegment(float time, SegmentEnd from, SegmentEnd to);

}  // namespace voxtrel
