#pragma once

#include <array>
#include <cstdint>

namespace c4d {

using Guid = std::array<uint8_t, 16>;

/// A random (version 4) identifier. Any thread may call it.
Guid NewGuid();

}  // namespace c4d
