/*
 * Holds the material programs against the C++ code that uses them. One test links a program for
 * the combinations of pass and flags and checks that asking again returns the same one. The other
 * asks the driver where block members lie and compares that with the C++ records, which are copied
 * into the buffers byte for byte.
 */
#include "render/materials/MaterialPrograms.h"

#include <cstddef>

#include "render/fixture/GLTest.h"
#include "render/materials/MaterialBlocks.h"

namespace voxtrel::test {
namespace {

using MaterialProgramsTest = GLTest;

TEST_F(MaterialProgramsTest, EveryKeyLinksOnce) {
    MaterialPrograms programs;
    for (int pass = 1; pass <= kMaterialPassCount; ++pass) {
        for (int variant = 0; variant < 8; ++variant) {
            // Passes count from 1, and the three low bits of variant give the flags, so 5 sets the
            // first and the third.
            const ProgramKey key{MaterialPass{pass}, bool(variant & 1), bool(variant & 2),
                                 bool(variant & 4)};
            const uint32_t program = programs.GetProgram(key);
            EXPECT_NE(program, 0u) << std::hex << key.Bits();
            EXPECT_EQ(programs.GetProgram(key), program);
        }
    }
    // A pass number beyond the known ones gives 0, not a program.
    EXPECT_EQ(programs.GetProgram({MaterialPass{40}}), 0u);
}

TEST_F(MaterialProgramsTest, BlocksHaveTheLayoutOfTheirRecords) {
// One spelling yields both the GLSL name and the C++ offset, so the two cannot drift apart.
#define MEMBER(Block, member) \
    { #Block "." #member, offsetof(Block, member) }
    // Names without a block in front belong to blocks declared without an instance name. The 208
    // is the step in bytes from one light to the next, so that entry checks the array's stride as
    // well as the field.
    const std::pair<const char*, size_t> members[] = {
        {"viewportOffset", offsetof(TransformMatrices, viewportOffset)},
        {"lights[1].shadowId",
         offsetof(LightsBlock, lights) + 208 + offsetof(LightsBlock::Light, shadowId)},
        {"ambientLights", offsetof(LightsBlock, ambientLights)},
        {"renderState.flipNormals", offsetof(ShaderState, renderState.flipNormals)},
        {"modelUvOffset", offsetof(ShaderState, modelUvOffset)},
        {"modelColor", offsetof(ShaderState, modelColor)},
        {"clipPlane", offsetof(ShaderState, clipPlane)},
        MEMBER(ModelProperties, flipNormal),
        MEMBER(ModelProperties, dynamicReflection.offset),
        MEMBER(RenderProperties, shadow.softBlurDepthBias),
        MEMBER(RenderProperties, subSurface.sssBias),
        MEMBER(RenderProperties, ao.color),
        MEMBER(RenderProperties, matteShadow.shadowTint),
        MEMBER(RenderProperties, mixer.shadows),
        MEMBER(RenderProperties, outputProperties.specularCompression),
        MEMBER(RenderProperties, environmentChannel.uvRepeat),
        MEMBER(RenderProperties, lineWidthMultiplicator),
        MEMBER(MaterialProperties, refractMode),
        MEMBER(MaterialProperties, energyConservation),
        MEMBER(MaterialProperties, subSurface.color),
        MEMBER(MaterialProperties, normal.invert),
        MEMBER(MaterialProperties, wireframe.color),
        {"MaterialProperties.diffuseChannel.gamma", offsetof(MaterialProperties, channels)},
    };
#undef MEMBER
    MaterialPrograms programs;
    const GLuint program = programs.GetProgram({MaterialPass::Composite});
    for (const auto& [name, expected] : members) {
        GLuint index = GL_INVALID_INDEX;
        glGetUniformIndices(program, 1, &name, &index);
        // A member that is renamed on one side ends here, before its offset is asked for with a
        // bad index.
        ASSERT_NE(index, GL_INVALID_INDEX) << name;
        GLint offset = -1;
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
        EXPECT_EQ(size_t(offset), expected) << name;
    }
}

}  // namespace
}  // namespace voxtrel::test
