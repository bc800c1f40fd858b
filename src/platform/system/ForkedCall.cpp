#include "platform/system/ForkedCall.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio_ext.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/system/Descriptor.h"

namespace voxtrel::platform {
namespace {

using Clock = std::chrono::steady_clock;

/// The faults whose handlers, copied from the parent, could resume the parent's work in the child.
constexpr std::array kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};

/// What the child sends once `work` is done, over a pipe of its own, so that no exit status that
/// its libraries might choose can be taken for it.
constexpr char kReturned = 'r';
constexpr char kThrew = 't';

/// Enough for the last lines of a driver's complaint.
constexpr size_t kKeptOutputBytes = 4096;
/// How often the parent looks for the child's end once it has closed its output.
constexpr int kReapIntervalMs = 5;

struct Pipe {
    Descriptor read;
    Descriptor write;

    static std::optional<Pipe> Open() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
        return Pipe{Descriptor(ends[0]), Descriptor(ends[1])};
    }
};

[[noreturn]] void RunChild(const std::function<void()>& work, Pipe& output, Pipe& result) {
    for (const int signal : kFaultSignals) std::signal(signal, SIG_DFL);
    output.read.Close();
    result.read.Close();
    // What the parent had yet to print is the parent's to print.
    __fpurge(stdout);
    dup2(output.write.Get(), STDOUT_FILENO);
    dup2(output.write.Get(), STDERR_FILENO);
    // Runs first, since it comes last: the parent's handlers stay unrun. Of the parent's streams
    // only stdout is flushed, which now leads to the pipe: the others would write the parent's
    // data twice.
    on_exit(
        [](int status, void*) {
            std::fflush(stdout);
            _exit(status);
        },
        nullptr);

    char outcome = kReturned;
    try {
        work();
    } catch (...) {
        outcome = kThrew;
    }
    std::fflush(stdout);
    const ssize_t ignored = write(result.write.Get(), &outcome, 1);
    (void)ignored;
    _exit(0);
}

/// Keeps the end of what the child writes.
class OutputTail {
public:
    void Append(const char* bytes, size_t count) {
        text_.append(bytes, count);
        if (text_.size() > kKeptOutputBytes) text_.erase(0, text_.size() - kKeptOutputBytes);
    }

    std::string LastLine() const {
        const size_t end = text_.find_last_not_of("\r\n");
        if (end == std::string::npos) return {};
        const size_t start = text_.find_last_of('\n', end);
        return text_.substr(start == std::string::npos ? 0 : start + 1, end - start);
    }

private:
    std::string text_;
};

/// Waits for the child while it reads what it sends, up to the deadline.
class ChildWatch {
public:
    ChildWatch(pid_t child, Pipe& output, Pipe& result)
        : child_(child), output_(std::move(output.read)), result_(std::move(result.read)) {}

    ForkedEnding Wait(Clock::time_point deadline) {
        int status = 0;
        while (true) {
            const pid_t reaped = waitpid(child_, &status, WNOHANG);
            if (reaped == child_) break;
            if (reaped < 0 && errno != EINTR) return Finish({ForkedEnding::Kind::Lost, errno});
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return Kill();
            ReadFor(static_cast<int>(std::min<int64_t>(left.count(), INT32_MAX)));
        }
        // All that it wrote is in the pipes now.
        while (ReadFor(0)) {
        }
        return Finish(Describe(status));
    }

private:
    /// Reads what comes within `waitMs`, or waits a little when both pipes are closed. False when
    /// nothing came.
    bool ReadFor(int waitMs) {
        pollfd watched[2];
        nfds_t count = 0;
        for (const Descriptor* pipe : {&output_, &result_}) {
            if (*pipe) watched[count++] = {pipe->Get(), POLLIN, 0};
        }
        if (count == 0) {
            poll(nullptr, 0, std::min(waitMs, kReapIntervalMs));
            return false;
        }
        if (poll(watched, count, waitMs) <= 0) return false;
        for (nfds_t i = 0; i < count; ++i) {
            if (watched[i].revents != 0)
                ReadFrom(watched[i].fd == output_.Get() ? output_ : result_);
        }
        return true;
    }

    void ReadFrom(Descriptor& pipe) {
        char bytes[kKeptOutputBytes];
        const ssize_t count = read(pipe.Get(), bytes, sizeof bytes);
        if (count < 0 && errno == EINTR) return;
        if (count <= 0) {
            pipe.Close();
        } else if (&pipe == &output_) {
            tail_.Append(bytes, static_cast<size_t>(count));
        } else {
            outcome_ = bytes[count - 1];
        }
    }

    ForkedEnding Kill() {
        kill(child_, SIGKILL);
        int status = 0;
        while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        return Finish({ForkedEnding::Kind::TimedOut});
    }

    ForkedEnding Describe(int status) const {
        if (WIFSIGNALED(status)) return {ForkedEnding::Kind::Signalled, WTERMSIG(status)};
        const int code = WEXITSTATUS(status);
        if (code == 0 && outcome_ == kReturned) return {ForkedEnding::Kind::Returned};
        if (code == 0 && outcome_ == kThrew) return {ForkedEnding::Kind::Threw};
        return {ForkedEnding::Kind::Exited, code};
    }

    ForkedEnding Finish(ForkedEnding ending) const {
        ending.lastLine = tail_.LastLine();
        return ending;
    }

    pid_t child_;
    Descriptor output_;
    Descriptor result_;
    OutputTail tail_;
    char outcome_ = 0;
};

}  // namespace

ForkedEnding RunForked(const std::function<void()>& work, std::chrono::milliseconds deadline) {
    const Clock::time_point end = Clock::now() + deadline;
    std::optional<Pipe> output = Pipe::Open();
    std::optional<Pipe> result = output ? Pipe::Open() : std::nullopt;
    if (!result) return {ForkedEnding::Kind::NotStarted, errno};

    const pid_t child = fork();
    if (child < 0) return {ForkedEnding::Kind::NotStarted, errno};
    if (child == 0) RunChild(work, *output, *result);

    output->write.Close();
    result->write.Close();
    return ChildWatch(child, *output, *result).Wait(end);
}

}  // namespace voxtrel::platform
