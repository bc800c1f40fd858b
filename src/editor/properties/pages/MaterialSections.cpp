// The rows of the Standard and the Physical material.

#include "editor/properties/pages/Sections.h"

namespace voxtrel::sections {
namespace {

using Material = MaterialSettings;
using Layer = Material::Layer;
using Illumination = Material::Illumination;
using Subsurface = Material::Subsurface;
using Wireframe = Material::Wireframe;
using Physical = Material::Physical;

// With no path, the fold in FieldsOf collapses to the bound record itself, so
// material(&Material::diffuse) finds the address of diffuse inside whichever SceneMaterial is
// bound at the time of the lookup. A field keeps the record kind and the member pointer, not an
// address, so one row can serve different materials, and find returns null when none is bound. A
// member of an enumeration type comes out as a pointer to its underlying integer, which also
// decides the T of the Field.
constexpr auto material = FieldsOf<RecordKind::Material>();
// The path is one step longer here: reflection(&Layer::tint) resolves to the tint inside the
// record's reflection part. The refraction factory accepts the same Layer members, so using the
// wrong one of the two compiles and makes a row edit the other layer.
constexpr auto reflection = FieldsOf<RecordKind::Material>(&Material::reflection);
constexpr auto refraction = FieldsOf<RecordKind::Material>(&Material::refraction);
// Physical holds its own diffuse, ambient and refraction settings beside those that lie directly
// in the material. Material::diffuse and Physical::diffuse are separate values, and a change to
// one does not carry over to the other.
constexpr auto physical = FieldsOf<RecordKind::Material>(&Material::physical);
// Illumination lies outside Physical and is edited from both pages, so a value set under one
// shader is also the value found under the other. The same goes for the subsurface and wireframe
// parts.
constexpr auto illumination = FieldsOf<RecordKind::Material>(&Material::illumination);
constexpr auto subsurface = FieldsOf<RecordKind::Material>(&Material::subsurface);
constexpr auto wireframe = FieldsOf<RecordKind::Material>(&Material::wireframe);

// Heads both pages, so the shader can be switched from either one. Like the other section builders
// here, it reads no record: the rows come out the same whatever the material holds, and values are
// reached later through the fields.
ControlList MaterialType() {
    // The choice edits shaderType, which lies directly in the material and not in Physical, so the
    // same field works whichever shader is set. This is the only row of the two material pages
    // that is given a ControlId.
    return {
        Row::MakeHeader("Material Type", SectionIcon::MaterialType),
        Row::MakeChoice("Type", material(&Material::shaderType), "Standard Shader|Physical Shader")
            .SetId(ControlId::ShaderType)
            .SetHelp("MATERIAL TYPE:", "Sets the shader type."),
    };
}

/// The two shaders use these two channels differently.
ControlList Textures(const Row& specularMap, const Row& reflectionMap) {
    // Texture rows name a ChannelId instead of a Field, so they do not go through the FieldsOf
    // factories. The caller's two rows land between Diffuse and Illumination. Both parameters have
    // the same type, so passing them in the other order still compiles and swaps the rows in the
    // list.
    return {
        Row::MakeHeader("Textures", SectionIcon::Textures),
        Row::MakeTexturePath("Diffuse", ChannelId::Diffuse)
            .SetHelp(
                "DIFFUSE:",
                "Assign image texture to surface color. [PNG, JPG, EXR, HDR, PIC or Custom Layer]"),
        specularMap,
        reflectionMap,
        Row::MakeTexturePath("Illumination", ChannelId::Illumination)
            .SetHelp("ILLUMINATION:",
                     "Assign image texture to use for illumination intensity and color. [PNG, JPG, "
                     "EXR, HDR, PIC or Custom Layer]"),
        Row::MakeTexturePath("Normal Bump", ChannelId::NormalBump)
            .SetHelp("NORMAL:",
                     "Assign Normal Bump map to generate surface bump. Image must be a standard "
                     "Normal bump map. [PNG, JPG, EXR, HDR, PIC or Custom Layer]"),
        Row::MakeTexturePath("Occlusion", ChannelId::Occlusion)
            .SetHelp("OCCLUSION:",
                     "Assign image texture to add Ambient Occlusion shading over the diffuse "
                     "color. [PNG, JPG, EXR, HDR, PIC or Custom Layer]"),
        Row::MakeTexturePath("Environment", ChannelId::Environment)
            .SetHelp("ENVIRONMENT:",
                     "Assign image texture to reflect a specific environment map other than the "
                     "default one. [PNG, JPG, EXR, HDR, PIC or Custom Layer]"),
    };
}

// Describes the specular and reflection channels in the Standard shader's terms, with a single map
// for both reflection and refraction. PhysicalTextures puts other labels on the same two channels,
// so the channel id, not the label, tells which map a row is for.
ControlList StandardTextures() {
    return Textures(
        Row::MakeTexturePath("Specular", ChannelId::Specular)
            .SetHelp(
                "SPECULAR:",
                "Assign image texture to use for Specular influence. By default this map affects "
                "reflectivity as well as specularity. [PNG, JPG, EXR, HDR, PIC or Custom Layer]"),
        Row::MakeTexturePath("Refl/Refr", ChannelId::Reflection)
            .SetHelp("REFLECT/REFRACT:",
                     "Assign image texture to use for Reflectivity and refractivity intensity. "
                     "[PNG, JPG, EXR, HDR, PIC or Custom Layer]"));
}

// Yields the same list as StandardTextures with two rows replaced. The channel labelled Specular
// there is Glossiness here, and Refl/Refr becomes Reflectivity. The shader type changes how the
// image is described, not which channel it is assigned to.
ControlList PhysicalTextures() {
    return Textures(Row::MakeTexturePath("Glossiness", ChannelId::Specular)
                        .SetHelp("GLOSSINESS:",
                                 "Assign image texture to use for Glossiness. [PNG, JPG, EXR, HDR, "
                                 "PIC or Custom Layer]"),
                    Row::MakeTexturePath("Reflectivity", ChannelId::Reflection)
                        .SetHelp("REFLECTIVITY:",
                                 "Assign image texture to use for Reflectivity intensity and "
                                 "color. [PNG, JPG, EXR, HDR, PIC or Custom Layer]"));
}

// Edits the values held directly in MaterialSettings, while PhysicalBasics edits those in its
// physical part. A color and its strength are separate members, so taking Diffuse down to 0 leaves
// the chosen Diffuse Color stored.
ControlList StandardBasics() {
    // Specular Shininess starts at 0.05 where the numbers around it start at 0, so its range
    // leaves out 0. It is also the only range in the material sections with a third value, which
    // comes along if the braces are copied to another row.
    return {
        Row::MakeHeader("Basic Settings", SectionIcon::BasicSettings),
        Row::MakeColor("Diffuse Color", material(&Material::diffuseColor))
            .SetHelp("DIFFUSE COLOR:", "Adjust surface color."),
        Row::MakeNumber("Diffuse", Type::Float, material(&Material::diffuse), {0, 100})
            .SetHelp("DIFFUSE INTENSITY:", "Adjust the light influence of diffuse brightness."),
        Row::MakeColor("Specular Color", material(&Material::specularColor))
            .SetHelp("SPECULAR COLOR:", "Adjust specular highlight color."),
        Row::MakeNumber("Specular", Type::Float, material(&Material::specular), {0, 100})
            .SetHelp("SPECULAR INTENSITY:", "Adjust specular intensity."),
        Row::MakeNumber("Specular Shininess", Type::Float, material(&Material::specularShininess),
                        {0.05f, 100, 5})
            .SetHelp("SPECULAR SHININESS:", "Adjust size of specular highlight."),
        Row::MakeNumber("Specular Sharpness", Type::Float, material(&Material::specularSharpness),
                        {0, 10})
            .SetHelp("SPECULAR SHARPNESS:", ""),
        Row::MakeNumber("Ambient", Type::Float, material(&Material::ambient), {0, 100})
            .SetHelp("AMBIENT INFLUENCE:",
                     "Adjust the intensity of Ambient light on the surface color."),
    };
}

// Works on the reflection layer alone. Intensity runs from 0 to 20, while the Intensity row of
// PhysicalReflectivity stops at 1. The two edit different members, Layer::intensity and
// Physical::reflectivity, so a value such as 5 is in range only for this one.
ControlList StandardReflection() {
    // The blend names are repeated in StandardRefraction, which edits Layer::blend of the other
    // layer. The two lists have to change together, or the same stored number could read
    // differently in the two sections.
    return {
        Row::MakeHeader("Reflection", SectionIcon::Reflection)
            .SetHelp("REFLECTION:",
                     "Adjust settings for surface reflectivity based on the environment map."),
        Row::MakeColor("Color Tint", reflection(&Layer::tint))
            .SetHelp("COLOR TINT:", "Adjust the color tint of the reflection map."),
        Row::MakeNumber("Intensity", Type::Percent, reflection(&Layer::intensity), {0, 20})
            .SetHelp("INTENSITY:", "Adjust the reflective intensity."),
        Row::MakeNumber("Fresnel", Type::Float, reflection(&Layer::fresnel), {-1, 1})
            .SetHelp("FRESNEL:", "Adjust the reflection intensity relative to surface direction."),
        Row::MakeNumber("Fresnel Bias", Type::Float, reflection(&Layer::fresnelBias), {0, 5})
            .SetHelp("FRESNEL BIAS:",
                     "Adjust the smoothness of fresnel falloff from linear to exponential."),
        Row::MakeChoice("Blend Mode", reflection(&Layer::blend), "Normal|Normal Clamp|Add")
            .SetHelp("BLEND MODE:", "Adjust the way reflection blends."),
    };
}

// Mirrors StandardReflection with the refraction factory in place of reflection, so tint,
// intensity, Fresnel and blending are stored once per layer and can differ between the two.
ControlList StandardRefraction() {
    // Distortion is the exception in this list: refractionIndex is reached through material,
    // because it is a member of the settings themselves and not of the layer. The Physical page
    // has its own Physical::refractionIndex with the same range, 1 to 10, so setting 1.5 here
    // leaves that one as it was.
    return {
        Row::MakeHeader("Refraction", SectionIcon::Refraction)
            .SetHelp("REFRACTION:",
                     "Adjust settings for refractivity based on the environment map."),
        Row::MakeColor("Color Tint", refraction(&Layer::tint))
            .SetHelp("COLOR TINT:", "Adjust the color tint of the refraction map."),
        Row::MakeNumber("Intensity", Type::Percent, refraction(&Layer::intensity), {0, 20})
            .SetHelp("INTENSITY:", "Adjust the refractive intensity."),
        Row::MakeNumber("Distortion (IoR)", Type::Float, material(&Material::refractionIndex),
                        {1, 10})
            .SetHelp("DISTORTION (IOR):",
                     "Adjust the distortion of the refraction for more or less distortion."),
        Row::MakeNumber("Fresnel", Type::Float, refraction(&Layer::fresnel), {-1, 1})
            .SetHelp("FRESNEL:", "Adjust the refraction intensity relative to surface direction."),
        Row::MakeNumber("Fresnel Bias", Type::Float, refraction(&Layer::fresnelBias), {0, 5})
            .SetHelp("FRESNEL BIAS:",
                     "Adjust the smoothness of fresnel falloff from linear to exponential."),
        Row::MakeChoice("Blend Mode", refraction(&Layer::blend), "Normal|Normal Clamp|Add")
            .SetHelp("Blend Mode:", "Adjust the way reflection blends."),
    };
}

// Diffuse Color, Diffuse and Ambient also stand in StandardBasics, but these fields go through
// physical and reach other members. If Diffuse is 40 here and 90 for the Standard shader, a switch
// of shaderType overwrites neither, as that row's field leads to shaderType alone.
ControlList PhysicalBasics() {
    // Type::Percent does not imply a range: Glossiness runs from 0 to 1, while the two multipliers
    // run from 0 to 100. The bounds have to be chosen for the member, not copied from a
    // neighbouring percent row.
    return {
        Row::MakeHeader("Basic Settings", SectionIcon::BasicSettings),
        Row::MakeColor("Diffuse Color", physical(&Physical::diffuseColor))
            .SetHelp("DIFFUSE COLOR:", "Adjust surface color."),
        Row::MakeNumber("Diffuse", Type::Float, physical(&Physical::diffuse), {0, 100})
            .SetHelp("DIFFUSE INTENSITY:", "Adjust the light influence of diffuse brightness."),
        Row::MakeNumber("Ambient", Type::Float, physical(&Physical::ambient), {0, 100})
            .SetHelp("AMBIENT INFLUENCE:",
                     "Adjust the intensity of Ambient light on the surface color."),
        Row::MakeNumber("Glossiness", Type::Percent, physical(&Physical::glossiness), {0, 1})
            .SetHelp("GLOSSINESS:", "Adjust the material glossiness."),
        Row::MakeNumber("Specular Multiplier", Type::Percent,
                        physical(&Physical::specularMultiplier), {0, 100})
            .SetHelp("SPECULAR MULTIPLIER:", "Adjust the amount of specular lighting received."),
        Row::MakeNumber("Environment Multiplier", Type::Percent,
                        physical(&Physical::environmentMultiplier), {0, 100})
            .SetHelp("ENVIRONMENT MULTIPLIER:",
                     "Adjust the lighting received from the environment map."),
    };
}

// Offers a color and a strength only. The Fresnel, bias and blend rows of StandardReflection edit
// members of Layer, which this section does not touch; its values are reflectivityColor and
// reflectivity in Physical.
ControlList PhysicalReflectivity() {
    return {
        Row::MakeHeader("Reflectivity", SectionIcon::Reflection)
            .SetHelp("REFLECTIVITY:", "Adjust settings for surface reflectivity."),
        Row::MakeColor("Color", physical(&Physical::reflectivityColor))
            .SetHelp("COLOR:", "Adjust the color the reflection."),
        Row::MakeNumber("Intensity", Type::Percent, physical(&Physical::reflectivity), {0, 1})
            .SetHelp("INTENSITY:", "Adjust the reflective intensity."),
    };
}

// The name refraction appears twice with different meanings: physical(&Physical::refraction) is
// the strength edited here, from 0 to 1, while the refraction factory leads to the Standard
// shader's layer, whose intensity runs from 0 to 20.
ControlList PhysicalRefraction() {
    return {
        Row::MakeHeader("Refraction", SectionIcon::Refraction),
        Row::MakeColor("Color", physical(&Physical::refractionColor))
            .SetHelp("COLOR:", "Adjust the color the refraction."),
        Row::MakeNumber("Intensity", Type::Percent, physical(&Physical::refraction), {0, 1})
            .SetHelp("INTENSITY:", "Adjust the refraction intensity."),
        Row::MakeNumber("Distortion (IoR)", Type::Float, physical(&Physical::refractionIndex),
                        {1, 10})
            .SetHelp("DISTORTION (IOR):",
                     "Adjust the distortion of the refraction for more or less distortion."),
    };
}

// Joined into both pages, so a change to a row or a range here affects both shaders. Use Diffuse
// Color is a flag beside the color, and ticking it leaves Illumination::color stored.
ControlList SelfIllumination() {
    // Fresnel takes -1 to 1 and its bias 0 to 5, the same limits as in the two layer sections and
    // in WireframeLines. The limits are written out in all four places, so a new one has to be
    // entered in each.
    return {
        Row::MakeHeader("Illumination", SectionIcon::Illumination),
        Row::MakeColor("Color", illumination(&Illumination::color))
            .SetHelp("COLOR:", "Adjust the illumination color."),
        Row::MakeCheckBox("Use Diffuse Color", illumination(&Illumination::useDiffuseColor))
            .SetHelp("USE DIFFUSE COLOR:",
                     "Use the diffuse color for illumination color even if there is an "
                     "illumination map assigned."),
        Row::MakeNumber("Intensity", Type::Percent, illumination(&Illumination::intensity), {0, 20})
            .SetHelp("INTENSITY:", "Adjust the intensity of the illumination."),
        Row::MakeNumber("Fresnel", Type::Float, illumination(&Illumination::fresnel), {-1, 1})
            .SetHelp("FRESNEL:",
                     "Adjust the illumination intensity relative to surface direction."),
        Row::MakeNumber("Fresnel Bias", Type::Float, illumination(&Illumination::fresnelBias),
                        {0, 5})
            .SetHelp("FRESNEL BIAS:",
                     "Adjust the smoothness of fresnel falloff from linear to exponential."),
    };
}

// Shared by both pages. Enable is a setting like the rest: it does not decide which rows are
// listed, so clearing it removes no row from this list and resets none of the values below it.
ControlList Scattering() {
    // Two ranges leave out 0: Absorption Falloff starts at 1 and Light Penetration at 0.001.
    // Before widening either one, check that the code which uses the value can take a 0, since the
    // range given here does not offer it.
    return {
        Row::MakeHeader("Subsurface  Scattering", SectionIcon::Subsurface)
            .SetHelp("SUBSURFACE SCATTERING:",
                     "Adjust settings for simulating subsurface scattering."),
        Row::MakeCheckBox("Enable", subsurface(&Subsurface::enabled))
            .SetHelp("ENABLE:", "Enable this checkbox in order to simulate SSS for this material."),
        Row::MakeColor("Scatter Color", subsurface(&Subsurface::color))
            .SetHelp("SCATTER COLOR:", "Adjust the light transmission color."),
        Row::MakeNumber("Intensity", Type::Float, subsurface(&Subsurface::intensity), {0, 10})
            .SetHelp("INTENSITY:", "Adjust the intensity of the scattering effect."),
        Row::MakeNumber("Scattering", Type::Percent, subsurface(&Subsurface::scattering), {0, 10})
            .SetHelp("SCATTERING:", "Adjust the light scattering inside the material."),
        Row::MakeNumber("Absorption Range", Type::Float, subsurface(&Subsurface::absorptionRange),
                        {0, 1})
            .SetHelp("ABSORPTION RANGE:", "Shift the depth of the light inside the material."),
        Row::MakeNumber("Absorption Falloff", Type::Float,
                        subsurface(&Subsurface::absorptionFalloff), {1, 20})
            .SetHelp("ABSORPTION FALLOFF:",
                     "Increase the light absorption falloff inside the material."),
        Row::MakeNumber("Light Penetration", Type::Float, subsurface(&Subsurface::lightPenetration),
                        {0.001f, 20})
            .SetHelp("LIGHT PENETRATION:", "Control the falloff of the light on the surface."),
    };
}

// Shared by both pages. The list does not depend on the settings: the color row is included even
// when colorSource is set to From Material, and the chosen color stays stored meanwhile.
ControlList WireframeLines() {
    // Two rows are labelled Line Color: the choice edits colorSource and the row below it edits
    // color. A label passed to Without could not tell them apart, so one would need another label
    // before a page could leave out just that row. The rebuild mark is on Fill Mode, the color
    // source, Fog Influence and Transfer Mode, and not on the numbers or the color itself.
    return {
        Row::MakeHeader("Wireframe", SectionIcon::Wireframe),
        Row::MakeCheckBox("Enable", wireframe(&Wireframe::enabled))
            .SetHelp("ENABLE:", "Apply wireframe rendering directly to the model surface"),
        Row::MakeNumber("Width", Type::Float, wireframe(&Wireframe::width), {0, 100})
            .SetHelp("WIDTH:", "Define the line width"),
        Row::MakeChoice("Fill Mode", wireframe(&Wireframe::fill), "Solid|Lines Only")
            .SetRebuild()
            .SetHelp("FILL MODE:", "Draw the lines over the model or discard all other pixels."),
        Row::MakeChoice("Line Color", wireframe(&Wireframe::colorSource), "Color|From Material")
            .SetRebuild()
            .SetHelp("LINE COLOR:",
                     "Select a color for the lines. Either from the color menu below or use the "
                     "material color."),
        Row::MakeColor("Line Color", wireframe(&Wireframe::color))
            .SetHelp("CHOOSE LINE COLOR:", "Select a desired line color."),
        Row::MakeCheckBox("Fog Influence", wireframe(&Wireframe::fogInfluence))
            .SetRebuild()
            .SetHelp("FOG INFLUENCE:",
                     "Enable or disable wireframe color being influenced by fog."),
        Row::MakeNumber("Fresnel", Type::Float, wireframe(&Wireframe::fresnel), {-1, 1})
            .SetHelp("FRESNEL:", "Adjust the wireframe intensity relative to surface direction."),
        Row::MakeNumber("Fresnel Bias", Type::Float, wireframe(&Wireframe::fresnelBias), {0, 5})
            .SetHelp("FRESNEL BIAS:",
                     "Adjust the smoothness of fresnel falloff from linear to exponential."),
        Row::MakeChoice("Transfer Mode", wireframe(&Wireframe::transfer), "Mix|Screen|Add|Multiply")
            .SetRebuild()
            .SetHelp("TRANSFER MODE:",
                     "Select how the lines should be combined with the underlying pixels."),
    };
}

// Written for both shaders, with one row that is not: Energy Conservation is the only one here
// that goes through physical, and StandardMaterial takes it out again. The others edit members of
// the material itself. A further row for one shader only needs the same treatment in the page that
// should not have it.
ControlList Advanced() {
    // This Blend Mode edits Material::blendMode and carries the rebuild mark. The rows of the same
    // label for reflection and refraction edit Layer::blend, offer other names and are not marked.
    // The Standard page has all three, so tell them apart by their field.
    return {
        Row::MakeHeader("Advanced", SectionIcon::Advanced),
        Row::MakeChoice("Blend Mode", material(&Material::blendMode), "Normal|Add|Screen")
            .SetRebuild()
            .SetHelp("BLEND MODE:", "Define the type of transfer for rendering this material"),
        Row::MakeNumber("Force Opacity", Type::Percent, material(&Material::forceOpacity), {0, 1})
            .SetHelp("FORCE OPACITY:", "Adjust transparency of material surface."),
        Row::MakeNumber("Alpha Threshold", Type::Float, material(&Material::alphaThreshold), {0, 1})
            .SetHelp("ALPHA THRESHOLD:",
                     "Converts semi-transparent areas of the map into completely transparent or "
                     "completely opaque areas."),
        Row::MakeNumber("Smoothing", Type::Percent, material(&Material::smoothing), {0, 1})
            .SetHelp("FACE SMOOTHING:",
                     "Adjust the amount of smoothing for objects in a smoothing group."),
        Row::MakeCheckBox("Visible to Camera", material(&Material::visibleToCamera))
            .SetHelp("VISIBLE TO CAMERA:", "This material will be visible to the camera."),
        Row::MakeCheckBox("Visible to Reflections", material(&Material::visibleToReflections))
            .SetHelp("VISIBLE TO REFLECTIONS:", "This material will be visible to reflections."),
        Row::MakeCheckBox("Cast Shadow", material(&Material::castShadow))
            .SetHelp("CAST SHADOW:",
                     "This material will cast shadows on other materials that have the \"RECEIVE "
                     "SHADOW\" flag turned on."),
        Row::MakeCheckBox("Receive Shadow", material(&Material::receiveShadow))
            .SetHelp("RECEIVE SHADOW:",
                     "This material will display shadows that are being cast upon it."),
        Row::MakeChoice("AO Mode", material(&Material::aoMode), "On|Ignore|Receive RTAO")
            .SetHelp("AO MODE:", "Object is not affected by ambient occlusion."),
        Row::MakeNumber("AO Amount", Type::Float, material(&Material::aoAmount), {0, 5})
            .SetHelp("AO AMOUNT:",
                     "Control the amount of ambient occlusion this material will use on the "
                     "polygons it is mapped to."),
        Row::MakeCheckBox("Matte Shadow", material(&Material::matteShadow))
            .SetHelp("MATTE SHADOW:",
                     "Force an object to render invisible but receive Ambient Occlusion and Shadow "
                     "or occlude objects that intersect.\nTip: you may want to adjust the position "
                     "of your object before turning this on since it will appear invisible."),
        Row::MakeCheckBox("Matte Reflection", material(&Material::matteReflection))
            .SetHelp("MATTE REFLECTION:",
                     "Force an object to render invisible but shows dynamic reflections."),
        Row::MakeCheckBox("Matte Alpha", material(&Material::matteAlpha))
            .SetHelp("MATTE ALPHA:", "Preserves the diffuse alpha channel."),
        Row::MakeCheckBox("Invisible to AO/Glow", material(&Material::invisibleToAoAndGlow))
            .SetHelp("INVISIBLE TO AO/GLOW:", "This material won't be used for AO or Glow."),
        Row::MakeNumber("Glow Amount", Type::Float, material(&Material::glowAmount), {0, 10})
            .SetHelp("GLOW AMOUNT:",
                     "Control the amount of glow this material will use on the polygons it is "
                     "mapped to."),
        Row::MakeCheckBox("Energy Conservation", physical(&Physical::energyConservation))
            .SetHelp("ENERGY CONSERVATION:", "Enables accurate energy conservation model."),
        Row::MakeCheckBox("Draw Backfaces", material(&Material::drawBackfaces))
            .SetHelp("DRAW BACKFACES:",
                     "Force an object to render the backside of polygons for one-sided surfaces."),
        Row::MakeCheckBox("Two-Sided Lighting", material(&Material::twoSidedLighting))
            .SetHelp("TWO-SIDED LIGHTING:", "Corrects lighting for visible backfaces."),
    };
}

}  // namespace

// The sections are listed in page order. Without is applied to Advanced before the lists are
// joined, so its label is matched against that section only and cannot touch a row elsewhere on
// the page.
ControlList StandardMaterial() {
    // The string has to equal the row's label in Advanced. Nothing ties the two at compile time:
    // if the row is renamed there and not here, this label no longer names it, and a setting of
    // the Physical shader would stay on the Standard page.
    return Join({MaterialType(), StandardTextures(), StandardBasics(), StandardReflection(),
                 StandardRefraction(), SelfIllumination(), Scattering(), WireframeLines(),
                 Without(Advanced(), {"Energy Conservation"})});
}

// Runs parallel to StandardMaterial: textures, basics, reflection and refraction come from the
// Physical builders, and the other sections from the same ones. Advanced goes in whole, since
// Energy Conservation edits a member of Physical. A new section meant for both shaders has to be
// added to both lists.
ControlList PhysicalMaterial() {
    return Join({MaterialType(), PhysicalTextures(), PhysicalBasics(), PhysicalReflectivity(),
                 PhysicalRefraction(), SelfIllumination(), Scattering(), WireframeLines(),
                 Advanced()});
}

}  // namespace voxtrel::sections
