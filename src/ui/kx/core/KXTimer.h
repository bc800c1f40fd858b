#pragma once

#include "platform/window/EventLoop.h"
#include "ui/kx/core/KXObject.h"

namespace voxtrel {

/// Calls its owner's `OnTimer` with an id of the owner's choosing, while the owner has a window.
/// Usually a member of the owner.
class KXTimer {
public:
    KXTimer() = default;
    KXTimer(KXObject* owner, int userId) { Init(owner, userId); }

    void Init(KXObject* owner, int userId);
    /// Does nothing while running. A one-shot timer has stopped by the time its handler runs.
    void Start(int intervalMs, bool oneShot = false);
    void Stop() { timer_.Stop(); }
    bool IsRunning() const { return timer_.IsRunning(); }

private:
    KXRef<KXObject> owner_;
    int userId_ = 0;
    platform::Timer timer_;
};

}  // namespace voxtrel
