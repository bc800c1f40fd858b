#pragma once

#include <string>

namespace voxtrel {

/// Where the process may write only files of a limited size, the OpenCL driver may end it while
/// it builds the ray tracer's programs: it writes files of its own as it compiles, meets the
/// limit, and exits. So the builds are first tried by a program of their own, `kBuildTrialProgram`
/// in `folder` (beside the library), which the driver may end.
///
/// Whether the driver may start in this process, and a line for the user where there is something
/// to tell: why it may not, or that the trial program is missing where the limit leaves room for
/// the driver's files all the same. Always where files have no limit, which costs nothing. Called
/// as the ray tracer is made, before anything of OpenCL runs in this process.
struct BuildTrial {
    bool mayBuildHere = true;
    std::string line;
};
BuildTrial TryProgramBuildsUnderFileSizeLimit(const std::string& folder);

/// The trial program, and what it reports to the process that started it.
inline constexpr const char* kBuildTrialProgram = "voxtrel-opencl-trial";
/// The builds ended, whether they built or not: the driver kept the process alive.
inline constexpr char kBuildsEndedReport = 'e';
/// A file passed the limit, with whatever followed.
inline constexpr char kPastFileSizeLimitReport = 'f';

}  // namespace voxtrel
