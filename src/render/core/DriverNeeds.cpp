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

// Its threads, a rasterizer and a pool thread for each rasterizer and 2 more, each take their stack
// and a fifth of a megabyte of data, and the rest of the driver 125 MB, with the programs that the
// renderer builds as it starts: the least data limits in which it started with a cold shader cache
// and had room left for a frame's targets were 210 MB on 4 processors and 400 MB on 15.
constexpr uint64_t kGLData = 125 * kMB;
constexpr uint64_t kGLDataPerThread = kMB / 5;
constexpr uint64_t kGLThreadsBeside = 2;

// What llvmpipe takes as a frame draws, beyond what it holds already. The least data left at the
// first sample in which a first frame drew at 160 x 90 on 15 processors, with a cold or a warm
// shader cache alike and a few megabytes apart from run to run: the city car 42 MB, depth of
// field, of 154,000 triangles with their normals, 83 MB, the showcase, of 56,000 with their
// normals, glow and mirrors, 84 MB, and the replicator, of 279,000 with their normals, 120 MB;
// with less, LLVM ended the process as it compiled, or the driver as it binned.
//
// It compiles each program for the state that it is drawn in, and keeps the code: a frame drawn
// as one before compiles nothing more. Each pass beside the image takes programs of its own.
struct PassCompile {
    bool FrameWork::*uses;  ///< Null for the image, which every frame draws.
    uint64_t bytes;
};
constexpr std::array kPassCompiles = {
    PassCompile{nullptr, 50 * kMB},
    PassCompile{&FrameWork::properties, 10 * kMB},
    PassCompile{&FrameWork::reflections, 10 * kMB},
};

// It bins a pass's triangles into scenes of at most 36 MB, and has two of them: one that it fills
// while its threads rasterize the other. The replicator took 37 MB more than depth of field for
// its 125,000 more triangles: 300 bytes a triangle.
constexpr uint64_t kBinBytesPerTriangle = 300;
constexpr uint64_t kMostBinBytes = 2 * 36 * kMB;

// The same frame under the same limit takes more in some runs than in others, as the driver's
// threads allocate from heaps of their own and its compiler maps memory of its own rather than
// reusing what the heap has freed: the replicator drew with 111 MB left, and ended the process in
// one run of three with 138 MB.
constexpr uint64_t kRunToRunPercent = 15;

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
// Each worker takes its stack and 18 MB of data, and the rest, with the compiles of the kernels as
// they first run, 47 MB. Under a data limit, which of its allocations fails varies from run to
// run, and a stack that fails ends the process. The ray tracer starts before a first frame, which
// needs its room after it: the least data limits in which the showcase's first frame renders with
// it at 160 x 90 lie 170 MB above what OpenGL took with 2 workers, and 513 MB with 15.
// Its pass buffers on each device and the host's copies take about 100 bytes a pixel, and the
// driver's own copies as much again: a frame's pixels count on top.
constexpr uint64_t kTracerTasksBeside = 2;
constexpr uint64_t kTracerBytesPerPixel = 400;
constexpr uint64_t kTracerData = 47 * kMB;
constexpr uint64_t kTracerDataPerWorker = 18 * kMB;

// Where its cache lacks the kernels, it builds them as it starts: with 8 workers, after a frame,
// it started from the cache with 260 MB left, but built them only with 300 MB; with less, its
// compiler ran out of memory or it waited for ever on a lock of its own. What the build takes it
// keeps: with 15 workers it took 516 MB before the showcase's first frame, which then lacked its
// own 95 MB.
constexpr uint64_t kTracerBuildData = 100 * kMB;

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

uint64_t GetFrameDriverBytes(const FrameWork& work) {
    uint64_t bytes =
        std::min(work.triangles, kMostBinBytes / kBinBytesPerTriangle) * kBinBytesPerTriangle;
    if (work.compiles) {
        for (const PassCompile& pass : kPassCompiles) {
            if (!pass.uses || work.*pass.uses) bytes += pass.bytes;
        }
    }
    return bytes + bytes * kRunToRunPercent / 100;
}

DriverNeeds GetRayTracerNeeds(uint64_t pixels, uint64_t after) {
    const uint64_t workers = CountTracerWorkers();
    return {.dataBytes = kTracerData + kTracerBuildData + after + pixels * kTracerBytesPerPixel +
                         workers * (platform::GetThreadStackBytes() + kTracerDataPerWorker),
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

std::string DescribeFrameShortfall(const Shortfall& shortfall, const FrameWork& work) {
    const bool data = shortfall.limit == Shortfall::Limit::DataSegment;
    return "There is not enough memory left to draw this frame: the OpenGL driver takes about " +
           FormatData(shortfall.needed) + " more as it " +
           (work.compiles ? "compiles its programs and bins its triangles" : "bins its triangles") +
           ", and the " + (data ? "data-segment" : "address-space") + " limit leaves " +
           FormatData(shortfall.left) + "; a higher limit lets it draw.";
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
