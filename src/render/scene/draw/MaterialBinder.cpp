/*
 * Uploads the uniform blocks of models and materials and binds them with their textures for
 * drawing. Blocks have to be uploaded before they are bound. Binding also writes to the state of
 * the shared render manager, which is why the methods are const and still change what is drawn
 * next. Each texture slot that a pass uses gets the material's own texture or a fallback, so
 * nothing from the previous material remains there.
 */
#include "render/scene/draw/MaterialBinder.h"

#include "render/gl/GL.h"
#include "render/gl/GLTextures.h"
#include "render/materials/PropertyBlocks.h"

namespace voxtrel {
namespace {

constexpr float kFlatNormal[] = {0, 0.5f, 0, 0.5f};
constexpr float kBlack[] = {0, 0, 0, 0};
constexpr float kWhite[] = {1, 1, 1, 1};

TextureFlags GetLoadFlags(const RenderSettings& request) {
    return (request.compressTextures ? kTextureCompress : kTextureUncompressed) |
           (request.previewTextures ? kTextureDraft : 0);
}

}  // namespace

// The default textures are single pixels that stand in for absent maps. They are created here, so
// the context must be current.
MaterialBinder::MaterialBinder(RenderManager& manager, MaterialTextures& textures)
    : manager_(manager),
      textures_(textures),
      deferredDeletes_(std::make_shared<DeferredDeleteList>()),
      defaultFloatTexture_(CreateTexture2D(GL_RGBA16F, 1, 1, kFlatNormal)),
      defaultBlackTexture_(CreateTexture2D(GL_RGBA8, 1, 1, kBlack)),
      defaultBlackCubeTexture_(CreateCubeTexture(GL_RGBA8, 1, kBlack)),
      defaultWhiteTexture_(CreateTexture2D(GL_RGBA8, 1, 1, kWhite)) {
    glBindTexture(GL_TEXTURE_2D, 0);
}

MaterialBinder::~MaterialBinder() {
    // Deletes the buffers still waiting in the list, which needs the context current.
    FlushDeferredDeletes();
}

void MaterialBinder::UploadBlocks(SceneModel& model, const RenderSettings& request) const {
    UploadModelPropertiesBlock(model, deferredDeletes_);
    for (const MaterialSlot& slot : model.materialSlots) {
        // An empty slot has no block. The material that stands in for it is not reached here and
        // needs its own call of UploadBlock.
        if (slot.material) UploadBlock(*slot.material, request);
    }
}

void MaterialBinder::UploadBlock(SceneMaterial& material, const RenderSettings& request) const {
    UploadMaterialPropertiesBlock(
        material, {request.gamma, request.textureGamma, request.matteShadow.enabled},
        deferredDeletes_);
}

void MaterialBinder::FlushDeferredDeletes() const {
    deferredDeletes_->Flush(
        [](int count, const uint32_t* names) { glDeleteBuffers(count, names); });
}

void MaterialBinder::BindModel(const SceneModel& model) const {
    glBindBufferBase(GL_UNIFORM_BUFFER, kModelPropertiesBinding,
                     model.uniformBuffer.NameFor(deferredDeletes_));
}

void MaterialBinder::BindMaterial(const SceneMaterial& material, const DrawItem& item,
                                  const RenderSettings& request) const {
    glBindBufferBase(GL_UNIFORM_BUFFER, kMaterialPropertiesBinding,
                     material.uniformBuffer.NameFor(deferredDeletes_));
    // Written for every material, so that neither flag carries over from the one drawn before.
    manager_.materialPhysical = material.shaderType == ShaderType::Physical;
    manager_.materialWireframe = material.wireframe.enabled;

    const MaterialTextures::Lookup lookup{item.ownerTag, *item.gpuModel, GetLoadFlags(request)};
    MaterialTextures::Lookup normals = lookup;
    // Added to a copy, so that the other channels are not loaded as normal maps. The height flag
    // is set only for a bump map that is to be converted.
    normals.flags |= kTextureNormalMap | (material.normalMap.convertBump ? kTextureHeightMap : 0);
    const GLTexture& white = defaultWhiteTexture_;
    const GLTexture& black = defaultBlackTexture_;
    const MaterialPass pass = manager_.GetPass();

    BindChannel(kDiffuseUnit, material.Channel(ChannelId::Diffuse), lookup,
                request.blackDiffuseDefault ? black : white);
    BindChannel(kNormalUnit, material.Channel(ChannelId::NormalBump), normals,
                defaultFloatTexture_);
    // Shadow passes stop after the diffuse and normal maps. The remaining units keep whatever was
    // bound to them.
    if (pass == MaterialPass::ShadowMap || pass == MaterialPass::CubeShadowMap) return;

    BindChannel(kSpecularUnit, material.Channel(ChannelId::Specular), lookup, white);
    BindChannel(kOcclusionUnit, material.Channel(ChannelId::Occlusion), lookup, white);
    // Without a map, an intensity of 0.5 gets white, which leaves the intensity to act alone, and
    // an intensity of 0 gets black.
    BindChannel(kEmissiveUnit, material.Channel(ChannelId::Illumination), lookup,
                material.illumination.intensity > 0 ? white : black);
    BindChannel(kReflectUnit, material.Channel(ChannelId::Reflection), lookup, white);
    // The property passes do without the environment, so the flag for the global one is not
    // updated in them either.
    if (pass == MaterialPass::Property || pass == MaterialPass::GlowProperty) return;

    BindEnvironmentTexture(material, lookup);
}

// The unit is made active first, because loading a texture binds it there.
void MaterialBinder::BindChannel(int unit, const TextureChannel& channel,
                                 const MaterialTextures::Lookup& lookup,
                                 const GLTexture& fallback) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    const uint32_t texture = textures_.GetMaterialTexture(channel, lookup);
    // A texture name of 0 means that the channel has nothing to bind, and the fallback takes its
    // place.
    BindTexture(unit, GL_TEXTURE_2D, texture ? texture : fallback.Name());
}

// A physical material reads only the prefiltered cube, and a standard one only the picture.
void MaterialBinder::BindEnvironmentTexture(const SceneMaterial& material,
                                            MaterialTextures::Lookup lookup) const {
    const bool cube = material.shaderType == ShaderType::Physical;
    const int unit = cube ? kIblUnit : kEnvironmentUnit;
    // The lookup is taken by value, so this flag does not reach the caller's other channels. It
    // also applies to the scene's environment below, which has to suit the same cube target.
    if (cube) lookup.flags |= kTextureEnvironment;

    glActiveTexture(GL_TEXTURE0 + unit);
    const uint32_t own =
        textures_.GetMaterialTexture(material.Channel(ChannelId::Environment), lookup);
    // Set on each call, since it tells whether this material uses the scene's environment in place
    // of its own.
    manager_.shaderState.renderState.globalEnvironment = own == 0;
    BindTexture(unit, cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D,
                own ? own : textures_.GetSceneEnvironment(lookup));
}

void MaterialBinder::BindReflection(const ReflectionSource* source) const {
    // No source means the default mode, so the mirror and spherical cases below can rely on a
    // source being there.
    const ReflectMode mode = source ? source->mode : ReflectMode::Default;
    manager_.shaderState.renderState.dynamicReflection = int32_t(mode);
    // Without a source the old matrix stays, while the mode set above says that there is no
    // reflection.
    if (source) manager_.shaderState.dynamicPlaneMatrix = source->textureMatrix;

    const bool mirror = mode == ReflectMode::MirrorSurface;
    const bool spherical = mode == ReflectMode::Spherical;
    // Both units are bound every time, at most one of them with the source's picture. The black
    // default in the other replaces the reflection of an entry drawn earlier.
    BindTexture(kDynamicReflectUnit, GL_TEXTURE_2D,
                (mirror ? source->texture : defaultBlackTexture_).Name());
    BindTexture(kDynamicReflectCubeUnit, GL_TEXTURE_CUBE_MAP,
                (spherical ? source->texture : defaultBlackCubeTexture_).Name());
}

}  // namespace voxtrel
