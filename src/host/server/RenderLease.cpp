#include "host/server/RenderLease.h"

#include <algorithm>

#include "host/road/RenderBackend.h"

namespace voxtrel {

RenderLease::RenderLease(RenderBackend& backend, std::chrono::milliseconds term)
    : backend_(backend), term_(term) {}

bool RenderLease::Take(Holder holder) {
    std::unique_lock lock(mutex_);
    queue_.push_back(holder);
    // The host's own render would only contend with the next client, so that one waits for it,
    // unless the host has just had a turn: renders of its own, one after another, take turns with
    // ours.
    turnEnded_.wait(lock, [&] {
        return closed_ ||
               (!holder_ && queue_.front() == holder && (hostWaiters_ == 0 || hostWentLast_));
    });
    queue_.erase(std::ranges::find(queue_, holder));
    if (closed_) {
        turnEnded_.notify_all();
        return false;
    }
    holder_ = holder;
    hostWentLast_ = false;
    lock.unlock();

    // The host may hold the back end for a while, as Scene Setup does; that is not our turn yet.
    backend_.lock();
    lock.lock();
    since_ = Clock::now();
    return true;
}

void RenderLease::Give(Holder holder) {
    backend_.unlock();
    const std::scoped_lock lock(mutex_);
    if (holder_ != holder) return;
    holder_ = nullptr;
    since_ = Clock::time_point::max();
    turnEnded_.notify_all();
}

void RenderLease::TakeAhead() {
    {
        const std::scoped_lock lock(mutex_);
        ++hostWaiters_;
    }
    backend_.lock();
    const std::scoped_lock lock(mutex_);
    --hostWaiters_;
    hostWentLast_ = true;
    turnEnded_.notify_all();
}

void RenderLease::GiveBack() {
    backend_.unlock();
}

bool RenderLease::IsOverdue(Holder holder, Clock::duration grace) const {
    const std::scoped_lock lock(mutex_);
    return holder_ == holder && AnyoneWaits() && Clock::now() - since_ >= term_ + grace;
}

RenderLease::Clock::time_point RenderLease::TermEnd(Holder holder) const {
    const std::scoped_lock lock(mutex_);
    if (holder_ != holder || since_ == Clock::time_point::max()) return Clock::time_point::max();
    return since_ + term_;
}

RenderLease::Clock::time_point RenderLease::TurnEnd(Holder holder, Clock::duration grace) const {
    const std::scoped_lock lock(mutex_);
    if (holder_ != holder || !AnyoneWaits() || since_ == Clock::time_point::max()) {
        return Clock::time_point::max();
    }
    return since_ + term_ + grace;
}

void RenderLease::Close() {
    const std::scoped_lock lock(mutex_);
    closed_ = true;
    turnEnded_.notify_all();
}

}  // namespace voxtrel
