#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

namespace voxtrel {

/// What the server's clients keep from one command to the next, all of them together: their
/// instances, outlines, emitter layers, textures, scenes and lights. A few bytes of a message can
/// ask for megabytes, and a client that keeps what it was given can leave the process too little to
/// render with. So together they may keep at most half of what the process may have, counting what
/// they keep already; the rest is the process's own.
///
/// Any thread may call it.
class KeptMemory {
public:
    /// Counts the bytes as kept, unless that would pass the half: then nothing changes.
    [[nodiscard]] bool Take(uint64_t bytes);
    void Give(uint64_t bytes);

private:
    /// What the process may still have, read again once it can have changed by much.
    uint64_t Left(bool fresh);

    std::mutex mutex_;
    uint64_t kept_ = 0;
    uint64_t left_ = 0;                             ///< At the last reading,
    uint64_t keptThen_ = 0;                         ///< when the clients kept so much,
    std::chrono::steady_clock::time_point readAt_;  ///< and this was the time.
    bool read_ = false;
};

}  // namespace voxtrel
