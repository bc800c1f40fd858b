#pragma once

// A parameter, as the effect declares it and as the host hands its value back.

#include <cstdint>
#include <variant>

#include "hostapi/Types.h"

namespace voxtrel::hostapi {

/// `ParamDef::flags`
enum ParamFlag : uint32_t {
    kParamCannotTimeVary = 0x2,
    kParamStartCollapsed = 0x20,
    kParamSupervise = 0x40,  ///< The effect is told when the user changes it.
};

/// `ParamDef::uiFlags`
enum ParamUiFlag : uint32_t {
    kParamUiCustomControl = 0x2,
    kParamUiHidden = 0x8,
};

struct LayerParam {
    bool hasLayer = false;
    Size size;  ///< Of the chosen layer, in downsampled pixels.
};

struct FloatSliderParam {
    double value = 0.0;
    float defaultValue = 0.0f;
    float validMin = 0.0f;
    float validMax = 0.0f;
    float sliderMin = 0.0f;
    float sliderMax = 0.0f;
    int32_t precision = 0;  ///< Decimal places.
    bool percent = false;
};

/// The value is in downsampled layer pixels; the default is in percent of the layer's size.
struct PointParam {
    Fixed x = 0;
    Fixed y = 0;
    Fixed defaultX = 0;
    Fixed defaultY = 0;
};

/// Choices count from 1.
struct PopupParam {
    int32_t value = 1;
    int32_t defaultValue = 1;
    int32_t choiceCount = 0;
    const char* choices = "";  ///< Separated by "|". The text must outlive the parameter.
};

/// In degrees.
struct AngleParam {
    Fixed value = 0;
    Fixed defaultValue = 0;
};

struct CheckboxParam {
    bool value = false;
    bool defaultValue = false;
    const char* label = "";  ///< The text must outlive the parameter.
};

struct ParamColor {
    uint8_t alpha = 255;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

struct ColorParam {
    ParamColor value;
    ParamColor defaultValue;
};

/// Data that only the effect understands; the host manages it through `Command::Arbitrary`.
struct ArbitraryParam {
    int32_t id = 0;
    Handle value = nullptr;
    Handle defaultValue = nullptr;  ///< The host owns it once the parameter is added.
    intptr_t reference = 0;
};

struct NoDataParam {};
struct TopicStartParam {};
struct TopicEndParam {};

using ParamData =
    std::variant<LayerParam, FloatSliderParam, PointParam, PopupParam, AngleParam, CheckboxParam,
                 ColorParam, ArbitraryParam, NoDataParam, TopicStartParam, TopicEndParam>;

inline constexpr int kParamNameSize = 32;

/// The layer that the effect is applied to is parameter 0.
inline constexpr int32_t kInputLayerIndex = 0;

struct ParamDef {
    int32_t id = 0;  ///< Projects store values under it.
    char name[kParamNameSize] = {};
    uint32_t flags = 0;
    uint32_t uiFlags = 0;
    Size uiSize;
    ParamData data;

    /// Set by the effect on an entry of a command's parameter list to have the host keep its value.
    /// The host accepts it during `Command::UserChangedParam` and `Command::Event`.
    bool changed = false;

    /// The host's own mark on a checked-out copy.
    uint64_t checkout = 0;

    /// The data when the parameter is of that kind, else null.
    template <typename Kind>
    Kind* As() {
        return std::get_if<Kind>(&data);
    }
    template <typename Kind>
    const Kind* As() const {
        return std::get_if<Kind>(&data);
    }
};

}  // namespace voxtrel::hostapi
