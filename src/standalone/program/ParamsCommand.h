#pragma once

#include <string_view>

#include "standalone/program/Program.h"

namespace voxtrel::standalone {

/// Lists, under their topics, the parameters that take a value: the one whose id is `filter`, and
/// those that have it in their name or in a topic's.
void RunParams(std::string_view filter, const Surroundings& surroundings);

}  // namespace voxtrel::standalone
