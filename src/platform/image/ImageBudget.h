#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/image/ImageLimits.h"

namespace voxtrel::platform {

/// What the caller lets the decoding of one picture take: memory, and the size it keeps. A decoder
/// weighs the picture before it allocates, and refuses one that would need more; a picture larger
/// than the kept size is reduced as it is read, so that it never takes more than what is kept. The
/// budget remembers what it was asked, so that the caller can say why a picture is missing and
/// how large the file's picture is.
class ImageBudget {
public:
    /// `keptSide` is the longest side worth keeping, by the rule of `CountHalvings`; 0 keeps all.
    explicit ImageBudget(uint64_t bytes = GetImageMemoryBudget(), int keptSide = 0)
        : bytes_(bytes), keptSide_(keptSide) {}

    /// A budget of nothing: a decoder reads the size of the picture, and refuses it before it
    /// decodes a pixel.
    static ImageBudget ForSizeOnly() { return ImageBudget(0); }

    /// Refuses, with the reason, a size that no picture has (`IsPlausibleImageSize`).
    bool AllowsSize(int64_t width, int64_t height) {
        if (IsPlausibleImageSize(width, height)) return true;
        Refuse(DescribeImplausibleSize(width, height));
        return false;
    }

    /// Weighs a picture of this size in the file, kept at `bytesPerPixel` after its reduction,
    /// with `workingBytes` of the decoder's own on top.
    bool AllowsPicture(int64_t width, int64_t height, double bytesPerPixel,
                       double workingBytes = 0) {
        fileWidth_ = width;
        fileHeight_ = height;
        const int halvings = Halvings();
        return Allows(
            WeighPicture(width >> halvings, height >> halvings, bytesPerPixel, workingBytes));
    }

    int KeptSide() const { return keptSide_; }
    /// For the picture last weighed.
    int Halvings() const { return CountHalvings(fileWidth_, fileHeight_, keptSide_); }
    int64_t FileWidth() const { return fileWidth_; }
    int64_t FileHeight() const { return fileHeight_; }

    /// Refuses a picture for a reason other than its weight: a phrase such as "it has too many
    /// scans".
    void Refuse(std::string reason) { refusal_ = std::move(reason); }

    /// Tells of a picture that is kept though it is not whole, such as that of a file that ends
    /// early: a phrase for a line that names it, such as "its file ends early".
    void NoteDamage(std::string damage) { damage_ = std::move(damage); }
    const std::string& Damage() const { return damage_; }

    uint64_t Bytes() const { return bytes_; }
    bool Refused() const { return refusedNeed_ != 0 || !refusal_.empty(); }
    /// What the refused picture needed; 0 when it was refused for another reason.
    uint64_t RefusedNeed() const { return refusedNeed_; }
    /// Why the picture was refused, for a line that names it.
    std::string Reason() const {
        constexpr uint64_t kMiB = uint64_t{1} << 20;
        if (!refusal_.empty()) return refusal_;
        return "it needs " + std::to_string(refusedNeed_ / kMiB) + " MB, more than the " +
               std::to_string(bytes_ / kMiB) + " MB that one picture may take";
    }

private:
    bool Allows(uint64_t needed) {
        if (needed <= bytes_) return true;
        refusedNeed_ = needed;
        return false;
    }

    uint64_t bytes_;
    int keptSide_;
    int64_t fileWidth_ = 0;
    int64_t fileHeight_ = 0;
    uint64_t refusedNeed_ = 0;
    std::string refusal_;
    std::string damage_;
};

}  // namespace voxtrel::platform
