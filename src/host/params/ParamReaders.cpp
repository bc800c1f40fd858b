/*
 * Reads single parameters by checking each out from the host, looking at its data as the expected
 * kind and converting it to the units that callers use. Simple kinds go through Read, which copies
 * the data before the checkout ends. Points and angles keep the checkout open, because the host's
 * floating-point suites need the parameter's definition.
 */
#include "host/params/ParamReaders.h"

#include <numbers>

#include "host/params/ParamChoices.h"
#include "host/params/ParamTable.h"

namespace voxtrel {
namespace {

using namespace hostapi;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Maps 8-bit channels to 0 to 1: 255 becomes 1 and 51 becomes 0.2.
constexpr float kChannelStep = 1.0f / 255.0f;

float FromFixed(Fixed value) {
    return static_cast<float>(value) / kFixedOne;
}

/// A copy of the parameter's data, or `fallback` when it is of another kind.
template <typename Kind>
Kind Read(CommandContext& context, ParamId id, const Kind& fallback = {}) {
    const CheckedOutParam param(context, HostIndexOf(id));
    const Kind* data = param.As<Kind>();
    return data ? *data : fallback;
}

Handle ArbitraryValue(const CheckedOutParam& param) {
    const auto* data = param.As<ArbitraryParam>();
    return data ? data->value : nullptr;
}

}  // namespace

float GetFloatParam(CommandContext& context, ParamId id) {
    return static_cast<float>(Read<FloatSliderParam>(context, id).value);
}

Float2 GetPointParam(CommandContext& context, ParamId id) {
    const CheckedOutParam param(context, HostIndexOf(id));
    const auto* point = param.As<PointParam>();
    if (!point) return {};
    // Without the suite, the fixed-point value held in the parameter itself is used.
    if (!context.pointSuite) return {FromFixed(point->x), FromFixed(point->y)};

    const Vector2 exact = context.pointSuite->FloatingPointValue(context.in.instance, param.Def());
    return {static_cast<float>(exact.x), static_cast<float>(exact.y)};
}

float GetAngleParam(CommandContext& context, ParamId id) {
    const CheckedOutParam param(context, HostIndexOf(id));
    const auto* angle = param.As<AngleParam>();
    if (!angle) return 0.0f;
    // Both branches start from degrees, so 180 gives about 3.1416 either way. With the suite, the
    // product is formed in double and narrowed afterwards.
    if (!context.angleSuite) return FromFixed(angle->value) * static_cast<float>(kRadiansPerDegree);

    const double degrees = context.angleSuite->FloatingPointValue(context.in.instance, param.Def());
    return static_cast<float>(degrees * kRadiansPerDegree);
}

int32_t GetPopupParam(CommandContext& context, ParamId id) {
    // The fallback is spelled out as 0, which no real choice uses, since choices count from 1.
    return Read(context, id, PopupParam{.value = 0}).value;
}

bool GetCheckboxParam(CommandContext& context, ParamId id) {
    return Read<CheckboxParam>(context, id).value;
}

Float4 GetColorParam(CommandContext& context, ParamId id) {
    // The explicit zero alpha makes the fallback zero in its alpha channel too.
    const ParamColor color = Read(context, id, ColorParam{.value = {.alpha = 0}}).value;
    return {color.red * kChannelStep, color.green * kChannelStep, color.blue * kChannelStep,
            color.alpha * kChannelStep};
}

LayerParam GetLayerParam(CommandContext& context, ParamId id) {
    return Read<LayerParam>(context, id);
}

bool IsUnified(CommandContext& context) {
    return RenderMode{GetPopupParam(context, ParamId::RenderMode)} == RenderMode::Unified;
}

// The scene is locked through the checked-out parameter, so the member order matters: param_ is
// built first and destroyed last, and the lock is released before the parameter is checked in.
CheckedOutScene::CheckedOutScene(CommandContext& context)
    : param_(context, HostIndexOf(ParamId::SceneSettings)),
      scene_(context, ArbitraryValue(param_)) {}

}  // namespace voxtrel
