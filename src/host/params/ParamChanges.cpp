/*
 * Writes parameter values on the effect's behalf: the values of a quality preset, single values,
 * and defaults for one parameter or a range. The parameter's kind decides the route. Popups,
 * checkboxes and colours are edited in the command's parameter list and marked as changed, while
 * sliders, angles, points and layers are written to their streams at a given time.
 */
#include "host/params/ParamChanges.h"

#include <iterator>

#include "host/params/ParamChoices.h"
#include "host/params/ParamReaders.h"
#include "host/params/ParamTable.h"

namespace voxtrel {
namespace {

using namespace hostapi;

/// The choices of "SSAO Quality Preset" that follow "Select".
constexpr struct {
    // Choices are popup values, which count from 1.
    int32_t samplesChoice;
    int32_t multisamplingChoice;
    float blurBlend;
} kSsaoPresets[] = {
    {1, 1, 0.9f},   // Fast
    {2, 3, 0.75f},  // Medium
    {3, 5, 0.5f},   // High
    {4, 6, 0.25f},  // Ultra
};

/// Preset 0 changes nothing.
void ApplySsaoQualityPreset(CommandContext& context, int32_t preset) {
    // Also rejects the -1 that results when the popup reads as 0.
    if (preset < 1 || preset > std::ssize(kSsaoPresets)) return;
    const auto& values = kSsaoPresets[preset - 1];
    SetParamValue(context, ParamId::SsaoSamples, values.samplesChoice);
    SetParamValue(context, ParamId::SsaoMultisampling, values.multisamplingChoice);
    SetParamValue(context, ParamId::SsaoBlurBlend, values.blurBlend);
}

/// Checkboxes, colours and popups change through the parameter list, not through their streams.
template <typename Kind>
bool ResetInList(ParamDef& param) {
    Kind* data = param.As<Kind>();
    // Another kind returns false, which lets the caller try the kinds one after another.
    if (!data) return false;
    data->value = data->defaultValue;
    param.changed = true;
    return true;
}

double FromFixed(Fixed value) {
    return static_cast<double>(value) / kFixedOne;
}

}  // namespace

void UserChangedParam(CommandContext& context) {
    const int32_t changed = context.Extra<UserChangedParamExtra>().paramIndex;
    if (changed != HostIndexOf(ParamId::SsaoQualityPreset)) return;
    // The preset's values are not applied while ambient occlusion is ray traced.
    if (AoMode{GetPopupParam(context, ParamId::AoMode)} == AoMode::RayTraced) return;
    // Popup choice 1 is "Select" and becomes preset 0. Choice 3 becomes preset 2, which is entry 1
    // of the table: samples 2, multisampling 3, blur blend 0.75.
    ApplySsaoQualityPreset(context, GetPopupParam(context, ParamId::SsaoQualityPreset) - 1);
}

void SetParamValue(CommandContext& context, ParamId id, double value) {
    const int32_t index = HostIndexOf(id);
    ParamDef& param = *context.params[index];
    if (auto* popup = param.As<PopupParam>()) {
        popup->value = static_cast<int32_t>(value);
        // The new value is an edit to the list, so the host has to be told of it through this
        // flag. Kinds other than popup and slider are ignored.
        param.changed = true;
    } else if (param.As<FloatSliderParam>()) {
        ScopedStream(context, ScopedEffect(context), index).Write(context.CompTime(), {value});
    }
}

void ResetParamToDefault(CommandContext& context, const ScopedEffect& effect, Time compTime,
                         int32_t hostIndex) {
    // The input layer is the host's own entry at the head of the list, not a setting of the
    // effect.
    if (hostIndex == kInputLayerIndex) return;
    ParamDef& param = *context.params[hostIndex];
    if (ResetInList<CheckboxParam>(param) || ResetInList<ColorParam>(param) ||
        ResetInList<PopupParam>(param)) {
        return;
    }

    const auto write = [&](const StreamNumbers& numbers) {
        ScopedStream(context, effect, hostIndex).Write(compTime, numbers);
    };
    if (const auto* slider = param.As<FloatSliderParam>()) {
        write({slider->defaultValue});
    } else if (const auto* angle = param.As<AngleParam>()) {
        write({FromFixed(angle->defaultValue)});
    } else if (const auto* point = param.As<PointParam>()) {
        // Point defaults are percentages of the layer's size in fixed point: a default of 50 with
        // a width of 1920 writes 960.
        write({FromFixed(point->defaultX) * 0.01 * context.in.width,
               FromFixed(point->defaultY) * 0.01 * context.in.height});
    } else if (param.As<LayerParam>()) {
        write({});
    }
}

void ResetParamRange(CommandContext& context, ParamId first, ParamId last,
                     const ParamUiFacts& facts) {
    const ScopedEffect effect(context);
    const Time compTime = context.CompTime();
    for (int32_t index = HostIndexOf(first); index <= HostIndexOf(last); ++index) {
        ResetParamToDefault(context, effect, compTime, index);
    }
    // Runs once, after all the resets, so that visibility follows the final values.
    UpdateParamsUI(context, facts);
}

}  // namespace voxtrel
