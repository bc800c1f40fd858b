#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace voxtrel::platform {

/// A thread with a stack of the size that its starter chose, for work that knows how deep it goes.
/// Starting one can fail, when the process has no room for another stack: that is an answer, not an
/// exception. The handle joins when it is destroyed, unless the thread was let go.
class Thread {
public:
    Thread() = default;
    ~Thread();
    Thread(Thread&& other) noexcept;
    Thread& operator=(Thread&& other) noexcept;

    /// A handle that is not running, with `Failure` set, when the thread could not start.
    static Thread Start(size_t stackBytes, std::function<void()> body);

    explicit operator bool() const { return running_; }
    /// Why it did not start.
    const std::string& Failure() const { return failure_; }

    void Join();
    /// Lets it run on by itself: nothing of the handle is left for it to touch.
    void Detach();

private:
    uint64_t handle_ = 0;
    bool running_ = false;
    std::string failure_;
};

}  // namespace voxtrel::platform
