#include "standalone/project/TapeBlocks.h"

#include <algorithm>

namespace voxtrel::standalone {
namespace {

/// A length is written seven bits a byte, with the top bit set on all but the last.
constexpr size_t kMostLengthBytes = 10;

size_t PutLength(uint64_t length, char* out) {
    size_t count = 0;
    do {
        out[count++] = static_cast<char>((length & 0x7f) | (length > 0x7f ? 0x80 : 0));
        length >>= 7;
    } while (length > 0);
    return count;
}

}  // namespace

uint64_t TextBlocks::Add(std::string_view text) {
    char length[kMostLengthBytes];
    const size_t lengthBytes = PutLength(text.size(), length);
    const size_t size = lengthBytes + text.size();

    char* out = nullptr;
    uint64_t place = 0;
    if (size >= kOwnBlockFrom) {
        place = uint64_t(blocks_.size()) << kShift;
        out = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(size)).get();
    } else {
        if (used_ + size > kBlockBytes) {
            shared_ = blocks_.size();
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
            used_ = 0;
        }
        place = uint64_t(shared_) << kShift | used_;
        out = blocks_[shared_].get() + used_;
        used_ += size;
    }
    std::copy_n(length, lengthBytes, out);
    std::ranges::copy(text, out + lengthBytes);
    return place;
}

std::string_view TextBlocks::At(uint64_t place) const {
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
