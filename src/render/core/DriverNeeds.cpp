#include "render/core/DriverNeeds.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/system/Environment.h"
#include "platform/system/MemoryLimits.h"
#include "platform/system/Process.h"
#include "platform/system/TaskLimits.h"

namespace voxtrel {
namespace {

constexpr uint64_t kMB = 1'000'000;

/// A count that a driver reads from its environment, as it reads it: C's own parse, which takes
/// leading blanks, a sign and a base prefix; `fallback` where no digit begins the value.
long ReadDriverCount(const char* variable, long fallback) {
    const std::optional<std::string> value = platform::GetEnvironmentValue(variable);
    if (!value) return fallback;
    char* end = nullptr;
    const long count = std::strtol(value->c_str(), &end, 0);
    return end == value->c_str() ? fallback : count;
}

// Measured with Mesa's llvmpipe on 4 and 15 processors. It starts a rasterizer thread for each
// processor that the process may run on, or LP_NUM_THREADS of them, at most 32, and waits for ever
// for one that does not start; beside them a pool of as many threads and a thread of the shader
// cache, which it goes without where they do not start. The least tasks in which a first frame
// renders are the rasterizers and the 3 that the program has before: 7 on 4 processors and 18 on
// 15.
constexpr long kMostRasterizers = 32;
// Its threads each take their stack and a fifth of a megabyte of data, and the rest of the driver
// 115 MB, a few more than the least data limits in which a first frame renders:
// the least data limits in which a first frame renders are 199 MB on 4 processors, 387 MB on 15,
// 267 MB with 8 rasterizers on 4, and 267 MB on 4 with stacks of 16 MB in place of 8.
constexpr uint64_t kGLData = 115 * kMB;
constexpr uint64_t kGLDataPerThread = kMB / 5;
constexpr uint64_t kGLThreadsBeside = 2;

// Measured with llvmpipe and PoCL, whose threads each reserve a stack and a heap: the least address
// space in which a first frame renders is 2.6 to 2.7 GB on 4 processors, and 4.3 to 4.4 GB on 15.
constexpr uint64_t kAddressSpace = 2'000'000'000;
constexpr uint64_t kAddressSpacePerProcessor = 160'000'000;

// Measured with PoCL: it starts a worker thread for each processor of the machine, whichever the
// process may run on, or POCL_MAX_PTHREAD_COUNT of them, for all its devices together, and ends
// the process when one does not start. A kernel that its cache lacks is linked when it is first
// run, on the thread of the ray tracer's pass, by a process of its own, which fails the same way:
// that thread and the linker need a task each. The ray tracer's other threads do without those
// that do not start.
// Each worker takes its stack and 17 MB of data, and the rest 7 MB: 57 MB with 2 workers and 385 MB
// with 15. Under a data limit it starts in less, but which of its allocations fails then varies
// from run to run, and a stack that fails ends the process: the least data limit in which a first
// frame renders, over what OpenGL took, was 26 MB with 2 workers, and with 15 from 206 MB in one
// run to 250 MB in another.
constexpr uint64_t kTracerTasksBeside = 2;
constexpr uint64_t kTracerData = 7 * kMB;
constexpr uint64_t kTracerDataPerWorker = 17 * kMB;

uint64_t CountRasterizers() {
    const long count = ReadDriverCount("LP_NUM_THREADS", platform::GetProcessorCount());
    return uint64_t(std::clamp(count, 0L, kMostRasterizers));
}

uint64_t CountTracerWorkers() {
    const long count = ReadDriverCount("POCL_MAX_PTHREAD_COUNT", 0);
    return count > 0 ? uint64_t(count) : uint64_t(platform::GetOnlineProcessorCount());
}

/// "4.40 GB": the address space that the drivers take runs to gigabytes, and a limit that falls
/// short of it often does so by less than a tenth of one.
std::string FormatGigabytes(uint64_t bytes) {
    constexpr double kGB = 1e9;
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(),
                                            double(bytes) / kGB, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(text.data(), end) + " GB"
                                : "more than can be counted";
}

std::string FormatData(uint64_t bytes) {
    return platform::FormatMemorySize(double(bytes));
}

}  // namespace

ProcessRoom ProcessRoom::Read() {
    return {.addressSpace = platform::GetAddressSpaceLeftBytes(),
            .dataBytes = platform::GetDataSegmentLeftBytes(),
            .tasks = platform::GetTasksLeft()};
}

DriverNeeds GetGLDriverNeeds() {
    const uint64_t rasterizers = CountRasterizers();
    const uint64_t threads = 2 * rasterizers + kGLThreadsBeside;
    return {.addressSpace =
                kAddressSpace + kAddressSpacePerProcessor * uint64_t(platform::GetProcessorCount()),
            .dataBytes = kGLData + threads * (platform::GetThreadStackBytes() + kGLDataPerThread),
            .tasks = rasterizers};
}

DriverNeeds GetRayTracerNeeds() {
    const uint64_t workers = CountTracerWorkers();
    return {.dataBytes =
                kTracerData + workers * (platform::GetThreadStackBytes() + kTracerDataPerWorker),
            .tasks = workers + kTracerTasksBeside};
}

std::optional<Shortfall> FindShortfall(const DriverNeeds& needs, const ProcessRoom& room) {
    struct Row {
        Shortfall::Limit limit;
        uint64_t ProcessRoom::*figure;
    };
    constexpr std::array kRows = {
        Row{Shortfall::Limit::AddressSpace, &ProcessRoom::addressSpace},
        Row{Shortfall::Limit::DataSegment, &ProcessRoom::dataBytes},
        Row{Shortfall::Limit::Tasks, &ProcessRoom::tasks},
    };
    for (const Row& row : kRows) {
        if (needs.*row.figure > room.*row.figure) {
            return Shortfall{row.limit, needs.*row.figure, room.*row.figure};
        }
    }
    return std::nullopt;
}

std::string DescribeRendererShortfall(const Shortfall& shortfall) {
    const std::string processors = std::to_string(platform::GetProcessorCount());
    switch (shortfall.limit) {
        case Shortfall::Limit::AddressSpace:
            return "There is not enough memory to start the renderer: with " + processors +
                   " processors it takes about " + FormatGigabytes(shortfall.needed) +
                   " of address space, and " + FormatGigabytes(shortfall.left) + " is left.";
        case Shortfall::Limit::DataSegment:
            return "There is not enough memory to start the renderer: with " + processors +
                   " processors it takes about " + FormatData(shortfall.needed) +
                   " under the data-segment limit, and " + FormatData(shortfall.left) + " is left.";
        case Shortfall::Limit::Tasks:
            return "There are too few tasks left to start the renderer: with " + processors +
                   " processors its driver starts " + std::to_string(shortfall.needed) +
                   " threads, and the limits on tasks leave " + std::to_string(shortfall.left) +
                   ".";
    }
    return {};
}

std::string DescribeRayTracerShortfall(const Shortfall& shortfall) {
    constexpr std::string_view kDrawnWithout = "; the frames are drawn without it.";
    if (shortfall.limit == Shortfall::Limit::Tasks) {
        return "The ray tracer is left out: its driver starts " + std::to_string(shortfall.needed) +
               " threads, and the limits on tasks leave " + std::to_string(shortfall.left) +
               std::string(kDrawnWithout);
    }
    const bool data = shortfall.limit == Shortfall::Limit::DataSegment;
    return "The ray tracer is left out: it takes about " + FormatData(shortfall.needed) +
           (data ? " under the data-segment limit" : " of address space") + ", and " +
           FormatData(shortfall.left) + " is left" + std::string(kDrawnWithout);
}

}  // namespace voxtrel
