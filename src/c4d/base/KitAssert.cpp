#include "c4d/base/KitAssert.h"

#include <csignal>

namespace c4d {

namespace {

// The system never writes these switches. They are volatile so that a debugger can, which is also
// why a raised break switch means that there is a debugger to stop in.
volatile int breakOnAssertion = 0;
volatile bool suppressAssertions = false;

}  // namespace

void KitAssert([[maybe_unused]] std::source_location where) {
    if (breakOnAssertion != 0 && !suppressAssertions) std::raise(SIGINT);
}

}  // namespace c4d
