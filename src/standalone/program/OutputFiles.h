#pragma once

#include <string>

namespace voxtrel::standalone {

/// Throws `HostError` with the system's reason when a file could not be saved at `path` now, as
/// the save would write it. Runs before the work, so that none of it is lost.
void RequireWritable(const std::string& path);

/// The line for a save of `path` that has just failed, with the reason that errno holds; the
/// caller clears errno before the save.
std::string DescribeWriteFailure(const std::string& path);

}  // namespace voxtrel::standalone
