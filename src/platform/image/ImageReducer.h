#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/image/Bitmap.h"

namespace voxtrel::platform {

inline constexpr int kReducedChannels = 4;

/// The 2 x 2 mean of four pixels' channels: of bytes, rounded as the average of the averages of
/// the upper and of the lower pair.
inline uint8_t AverageOfFour(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return uint8_t((((a + b + 1) >> 1) + ((c + d + 1) >> 1) + 1) >> 1);
}
inline float AverageOfFour(float a, float b, float c, float d) {
    return (a + b + c + d) * 0.25f;
}

/// Halves two rows of `width` four-channel pixels into `out`; an odd last pixel is dropped. `out`
/// may be `upper`.
template <class T>
void HalveRows(const T* upper, const T* lower, T* out, int width) {
    constexpr int kChannels = kReducedChannels;
    for (int x = 0; x < width / 2; ++x, upper += 2 * kChannels, lower += 2 * kChannels) {
        T pixel[kChannels];
        for (int c = 0; c < kChannels; ++c) {
            pixel[c] =
                AverageOfFour(upper[c], upper[c + kChannels], lower[c], lower[c + kChannels]);
        }
        for (int c = 0; c < kChannels; ++c) *out++ = pixel[c];
    }
}

/// Halves a picture of four-channel pixels some number of times while its rows arrive one by one,
/// so that it never takes more than the reduced picture and a few rows. Each halving is that of
/// `HalveRows`, so the result is the same as that of halving the whole picture again and again.
///
///     ImageReducer<uint8_t> reducer(width, height, halvings);
///     for each row: fill reducer.Row(), then reducer.AddRow()
///     std::vector<uint8_t> pixels = reducer.Take();
template <class T>
class ImageReducer {
public:
    ImageReducer(int width, int height, int halvings)
        : width_(width >> halvings), height_(height >> halvings), levels_(halvings) {
        for (int level = 0; level < halvings; ++level) {
            const size_t length = size_t(width >> level) * kReducedChannels;
            levels_[level].upper.resize(length);
            levels_[level].lower.resize(length);
        }
        pixels_.resize(size_t(width_) * size_t(height_) * kReducedChannels);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Whether every row of the result has been made; later rows are not needed.
    bool IsFull() const { return rowsDone_ == height_; }

    /// Where the next row of the picture goes. Still valid, and ignored, once the result is full.
    std::span<T> Row() { return Row(0); }
    void AddRow() { AddRow(0); }

    /// The reduced picture, top row first; rows that never came are zero.
    std::vector<T> Take() { return std::move(pixels_); }

private:
    struct Level {
        std::vector<T> upper, lower;
        bool holdsUpper = false;
    };

    std::span<T> Row(size_t level) {
        if (level == levels_.size()) {
            const size_t length = size_t(width_) * kReducedChannels;
            if (!IsFull()) return std::span(pixels_).subspan(rowsDone_ * length, length);
            spare_.resize(length);
            return spare_;
        }
        Level& source = levels_[level];
        return source.holdsUpper ? std::span(source.lower) : std::span(source.upper);
    }

    void AddRow(size_t level) {
        if (level == levels_.size()) {
            if (!IsFull()) ++rowsDone_;
            return;
        }
        Level& source = levels_[level];
        if (!std::exchange(source.holdsUpper, !source.holdsUpper)) return;
        const int width = int(source.upper.size() / kReducedChannels);
        HalveRows(source.upper.data(), source.lower.data(), Row(level + 1).data(), width);
        AddRow(level + 1);
    }

    int width_;
    int height_;
    int rowsDone_ = 0;
    std::vector<Level> levels_;
    std::vector<T> pixels_;
    std::vector<T> spare_;
};

/// The reduced picture, as a `Bitmap` or another picture of `width`, `height` and `pixels`.
template <class Image, class T>
Image TakeImage(ImageReducer<T>& reducer) {
    Image image;
    image.width = reducer.Width();
    image.height = reducer.Height();
    image.pixels = reducer.Take();
    return image;
}

/// A whole picture halved as the reducer would have halved it.
inline Bitmap ReduceBitmap(Bitmap whole, int halvings) {
    if (halvings == 0) return whole;
    ImageReducer<uint8_t> reducer(whole.width, whole.height, halvings);
    for (int y = 0; y < whole.height && !reducer.IsFull(); ++y) {
        std::copy_n(whole.Pixel(0, y), whole.RowBytes(), reducer.Row().data());
        reducer.AddRow();
    }
    return TakeImage<Bitmap>(reducer);
}

}  // namespace voxtrel::platform
