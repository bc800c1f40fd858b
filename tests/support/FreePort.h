#pragma once

#include <cstdint>

namespace voxtrel::test {

/// A port of 127.0.0.1 that nothing holds now.
uint16_t FindFreePort();

}  // namespace voxtrel::test
