#include "platform/net/PeerProcess.h"

#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Socket.h"

namespace voxtrel::platform {
namespace {

/// What the kernel's status line of a process says of it now.
struct ProcessStat {
    char state = 0;
    uint64_t startTicks = 0;
    /// As `waitpid` would give it, once the process has ended: the kernel has told it since 3.5.
    std::optional<int> exitCode;
};

// The places of the fields among those after the command's name, which begin with the state
// (field 3 of the line): the start time is field 22, the exit code field 52.
constexpr int kStartField = 22 - 3;
constexpr int kExitCodeField = 52 - 3;

/// The fields after the command's name, which comes in parentheses and may hold spaces and
/// parentheses of its own.
std::vector<std::string_view> SplitStatFields(std::string_view line) {
    std::vector<std::string_view> fields;
    if (line.ends_with('\n')) line.remove_suffix(1);
    const size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string_view::npos || nameEnd + 2 >= line.size()) return fields;
    std::string_view rest = line.substr(nameEnd + 2);
    while (!rest.empty()) {
        const size_t space = std::min(rest.find(' '), rest.size());
        fields.push_back(rest.substr(0, space));
        rest.remove_prefix(std::min(space + 1, rest.size()));
    }
    return fields;
}

template <typename Number>
std::optional<Number> ReadNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<ProcessStat> ReadStat(int64_t id) {
    std::ifstream file("/proc/" + std::to_string(id) + "/stat");
    const std::string line{std::istreambuf_iterator<char>(file), {}};
    const std::vector<std::string_view> fields = SplitStatFields(line);
    if (fields.size() <= size_t(kStartField) || fields[0].size() != 1) return std::nullopt;
    const std::optional<uint64_t> startTicks = ReadNumber<uint64_t>(fields[kStartField]);
    if (!startTicks) return std::nullopt;
    ProcessStat stat{.state = fields[0].front(), .startTicks = *startTicks};
    if (fields.size() > size_t(kExitCodeField)) {
        stat.exitCode = ReadNumber<int>(fields[kExitCodeField]);
    }
    return stat;
}

bool IsStopped(char state) {
    return state == 'T' || state == 't';  // By a signal, or by a tracer.
}

bool HasEnded(char state) {
    return state == 'Z' || state == 'X';  // A zombie, or dead.
}

/// Of an exit code as `waitpid` puts it.
ProcessEnd DescribeEnd(int code) {
    if (!WIFSIGNALED(code)) return {.status = WEXITSTATUS(code)};
    const int signal = WTERMSIG(code);
    const char* name = sigabbrev_np(signal);
    return {.signal = name ? std::string("SIG") + name : "signal " + std::to_string(signal)};
}

/// Long past any stop at a system call, and short beside any frame.
constexpr std::chrono::milliseconds kLongStop{500};

}  // namespace

std::optional<PeerProcess> PeerProcess::Of(const Socket& socket) {
    const std::optional<int64_t> id = socket.PeerProcess();
    if (!id) return std::nullopt;
    const std::optional<ProcessStat> stat = ReadStat(*id);
    if (!stat || HasEnded(stat->state)) return std::nullopt;
    return PeerProcess(*id, stat->startTicks);
}

PeerProcess::State PeerProcess::Watch() {
    const std::optional<ProcessStat> stat = ReadStat(id_);
    if (!stat || stat->startTicks != startTicks_) return State::Ended;
    if (HasEnded(stat->state)) {
        if (stat->exitCode) end_ = DescribeEnd(*stat->exitCode);
        return State::Ended;
    }
    if (!IsStopped(stat->state)) {
        stoppedSince_.reset();
        return State::Running;
    }
    const Clock::time_point now = Clock::now();
    if (!stoppedSince_) stoppedSince_ = now;
    return now - *stoppedSince_ < kLongStop ? State::Running : State::Stopped;
}

}  // namespace voxtrel::platform
