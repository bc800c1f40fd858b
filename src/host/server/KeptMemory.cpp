#include "host/server/KeptMemory.h"

#include "foundation/log/Log.h"
#include "platform/system/Process.h"

namespace voxtrel {
namespace {

/// Reading what is left takes a few files; a contour a message must not cost that each. So the
/// reading serves until the clients have taken this much more, or it has aged.
constexpr uint64_t kRereadAfterBytes = uint64_t{64} << 20;
constexpr std::chrono::seconds kRereadAfter{1};

constexpr double kMB = 1 << 20;

}  // namespace

bool KeptMemory::Take(uint64_t bytes) {
    if (bytes == 0) return true;
    const std::scoped_lock lock(mutex_);
    // What the process may have in all is what the clients keep and what is left beside it.
    const auto fits = [&](uint64_t left) { return kept_ + bytes <= (kept_ + left) / 2; };
    if (!fits(Left(/*fresh=*/false)) && !fits(Left(/*fresh=*/true))) {
        LogMessage(
            "SERVER: Refused to keep %.0f MB more for the clients, which keep %.0f MB: with "
            "%.0f MB left, that is more than half of what the process may have",
            static_cast<double>(bytes) / kMB, static_cast<double>(kept_) / kMB,
            static_cast<double>(left_) / kMB);
        return false;
    }
    kept_ += bytes;
    return true;
}

void KeptMemory::Give(uint64_t bytes) {
    const std::scoped_lock lock(mutex_);
    kept_ -= std::min(kept_, bytes);
}

uint64_t KeptMemory::Left(bool fresh) {
    const auto now = std::chrono::steady_clock::now();
    const bool stale =
        !read_ || kept_ > keptThen_ + kRereadAfterBytes || now - readAt_ > kRereadAfter;
    if (fresh || stale) {
        left_ = platform::GetAvailableMemoryBytes();
        keptThen_ = kept_;
        readAt_ = now;
        read_ = true;
    }
    // What the clients took since came out of what was left.
    const uint64_t takenSince = kept_ > keptThen_ ? kept_ - keptThen_ : 0;
    return left_ > takenSince ? left_ - takenSince : 0;
}

}  // namespace voxtrel
