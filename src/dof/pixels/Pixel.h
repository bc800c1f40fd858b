#pragma once

// A colour pixel is an `Argb` of channels, a grey or depth pixel the bare channel.

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace voxtrel::dof {

/// The value of full intensity. Float colours may exceed it.
template <typename Channel>
inline constexpr double kChannelMax = 1;
template <>
inline constexpr double kChannelMax<uint8_t> = 255;
template <>
inline constexpr double kChannelMax<uint16_t> = 32768;

template <typename T>
struct Argb {
    template <typename U>
    constexpr Argb<U> As() const {
        return {U(alpha), U(red), U(green), U(blue)};
    }

    template <typename Function>
    constexpr auto Map(Function f) const -> Argb<decltype(f(T()))> {
        return {f(alpha), f(red), f(green), f(blue)};
    }
    /// Leaves alpha as it is.
    template <typename Function>
    constexpr Argb MapColor(Function f) const {
        return {alpha, T(f(red)), T(f(green)), T(f(blue))};
    }

    constexpr Argb operator+(const Argb& b) const {
        return {alpha + b.alpha, red + b.red, green + b.green, blue + b.blue};
    }
    constexpr Argb operator-(const Argb& b) const {
        return {alpha - b.alpha, red - b.red, green - b.green, blue - b.blue};
    }
    constexpr Argb operator*(T s) const { return {alpha * s, red * s, green * s, blue * s}; }
    constexpr Argb operator/(T s) const { return {alpha / s, red / s, green / s, blue / s}; }
    constexpr Argb& operator+=(const Argb& b) { return *this = *this + b; }
    constexpr bool operator==(const Argb&) const = default;

    T alpha, red, green, blue;
};

/// A colour being computed, in the units of the channels that it came from.
using ChannelSum = Argb<double>;

template <std::integral Channel>
constexpr double Widen(Channel value) {
    return value;
}
constexpr double Widen(double value) {
    return value;
}
template <typename Channel>
constexpr ChannelSum Widen(const Argb<Channel>& pixel) {
    return pixel.template As<double>();
}

/// Limits to 0..`max`, and makes 0 of what is not a number.
template <typename T>
constexpr T ClampChannel(T value, double max) {
    return value > 0 ? (value < max ? value : T(max)) : 0;
}

template <typename T>
constexpr Argb<T> ClampPixelChannels(const Argb<T>& color, double max) {
    return color.Map([max](T value) { return ClampChannel(value, max); });
}

/// Whole-number channels are limited to their range and truncated.
template <typename Channel>
constexpr Channel ToChannel(double value) {
    return Channel(std::integral<Channel> ? ClampChannel(value, kChannelMax<Channel>) : value);
}

template <typename Channel, typename T>
constexpr Argb<Channel> ToPixel(const Argb<T>& color) {
    return color.Map([](T value) { return ToChannel<Channel>(value); });
}

template <typename T>
constexpr Argb<T> Premultiply(const Argb<T>& color, double max) {
    const T opacity = color.alpha / T(max);
    return color.MapColor([opacity](T value) { return value * opacity; });
}

/// Leaves a colour without alpha as it is.
template <typename T>
constexpr Argb<T> Unpremultiply(const Argb<T>& color, double max) {
    const T gain = color.alpha > 0 ? T(max) / color.alpha : 1;
    return color.MapColor([gain](T value) { return value * gain; });
}

/// Brightness times opacity. Rounding it to float keeps white at exactly `max`.
constexpr float ToGray(const ChannelSum& color, double max) {
    const double gray =
        0.292687786 * color.red + 0.552149646 * color.green + 0.155162568 * color.blue;
    return float(gray * color.alpha / max);
}

template <typename Pixel>
struct PixelTraits {
    using Channel = Pixel;
    using FloatPixel = float;
    using Sum = double;
    static constexpr bool kIsColor = false;
};

template <typename T>
struct PixelTraits<Argb<T>> {
    using Channel = T;
    using FloatPixel = Argb<float>;
    using Sum = ChannelSum;
    static constexpr bool kIsColor = true;
};

}  // namespace voxtrel::dof
