/*
 * Passes platform timer ticks to the owner with its chosen id, and stops once the owner is gone or
 * destroyed.
 */
#include "ui/kx/core/KXTimer.h"

namespace voxtrel {

void KXTimer::Init(KXObject* owner, int userId) {
    owner_ = owner;
    userId_ = userId;
}

void KXTimer::Start(int intervalMs, bool oneShot) {
    if (IsRunning()) return;
    timer_.Start(intervalMs, [this, oneShot] {
        // Stops before the handler runs, so that a one-shot handler can call `Start` again.
        if (oneShot || !owner_ || owner_->IsDestroyed()) Stop();
        if (owner_) owner_->DispatchTimer(userId_);
    });
}

}  // namespace voxtrel
