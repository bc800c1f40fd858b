#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "hostapi/Commands.h"

namespace voxtrel::standalone {

/// What the program runs in; tests supply their own.
struct Surroundings {
    std::ostream& out;
    std::ostream& errors;
    bool isTerminal = false;
    std::string pluginPath;
    /// Called once the arguments and the input have proved sound.
    std::function<hostapi::EntryPoint()> loadEffect;
};

enum ExitStatus { kComplete = 0, kFailed = 1, kBadArguments = 2 };

/// The `voxtrel` program. The arguments are those after its name.
ExitStatus RunProgram(std::vector<std::string> arguments, const Surroundings& surroundings);

}  // namespace voxtrel::standalone
