/*
 * Chooses the GLSL texts that make up a fragment stage. Each pass has a recipe, a bit mask of
 * function pieces plus the names of its `main()` texts, and the key's flags choose among variants.
 * GetFragmentSources finds the recipe, turns its bits into files and ends with the `main()`.
 * GetTermWeights takes part in that choice, since a physical key whose pass has weights is sent to
 * one common recipe.
 */
#include "render/materials/MaterialSources.h"

#include <algorithm>
#include <string>

namespace voxtrel {
namespace {

/// A set of functions with its samplers. Each declares what it calls in another, so that their
/// order is free; but what it calls must be in the program.
enum class MaterialShaderPiece {
    Diffuse,
    Specular,
    Emissive,
    Reflect,
    Environment,  // Calls Reflect and Normal.
    Normal,
    Fog,
    Lights,    // Calls Shadows.
    Physical,  // Calls Specular, Reflect, Occlusion, Environment and Lights.
    Shadows,
    OcclusionMatte,
    Occlusion,
    ClipPlane,
};
using enum MaterialShaderPiece;

// Indexed by the enumerator's value, so both lists must keep the same order, and a piece added to
// one needs the same place in the other.
constexpr std::string_view kPieceFiles[] = {
    "pieces/Diffuse.glsl",   "pieces/Specular.glsl",       "pieces/Emissive.glsl",
    "pieces/Reflect.glsl",   "pieces/Environment.glsl",    "pieces/Normal.glsl",
    "pieces/Fog.glsl",       "pieces/Lights.glsl",         "pieces/Physical.glsl",
    "pieces/Shadows.glsl",   "pieces/OcclusionMatte.glsl", "pieces/Occlusion.glsl",
    "pieces/ClipPlane.glsl",
};

/// One bit for each piece.
template <class... Pieces>
constexpr unsigned With(Pieces... pieces) {
    // Diffuse is 0 and Normal is 5, so `With(Diffuse, Normal)` is 1 | 32 = 33.
    return ((1u << int(pieces)) | ...);
}

constexpr unsigned kCutOut = With(Diffuse);
constexpr unsigned kSurface = kCutOut | With(Normal);
// Lights calls Shadows, so the two go in together. The next two masks likewise build on earlier
// ones that hold what their new pieces call.
constexpr unsigned kLit = kSurface | With(Shadows, Lights);
constexpr unsigned kReflecting = kLit | With(Specular, Reflect, Environment);
constexpr unsigned kPhysical = kReflecting | With(Occlusion, Physical);
constexpr unsigned kAtmosphere = With(Emissive, Fog, OcclusionMatte);

// `physicalMain` falls back to `main`, so a pass with one `main()` for both kinds of material
// names it once, unless it also gives `shared`, which comes after.
struct PassRecipe {
    MaterialPass pass;
    unsigned pieces;
    std::string_view main;
    std::string_view physicalMain = main;
    std::string_view shared = {};  ///< Functions that it has in common with another `main()`.
};

// Rows are found by their `pass`, so their order is free.
constexpr PassRecipe kRecipes[kMaterialPassCount] = {
    {MaterialPass::Composite, kPhysical | kAtmosphere | With(ClipPlane), "Composite",
     "PhysicalComposite", "CompositeFinish"},
    {MaterialPass::Draft, kCutOut, "Draft"},
    {MaterialPass::Property, kSurface | With(Emissive), "Property"},
    {MaterialPass::GlowProperty, kSurface | With(Emissive), "GlowProperty"},
    {MaterialPass::ShadowMap, kCutOut, "ShadowDepth"},
    {MaterialPass::CubeShadowMap, kCutOut, "ShadowDepth"},
    {MaterialPass::AmbientOcclusion, kLit | kAtmosphere, "AmbientOcclusion", "AmbientOcclusion",
     "OcclusionShade"},
    {MaterialPass::Shadows, kLit, "Shadows"},
    {MaterialPass::PhysicalTerm, kPhysical | kAtmosphere, "PhysicalTerm"},
    {MaterialPass::Diffuse, kLit | kAtmosphere, "Diffuse"},
    {MaterialPass::Specular, kLit | kAtmosphere | With(Specular), "Specular"},
    {MaterialPass::Normals, kSurface, "Normals"},
    {MaterialPass::Depth, kCutOut, "Depth"},
    {MaterialPass::DynamicReflection, kPhysical | kAtmosphere, "DynamicReflection"},
    {MaterialPass::Reflection, kPhysical, "ReflectionRefraction"},
    {MaterialPass::Refraction, kPhysical, "ReflectionRefraction"},
    {MaterialPass::Illumination, kPhysical | With(Emissive), "Illumination",
     "PhysicalIllumination"},
    {MaterialPass::Lighting, kReflecting | With(Emissive), "Lighting"},
    {MaterialPass::SubSurface, kReflecting, "SubSurface"},
    {MaterialPass::Focus, kCutOut, "Focus"},
    {MaterialPass::WorldPosition, kCutOut, "WorldPosition"},
    {MaterialPass::Shading, kLit | kAtmosphere, "Shading", "Shading", "OcclusionShade"},
};

std::string_view GetPassText(std::string_view name) {
    return GetMaterialShader("passes/" + std::string(name) + ".glsl");
}

}  // namespace

std::vector<std::string_view> GetFragmentSources(ProgramKey key) {
    // A physical key for the Diffuse, Refraction, Reflection or Specular pass uses the
    // PhysicalTerm recipe instead of the pass's own; the weights set after linking tell the four
    // programs apart.
    const bool isPhysicalTerm = key.physical && GetTermWeights(key.pass);
    const PassRecipe* recipe = std::ranges::find(
        kRecipes, isPhysicalTerm ? MaterialPass::PhysicalTerm : key.pass, &PassRecipe::pass);
    if (recipe == std::end(kRecipes)) return {};

    std::vector sources = {
        GetMaterialShader("Header.glsl"),
        GetMaterialShader("Declarations.glsl"),
        GetMaterialShader("ChannelFunctions.glsl"),
        GetMaterialShader(key.wireframe ? "Wireframe.glsl" : "WireframeOff.glsl"),
    };
    // A Draft key gets the four texts above, then pieces/Diffuse.glsl and passes/Draft.glsl, six
    // in all.
    for (size_t piece = 0; piece < std::size(kPieceFiles); ++piece) {
        if (!(recipe->pieces & With(piece))) continue;
        // Lights calls functions of Shadows, so when shadows are off another text takes that place
        // rather than none.
        const bool omitted = piece == size_t(Shadows) && !key.shadows;
        sources.push_back(
            GetMaterialShader(omitted ? "pieces/NoShadows.glsl" : kPieceFiles[piece]));
    }
    // Goes before the `main()` text, which can then use these functions without declaring them.
    if (!recipe->shared.empty()) sources.push_back(GetPassText(recipe->shared));
    sources.push_back(GetPassText(key.physical ? recipe->physicalMain : recipe->main));
    return sources;
}

std::optional<TermWeights> GetTermWeights(MaterialPass pass) {
    // Weights not named are 0. Adding a case here also moves that pass's physical programs to the
    // PhysicalTerm recipe.
    switch (pass) {
        case MaterialPass::Diffuse: return TermWeights{.diffuse = 1};
        case MaterialPass::Refraction: return TermWeights{.refraction = 1};
        case MaterialPass::Reflection: return TermWeights{.reflection = 1};
        case MaterialPass::Specular: return TermWeights{.specular = 1};
        default: return std::nullopt;
    }
}

}  // namespace voxtrel
