#pragma once

// The commands that press one of the first instance's buttons. They throw `UsageError` or
// `HostError`.

#include <string>

#include "standalone/program/OpenInput.h"

namespace voxtrel::standalone {

struct SetupArguments {
    InputArguments input;
    /// Opens Scene Setup again after each OK, as a user of the host may, until one is cancelled.
    bool again = false;
};

/// Opens Scene Setup, and writes the project each time the user saves there.
void RunSetup(const SetupArguments& arguments, const Surroundings& surroundings);

struct ExportArguments {
    InputArguments input;
    std::string output;
};

void RunExport(const ExportArguments& arguments, const Surroundings& surroundings);

}  // namespace voxtrel::standalone
