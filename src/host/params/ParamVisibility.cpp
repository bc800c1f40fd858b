/*
 * Reads the popups and checkboxes of one effect instance and sets the hidden flag of the
 * parameters that depend on them. A panel object does both jobs: it reads choices by id, and it
 * turns ids into host indices to reach the stream that carries the flag. The rules for global
 * parameters run first, then three sets of rules run for each group. The rig rules also look at
 * the models of the checked out scene, so that scene is held until the last group is done.
 */
#include "host/params/ParamVisibility.h"

#include <bitset>
#include <initializer_list>
#include <string_view>

#include "foundation/records/RenderRequest.h"
#include "host/params/InstanceSettings.h"
#include "host/params/ParamChoices.h"
#include "host/params/ParamReaders.h"
#include "host/params/ParamTable.h"

namespace voxtrel {
namespace {

using P = ParamId;
using G = GroupParam;

/// Sets the hidden flags of one instance.
class Panel {
public:
    explicit Panel(CommandContext& context) : context_(context), effect_(context) {}

    // Writes the flag in both directions, so if two calls name the same parameter, the later one
    // decides. The ids must be in the parameter table: an unknown one resolves to index 0, the
    // input layer.
    void Show(bool shown, std::initializer_list<ParamId> ids) {
        for (const ParamId id : ids) SetParamHidden(HostIndexOf(id), !shown);
    }

    void Show(bool shown, int group, std::initializer_list<GroupParam> params) {
        for (const GroupParam param : params) Show(shown, {IdOf(group, param)});
    }

    /// A topic with all that it holds.
    void ShowTopic(bool shown, ParamId topic, ParamId end) {
        // Walks host indices, not ids, so it relies on the topic's contents being declared between
        // the two markers. The end marker keeps its flag: with the topic at 40 and the end at 47,
        // entries 40 to 46 change.
        for (int32_t index = HostIndexOf(topic); index < HostIndexOf(end); ++index) {
            SetParamHidden(index, !shown);
        }
    }

    template <typename Choice>
    Choice Popup(ParamId id) {
        // Keeps the host's count from 1, so it suits enums whose first value is 1.
        return Choice{GetPopupParam(context_, id)};
    }

    /// For a choice that is counted from 0.
    template <typename Choice>
    Choice Index(ParamId id) {
        return Choice{GetPopupParam(context_, id) - 1};
    }

    bool Checkbox(ParamId id) { return GetCheckboxParam(context_, id); }

private:
    void SetParamHidden(int32_t hostIndex, bool hidden) {
        const ScopedStream stream(context_, effect_, hostIndex);
        context_.Suite<hostapi::DynamicStreamSuite>().SetFlag(
            stream.Get(), hostapi::DynamicStreamFlag::Hidden, /*undoable=*/false, hidden);
    }

    CommandContext& context_;
    ScopedEffect effect_;
};

void ShowAmbientOcclusion(Panel& panel, bool multisampleTextures) {
    const bool rayTraced = panel.Popup<AoMode>(P::AoMode) == AoMode::RayTraced;
    panel.Show(!rayTraced,
               {P::SsaoTopic, P::SsaoQualityPreset, P::SsaoColor, P::SsaoColorMode,
                P::SsaoIntensity, P::SsaoSamples, P::SsaoRadius, P::SsaoGamma, P::SsaoContrast,
                P::AoDepthInfluence, P::SsaoAdaptiveBlurTopic, P::SsaoBlurIntensity,
                P::SsaoBlurBlend, P::SsaoZThreshold, P::SsaoDarkenPass, P::SsaoNormalThreshold,
                P::SsaoDistribution, P::SsaoFxaa, P::SsaoCutOff});
    // Kept apart from the list above because these two also depend on what the renderer's OpenGL
    // offers.
    panel.Show(!rayTraced && multisampleTextures, {P::SsaoMultisampling, P::SsaoMaskMultisampling});
    panel.Show(rayTraced,
               {P::RayTracedAoTopic, P::RtaoColor, P::RtaoColorMode, P::RtaoIntensity,
                P::RtaoSamples, P::RtaoSpread, P::RtaoMaxDistance, P::RtaoGamma, P::RtaoContrast,
                P::RtaoAdaptiveBlurTopic, P::RtaoBlurIntensity, P::RtaoBlurBlend, P::RtaoZThreshold,
                P::RtaoNormalThreshold, P::RtaoFxaa, P::RtaoMultisampling, P::RtaoBias});
}

void ShowShadowsAndMotionBlur(Panel& panel) {
    const bool rayTraced = panel.Popup<ShadowMode>(P::ShadowMode) == ShadowMode::RayTraced;
    panel.ShowTopic(!rayTraced, P::ShadowMapsTopic, P::ShadowMapsEnd);
    panel.ShowTopic(rayTraced, P::RayTracedShadowsTopic, P::RayTracedShadowsEnd);
    panel.Show(panel.Popup<MotionBlurMode>(P::MotionBlur) == MotionBlurMode::On, {P::ShutterAngle});
}

// Each mode has its own options, and the primary and dual choices are settled independently. For
// the dual popup, "Off" arrives as 1, becomes 0 through `Index` and -1 after the subtraction,
// which matches no mode and hides all three dual entries; 2 ends up as mode 0.
void ShowAnimationOptions(Panel& panel) {
    const auto primary = panel.Index<AnimationMode>(P::AnimationType);
    panel.Show(primary == AnimationMode::Directional, {P::DirectionalOptionsTopic});
    panel.Show(primary == AnimationMode::Radial, {P::RadialOptionsTopic});
    panel.Show(primary == AnimationMode::ShapeOrder, {P::ShapeOrderOffset});

    // The dual popup has "Off" ahead of the same modes.
    const AnimationMode dual{panel.Index<int32_t>(P::DualAnimationType) - 1};
    panel.Show(dual == AnimationMode::Directional, {P::DualDirectionalOptionsTopic});
    panel.Show(dual == AnimationMode::Radial, {P::DualRadialOptionsTopic});
    panel.Show(dual == AnimationMode::ShapeOrder, {P::DualShapeOrderOffset});
}

void ShowOutputOptions(Panel& panel) {
    const auto show = panel.Popup<ShowChoice>(P::Show);
    panel.Show(show == ShowChoice::ZDepth || show == ShowChoice::ZDepthNoAa,
               {P::ZDepthOutputTopic});
    panel.Show(show == ShowChoice::WorldPosition, {P::WorldPositionOutputTopic});

    const auto polygons = panel.Index<PolygonMode>(P::PolygonMode);
    panel.Show(polygons == PolygonMode::Wireframe, {P::WireframeWidth});
    panel.Show(polygons == PolygonMode::PointCloud, {P::PointSize});
}

// The modes need overlapping sets. Multi-pass shows quality, threshold and samples; preview blur
// shows threshold and samples; continuous blur shows samples alone; pixel blur shows the maximum
// radius alone. Other modes show none of them.
void ShowDepthOfField(Panel& panel) {
    const auto mode = panel.Popup<DofMode>(P::DofMode);
    const bool multiPass = mode == DofMode::MultiPass;
    const bool preview = mode == DofMode::PreviewBlur;
    panel.Show(multiPass, {P::DofQuality});
    panel.Show(preview || multiPass, {P::DofDepthThreshold});
    panel.Show(preview || multiPass || mode == DofMode::ContinuousBlur, {P::DofPreviewSamples});
    panel.Show(mode == DofMode::PixelBlur, {P::DofMaxRadius});
}

/// What the models of a group make of the rig controls.
struct RigUse {
    bool rigged = false;
    std::bitset<kRigControlCount> used;

    // Collects the union over a model and its descendants, so one rigged child is enough to show
    // the topic. A row of {4, -1, 7} marks controls 0 and 2. A row shorter than the bitset leaves
    // the remaining controls unmarked, and a longer one is cut off.
    void Add(const SceneModel& model, const ParamUiFacts& facts) {
        if (const auto row = facts.rigChannelMap(model)) {
            rigged = true;
            for (size_t i = 0; i < row->size() && i < used.size(); ++i) {
                if ((*row)[i] != -1) used.set(i);
            }
        }
        for (const auto& child : model.children) Add(*child, facts);
    }
};

void ShowRigControls(Panel& panel, int group, const Scene* scene, const ParamUiFacts& facts) {
    RigUse use;
    // Without a scene or a lookup function nothing counts as rigged, and the whole rig section is
    // hidden. Calling an empty `std::function` would throw.
    if (scene && facts.rigChannelMap) {
        for (const auto& model : scene->models) {
            // Only the top model's group flag is tested; its children follow it.
            if (model->renderGroups[group]) use.Add(*model, facts);
        }
    }
    panel.Show(use.rigged, group, {G::AircraftRigTopic});
    for (int i = 0; i < kRigControlCount; ++i) {
        panel.Show(use.used[i], group, {kFirstRigControl + i});
    }
}

void ShowShapeOptions(Panel& panel, int group) {
    // One letter for each shape: Point, 3D Grid, Plane, Sphere, Ring, Layer, 3D Object, Layer Grid.
    // "x" is shown, "A" shown with automatic distribution, "R" shown with set rows.
    static constexpr struct {
        // The column is the popup choice counted from 0, so the third choice, Plane, reads the
        // character at index 2. A new shape needs a new column in every row.
        std::string_view shapes;
        GroupParam param;
    } kRules[] = {
        {"x-xxxx--", G::ParticleCount},
        {"------x-", G::ObjectPercentage},
        {"-x-----x", G::GridX},
        {"-x-----x", G::GridY},
        {"-x------", G::GridZ},
        {"-xxxxxxx", G::ScaleXyzTopic},
        {"-xxxxxxx", G::ShapeScale},
        {"--xxxxxx", G::SurfaceOffsetTopic},
        {"--xxxxxx", G::SurfaceOffset},
        {"--xxxxxx", G::SurfaceOffsetRandom},
        {"--xxxxxx", G::SurfaceOffsetEnd},
        {"-----x-x", G::CustomLayer},
        {"--xx-x--", G::Distribution},
        {"--RR-R--", G::Rows},
        {"--AA-A--", G::AutomaticBias},
        {"--xxxx--", G::Layers},
        {"--xxxx--", G::LayersOffset},
        {"--xxxx--", G::LayersDistribution},
    };
    const auto shape = static_cast<size_t>(panel.Index<int32_t>(IdOf(group, G::ReplicatorShape)));
    const bool setRows =
        panel.Popup<Distribution>(IdOf(group, G::Distribution)) == Distribution::SetRows;
    for (const auto& rule : kRules) {
        // A choice outside the columns hides all the parameters of the table. A negative one
        // becomes a huge unsigned value and ends up here too.
        const char letter = shape < rule.shapes.size() ? rule.shapes[shape] : '-';
        // For a Plane with set rows, 'R' matches and shows `Rows`, while 'A' does not and hides
        // `AutomaticBias`. With automatic distribution it is the other way round.
        panel.Show(letter == 'x' || letter == (setRows ? 'R' : 'A'), group, {rule.param});
    }
}

void ShowParticleLook(Panel& panel, int group) {
    const auto method = panel.Index<FractalMethod>(IdOf(group, G::FractalMethod));
    // Noise gets a distortion factor of 0 when the parameters are read, so the slider would have
    // no effect.
    panel.Show(method != FractalMethod::Noise, group, {G::FractalDistort});

    // The checkbox itself is not in the list, or it could not be switched on again.
    panel.Show(panel.Checkbox(IdOf(group, G::EnableMultiObject)), group,
               {G::MultiSize, G::MultiSizeRandom, G::ScatterMulti, G::MultiScatterXyzTopic,
                G::RotationRandomMulti, G::MultiRotationTopic, G::Displace, G::DisplaceRandom,
                G::DisplaceXyzTopic, G::MultiSeed, G::MultiNoiseTopic, G::NoiseAmountMulti,
                G::NoiseEvolutionMulti, G::NoiseScaleMulti});
}

}  // namespace

void UpdateParamsUI(CommandContext& context, const ParamUiFacts& facts) {
    Panel panel(context);
    panel.Show(!IsUnified(context), {P::RenderSettingsTopic, P::OutputTopic});
    ShowAmbientOcclusion(panel, facts.multisampleTextures);
    ShowShadowsAndMotionBlur(panel);
    ShowAnimationOptions(panel);
    ShowOutputOptions(panel);
    ShowDepthOfField(panel);

    // Must outlive the loop, which uses the scene's pointer for every group. The pointer may be
    // null.
    const CheckedOutScene scene(context);
    for (int group = 0; group < kGroupCount; ++group) {
        ShowRigControls(panel, group, scene.Get(), facts);
        ShowShapeOptions(panel, group);
        ShowParticleLook(panel, group);
    }
}

}  // namespace voxtrel
