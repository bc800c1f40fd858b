#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "render/core/DriverNeeds.h"
#include "render/core/FrameTargets.h"

namespace voxtrel {

/// What the frames have the OpenGL driver do beside holding their targets, weighed against the
/// process's limits before a frame's first sample draws, since a software driver that runs out of
/// memory as it compiles or bins ends the process. It keeps the kinds of frame drawn before, whose
/// programs the driver has compiled already. Owned by the `Renderer`, and used on the thread that
/// holds the context; `targets` are always the frame's.
class FrameDriverWork {
public:
    /// A frame begins, whose work is not known yet.
    void BeginFrame();
    void EndFrame() { pending_ = false; }

    /// What is short, where the limits leave the driver too little for the first sample's `work`;
    /// the frame then ends. Else the work stands for the rest of the frame.
    std::optional<Shortfall> Weigh(const TargetConfig& targets, FrameWork work);

    /// What was weighed last, with whether it compiles.
    const FrameWork& GetWork() const { return work_; }

    /// Whether a frame has begun whose first sample is not weighed yet.
    bool IsAwaitingWork() const { return pending_ && !weighed_; }
    /// The bytes that the rest of the frame will take of the driver, for a ray tracer that starts
    /// now to leave it; none outside a frame. Before the first sample is weighed, the work of the
    /// frame before stands in for its own.
    uint64_t GetPendingBytes(const TargetConfig& targets) const;

private:
    bool IsDrawnKind(const TargetConfig& targets) const;

    bool pending_ = false;
    bool weighed_ = false;
    /// A first frame may draw every pass.
    FrameWork work_{.properties = true, .reflections = true};
    /// Of the frames drawn before, without their sizes, which change nothing that is compiled.
    std::vector<TargetConfig> drawnKinds_;
};

}  // namespace voxtrel
