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
    /// Why the default environments are not in the user's library, once `loadEffect` found that
    /// it could not write them there: "the default environments could not be written to ...: ...".
    const std::string& unwrittenEnvironments = kNothingUnwritten;

    static inline const std::string kNothingUnwritten;
};

enum ExitStatus { kComplete = 0, kFailed = 1, kBadArguments = 2 };

/// The `voxtrel` program. The arguments are those after its name.
ExitStatus RunProgram(std::vector<std::string> arguments, const Surroundings& surroundings);

}  // namespace voxtrel::standalone
