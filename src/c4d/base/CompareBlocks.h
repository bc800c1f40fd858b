#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace c4d {

/// -1, 0 or 1. The shorter block comes first; blocks of one size are ordered by their bytes.
inline int32_t CompareBlocks(std::span<const std::byte> a, std::span<const std::byte> b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int order = a.empty() ? 0 : std::memcmp(a.data(), b.data(), a.size());
    return (order > 0) - (order < 0);
}

}  // namespace c4d
