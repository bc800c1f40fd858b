/*
 * Answers questions about the process and its machine from system calls and /proc, and carries
 * messages to stderr. The memory figures build on each other: the available memory is the least of
 * what the machine, two resource limits and the control group leave. A query that fails yields a
 * fallback, such as 0, 1 or an empty folder, rather than an error. The message presenter is the
 * only state kept here between calls.
 */
#include "platform/system/Process.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "platform/system/Environment.h"
#include "platform/system/FigureLines.h"
#include "platform/system/MemoryLimits.h"

namespace voxtrel::platform {
namespace {

std::atomic<MessagePresenter> messagePresenter = nullptr;

/// One write, so that lines from several threads do not mix.
void WriteLineToStderr(std::string line) {
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

/// The kernel counts memory in kibibytes, in /proc as in getrusage.
constexpr uint64_t kBytesPerKilobyte = 1024;

/// A number of kilobytes from a line of /proc/self/status or /proc/meminfo, such as "VmSize:".
uint64_t ReadKilobytes(const char* path, std::string_view key) {
    // A missing figure becomes 0, so callers cannot tell it from a true zero.
    return ReadFigureFromFile(path, key).value_or(0) * kBytesPerKilobyte;
}

}  // namespace

int64_t GetProcessId() {
    return getpid();
}

int64_t GetThreadId() {
    return gettid();
}

int GetProcessorCount() {
    cpu_set_t allowed;
    // This also fails where the kernel's processor mask is larger than cpu_set_t, and the answer
    // is then 1.
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 1;
    return std::max(CPU_COUNT(&allowed), 1);
}

int GetOnlineProcessorCount() {
    return int(std::max(sysconf(_SC_NPROCESSORS_ONLN), 1L));
}

uint64_t GetThreadStackBytes() {
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) != 0) return 0;
    size_t bytes = 0;
    pthread_attr_getstacksize(&defaults, &bytes);
    pthread_attr_destroy(&defaults);
    return bytes;
}

uint64_t GetPeakMemoryBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<uint64_t>(usage.ru_maxrss) * kBytesPerKilobyte;
}

uint64_t GetPhysicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

uint64_t GetAddressSpaceLeftBytes() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    const uint64_t mapped = ReadKilobytes("/proc/self/status", "VmSize:");
    // With a limit of 4 GiB and 1 GiB mapped, 3 GiB are left. A limit lowered beneath what is
    // already mapped gives 0, where the unsigned subtraction would wrap to a huge number. If the
    // status could not be read, the whole limit counts as left.
    return limit.rlim_cur > mapped ? limit.rlim_cur - mapped : 0;
}

uint64_t GetDataSegmentLeftBytes() {
    rlimit limit{};
    if (getrlimit(RLIMIT_DATA, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    const uint64_t mapped = ReadKilobytes("/proc/self/status", "VmData:");
    return limit.rlim_cur > mapped ? limit.rlim_cur - mapped : 0;
}

uint64_t GetAvailableMemoryBytes() {
    uint64_t available = ReadKilobytes("/proc/meminfo", "MemAvailable:");
    if (available == 0) available = GetPhysicalMemoryBytes();
    // An absent limit is UINT64_MAX here, so it drops out of the minimum.
    return std::min({available, GetAddressSpaceLeftBytes(), GetDataSegmentLeftBytes(),
                     GetGroupMemoryLeftBytes()});
}

uint64_t GetResidentMemoryBytes() {
    // The second number is the resident size, in pages.
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    char text[128] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);

    const std::string_view numbers(text, length);
    const size_t space = numbers.find(' ');
    uint64_t pages = 0;
    if (space == std::string_view::npos ||
        std::from_chars(numbers.data() + space + 1, numbers.data() + length, pages).ec !=
            std::errc()) {
        return 0;
    }
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

std::string GetProgramFolder() {
    std::error_code ignored;
    // On an error the path is empty, and so is the returned folder.
    return std::filesystem::read_symlink("/proc/self/exe", ignored).remove_filename().string();
}

std::string GetLibraryFolder() {
    Dl_info info{};
    // The function's own address serves as the probe: dladdr names the module it was loaded from,
    // be that a library or the program.
    if (dladdr(reinterpret_cast<const void*>(&GetLibraryFolder), &info) == 0 || !info.dli_fname) {
        return GetProgramFolder();
    }
    std::error_code ignored;
    return std::filesystem::canonical(info.dli_fname, ignored).remove_filename().string();
}

bool IsOutputATerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

bool IsDebugOutputOn() {
    // Any value but the usual ones for "off" turns it on.
    const std::string value = GetEnvironmentValue("VOXTREL_LOG").value_or("");
    constexpr std::string_view kOff[] = {"", "0", "false", "no", "off"};
    return std::ranges::none_of(kOff, [&](std::string_view off) {
        // Only the value is lowered, so the words in kOff must stay in lower case. The lengths
        // must match too: "Off" turns output off, "off " does not.
        return std::ranges::equal(value, off, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    });
}

void WriteDebugOutput(std::string_view line) {
    if (IsDebugOutputOn()) WriteLineToStderr(std::string(line));
}

void NotifyUser(std::string_view title, std::string_view text) {
    // Written whether or not the debugger output is on.
    WriteLineToStderr(std::string(title) + ": " + std::string(text));
    // The pointer is loaded once, so the one tested is the one called, even if another thread
    // replaces it meanwhile.
    if (const MessagePresenter present = messagePresenter) present(title, text);
}

void SetMessagePresenter(MessagePresenter presenter) {
    messagePresenter = presenter;
}

}  // namespace voxtrel::platform
