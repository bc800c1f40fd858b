#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace voxtrel {

class RenderBackend;

/// Turns at the back end for the server's clients, in the order in which they asked. The process
/// that hosts the server is not a client: its own renders go ahead of those that wait.
///
/// A turn lasts from taking the back end's lock to giving it back. While anyone waits, a holder
/// whose turn has lasted `term` in all, however many frames it has rendered and however long the
/// server worked for it, is overdue: the server then ends its turn.
///
/// Any thread may call it. A turn is taken and given back on one thread, as the lock requires.
class RenderLease {
public:
    using Clock = std::chrono::steady_clock;
    using Holder = const void*;

    /// The back end must outlive the lease.
    RenderLease(RenderBackend& backend, std::chrono::milliseconds term);

    /// Waits for the holder's turn, and then for the back end. False once the lease is closed.
    [[nodiscard]] bool Take(Holder holder);
    void Give(Holder holder);

    /// For the hosting process's own render: waits for the turn in progress, and for no other.
    void TakeAhead();
    void GiveBack();

    /// Whether the holder's term is over while anyone waits: `grace` after `TermEnd`.
    bool IsOverdue(Holder holder, Clock::duration grace = {}) const;
    /// When the holder's term will be over, if anyone waits then.
    Clock::time_point TermEnd(Holder holder) const;
    /// When the holder's turn ends, `grace` after `TermEnd`, as things stand now: never while
    /// nobody waits.
    Clock::time_point TurnEnd(Holder holder, Clock::duration grace) const;

    /// Wakes those that wait, and refuses every later turn.
    void Close();

private:
    bool AnyoneWaits() const { return !queue_.empty() || hostWaiters_ > 0; }

    RenderBackend& backend_;
    const std::chrono::milliseconds term_;

    mutable std::mutex mutex_;
    std::condition_variable turnEnded_;
    std::deque<Holder> queue_;
    int hostWaiters_ = 0;
    bool hostWentLast_ = false;
    Holder holder_ = nullptr;  ///< Also while it waits for the back end.
    Clock::time_point since_ = Clock::time_point::max();
    bool closed_ = false;
};

}  // namespace voxtrel
