#include "c4d/base/Guid.h"

#include <bit>
#include <random>

namespace c4d {

Guid NewGuid() {
    // Every node takes an identifier, so the system's entropy is asked for only once.
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();

    auto guid = std::bit_cast<Guid>(std::array<uint64_t, 2>{generator(), generator()});
    guid[7] = (guid[7] & 0x0F) | 0x40;  // version
    guid[8] = (guid[8] & 0x3F) | 0x80;  // variant
    return guid;
}

}  // namespace c4d
