/*
 * Declares two checksum accumulators that are fed in any number of pieces and can be read in
 * between, since Result leaves the state alone.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace c4d {

/// Accumulates the CRC-32 that PNG uses.
class Crc32 {
public:
    void Reset() { *this = {}; }
    void Update(std::span<const std::byte> bytes);
    void UpdateByte(uint8_t byte) { Update(std::as_bytes(std::span(&byte, 1))); }
    uint32_t Result() const { return result_; }

private:
    uint32_t result_ = 0;
};

/// Accumulates CRC-64/WE.
class Crc64 {
public:
    void Reset() { *this = {}; }
    void Update(std::span<const std::byte> bytes);
    void UpdateByte(uint8_t byte);
    uint64_t Result() const { return ~state_; }

private:
    // Starts as all ones and is inverted in Result, so no input gives 0.
    uint64_t state_ = ~uint64_t{0};
};

}  // namespace c4d
