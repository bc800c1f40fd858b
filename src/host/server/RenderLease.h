#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace voxtrel {

class RenderBackend;

/// Turns at the back end for the server's clients. The process that hosts the server is not a
/// client: its own renders go ahead of those that wait.
///
/// A turn is a peer process's, however many connections it opens: they hold the back end one
/// after another, in the order in which they asked, and the next process waits for all of them.
/// Processes have their turns in the order in which they asked. While another process waits, one
/// whose turn has lasted `term` in all, however many frames its connections rendered and however
/// long the server worked for them, is overdue: the server then ends the turn of the connection
/// that holds the back end, and lets no other of that process begin. Between connections of one
/// process, a holder is overdue once it has held the back end for `term` while another waits.
///
/// Any thread may call it. A turn is taken and given back on one thread, as the lock requires.
class RenderLease {
public:
    using Clock = std::chrono::steady_clock;
    /// A connection.
    using Holder = const void*;
    /// The process behind a connection.
    using Peer = int64_t;
    /// Connections whose process is not known share one turn, so that hiding gains nothing.
    static constexpr Peer kUnknownPeer = 0;

    /// The back end must outlive the lease.
    RenderLease(RenderBackend& backend, std::chrono::milliseconds term);

    /// Waits for the holder's turn, and then for the back end. False once the lease is closed.
    [[nodiscard]] bool Take(Holder holder, Peer peer);
    void Give(Holder holder);

    /// For the hosting process's own render: waits for the holder in progress, and for no other.
    void TakeAhead();
    void GiveBack();

    /// Whether the holder's term is over while anyone waits: `grace` after `TermEnd`.
    bool IsOverdue(Holder holder, Clock::duration grace = {}) const;
    /// The soonest at which the holder's term may be over, if others wait then.
    Clock::time_point TermEnd(Holder holder) const;
    /// When the holder's turn ends, `grace` after its term, as things stand now: never while
    /// nobody waits.
    Clock::time_point TurnEnd(Holder holder, Clock::duration grace) const;

    /// Wakes those that wait, and refuses every later turn.
    void Close();

private:
    struct Waiter {
        Holder holder;
        Peer peer;
    };

    // Under the mutex.
    bool AnyoneWaits() const { return !queue_.empty() || hostWaiters_ > 0; }
    /// Whether anyone waits but the process whose turn it is.
    bool OthersWait() const { return !line_.empty() || hostWaiters_ > 0; }
    bool Waits(Peer peer) const;
    /// Whether the process's turn is over, so that none of its connections may begin.
    bool TurnIsOver() const;
    /// When the holder's term began: its own, or its process's while other processes wait.
    Clock::time_point TermStart() const;
    /// Ends the turn of the process. It goes to the end of the line if it waits still and has had
    /// its time, and otherwise keeps its place at the front.
    void EndTurn();
    /// Picks the one that may take the back end next, now that it is free.
    void Choose();

    RenderBackend& backend_;
    const std::chrono::milliseconds term_;

    mutable std::mutex mutex_;
    std::condition_variable turnEnded_;
    std::deque<Waiter> queue_;  ///< Connections, in the order in which they asked.
    std::deque<Peer> line_;     ///< The processes that wait, but for the one whose turn it is.
    int hostWaiters_ = 0;
    bool hostWentLast_ = false;
    Holder chosen_ = nullptr;  ///< May take the back end next.
    Holder holder_ = nullptr;  ///< Also while it waits for the back end.
    Clock::time_point holderSince_ = Clock::time_point::max();
    bool inTurn_ = false;  ///< Whether a process has its turn, though none of it may hold now.
    Peer turnPeer_ = 0;
    Clock::time_point turnSince_ = Clock::time_point::max();
    bool closed_ = false;
};

}  // namespace voxtrel
