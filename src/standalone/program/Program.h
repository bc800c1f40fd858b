#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "hostapi/Commands.h"

namespace voxtrel::standalone {

/// The two pictures that the program writes into the user's library before it loads the effect.
struct DefaultEnvironments {
    /// Why they are not there, where they could not be written: "the default environments could
    /// not be written to ...: File too large".
    std::string unwritten;
    /// Whether a line of what a frame lacks has given that cause, which is told once.
    bool told = false;
};

/// What the program runs in; tests supply their own.
struct Surroundings {
    std::ostream& out;
    std::ostream& errors;
    bool isTerminal = false;
    std::string pluginPath;
    /// Called once the arguments and the input have proved sound.
    std::function<hostapi::EntryPoint()> loadEffect;
    /// What `loadEffect` found as it wrote the default environments into the user's library.
    DefaultEnvironments* defaultEnvironments = nullptr;
};

enum ExitStatus { kComplete = 0, kFailed = 1, kBadArguments = 2 };

/// The `voxtrel` program. The arguments are those after its name.
ExitStatus RunProgram(std::vector<std::string> arguments, const Surroundings& surroundings);

}  // namespace voxtrel::standalone
