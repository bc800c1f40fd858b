#include "render/raytracer/FileSizeLimitTrial.h"

#include <fmt/format.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/system/FileSizeLimit.h"
#include "platform/system/FileSystem.h"
#include "platform/system/HelperProcess.h"
#include "platform/system/MemoryLimits.h"

namespace voxtrel {
namespace {

using platform::HelperEnding;

/// A first build takes a few seconds, and several times that on a busy machine.
constexpr std::chrono::seconds kBuildDeadline{120};

// Measured with PoCL: as it builds a program it writes the program's source with its own headers
// put in, 1.07 MB for the largest of ours, beside cache files of under 100 KB. Four times that
// leaves room for the headers of other versions and drivers.
constexpr uint64_t kDriverFileBytes = uint64_t{4} << 20;

constexpr std::string_view kWithout = "so this process renders without ray tracing";

bool Reported(const HelperEnding& ending, char what) {
    return ending.report.find(what) != std::string::npos;
}

/// The driver's own last words, where it said any.
std::string Said(const HelperEnding& ending) {
    return ending.lastLine.empty() ? "" : ": " + ending.lastLine;
}

/// Only a file that passed the limit lays the failure at the limit's door.
std::string DescribeFailedTrial(const HelperEnding& ending, uint64_t limit,
                                const std::string& program) {
    if (Reported(ending, kPastFileSizeLimitReport) ||
        (ending.kind == HelperEnding::Kind::Signalled && ending.code == SIGXFSZ)) {
        return fmt::format(
            "The OpenCL driver cannot build the ray tracer's programs where a file may hold at "
            "most {} bytes, {}{}.",
            limit, kWithout, Said(ending));
    }
    switch (ending.kind) {
        case HelperEnding::Kind::TimedOut:
            return fmt::format(
                "The OpenCL driver did not build the ray tracer's programs within {} seconds in "
                "{}, "
                "{}{}.",
                kBuildDeadline.count(), program, kWithout, Said(ending));
        case HelperEnding::Kind::Signalled:
            return fmt::format(
                "The OpenCL driver's trial of the ray tracer's programs in {} ended "
                "by the signal \"{}\", {}{}.",
                program, strsignal(ending.code), kWithout, Said(ending));
        case HelperEnding::Kind::Exited:
            return fmt::format(
                "The OpenCL driver's trial of the ray tracer's programs in {} ended "
                "with status {}, {}{}.",
                program, ending.code, kWithout, Said(ending));
        case HelperEnding::Kind::NotStarted:
            return fmt::format("The ray tracer's programs cannot be tried in {}: {}; {}.", program,
                               platform::DescribeSystemError(ending.code), kWithout);
        case HelperEnding::Kind::Lost:
            return fmt::format(
                "How the trial of the ray tracer's programs in {} ended is unknown: "
                "{}; {}.",
                program, platform::DescribeSystemError(ending.code), kWithout);
    }
    return {};
}

/// Without the program, the builds run here only where the driver's files fit.
BuildTrial JudgeWithoutTrialProgram(uint64_t limit, const std::string& program) {
    if (limit < kDriverFileBytes) {
        return {false, fmt::format("The program that tries the ray tracer's OpenCL builds, {}, "
                                   "cannot be found, and a file may hold at most {} bytes, less "
                                   "than the driver may write as it builds them; {}.",
                                   program, limit, kWithout)};
    }
    return {true,
            fmt::format("The program that tries the ray tracer's OpenCL builds, {}, cannot "
                        "be found; they are built in this process, since a file may hold {} "
                        "bytes, room for the {} that the driver writes at most.",
                        program, limit, platform::FormatMemorySize(double(kDriverFileBytes)))};
}

/// A larger limit lets the same builds pass too.
std::optional<uint64_t> passedLimit;

}  // namespace

BuildTrial TryProgramBuildsUnderFileSizeLimit(const std::string& folder) {
    const std::optional<uint64_t> limit = platform::GetFileSizeLimitBytes();
    if (!limit || (passedLimit && *limit >= *passedLimit)) return {};

    const std::string program = folder + kBuildTrialProgram;
    const HelperEnding ending = platform::RunHelper(program, {}, kBuildDeadline);
    const bool buildsEnded = ending.kind == HelperEnding::Kind::Exited && ending.code == 0 &&
                             Reported(ending, kBuildsEndedReport);
    BuildTrial trial;
    if (ending.kind == HelperEnding::Kind::NotStarted && ending.code == ENOENT) {
        trial = JudgeWithoutTrialProgram(*limit, program);
    } else if (!buildsEnded) {
        trial = {false, DescribeFailedTrial(ending, *limit, program)};
    }
    if (trial.mayBuildHere) passedLimit = limit;
    return trial;
}

}  // namespace voxtrel
