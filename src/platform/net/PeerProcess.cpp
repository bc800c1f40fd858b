#include "platform/net/PeerProcess.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/net/Socket.h"

namespace voxtrel::platform {
namespace {

/// What the kernel's status line of a process says of it now.
struct ProcessStat {
    char state = 0;
    uint64_t startTicks = 0;
};

// The fields after the state, up to the start time (fields 4 to 21 of the line).
constexpr int kFieldsBeforeStart = 18;

std::optional<ProcessStat> ReadStat(int64_t id) {
    std::ifstream file("/proc/" + std::to_string(id) + "/stat");
    const std::string line{std::istreambuf_iterator<char>(file), {}};
    // The command's name comes in parentheses, and may hold spaces and parentheses of its own.
    const size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 >= line.size()) return std::nullopt;
    std::string_view rest = std::string_view(line).substr(nameEnd + 2);

    ProcessStat stat{.state = rest.front()};
    for (int field = 0; field <= kFieldsBeforeStart; ++field) {
        const size_t space = rest.find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(space + 1);
    }
    const auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), stat.startTicks);
    if (error != std::errc()) return std::nullopt;
    return stat;
}

bool IsStopped(char state) {
    return state == 'T' || state == 't';  // By a signal, or by a tracer.
}

bool HasEnded(char state) {
    return state == 'Z' || state == 'X';  // A zombie, or dead.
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

bool PeerProcess::IsRunning() {
    const std::optional<ProcessStat> stat = ReadStat(id_);
    if (!stat || stat->startTicks != startTicks_ || HasEnded(stat->state)) return false;
    if (!IsStopped(stat->state)) {
        stoppedSince_.reset();
        return true;
    }
    const Clock::time_point now = Clock::now();
    if (!stoppedSince_) stoppedSince_ = now;
    return now - *stoppedSince_ < kLongStop;
}

}  // namespace voxtrel::platform
