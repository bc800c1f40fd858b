/*
 * Produces a deformed copy of a material group by running its triangles through a vertex program
 * and capturing the output with transform feedback. `Deform` leads: it has `DrawHeightMap` render
 * map and noise displacement into a float texture when the key needs one, sets the uniforms, lets
 * `Capture` fill a new buffer, and then recomputes normals on the processor if the model has
 * normal groups. The height texture is shared by successive groups and redrawn when the settings
 * behind it differ from those in `drawnHeights_`.
 */
#include "render/scene/deform/Deformer.h"

#include "render/gl/ActiveProgram.h"
#include "render/gl/FullScreenQuad.h"
#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/gl/GLTextures.h"
#include "render/gl/ShaderProgram.h"
#include "render/gpumodel/GpuModel.h"
#include "render/scene/deform/DynamicNormals.h"
#include "render/scene/draw/ModelBuffers.h"
#include "render/shaders/ShaderSources.h"

namespace voxtrel {
namespace {

constexpr const char* kPlace = "VoxtrelRenderer::ProcessDeformBuffers";
// The side of the square height texture. At one 32-bit float per texel it takes 1024 * 1024 * 4
// bytes, or 4 MiB, which is why `ReleaseHeightMap` exists.
constexpr int kHeightMapSize = 1024;
// The outputs land in the buffer in this order, and `Deform` maps that buffer as `ModelVertex`.
// Order and sizes must therefore match that struct.
constexpr const char* kVaryings[] = {"outVertex", "outTexCoords", "outNormal", "outTangent"};

// Pairs a uniform's name with the field that feeds it, so one loop can set a whole table. Values
// that are not plain floats are set by hand.
struct FloatUniform {
    const char* name;
    float DeformParams::*member;
};

// Used twice: to set the noise uniforms and, in `GetNoiseParams`, to choose the fields that the
// height key compares. A noise float left out here would neither reach the shader nor cause a
// redraw when it changes.
constexpr FloatUniform kNoiseUniforms[] = {
    {"perlinNoiseIntensity", &DeformParams::perlinNoiseIntensity},
    {"perlinNoiseScale", &DeformParams::perlinNoiseScale},
    {"perlinNoiseRoughness", &DeformParams::perlinNoiseRoughness},
    {"perlinNoisePeaks", &DeformParams::perlinNoisePeaks},
    {"cellularNoiseIntensity", &DeformParams::cellularNoiseIntensity},
    {"cellularNoiseScale", &DeformParams::cellularNoiseScale},
    {"cellularNoiseJitter", &DeformParams::cellularNoiseJitter},
    {"noiseSeed", &DeformParams::noiseSeed},
    {"noiseBlur", &DeformParams::noiseBlur},
    {"noiseEvolution", &DeformParams::noiseEvolution},
    {"noiseExpansionOffset", &DeformParams::noiseExpansionOffset},
};

// `noiseSeed` and `noiseBlur` are in both tables because uniforms belong to a program, and these
// go to the other one.
constexpr FloatUniform kDeformerUniforms[] = {
    {"taperAmount", &DeformParams::taperAmount},
    {"taperCurve", &DeformParams::taperCurve},
    {"noiseSeed", &DeformParams::noiseSeed},
    {"noiseBlur", &DeformParams::noiseBlur},
    {"noiseSmoothNormals", &DeformParams::noiseSmoothNormals},
    {"fractal", &DeformParams::fractal},
    {"fractalDistort", &DeformParams::fractalDistort},
    {"fractalScale", &DeformParams::fractalScale},
    {"fractalEvolution", &DeformParams::fractalEvolution},
    {"fractalExponent", &DeformParams::fractalExponent},
    {"fractalMin", &DeformParams::fractalMin},
    {"fractalMax", &DeformParams::fractalMax},
    {"fractalOffset", &DeformParams::fractalOffset},
};

GLFramebuffer CreateFramebuffer(const GLTexture& target) {
    GLFramebuffer framebuffer = GLFramebuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.Name(), 0);
    // Leaves no framebuffer bound, so callers bind the one they draw to afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return framebuffer;
}

/// The noise's own values alone, so that a model which only moves or twists keeps its heights.
DeformParams GetNoiseParams(const DeformParams& deform) {
    DeformParams noise{.noiseMinMax = deform.noiseMinMax};
    for (const auto& [name, member] : kNoiseUniforms) noise.*member = deform.*member;
    return noise;
}

void SetDisplacementUniforms(const ActiveProgram& program, const DeformKey& key) {
    const DisplaceScaleBlock& scale = key.deform.displaceScaleBlock;
    // When the mesh does not take the group's deformers, noise is ignored and the material's own
    // map alone decides.
    program.Set("displaceEnabled", key.deforming ? key.HasHeightMap() : key.map.enabled);
    program.Set("displacementMap", 0);
    program.Set("displacementMappingType", key.mapping);
    program.Set("normalStrength", key.normalStrength);
    program.Set("expandAlongNormal", key.expand);
    // Offsets add and repeats multiply: offsets of 0.25 and 0.5 give 0.75, and repeats of 2 and 3
    // give 6.
    program.Set("uvOffset", scale.uvOffset + key.modelUv.offset);
    program.Set("uvRepeat", scale.uvRepeat * key.modelUv.repeat);
    program.Set("modelFlip", key.modelFlip);
}

// The inverse orientations come from `state` rather than from `deform`, so they must have been
// worked out before the call.
void SetDeformerUniforms(const ActiveProgram& program, const MeshDrawState& state) {
    const DeformParams& deform = state.deform;
    for (const auto& [name, member] : kDeformerUniforms) program.Set(name, deform.*member);
    program.Set("deformScale", state.deformScale);
    program.Set("deformOrientation", deform.deformOrientation);
    program.Set("deformOrientationInv", state.deformOrientationInv);

    program.Set("fractalEnabled", deform.fractalEnabled);
    program.Set("fractalDistortionMethod", deform.fractalDistortionMethod);
    program.Set("distortionDirectionScale", deform.distortionDirectionScale);

    program.Set("taperEnabled", deform.taperEnabled);
    program.Set("taperSymmetrical", deform.taperSymmetrical);
    program.Set("taperOrientation", deform.taperOrientation);
    program.Set("taperOrientationInv", state.taperOrientationInv);

    program.Set("twistEnabled", deform.twistEnabled);
    program.Set("twistRotate", deform.twistRotate);
    program.Set("twistPhase", deform.twistPhase);
    program.Set("twistOrientation", deform.twistOrientation);
    program.Set("twistOrientationInv", state.twistOrientationInv);

    // Each end turns through half of the angle.
    program.Set("bendEnabled", deform.bendEnabled);
    program.Set("bendAngle", deform.bendAngle * 0.5f);
    program.Set("bendAxis", deform.bendAxis);
    program.Set("bendCenter", deform.bendCenter);
    program.Set("bendOrientation", deform.bendOrientation);
    program.Set("bendOrientationInv", state.bendOrientationInv);
}

}  // namespace

// `captureFramebuffer_` attaches `unusedTarget_`, which must be declared, and so built, before it.
// A program that failed to build shows in `HasPrograms`.
Deformer::Deformer(const FullScreenQuad& quad)
    : quad_(quad),
      deformProgram_(CreateTransformFeedbackShaderProgram(
          GetShaderSource("deform/DeformerShader.glsl"), kVaryings)),
      displacementProgram_(
          CreateShaderProgram(GetShaderSource("deform/DisplacementNoiseShader.glsl"))),
      vertexArray_(CreateModelVertexArray()),
      unusedTarget_(CreateTexture2D(GL_RGBA8, 1, 1)),
      captureFramebuffer_(CreateFramebuffer(unusedTarget_)) {}

GLBuffer Deformer::Deform(const GpuModel& model, const GpuMeshGroup& group, const DeformKey& key,
                          const MeshDrawState& state, Pictures pictures) {
    if (key.HasHeightMap()) DrawHeightMap(key, pictures);
    // Has to follow `DrawHeightMap`, which leaves the source picture on this unit.
    BindTexture(0, GL_TEXTURE_2D, heightMap_.Name());

    // Uniforms keep their values between draws. A group that takes no deformers is given the
    // defaults, or it would inherit the twist or bend of the group before it.
    static const MeshDrawState undeformed;
    const ActiveProgram program(deformProgram_);
    SetDisplacementUniforms(program, key);
    SetDeformerUniforms(program, key.deforming ? state : undeformed);
    GLBuffer buffer = Capture(model, group);
    CheckGLError(kPlace, 3598);

    // Without normal groups the normals and tangents captured from the shader stand. The mapping
    // ends with this block, before the buffer is handed out.
    if (!model.normalGroups.empty()) {
        const MappedBuffer mapped(buffer.Name(), MappedBuffer::Access::ReadWrite);
        // The buffer holds this group alone, so the offset says which corner of the model it
        // begins with: a group whose first triangle is 10 starts at corner 30.
        RecomputeNormalsAndTangents(mapped.As<ModelVertex>(), 3 * group.firstTriangle,
                                    model.normalGroups, model.geometry.normalThreshold);
    }
    CheckGLError(kPlace, 3757);
    return buffer;
}

void Deformer::DrawHeightMap(const DeformKey& key, Pictures pictures) {
    HeightMapKey wanted{key.map};
    // Folds both amounts into one, in the key and in the uniform. An amount of 2 scaled by 0.5
    // equals an amount of 1 scaled by 1, and the drawn texture is reused.
    wanted.map.amount *= key.deform.displaceScaleBlock.amount;
    // Stays empty without noise, so that changes to idle noise settings do not force a redraw.
    if (key.HasNoise()) wanted.noise = GetNoiseParams(key.deform);
    // An empty `drawnHeights_` equals no key, so the first call draws. The key holds each
    // picture's version beside its path, so a picture with a new version is drawn again.
    if (drawnHeights_ == wanted) return;

    if (!heightMap_) {
        // Texture binding acts on the active unit; choosing unit 0 keeps the creation from
        // disturbing one that other code relies on.
        glActiveTexture(GL_TEXTURE0);
        heightMap_ = CreateTexture2D(GL_R32F, kHeightMapSize, kHeightMapSize);
        heightFramebuffer_ = CreateFramebuffer(heightMap_);
        CheckGLError("VoxtrelRenderer::BuildDeformerCache", 1418);
    }

    const MapDisplacement& map = wanted.map;
    const ActiveProgram program(displacementProgram_);
    program.Set("displacementMap", 0);
    program.Set("displacementBlendMap", 1);
    program.Set("uvOffsetRepeat",
                Float4(map.uv.offset.x, map.uv.offset.y, map.uv.repeat.x, map.uv.repeat.y));
    program.Set("displacementMapAmount", map.amount);
    program.Set("displacementMapBlur", map.blur);
    program.Set("blendDisplacementMapFactor", map.blendFactor);
    program.Set("proceduralDisplace", key.HasNoise());
    program.Set("noiseMinMax", key.deform.noiseMinMax);
    for (const auto& [name, member] : kNoiseUniforms) program.Set(name, key.deform.*member);

    BindTexture(1, GL_TEXTURE_2D, pictures.blendMap);
    BindTexture(0, GL_TEXTURE_2D, pictures.map);
    glBindFramebuffer(GL_FRAMEBUFFER, heightFramebuffer_.Name());
    glViewport(0, 0, kHeightMapSize, kHeightMapSize);
    // Line mode would fill just the edges of the quad, blending would mix in the old heights, and
    // culling could drop the quad. The framebuffer has no depth attachment, so the depth test
    // cannot reject anything.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    quad_.Draw();
    CheckGLError(kPlace, 3409);
    // Recorded once the draw is done. `map` refers into `wanted` and must not be used after this
    // move.
    drawnHeights_ = std::move(wanted);
}

GLBuffer Deformer::Capture(const GpuModel& model, const GpuMeshGroup& group) const {
    GLBuffer buffer = GLBuffer::Create();
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer.Name());
    // Feedback writes out every corner, so shared vertices are repeated: 100 triangles need room
    // for 300 vertices. OpenGL does not write past a buffer that is too small.
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER,
                 GLsizeiptr(sizeof(ModelVertex) * 3 * group.triangleCount), nullptr,
                 GL_DYNAMIC_DRAW);

    glBindFramebuffer(GL_FRAMEBUFFER, captureFramebuffer_.Name());
    glBindVertexArray(vertexArray_.Name());
    SetModelVertexBuffer(model.vertexBuffer.Name());
    // `glVertexAttribPointer` takes the buffer bound at that moment, so this bind comes first. The
    // buffer holds one tightly packed `Float3` per vertex.
    glBindBuffer(GL_ARRAY_BUFFER, model.displacementBuffer.Name());
    glEnableVertexAttribArray(kSurfaceNormalAttribute);
    glVertexAttribPointer(kSurfaceNormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Float3), nullptr);
    // The index buffer binding is part of the vertex array's state, so the array must be bound by
    // now.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, model.indexBuffer.Name());

    glEnable(GL_RASTERIZER_DISCARD);
    // The group has to be drawn as triangles to agree with this mode, or OpenGL refuses the draw.
    // Discarding the rasteriser's input skips the pixel work, as the captured vertices are all
    // that is wanted.
    glBeginTransformFeedback(GL_TRIANGLES);
    DrawIndexedGroup(group);
    glEndTransformFeedback();
    glDisable(GL_RASTERIZER_DISCARD);

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Frees the binding point, so that later feedback cannot write into the finished buffer.
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return buffer;
}

void Deformer::ReleaseHeightMap() {
    // Without this the next group with equal heights would return early from `DrawHeightMap` and
    // sample a texture that is gone.
    drawnHeights_.reset();
    heightFramebuffer_.Reset();
    heightMap_.Reset();
}

}  // namespace voxtrel
