#pragma once

// The commands that press one of the first instance's buttons. They throw `UsageError` or
// `HostError`.

#include <string>

#include "standalone/program/OpenInput.h"

namespace voxtrel::standalone {

/// Opens Scene Setup, and writes the project only if the user saves there.
void RunSetup(const InputArguments& arguments, const Surroundings& surroundings);

struct ExportArguments {
    InputArguments input;
    std::string output;
};

void RunExport(const ExportArguments& arguments, const Surroundings& surroundings);

}  // namespace voxtrel::standalone
