#pragma once

// Projects as JSON. Every failure throws a `HostError`.

#include <cstdint>
#include <string>
#include <string_view>

#include "standalone/project/Project.h"

namespace voxtrel::standalone {

/// Relative file names start at `folder`. Parameters are checked when a host opens the project.
Project ParseProject(std::string_view json, std::string folder = {});
/// The same, weighing what reading takes against what `memoryLeft` says is left.
Project ParseProject(std::string_view json, std::string folder, uint64_t (*memoryLeft)());
Project LoadProject(const std::string& path);

/// "cannot read PATH", with the system's reason, for an input that could not be read.
HostError ReadFailure(const std::string& path);

std::string FormatProject(const Project& project);
/// On failure the old file is untouched.
void SaveProject(const Project& project, const std::string& path);

/// A parameter's value as it is given on a command line: what a project file would have, numbers
/// separated by commas, or else a text.
Track ParseTrack(std::string_view text);

}  // namespace voxtrel::standalone
