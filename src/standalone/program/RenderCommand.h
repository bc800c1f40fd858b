#pragma once

#include <string>

#include "standalone/program/OpenInput.h"

namespace voxtrel::standalone {

struct RenderArguments {
    InputArguments input;
    std::string output;
    std::string frames;
    int bitDepth = 0;  ///< 0 to go by the output's format.
    std::string report;
};

/// Throws `UsageError` or `HostError`.
void RunRender(const RenderArguments& arguments, const Surroundings& surroundings);

}  // namespace voxtrel::standalone
