#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace c4d {

/// A number stored at any alignment. Infinities and NaNs, which no document needs, load as 0.
template <class T, std::endian order>
T LoadNumber(const uint8_t* bytes) {
    using Bits = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t,
                           std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    Bits bits;
    std::memcpy(&bits, bytes, sizeof bits);
    if constexpr (order != std::endian::native) {
        bits = static_cast<Bits>(__builtin_bswap64(bits) >> (64 - 8 * sizeof bits));
    }
    const T value = std::bit_cast<T>(bits);
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return 0;
    }
    return value;
}

template <class T>
T LoadBigEndian(const uint8_t* bytes) {
    return LoadNumber<T, std::endian::big>(bytes);
}

template <class T>
T LoadLittleEndian(const uint8_t* bytes) {
    return LoadNumber<T, std::endian::little>(bytes);
}

/// The words of a memory block, as older files store arrays. Bytes left over are ignored.
template <class T>
std::vector<T> LittleEndianToHost(std::span<const uint8_t> block) {
    std::vector<T> words(block.size() / sizeof(T));
    for (size_t i = 0; i < words.size(); ++i) words[i] = LoadLittleEndian<T>(&block[i * sizeof(T)]);
    return words;
}

}  // namespace c4d
