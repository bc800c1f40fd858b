#pragma once

#include <cstdint>

namespace voxtrel::platform {

/// The most memory that decoding one picture may take: its pixels and the decoder's own buffers.
/// A decoder asks before it allocates, and refuses a picture that would need more; the budget
/// remembers what was asked, so that the caller can say why the picture is missing.
class ImageBudget {
public:
    /// Room for an 8192 x 8192 picture of 8-bit channels with a copy of it, or for an 8192 x 4096
    /// one of floats: the largest that a texture keeps. Larger ones would only be halved.
    static constexpr uint64_t kDefaultBytes = uint64_t{768} << 20;

    explicit ImageBudget(uint64_t bytes = kDefaultBytes) : bytes_(bytes) {}

    /// Whether a picture that needs this many bytes may be decoded.
    bool Allows(uint64_t needed) {
        if (needed <= bytes_) return true;
        refusedNeed_ = needed;
        return false;
    }

    uint64_t Bytes() const { return bytes_; }
    bool Refused() const { return refusedNeed_ != 0; }
    /// What the refused picture needed.
    uint64_t RefusedNeed() const { return refusedNeed_; }

private:
    uint64_t bytes_;
    uint64_t refusedNeed_ = 0;
};

}  // namespace voxtrel::platform
