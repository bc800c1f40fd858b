#pragma once

#include <source_location>

namespace c4d {

/// Reports a broken expectation. It never changes what the reader does: every caller goes on with
/// a fallback of its own. It is the one place to put a breakpoint when studying an odd file.
void KitAssert(std::source_location where = std::source_location::current());

}  // namespace c4d
