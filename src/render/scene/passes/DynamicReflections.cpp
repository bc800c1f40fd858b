/*
 * Renders the pictures that reflecting models show, ahead of the image that uses them.
 * RenderDynamicReflections drops the disabled sources, links the draw entries to the remaining
 * ones, and renders those in use: six cube faces around a centre, or one view mirrored in a plane.
 * Both go through RenderView and are then prefiltered. The results stay in the sample's list, as
 * each source's texture and, for mirrors, its matrix. The camera and material pass are left
 * changed.
 */
#include "render/scene/passes/DynamicReflections.h"

#include <algorithm>

#include "foundation/scene/Transforms.h"
#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/gl/GLTextures.h"
#include "render/scene/passes/SampleContext.h"
#include "render/textures/TextureManager.h"

namespace voxtrel {
namespace {

bool ShowsReflections(OutputPass output) {
    using enum OutputPass;
    constexpr OutputPass kShowing[] = {Composite,  Glow,         BlendMode,        Wireframe,
                                       Reflection, Illumination, DynamicReflection};
    return std::ranges::count(kShowing, output) != 0;
}

// A mirror's picture holds only what the request's own camera sees in it.
bool IsEnabled(const ReflectionSource& source, const RenderSettings& request) {
    const RequestBlock& settings = request.requestBlock;
    if (source.mode == ReflectMode::MirrorSurface) {
        return settings.mirrorReflections && !request.equirectangular;
    }
    return source.mode == ReflectMode::Spherical && settings.sphericalReflections &&
           settings.sphericalMapSize > 0;
}

/// That of the model, or of the nearest folder above it, unless one on the way opts out.
const ReflectionSource* FindSource(const SceneModel* model,
                                   const std::vector<ReflectionSource>& sources) {
    // Disabled sources have already left the list, so a model whose own source is off can still
    // find one on a folder above.
    for (; model && model->reflectMode != ReflectMode::Environment; model = model->parent) {
        const auto found = std::ranges::find(sources, model, &ReflectionSource::model);
        if (found != sources.end()) return &*found;
    }
    return nullptr;
}

Float3 GetCentre(const ReflectionSource& source) {
    return source.world.TransformPoint(FlipY(source.model->reflectOffset));
}

/// On the side of the mirror on which `eye` is.
Float3 GetMirrorNormal(const ReflectionSource& source, Float3 eye) {
    const Float2 angles = source.model->reflectRotation * kDegreesToRadians;
    // A turn about y is left out, since it would not change a plane whose normal is the y axis.
    const Matrix4 rotation = Quaternion::FromEuler({angles.x, 0, angles.y}).ToMatrix();
    const Float3 normal = -TransformNormal(source.world, rotation.Row(1));
    // With the centre at the origin and a normal of (0, -1, 0), an eye at y = -5 gives 5 and keeps
    // it, while one at y = 5 gives -5 and flips it.
    return Dot(normal, eye - GetCentre(source)) < 0 ? -normal : normal;
}

/// Draws what `camera` sees into the source's texture, or into the face of it that `target` names.
void RenderView(const SampleContext& sample, const ReflectionSource& source, const Camera& camera,
                uint32_t target, Int2 size) {
    const DrawOptions options{
        .phase = DrawPhase::Opaque,
        .passMask = source.mode == ReflectMode::MirrorSurface ? kShowSphericals : 0,
        .reflectionPass = true,
        .excluded = source.model->renderSelf ? nullptr : source.model,
    };
    sample.SetCamera(camera);
    sample.renderer.BindReflectionFramebuffer();
    SetViewport(size);
    ClearTarget(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const DrawPhases deferred = sample.Draw(options);
    // A reference into the shared shader state, so the value set for the last layer must be
    // cleared after the loop.
    Bool32& blendOpacity = sample.manager.shaderState.renderState.blendOpacity;
    for (const auto phase : {DrawPhase::Translucent, DrawPhase::AddLayer, DrawPhase::ScreenLayer}) {
        blendOpacity = phase != DrawPhase::Translucent;
        if (deferred.Has(phase)) sample.DrawBlended(phase, options);
    }
    blendOpacity = false;
    // The views share one framebuffer, so the picture must be copied out before the next one is
    // drawn.
    sample.renderer.ResolveReflectionFramebuffer(target, source.texture.Name(), size);
}

void RenderSpherical(const SampleContext& sample, ReflectionSource& source) {
    const int size = sample.request.requestBlock.sphericalMapSize;
    source.texture = CreateCubeTexture(GL_RGBA16F, size);
    for (int face = 0; face < kCubeFaceCount; ++face) {
        // GL numbers the six face targets in sequence from positive x, so face 3 is negative y.
        RenderView(sample, source, CubeFaceCamera(face, GetCentre(source), sample.request),
                   GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, {size, size});
    }
    sample.renderer.GetTextureManager().PrefilterEnvironment(source.texture.Name(), size,
                                                             GL_RGBA16F, /*reduced=*/true);
}

void RenderMirror(const SampleContext& sample, ReflectionSource& source) {
    const Camera camera = Camera::Of(sample.request);
    const Float3 centre = GetCentre(source);
    const Float3 normal = GetMirrorNormal(source, camera.eye);

    // The picture is turned upside down as well, which gives its triangles their winding back.
    const Matrix4 view =
        ReflectionInPlane(centre, normal) * camera.view * Matrix4::Scale({1, -1, 1});
    // Takes a world position to its place in the mirrored picture, with the same view and
    // projection that drew it.
    source.textureMatrix = view * camera.projection;

    const Int2 size = sample.FrameSize();
    source.texture = CreateTexture2D(GL_RGBA16F, size.x, size.y);
    ShaderState& state = sample.manager.shaderState;
    // Positive on the eye's side. With the centre at y = 2 and a normal of (0, -1, 0), the last
    // term is 2: a point at y = -1 gives 3, and one at y = 4, behind the mirror, gives -2.
    state.clipPlane = {normal, -Dot(centre, normal)};
    state.renderState.clipPlane = true;
    // The inverse of the mirrored view gives the mirrored eye: for a mirror at y = 0, an eye at y
    // = -5 moves to y = 5.
    RenderView(sample, source, {view, camera.projection, view.Inverse().GetTranslation()},
               GL_TEXTURE_2D, size);
    // The state is shared, so later draws would be clipped as well if this stayed on.
    state.renderState.clipPlane = false;

    const bool reduced = sample.request.requestBlock.mirrorQuality == MirrorQuality::Normal;
    sample.renderer.GetTextureManager().PrefilterReflection(source.texture.Name(), {size.x, size.y},
                                                            reduced);
}

}  // namespace

void RenderDynamicReflections(const SampleContext& sample) {
    const RenderRequest& request = sample.request;
    if (!ShowsReflections(request.outputPass) || !sample.renderer.GetTargets().config.reflections) {
        return;
    }

    // The cube maps come first, so that mirrors can show them.
    std::vector<ReflectionSource>& sources = sample.list.reflectionSources;
    std::erase_if(sources, [&](const auto& s) { return !IsEnabled(s, request); });
    std::ranges::stable_sort(sources, std::greater(), &ReflectionSource::mode);
    std::vector<DrawEntry>& entries = sample.list.entries;
    // The entries point into `sources`, so it must not be sorted, shrunk or extended after this.
    for (DrawEntry& entry : entries) entry.reflection = FindSource(entry.model, sources);

    sample.manager.SetPass(request.outputPass == OutputPass::Illumination
                               ? MaterialPass::Illumination
                               : MaterialPass::Composite);
    glEnable(GL_MULTISAMPLE);
    for (ReflectionSource& source : sources) {
        // A source that no entry found, for instance because a nearer one took its place, costs no
        // rendering.
        if (std::ranges::count(entries, &source, &DrawEntry::reflection) == 0) continue;
        (source.mode == ReflectMode::Spherical ? RenderSpherical : RenderMirror)(sample, source);
        CheckGLError("VoxtrelRenderer::RenderDynamicReflections", 1906);
    }
    glDisable(GL_MULTISAMPLE);
    // RenderView has set the viewport to the size of a reflection, which for a cube face is not
    // that of the frame.
    SetViewport(sample.FrameSize());
}

}  // namespace voxtrel
