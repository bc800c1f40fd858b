#include "platform/system/HelperProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <optional>

#include "platform/system/Descriptor.h"

extern char** environ;

namespace voxtrel::platform {
namespace {

using Clock = std::chrono::steady_clock;

/// Enough for the last lines of a driver's complaint.
constexpr size_t kKeptOutputBytes = 4096;
/// How often the caller looks for the helper's end once it has closed its output.
constexpr int kReapIntervalMs = 5;

struct Pipe {
    Descriptor read;
    Descriptor write;

    /// Both ends close as a program is executed: only what the spawn gives the helper reaches it,
    /// and no other helper, started on another thread, holds an end open.
    static std::optional<Pipe> Open() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
        return Pipe{Descriptor(ends[0]), Descriptor(ends[1])};
    }
};

/// What the helper gets of this process's descriptors: an empty stdin, the output pipe on stdout
/// and stderr, the report pipe, and nothing else, whether the host marked its own to close as
/// programs are executed or not.
class SpawnActions {
public:
    SpawnActions(const Pipe& output, const Pipe& report) {
        posix_spawn_file_actions_init(&actions_);
        ok_ = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0) ==
                  0 &&
              posix_spawn_file_actions_adddup2(&actions_, output.write.Get(), STDOUT_FILENO) == 0 &&
              posix_spawn_file_actions_adddup2(&actions_, output.write.Get(), STDERR_FILENO) == 0 &&
              posix_spawn_file_actions_adddup2(&actions_, report.write.Get(),
                                               kHelperReportDescriptor) == 0 &&
              posix_spawn_file_actions_addclosefrom_np(&actions_, kHelperReportDescriptor + 1) == 0;
    }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    const posix_spawn_file_actions_t* Get() const { return ok_ ? &actions_ : nullptr; }

private:
    posix_spawn_file_actions_t actions_;
    bool ok_ = false;
};

/// Every signal at its default and none blocked, as in a new process, but for SIGXFSZ: whether a
/// write past the file-size limit fails or ends the process is the caller's choice, and the helper
/// must meet the limit as the caller would.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t none, defaults;
        sigemptyset(&none);
        sigfillset(&defaults);
        sigdelset(&defaults, SIGXFSZ);
        ok_ = posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
              posix_spawnattr_setsigdefault(&attributes_, &defaults) == 0 &&
              posix_spawnattr_setflags(&attributes_,
                                       POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* Get() const { return ok_ ? &attributes_ : nullptr; }

private:
    posix_spawnattr_t attributes_;
    bool ok_ = false;
};

/// Keeps the end of what the helper writes.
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

/// Waits for the helper while it reads what it sends, up to the deadline.
class HelperWatch {
public:
    HelperWatch(pid_t child, Pipe& output, Pipe& report)
        : child_(child), output_(std::move(output.read)), report_(std::move(report.read)) {}

    HelperEnding Wait(Clock::time_point deadline) {
        int status = 0;
        while (true) {
            const pid_t reaped = waitpid(child_, &status, WNOHANG);
            if (reaped == child_) break;
            if (reaped < 0 && errno != EINTR) return Finish({HelperEnding::Kind::Lost, errno});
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
        for (const Descriptor* pipe : {&output_, &report_}) {
            if (*pipe) watched[count++] = {pipe->Get(), POLLIN, 0};
        }
        if (count == 0) {
            poll(nullptr, 0, std::min(waitMs, kReapIntervalMs));
            return false;
        }
        if (poll(watched, count, waitMs) <= 0) return false;
        for (nfds_t i = 0; i < count; ++i) {
            if (watched[i].revents != 0)
                ReadFrom(watched[i].fd == output_.Get() ? output_ : report_);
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
        } else if (reportText_.size() < kKeptOutputBytes) {
            reportText_.append(bytes, static_cast<size_t>(count));
        }
    }

    HelperEnding Kill() {
        kill(child_, SIGKILL);
        int status = 0;
        while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        return Finish({HelperEnding::Kind::TimedOut});
    }

    static HelperEnding Describe(int status) {
        if (WIFSIGNALED(status)) return {HelperEnding::Kind::Signalled, WTERMSIG(status)};
        return {HelperEnding::Kind::Exited, WEXITSTATUS(status)};
    }

    HelperEnding Finish(HelperEnding ending) const {
        ending.lastLine = tail_.LastLine();
        ending.report = reportText_;
        return ending;
    }

    pid_t child_;
    Descriptor output_;
    Descriptor report_;
    OutputTail tail_;
    std::string reportText_;
};

/// What the helper reports of a write past the file-size limit, and whether such a write ends it.
volatile sig_atomic_t pastLimitReport = 0;
volatile sig_atomic_t writesPastTheLimitEnd = 0;

void OnWritePastTheLimit(int signal) {
    const char report = static_cast<char>(pastLimitReport);
    ReportToCaller({&report, 1});
    if (!writesPastTheLimitEnd) return;
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigaction(signal, &defaults, nullptr);
    raise(signal);
}

}  // namespace

HelperEnding RunHelper(const std::string& program, const std::vector<std::string>& arguments,
                       std::chrono::milliseconds deadline) {
    const Clock::time_point end = Clock::now() + deadline;
    std::optional<Pipe> output = Pipe::Open();
    std::optional<Pipe> report = output ? Pipe::Open() : std::nullopt;
    if (!report) return {HelperEnding::Kind::NotStarted, errno};

    const std::string parent = std::to_string(getpid());
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(parent.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const SpawnActions actions(*output, *report);
    const SpawnAttributes attributes;
    if (!actions.Get() || !attributes.Get()) return {HelperEnding::Kind::NotStarted, ENOMEM};
    pid_t child = 0;
    const int error =
        posix_spawn(&child, program.c_str(), actions.Get(), attributes.Get(), argv.data(), environ);
    if (error != 0) return {HelperEnding::Kind::NotStarted, error};

    output->write.Close();
    report->write.Close();
    return HelperWatch(child, *output, *report).Wait(end);
}

bool EndWithParent(std::string_view parentId) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) return false;
    pid_t parent = 0;
    const char* last = parentId.data() + parentId.size();
    const auto [stop, error] = std::from_chars(parentId.data(), last, parent);
    // Checked after the request, so that a parent that ends in between is seen.
    return error == std::errc() && stop == last && parent > 1 && getppid() == parent;
}

void ReportToCaller(std::string_view text) {
    const ssize_t ignored = write(kHelperReportDescriptor, text.data(), text.size());
    (void)ignored;
}

void ReportWritesPastTheFileSizeLimit(char report) {
    struct sigaction inherited {};
    sigaction(SIGXFSZ, nullptr, &inherited);
    writesPastTheLimitEnd = inherited.sa_handler != SIG_IGN;
    pastLimitReport = report;
    struct sigaction watch {};
    watch.sa_handler = OnWritePastTheLimit;
    sigaction(SIGXFSZ, &watch, nullptr);
}

}  // namespace voxtrel::platform
