/*
 * Builds the five tables of positions within a pixel by attaching a 1 by 1 multisample texture to
 * a framebuffer for each count above one and reading its sample locations from OpenGL.
 */
#include "render/raytracer/SamplePositions.h"

#include "render/gl/GL.h"
#include "render/gl/GLDevice.h"
#include "render/gl/GLError.h"
#include "render/gl/GLHandle.h"

namespace voxtrel {
namespace {

/// Empty when the context cannot render with that many samples.
std::vector<SamplePosition> QuerySamplePositions(int count) {
    constexpr GLenum kTarget = GL_TEXTURE_2D_MULTISAMPLE;
    const auto framebuffer = GLFramebuffer::Create();
    const auto texture = GLTexture::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    glBindTexture(kTarget, texture.Name());
    glTexImage2DMultisample(kTarget, count, GL_R32F, 1, 1, /*fixedsamplelocations=*/GL_TRUE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, kTarget, texture.Name(), 0);

    std::vector<SamplePosition> positions;
    if (glGetError() == GL_NO_ERROR &&
        glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        for (int i = 0; i < count; ++i) {
            glGetMultisamplefv(GL_SAMPLE_POSITION, i, positions.emplace_back().data());
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // An error from a refused count would otherwise still be pending at the next query's
    // glGetError, and empty a table that OpenGL can fill.
    DrainGLErrors();
    return positions;
}

}  // namespace

SamplePositionTables BuildSamplePositionTables() {
    const bool canAsk = LoadGLFunctions();
    // Loading can leave an error behind, which would count against the first table.
    if (canAsk) DrainGLErrors();

    SamplePositionTables tables;
    // The pixel's centre needs no query, and gives the fallback below a first table that is not
    // empty.
    tables[0] = {{0.5f, 0.5f}};
    for (size_t k = 1; k < tables.size(); ++k) {
        if (canAsk) tables[k] = QuerySamplePositions(1 << k);
        // If 8 and 16 are both refused, both get the table for 4, so a table's length must be read
        // from its size and not worked out from its index.
        if (tables[k].empty()) tables[k] = tables[k - 1];
    }
    return tables;
}

}  // namespace voxtrel
