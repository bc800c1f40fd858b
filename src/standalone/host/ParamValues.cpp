/*
 * Turns what a project holds for a parameter into plain numbers, and carries numbers into and out
 * of the structures that the effect declared. `ResolveTrack` takes each key through
 * `ResolveValue`, which rewrites the value in place and leaves through `Reject` at the first thing
 * that the parameter cannot take. `ReadableValue` goes the other way, from numbers back to names.
 * The kind of the parameter picks the rule, by asking `As` for one kind after another. Nothing is
 * kept between calls.
 */
#include "standalone/host/ParamValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ranges>

#include "foundation/math/Convert.h"
#include "foundation/text/Text.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

/// Where a value is, as the project's readers say it: "layers[2].effects[0].params.5102 Shadows",
/// and the frame of its key in a track; empty where no file holds it.
struct ValuePlace {
    std::string_view place;
    const Keyframe* key = nullptr;  ///< Of an animated track.
};

// Builds the line from the outside in: the place, the key's frame, then the parameter. Without a
// place the frame is dropped too, and the line starts at "parameter".
[[noreturn]] void Reject(const ParamDef& param, const ValuePlace& at, std::string_view problem) {
    std::string place(at.place);
    if (at.key && !place.empty()) place += fmt::format(", key at frame {}", at.key->frame);
    throw HostError(fmt::format("{}{}parameter {} ({}) {}", place, place.empty() ? "" : ": ",
                                param.id, param.name, problem));
}

Fixed ToFixed(double number) {
    // Rounding comes first, so that a product of 2.9999 becomes 3 and is not cut to 2.
    return TruncateToInt(std::round(number * kFixedOne));
}

double FromFixed(Fixed number) {
    return static_cast<double>(number) / kFixedOne;
}

Numbers ToNumbers(ParamColor color) {
    // The factor 1.0 makes each channel a double, since a braced list refuses to narrow an integer
    // variable.
    return {1.0 * color.red, 1.0 * color.green, 1.0 * color.blue};
}

/// What a parameter of each kind takes, for a value that it cannot take.
std::string ExpectedOf(const ParamDef& param) {
    if (const auto* popup = param.As<PopupParam>()) {
        return fmt::format("takes 1 to {}, or one of: \"{}\"", popup->choiceCount,
                           fmt::join(ChoicesOf(*popup), "\", \""));
    }
    if (const auto* slider = param.As<FloatSliderParam>()) {
        return fmt::format("takes a number from {} to {}", slider->validMin, slider->validMax);
    }
    if (param.As<LayerParam>()) {
        return "takes the name or the id of a solid, image, text or mask layer";
    }
    if (param.As<CheckboxParam>()) return "takes true or false, or 1 or 0";
    if (param.As<AngleParam>()) return "takes a number of degrees";
    if (param.As<PointParam>()) return "takes x and y, in the layer's pixels";
    if (param.As<ColorParam>()) return "takes \"#rrggbb\" or three numbers from 0 to 255";
    return "takes no value";
}

void ResolveChoice(const ParamDef& param, const ValuePlace& at, const PopupParam& popup,
                   Value& value) {
    const std::vector<std::string_view> choices = ChoicesOf(popup);
    if (!value.text.empty()) {
        // A text wins over any number. The second of three choices becomes 2, as popups count from
        // 1. An unknown name leaves the search at the end and becomes 4, which the check below
        // turns away when `choiceCount` is 3.
        const auto choice = std::ranges::find_if(
            choices, [&](auto name) { return EqualsIgnoringCase(name, Trim(value.text)); });
        value.numbers = {static_cast<double>(choice - choices.begin() + 1)};
        value.count = 1;
    }
    const double number = value.numbers[0];
    // The comparison with the floor refuses 2.5, and also NaN, which equals nothing.
    if (value.count != 1 || number != std::floor(number) || number < 1 ||
        number > popup.choiceCount) {
        Reject(param, at, ExpectedOf(param));
    }
}

void ResolveLayer(const Project& project, const ParamDef& param, const ValuePlace& at,
                  Value& value) {
    const LayerId id = TruncateToInt(value.numbers[0]);
    // No layer at all is a valid answer, so it must pass before the lookup, which would find
    // nothing and reject it.
    if (value.text.empty() && id == kNoLayer) return;

    const Layer* layer = value.text.empty() ? project.FindLayer(id) : project.FindLayer(value.text);
    if (!layer || !layer->HasPixels()) Reject(param, at, ExpectedOf(param));
    // From here on the layer is known by its id, even if the project named it.
    value.numbers = {static_cast<double>(layer->id)};
    value.count = 1;
}

void CheckRange(const ParamDef& param, const ValuePlace& at, const Value& value, float min,
                float max) {
    for (int i = 0; i < value.count; ++i) {
        // The limits were declared as floats, so 0.0001 must be compared as one.
        const auto number = static_cast<float>(value.numbers[i]);
        // Both limits are themselves accepted. As a maximum, 0.0001f lies slightly under the
        // double 0.0001, so comparing doubles would refuse the very number that was declared.
        if (number < min || number > max) Reject(param, at, ExpectedOf(param));
    }
}

void ResolveValue(const Project& project, const ParamDef& param, const ValuePlace& at,
                  Value& value) {
    // Only a checkbox takes true or false.
    const int count = NumberCount(param);
    const bool isCheckbox = param.As<CheckboxParam>() != nullptr;
    if (count == 0 || (value.isSwitch && !isCheckbox)) Reject(param, at, ExpectedOf(param));
    // Names are resolved before the count is checked, because a name only gets its number, and its
    // count of 1, in these two calls.
    if (const auto* popup = param.As<PopupParam>()) ResolveChoice(param, at, *popup, value);
    if (param.As<LayerParam>()) ResolveLayer(project, param, at, value);

    // A checkbox is on or off: 2 is no more on than 1, and is likely meant for another parameter.
    if (value.count != count || (isCheckbox && value.numbers[0] != 0 && value.numbers[0] != 1)) {
        Reject(param, at, ExpectedOf(param));
    }
    if (const auto* slider = param.As<FloatSliderParam>()) {
        CheckRange(param, at, value, slider->validMin, slider->validMax);
    }
    if (param.As<ColorParam>()) CheckRange(param, at, value, 0.0f, 255.0f);
}

}  // namespace

int NumberCount(const ParamDef& param) {
    if (param.As<ColorParam>()) return 3;
    if (param.As<PointParam>()) return 2;
    // The chain gives a bool, so the other kinds that hold a value return 1, and whatever is left
    // returns 0.
    return param.As<FloatSliderParam>() || param.As<AngleParam>() || param.As<PopupParam>() ||
           param.As<CheckboxParam>() || param.As<LayerParam>();
}

std::vector<std::string_view> ChoicesOf(const PopupParam& popup) {
    std::vector<std::string_view> choices;
    for (const auto choice : std::views::split(std::string_view(popup.choices), '|')) {
        // The views point into the popup's own text and must not outlive it. An empty choice keeps
        // its place, so that the numbers of those after it still fit.
        choices.push_back(Trim({choice.begin(), choice.end()}));
    }
    return choices;
}

// Works key by key in the caller's track: when one key throws, those before it have already been
// changed.
void ResolveTrack(const Project& project, const ParamDef& param, Track& track,
                  std::string_view place) {
    const bool stepped =
        param.As<PopupParam>() || param.As<CheckboxParam>() || param.As<LayerParam>();
    for (Keyframe& key : track.keys) {
        ResolveValue(project, param, {place, track.animated ? &key : nullptr}, key.value);
        // Halfway between choices 1 and 3 lies 2, which nobody chose, and between two layer ids
        // lies an unrelated layer. Such keys therefore hold their value, whatever the project
        // asked for.
        if (stepped) key.toNext = Interpolation::Hold;
    }
}

Numbers DefaultNumbers(const ParamDef& param, Size layerSize) {
    if (const auto* slider = param.As<FloatSliderParam>()) return {slider->defaultValue};
    if (const auto* angle = param.As<AngleParam>()) return {FromFixed(angle->defaultValue)};
    if (const auto* popup = param.As<PopupParam>()) return {1.0 * popup->defaultValue};
    if (const auto* box = param.As<CheckboxParam>()) return {1.0 * box->defaultValue};
    if (const auto* color = param.As<ColorParam>()) return ToNumbers(color->defaultValue);
    if (const auto* point = param.As<PointParam>()) {
        // A point's default is a percentage of the layer: 50 on a width of 1920 gives 960 pixels.
        return {FromFixed(point->defaultX) * layerSize.width / 100.0,
                FromFixed(point->defaultY) * layerSize.height / 100.0};
    }
    return {};
}

Value ReadableValue(const Project& project, const ParamDef& param, const Numbers& numbers) {
    Value value(numbers, NumberCount(param));
    const int32_t whole = TruncateToInt(numbers[0]);
    value.isSwitch = param.As<CheckboxParam>() != nullptr;
    if (const auto* popup = param.As<PopupParam>(); popup && whole >= 1) {
        const std::vector<std::string_view> choices = ChoicesOf(*popup);
        // A number beyond the listed choices stays a bare number. The test for at least 1 above
        // keeps `whole - 1` from going below the first choice.
        if (whole <= std::ssize(choices)) value.text = choices[whole - 1];
    }
    if (const Layer* layer = param.As<LayerParam>() ? project.FindLayer(whole) : nullptr) {
        // The name is written only if it leads back to this same layer. Of two layers called
        // "Title", the one that the search does not find keeps its id, so that resolving the value
        // later cannot pick the other.
        if (project.FindLayer(layer->name) == layer) value.text = layer->name;
    }
    return value;
}

// Expects numbers that suit the parameter, and checks none of them. Kinds without a branch, layers
// among them, are left untouched.
void StoreNumbers(const Numbers& numbers, ParamDef& param) {
    if (auto* slider = param.As<FloatSliderParam>()) slider->value = numbers[0];
    if (auto* angle = param.As<AngleParam>()) angle->value = ToFixed(numbers[0]);
    if (auto* popup = param.As<PopupParam>()) popup->value = TruncateToInt(numbers[0]);
    if (auto* box = param.As<CheckboxParam>()) box->value = numbers[0] != 0.0;
    if (auto* color = param.As<ColorParam>()) {
        // Adding a half before the cut rounds to the nearest step: 127.6 becomes 128.1 and then
        // 128, while 255 becomes 255.5 and stays 255.
        const auto channel = [&](int i) { return TruncateToInt<uint8_t>(numbers[i] + 0.5); };
        color->value = {.red = channel(0), .green = channel(1), .blue = channel(2)};
    }
    if (auto* point = param.As<PointParam>()) {
        // Stored in the unit in which it comes, without the percentages that a point's default
        // uses.
        point->x = ToFixed(numbers[0]);
        point->y = ToFixed(numbers[1]);
    }
}

// Reads the current value, not the default. What was rounded on the way in stays rounded: a
// channel stored as 127.6 comes back as 128.
Numbers StoredNumbers(const ParamDef& param) {
    if (const auto* slider = param.As<FloatSliderParam>()) return {slider->value};
    if (const auto* angle = param.As<AngleParam>()) return {FromFixed(angle->value)};
    if (const auto* popup = param.As<PopupParam>()) return {1.0 * popup->value};
    if (const auto* box = param.As<CheckboxParam>()) return {1.0 * box->value};
    if (const auto* color = param.As<ColorParam>()) return ToNumbers(color->value);
    if (const auto* point = param.As<PointParam>()) {
        return {FromFixed(point->x), FromFixed(point->y)};
    }
    return {};
}

}  // namespace voxtrel::standalone
