#include "host/server/RenderLease.h"

#include <algorithm>

#include "host/road/RenderBackend.h"

namespace voxtrel {

RenderLease::RenderLease(RenderBackend& backend, std::chrono::milliseconds term)
    : backend_(backend), term_(term) {}

bool RenderLease::Take(Holder holder, Peer peer) {
    std::unique_lock lock(mutex_);
    queue_.push_back({holder, peer});
    if ((!inTurn_ || peer != turnPeer_) && std::ranges::find(line_, peer) == line_.end()) {
        line_.push_back(peer);
    }
    if (!holder_ && !chosen_) {
        Choose();
        turnEnded_.notify_all();
    }
    // The host's own render would only contend with the next client, so that one waits for it,
    // unless the host has just had a turn: renders of its own, one after another, take turns with
    // ours.
    turnEnded_.wait(lock, [&] {
        return closed_ || (chosen_ == holder && (hostWaiters_ == 0 || hostWentLast_));
    });
    std::erase_if(queue_, [&](const Waiter& waiter) { return waiter.holder == holder; });
    if (closed_) {
        if (!Waits(peer)) std::erase(line_, peer);
        turnEnded_.notify_all();
        return false;
    }
    holder_ = holder;
    chosen_ = nullptr;
    hostWentLast_ = false;
    const bool sameTurn = inTurn_;
    if (!inTurn_) {
        inTurn_ = true;
        turnPeer_ = peer;
        std::erase(line_, peer);
    }
    lock.unlock();

    // The host may hold the back end for a while, as Scene Setup does; that is not our turn yet.
    backend_.lock();
    lock.lock();
    holderSince_ = Clock::now();
    // A process that hands the back end from one of its connections to another while nobody else
    // waits keeps it to itself, and begins its turn again.
    if (!sameTurn || !OthersWait()) turnSince_ = holderSince_;
    return true;
}

void RenderLease::Give(Holder holder) {
    backend_.unlock();
    const std::scoped_lock lock(mutex_);
    if (holder_ != holder) return;
    holder_ = nullptr;
    holderSince_ = Clock::time_point::max();
    if (!Waits(turnPeer_)) {
        inTurn_ = false;
        turnSince_ = Clock::time_point::max();
    }
    Choose();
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
    // A client that holds the back end keeps its turn. Otherwise, the host's render ends the turn
    // in progress, so that the process whose turn it was begins anew.
    if (!holder_) {
        if (inTurn_) EndTurn();
        Choose();
    }
    turnEnded_.notify_all();
}

void RenderLease::GiveBack() {
    backend_.unlock();
}

bool RenderLease::IsOverdue(Holder holder, Clock::duration grace) const {
    const std::scoped_lock lock(mutex_);
    return holder_ == holder && holderSince_ != Clock::time_point::max() && AnyoneWaits() &&
           Clock::now() - TermStart() >= term_ + grace;
}

RenderLease::Clock::time_point RenderLease::TermEnd(Holder holder) const {
    const std::scoped_lock lock(mutex_);
    if (holder_ != holder || holderSince_ == Clock::time_point::max()) {
        return Clock::time_point::max();
    }
    return std::min(turnSince_, holderSince_) + term_;
}

RenderLease::Clock::time_point RenderLease::TurnEnd(Holder holder, Clock::duration grace) const {
    const std::scoped_lock lock(mutex_);
    if (holder_ != holder || !AnyoneWaits() || holderSince_ == Clock::time_point::max()) {
        return Clock::time_point::max();
    }
    return TermStart() + term_ + grace;
}

void RenderLease::Close() {
    const std::scoped_lock lock(mutex_);
    closed_ = true;
    turnEnded_.notify_all();
}

bool RenderLease::Waits(Peer peer) const {
    return std::ranges::any_of(queue_,
                               [peer](const Waiter& waiter) { return waiter.peer == peer; });
}

bool RenderLease::TurnIsOver() const {
    return inTurn_ && turnSince_ != Clock::time_point::max() && OthersWait() &&
           Clock::now() - turnSince_ >= term_;
}

RenderLease::Clock::time_point RenderLease::TermStart() const {
    return OthersWait() ? std::min(turnSince_, holderSince_) : holderSince_;
}

void RenderLease::EndTurn() {
    if (Waits(turnPeer_)) {
        if (TurnIsOver()) {
            line_.push_back(turnPeer_);
        } else {
            line_.push_front(turnPeer_);
        }
    }
    inTurn_ = false;
    turnSince_ = Clock::time_point::max();
}

// Decided once, as the back end comes free, so that those who wait agree on whose it is.
void RenderLease::Choose() {
    chosen_ = nullptr;
    if (holder_) return;
    if (inTurn_ && Waits(turnPeer_) && !TurnIsOver()) {
        chosen_ = std::ranges::find(queue_, turnPeer_, &Waiter::peer)->holder;
        return;
    }
    if (inTurn_) EndTurn();
    if (line_.empty()) return;
    chosen_ = std::ranges::find(queue_, line_.front(), &Waiter::peer)->holder;
}

}  // namespace voxtrel
