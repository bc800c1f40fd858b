/*
 * Fills the request's light list from the composition's light layers, from a built-in preset, or
 * from both. GatherLights clears the list, adds the layers that are lit at the current time and
 * then decides whether a preset is needed. Each light leaves with its position, direction and
 * colour in world terms and, unless it is an ambient layer, a shadow view computed from them.
 */
#include "host/request/CompLights.h"

#include <algorithm>

#include "host/params/ParamChoices.h"
#include "host/request/CompCamera.h"
#include "host/request/ParamValues.h"
#include "hostapi/ProjectSuites.h"
#include "hostapi/StreamSuites.h"
#include "render/scene/LightPresets.h"

namespace voxtrel {
namespace {

using namespace hostapi;
using Id = ParamId;

/// The presets are laid out in tenths of the composition's scale.
constexpr float kPresetScale = 10.0f;
// Lower menu choices select no preset: choice 1 gives -1, choice 2 gives preset 0 and choice 5
// gives preset 3.
constexpr int32_t kFirstPresetChoice = 2;

LightKind KindOf(LightType type) {
    switch (type) {
        case LightType::Parallel: return LightKind::Parallel;
        case LightType::Spot: return LightKind::Spot;
        case LightType::Point: return LightKind::Point;
        default: return LightKind::Ambient;
    }
}

bool IsLightOn(LayerSuite& layers, LayerRef layer, Time now) {
    // Converts a time to the units of `now`: 3 at a scale of 10 is 9 at a scale of 30. The product
    // is taken in 64 bits so that it does not overflow, and a scale of zero counts as time 0.
    const auto ticks = [&](Time time) {
        return time.scale ? int64_t{time.value} * now.scale / time.scale : 0;
    };
    if (layers.Type(layer) != ObjectType::Light || !layers.IsVideoReallyOn(layer)) return false;
    const int64_t start = ticks(layers.InPoint(layer));
    // The end is exclusive: a light that starts at 0 and lasts 30 is on at 29 and off at 30.
    return start <= now.value && now.value < start + ticks(layers.Duration(layer));
}

SceneLight ReadLight(CommandContext& context, LayerRef layer, Time time) {
    const auto vector = [&](LayerStream stream) {
        const StreamNumbers n = context.Suite<StreamSuite>().LayerStreamValue(layer, stream, time);
        return Float3(Double3(n[0], n[1], n[2]));
    };
    const auto number = [&](LayerStream stream) { return vector(stream).x; };
    const Matrix4 toWorld = ToMatrix4(context.Suite<LayerSuite>().LayerToWorld(layer, time));

    SceneLight light;
    light.kind = KindOf(context.Suite<LightSuite>().Type(layer));
    light.position = toWorld.GetTranslation();
    // Intensity is a percentage. A negative one gives black, since no channel may drop below zero.
    light.color = Max(vector(LayerStream::Color) * number(LayerStream::Intensity) / 100, Float3());
    // An ambient light has no use for a direction, shadows or a cone, so the rest keeps its
    // defaults.
    if (light.kind == LightKind::Ambient) return light;

    const ParamValues params(context);
    light.castsShadows = number(LayerStream::CastsShadows) != 0;
    light.shadowDarkness = number(LayerStream::ShadowDarkness) / 100;
    if (light.kind == LightKind::Point) {
        // Shadow maps do not cover point lights, so these cast shadows only when shadows are
        // traced.
        light.castsShadows &= params.Choice<ShadowMode>(Id::ShadowMode) == ShadowMode::RayTraced;
    } else {
        const Float3 target = toWorld.TransformPoint(vector(LayerStream::PointOfInterest));
        const Float3 beam = Normalized(target - light.position);
        // A spot's direction leads from the light to its target. For the other kinds it leads back
        // towards the light.
        light.direction = light.kind == LightKind::Spot ? beam : -beam;
    }
    if (light.kind != LightKind::Parallel) {
        light.shadowDiffusion = number(LayerStream::ShadowDiffusion);
    }
    if (light.kind == LightKind::Spot) {
        light.coneAngle = number(LayerStream::ConeAngle);
        light.coneFeather = number(LayerStream::ConeFeather) / 100;
    }

    const float window = params.Number(Id::ShadowSize);
    // Both calls work from the light's own fields, so they follow once its position, direction and
    // cone are set.
    light.view = light.ComputeShadowView();
    light.projection = light.ComputeShadowProjection(window, window);
    return light;
}

void AddCompLights(CommandContext& context, std::vector<SceneLight>& lights) {
    auto& layers = context.Suite<LayerSuite>();
    const CompRef comp = context.Comp();
    const Time time = context.CompTime();
    // Layer order decides which lights count for shadows, as CountShadowLights stops after the
    // first eight that are not ambient.
    for (int32_t index = 0, count = layers.LayerCount(comp); index < count; ++index) {
        const LayerRef layer = layers.LayerByIndex(comp, index);
        if (IsLightOn(layers, layer, time)) lights.push_back(ReadLight(context, layer, time));
    }
}

void AddPresetLights(CommandContext& context, int32_t preset, std::vector<SceneLight>& lights) {
    const ParamValues params(context);
    // At full resolution, like all of the world: a smaller preview must not move the lights.
    const Float3 centre(context.in.width * 0.5f, context.in.height * 0.5f, 0);
    const float brightness = params.Fraction(Id::BrightnessMultiplier);
    const Matrix4 rotation = params.InverseRotation(Id::XRotationLighting).ToMatrix();

    for (SceneLight light : GetLightPreset(preset)) {
        // The rotation follows the shift to the centre, so it turns the lights about the world's
        // origin. In a layer 1920 wide, a preset x of 10 becomes 100 + 960 = 1060 before the turn.
        light.position = rotation.TransformPoint(light.position * kPresetScale + centre);
        light.direction = rotation.TransformPoint(light.direction);
        light.color *= brightness;
        // The preset's view no longer fits the moved light. Its projection is kept.
        light.view = light.ComputeShadowView();
        lights.push_back(light);
    }
}

}  // namespace

void GatherLights(CommandContext& context, RenderRequest& request) {
    const ParamValues params(context);
    const bool useCompLights = params.Flag(Id::UseCompLights);
    request.lights.clear();
    request.lightFalloff = useCompLights ? params.Number(Id::LightFalloff) : 0.0f;
    if (useCompLights) AddCompLights(context, request.lights);

    const int32_t preset = params.Choice(Id::AddLighting) - kFirstPresetChoice;
    // A composition without any lit light falls back to preset 0. With composition lights switched
    // off and no preset chosen, the list stays empty.
    if (preset >= 0 || (useCompLights && request.lights.empty())) {
        AddPresetLights(context, std::max(preset, 0), request.lights);
    }
}

}  // namespace voxtrel
