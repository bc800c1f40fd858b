/*
 * Computes two running checksums over bytes that may arrive in pieces, CRC-32 through zlib and
 * CRC-64 with a table built at compile time.
 */
#include "c4d/base/Checksums.h"

#include <zlib.h>

#include <array>

namespace c4d {

namespace {

constexpr uint64_t kEcma182Polynomial = 0x42F0E1EBA9EA3693;

constexpr auto kCrc64Table = [] {
    std::array<uint64_t, 256> table{};
    for (uint64_t byte = 0; byte < table.size(); ++byte) {
        // An entry is what eight shifts make of a byte at the top of the state, which lets
        // UpdateByte replace them with one lookup.
        uint64_t entry = byte << 56;
        for (int bit = 0; bit < 8; ++bit) {
            entry = (entry << 1) ^ (entry >> 63 ? kEcma182Polynomial : 0);
        }
        table[byte] = entry;
    }
    return table;
}();

}  // namespace

void Crc32::Update(std::span<const std::byte> bytes) {
    if (bytes.empty()) return;  // zlib starts afresh on a null pointer
    result_ = static_cast<uint32_t>(
        crc32_z(result_, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

void Crc64::Update(std::span<const std::byte> bytes) {
    for (std::byte byte : bytes) UpdateByte(static_cast<uint8_t>(byte));
}

void Crc64::UpdateByte(uint8_t byte) {
    state_ = (state_ << 8) ^ kCrc64Table[(state_ >> 56) ^ byte];
}

}  // namespace c4d
