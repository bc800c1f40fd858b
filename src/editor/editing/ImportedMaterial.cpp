/*
 * Carries the material that a model file declares over to a scene material, as far as the model's
 * import options allow. The shader type, colours and amounts come first, then the specular values
 * by one of two routes, one for C4D files and one for the rest, and the texture maps last. Most
 * options that are off leave the material's present value alone, so the result also depends on
 * what the caller passes in.
 */
#include "editor/editing/ImportedMaterial.h"

#include <algorithm>

#include "foundation/images/PictureKinds.h"
#include "geometry/ModelMaterial.h"
#include "models/LibraryPaths.h"

namespace voxtrel {
namespace {

// An exponent of 40 becomes a shininess of 1 and, with the factor below, a glossiness of 0.4.
constexpr float kShininessPerExponent = 0.025f;
constexpr float kGlossinessPerExponent = 0.01f;
constexpr float kMinShininess = 0.05f;

struct ImportedMap {
    ChannelId channel;
    // The import option that must be on for this map to be taken over.
    bool ImportOptions::*wanted;
};

constexpr ImportedMap kImportedMaps[] = {
    {ChannelId::Diffuse, &ImportOptions::diffuseMap},
    {ChannelId::Specular, &ImportOptions::specularMap},
    {ChannelId::NormalBump, &ImportOptions::bumpMap},
    {ChannelId::Reflection, &ImportOptions::reflectionMap},
};

// Truncates instead of rounding: 0.5 gives 127, and 1 or more gives 255. Negative values and NaN
// fail the comparison and give 0, so the cast never sees a value outside the range of a byte.
uint8_t ToByte(float value) {
    return value > 0 ? uint8_t(std::min(value, 1.0f) * 255) : 0;
}

Color8 ToColor8(const Float3& color) {
    return {ToByte(color.x), ToByte(color.y), ToByte(color.z)};
}

/// White under a diffuse map, which the colour would otherwise tint. A map of a kind that is not
/// read is left out, as a missing one is, and leaves the colour.
Color8 DiffuseColor(const ModelMaterial& declared, const ImportOptions& options,
                    const LibraryPaths& library, FolderListings& folders) {
    const std::string& map = declared.channels[int(ChannelId::Diffuse)].path;
    // The folder is searched last, only when the option is on and the name is that of a texture.
    const bool isMapped = options.diffuseMap && IsTextureFileName(map) &&
                          !folders.FindRegularFile(library.GetAbsolutePath(map)).empty();
    return isMapped ? Color8{} : ToColor8(declared.diffuseColor);
}

void FillMtlSpecular(MaterialSettings& material, const ModelMaterial& declared,
                     const ImportOptions& options) {
    material.specular = 0;
    if (options.specularColor) {
        // A colour beyond white holds an intensity as well.
        Float3 color = declared.specularColor;
        // The colour (3, 4, 0) has the length 5: the intensity becomes 5 and the colour (0.6, 0.8,
        // 0). With the coefficient option off the colour is still scaled down, as `ToColor8` would
        // otherwise cut both parts to 255 and lose the hue.
        if (std::max({color.x, color.y, color.z}) > 1) {
            if (options.specularCoefficient) material.specular = Length(color);
            color.Normalize();
        }
        material.specularColor = ToColor8(color);
    }
    if (options.specularCoefficient) {
        material.specularShininess = declared.specularExponent * kShininessPerExponent;
        material.physical.glossiness = declared.specularExponent * kGlossinessPerExponent;
    }
}

void FillMaps(MaterialSettings& material, const ModelMaterial& declared,
              const ImportOptions& options) {
    for (const auto& [id, wanted] : kImportedMaps) {
        const ModelMaterialChannel& map = declared.channels[int(id)];
        if (map.path.empty() || !(options.*wanted)) continue;
        TextureChannel& channel = material.Channel(id);
        channel.enabled = true;
        channel.path = map.path;
        channel.amount = map.gamma;  // What a file calls gamma scales the map here.
        channel.contrast = map.contrast;
        channel.uv = {map.uvOffset, map.uvScale};
        // Only the bump entry sets this: the map is converted unless the options say that it
        // already holds normals.
        if (id == ChannelId::NormalBump) material.normalMap.convertBump = !options.bumpIsNormalMap;
    }
}

}  // namespace

void FillImportedMaterial(MaterialSettings& material, const ModelMaterial& declared,
                          const ModelSettings& model, const LibraryPaths& library,
                          FolderListings& folders) {
    const ImportOptions& options = model.importOptions;
    material.shaderType = options.shaderType;
    if (options.diffuseColor) {
        material.diffuseColor = DiffuseColor(declared, options, library, folders);
        // Standard and physical settings each keep a diffuse colour, and both get the same one.
        material.physical.diffuseColor = material.diffuseColor;
    }
    if (options.opacity) material.forceOpacity = declared.opacity;
    material.ambient = declared.ambientAmount;
    material.diffuse = material.physical.diffuse = declared.diffuseAmount;

    // For C4D files the exponent field supplies the specular intensity unscaled, and shininess has
    // a field of its own. The two specular options are not consulted on this route.
    if (model.path.ends_with(".c4d")) {
        material.specular = declared.specularExponent;
        material.specularShininess = material.physical.glossiness = declared.shininess;
    } else {
        FillMtlSpecular(material, declared, options);
    }
    // Applies to both routes: an exponent of 1 would give 0.025 and is raised to 0.05. Glossiness
    // is not raised with it.
    material.specularShininess = std::max(material.specularShininess, kMinShininess);

    material.reflection.tint = ToColor8(declared.reflectionColor);
    material.reflection.intensity = declared.reflectionAmount;
    material.refraction.tint = ToColor8(declared.refractionColor);
    material.refraction.intensity = declared.refractionAmount;
    material.illumination.color = ToColor8(declared.emissiveColor);
    material.illumination.intensity = declared.emissiveAmount;
    FillMaps(material, declared, options);
}

}  // namespace voxtrel
