#pragma once

#include <optional>
#include <string>

namespace voxtrel {

/// Where the process may write only files of a limited size, the OpenCL driver may end it while
/// it builds the ray tracer's programs: it writes files of its own as it compiles, meets the
/// limit, and exits. So the builds are first tried in a child process, which the driver may end.
///
/// Returns nothing where the driver may start in this process: always where files have no limit,
/// which costs nothing. Else the line that tells the user why it must not. Called as the ray
/// tracer is made, before anything of OpenCL runs in this process.
std::optional<std::string> TryProgramBuildsUnderFileSizeLimit();

}  // namespace voxtrel
