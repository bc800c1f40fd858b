/*
 * Packs short texts into fixed blocks behind their lengths and keeps long ones as strings; Add
 * returns a number from which At recovers the text.
 */
#include "standalone/project/TapeBlocks.h"

#include <algorithm>

namespace voxtrel::standalone {
namespace {

/// A length is written seven bits a byte, with the top bit set on all but the last.
constexpr size_t kMostLengthBytes = 10;

// Low bits go first: 300 becomes 0xAC 0x02. Zero still takes one byte.
size_t PutLength(uint64_t length, char* out) {
    size_t count = 0;
    do {
        out[count++] = static_cast<char>((length & 0x7f) | (length > 0x7f ? 0x80 : 0));
        length >>= 7;
    } while (length > 0);
    return count;
}

}  // namespace

uint64_t TextBlocks::Add(std::string& text) {
    char length[kMostLengthBytes];
    const size_t lengthBytes = PutLength(text.size(), length);
    const size_t size = lengthBytes + text.size();
    if (size >= kLongFrom) {
        // The caller's string is moved from here, but only read when short.
        long_.push_back(std::move(text));
        return kLong | (long_.size() - 1);
    }
    // `used_` starts at a full block, so the first short text also allocates.
    if (used_ + size > kBlockBytes) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
        used_ = 0;
    }
    // Offset 5 in the second block gives 65541.
    const uint64_t place = uint64_t(blocks_.size() - 1) << kShift | used_;
    char* out = blocks_.back().get() + used_;
    std::copy_n(length, lengthBytes, out);
    std::ranges::copy(text, out + lengthBytes);
    used_ += size;
    return place;
}

std::string_view TextBlocks::At(uint64_t place) const {
    if (place & kLong) return long_[place & ~kLong];
    const char* in = blocks_[place >> kShift].get() + (place & (kBlockBytes - 1));
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<uint8_t>(*in++);
        length |= uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) break;
    }
    return {in, length};
}

}  // namespace voxtrel::standalone
