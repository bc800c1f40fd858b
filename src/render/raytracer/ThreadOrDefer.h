#pragma once

#include <future>
#include <system_error>
#include <utility>

namespace voxtrel {

/// `work` on a thread of its own, or, where the system refuses one (the limits on tasks may), left
/// to the future's `get` or `wait`, which runs it on the caller's thread. What it computes is the
/// same either way, so the ray tracer's passes and trees go on in any process that a frame fits in.
template <class Work>
auto StartThreadOrDefer(Work work) {
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
    }
    return std::async(std::launch::deferred, std::move(work));
}

}  // namespace voxtrel
