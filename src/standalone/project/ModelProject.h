#pragma once

#include <string>
#include <string_view>

#include "standalone/project/Project.h"

namespace voxtrel::standalone {

/// By its extension.
bool IsModelFile(std::string_view path);

/// The extensions of model files, as a line shows them: ".obj .c4d ...".
std::string ListModelExtensions();

/// A project that shows one model file in group 1, framed and lit; with `drawBackfaces`, in a plain
/// material that shows the backs of its faces too. Throws `HostError`.
Project ProjectForModel(const std::string& path, hostapi::Size size, bool drawBackfaces = false);

}  // namespace voxtrel::standalone
