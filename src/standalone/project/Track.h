#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrel::standalone {

using Numbers = std::array<double, 4>;

/// A text that costs a pointer while it is empty, as the text of nearly every value is.
class ValueText {
public:
    ValueText() = default;
    ValueText(std::string_view text)
        : text_(text.empty() ? nullptr : std::make_unique<const std::string>(text)) {}
    ValueText(const std::string& text) : ValueText(std::string_view(text)) {}
    ValueText(const ValueText& other) : ValueText(other.View()) {}
    ValueText(ValueText&&) = default;
    ValueText& operator=(const ValueText& other) { return *this = ValueText(other); }
    ValueText& operator=(ValueText&&) = default;

    bool empty() const { return !text_; }
    std::string_view View() const { return text_ ? std::string_view(*text_) : std::string_view(); }
    operator std::string_view() const { return View(); }

private:
    std::unique_ptr<const std::string> text_;
};

/// A value as a person writes it: up to four numbers, or a text that stands for them, such as a
/// popup's choice or a layer's name. The host fills in the numbers of a text, and keeps the text
/// so that a saved project reads as it did.
struct Value {
    Value() = default;
    Value(double number) : numbers{number}, count(1) {}
    Value(int number) : Value(static_cast<double>(number)) {}
    Value(bool on) : numbers{on ? 1.0 : 0.0}, count(1), isSwitch(true) {}
    Value(std::initializer_list<double> list);
    Value(const Numbers& numbers, int count) : numbers(numbers), count(count) {}
    /// "#rrggbb" also gives three numbers from 0 to 255.
    Value(std::string text);
    Value(const char* text) : Value(std::string(text)) {}

    Numbers numbers{};
    int count = 0;
    bool isSwitch = false;
    ValueText text;
};

/// What a field of a file takes, as its faults name it.
enum class ValueKind {
    Number,
    Switch,  ///< true or false
    Triple,  ///< three numbers
    Color,   ///< "#rrggbb" or three numbers from 0 to 255
    Any,     ///< what a parameter of the effect takes, which only the effect knows
};

enum class Interpolation { Linear, Ease, Hold };

struct Keyframe {
    double frame = 0.0;
    Value value;
    Interpolation toNext = Interpolation::Linear;
};

/// A value that is constant or follows keyframes.
struct Track {
    Track(Value constant = {}) : keys{{0.0, std::move(constant)}} {}

    /// From at least one keyframe, in any order.
    static Track Animated(std::vector<Keyframe> keys);

    Numbers At(double frame) const;

    /// Replaces a constant; gives an animated track a keyframe.
    void Set(double frame, Value value);

    std::vector<Keyframe> keys;  ///< By frame; never empty.
    bool animated = false;
};

}  // namespace voxtrel::standalone
