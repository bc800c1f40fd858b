#pragma once

#include "standalone/program/Program.h"

namespace voxtrel::standalone {

/// Sends the effect the host's about command. With a display it shows its about box until that
/// is closed; without one it answers with its text, which is printed.
void RunAbout(const Surroundings& surroundings);

}  // namespace voxtrel::standalone
