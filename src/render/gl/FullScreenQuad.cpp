/*
 * Holds a rectangle of two triangles in a vertex buffer and draws it with one call. The
 * constructor records the layout in a vertex array, so drawing only has to bind that.
 */
#include "render/gl/FullScreenQuad.h"

#include <cstddef>
#include <iterator>

#include "render/gl/GL.h"
#include "render/gl/ShaderProgram.h"

namespace voxtrel {
namespace {

// Four floats make a stride of 16 bytes, with the texture coordinate at offset 8.
struct QuadVertex {
    float position[2];
    float texCoord[2];
};

// A clockwise strip: the scene's front faces are clockwise, and some passes leave culling on.
constexpr QuadVertex kVertices[] = {
    {{1, 1}, {1, 1}},
    {{1, -1}, {1, 0}},
    {{-1, 1}, {0, 1}},
    {{-1, -1}, {0, 0}},
};

// The attribute is stored in the bound vertex array and refers to the bound array buffer, so both
// must be bound first. The pointer argument is really a byte offset into that buffer.
void EnableAttribute(GLuint location, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

FullScreenQuad::FullScreenQuad()
    : vertexArray_(GLVertexArray::Create()), vertices_(GLBuffer::Create()) {
    glBindVertexArray(vertexArray_.Name());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
    glBufferData(GL_ARRAY_BUFFER, sizeof kVertices, kVertices, GL_STATIC_DRAW);
    EnableAttribute(kPositionAttribute, offsetof(QuadVertex, position));
    EnableAttribute(kTexCoordAttribute, offsetof(QuadVertex, texCoord));
    // The attributes have already captured the buffer, so unbinding it does not detach it from
    // them.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void FullScreenQuad::Draw() const {
    glBindVertexArray(vertexArray_.Name());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, std::size(kVertices));
    glBindVertexArray(0);
}

}  // namespace voxtrel
