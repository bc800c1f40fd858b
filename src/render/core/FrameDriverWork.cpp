/*
 * Weighs what the OpenGL driver will take while a frame is drawn against the address space and
 * data segment that the process has left. BeginFrame opens a frame, Weigh settles its work, and
 * GetPendingBytes answers from that work until the frame closes.
 */
#include "render/core/FrameDriverWork.h"

#include <algorithm>
#include <cstdint>

#include "platform/system/Process.h"

namespace voxtrel {
namespace {

// Configurations that differ in size alone, such as 1920x1080 and 1280x720, become equal here.
TargetConfig KindOf(TargetConfig targets) {
    targets.width = targets.height = 0;
    return targets;
}

}  // namespace

void FrameDriverWork::BeginFrame() {
    pending_ = true;
    weighed_ = false;
}

bool FrameDriverWork::IsDrawnKind(const TargetConfig& targets) const {
    return std::ranges::find(drawnKinds_, KindOf(targets)) != drawnKinds_.end();
}

std::optional<Shortfall> FrameDriverWork::Weigh(const TargetConfig& targets, FrameWork work) {
    work.compiles = !IsDrawnKind(targets);
    work_ = work;
    const uint64_t bytes = GetFrameDriverBytes(work);
    // The frame starts no threads: the tasks, which take a walk of every process to count, are
    // not weighed.
    const ProcessRoom room{.addressSpace = platform::GetAddressSpaceLeftBytes(),
                           .dataBytes = platform::GetDataSegmentLeftBytes(),
                           .tasks = UINT64_MAX};
    const std::optional<Shortfall> shortfall =
        FindShortfall({.addressSpace = bytes, .dataBytes = bytes}, room);
    // A frame that does not fit has its kind left unrecorded, so the next attempt counts the
    // compiling again.
    if (shortfall) {
        pending_ = false;
        return shortfall;
    }
    if (work.compiles) drawnKinds_.push_back(KindOf(targets));
    weighed_ = true;
    return std::nullopt;
}

uint64_t FrameDriverWork::GetPendingBytes(const TargetConfig& targets) const {
    if (!pending_) return 0;
    FrameWork work = work_;
    // work_ still carries the flag of the frame before.
    if (!weighed_) work.compiles = !IsDrawnKind(targets);
    return GetFrameDriverBytes(work);
}

}  // namespace voxtrel
