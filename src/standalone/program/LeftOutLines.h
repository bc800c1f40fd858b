#pragma once

#include <string>

#include "standalone/program/Program.h"

namespace voxtrel::standalone {

/// A line of what a frame or an export left out, as the program tells it. The effect finds only
/// that a default environment is missing; where the program could not write the default
/// environments, the line gives the cause that it found instead, and marks it as told.
std::string ExplainLeftOut(std::string line, const Surroundings& surroundings);

}  // namespace voxtrel::standalone
