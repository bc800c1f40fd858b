/*
 * Describes the layout of ModelVertex to OpenGL and draws from the buffers that hold it. One
 * vertex array serves all models, as SetModelVertexBuffer points its attributes at another buffer
 * whenever the geometry changes. MappedBuffer lets the processor read or write a buffer through a
 * binding that drawing does not use.
 */
#include "render/scene/draw/ModelBuffers.h"

#include <cstddef>

#include "geometry/ModelVertex.h"
#include "models/GpuModelInfo.h"
#include "render/gl/GL.h"
#include "render/gl/ShaderProgram.h"

namespace voxtrel {
namespace {

struct Attribute {
    uint32_t location;
    int floats;
    size_t offset;
};

constexpr Attribute kAttributes[] = {
    {kPositionAttribute, 3, offsetof(ModelVertex, position)},
    {kTexCoordAttribute, 2, offsetof(ModelVertex, uv)},
    {kNormalAttribute, 3, offsetof(ModelVertex, normal)},
    {kTangentAttribute, 4, offsetof(ModelVertex, tangent)},
};

/// A binding that no draw depends on.
constexpr GLenum kMapTarget = GL_COPY_READ_BUFFER;

const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GLVertexArray CreateModelVertexArray() {
    GLVertexArray vertexArray = GLVertexArray::Create();
    glBindVertexArray(vertexArray.Name());
    for (const Attribute& attribute : kAttributes) glEnableVertexAttribArray(attribute.location);
    glBindVertexArray(0);
    return vertexArray;
}

void SetModelVertexBuffer(uint32_t buffer) {
    // The attribute pointers below capture the buffer bound here, so the binding has to come
    // first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (const Attribute& attribute : kAttributes) {
        glVertexAttribPointer(attribute.location, attribute.floats, GL_FLOAT, GL_FALSE,
                              sizeof(ModelVertex), BufferOffset(attribute.offset));
    }
}

void DrawIndexedGroup(const GpuMeshGroup& group) {
    // The offset counts bytes: at three 32-bit indices a triangle, a group that starts at triangle
    // 100 begins at byte 1200.
    glDrawElements(GL_TRIANGLES, GLsizei(3 * group.triangleCount), GL_UNSIGNED_INT,
                   BufferOffset(group.firstTriangle * sizeof(Triangle)));
}

MappedBuffer::MappedBuffer(uint32_t buffer, Access access) : buffer_(buffer) {
    glBindBuffer(kMapTarget, buffer);
    data_ = glMapBuffer(kMapTarget, access == Access::Read ? GL_READ_ONLY : GL_READ_WRITE);
    GLint64 size = 0;
    // After a refused mapping the size stays 0, so that As gives an empty span.
    if (data_) glGetBufferParameteri64v(kMapTarget, GL_BUFFER_SIZE, &size);
    size_ = size_t(size);
}

MappedBuffer::~MappedBuffer() {
    // Another MappedBuffer may have taken the target in the meantime, so the buffer is bound again
    // before it is unmapped.
    glBindBuffer(kMapTarget, buffer_);
    if (data_) glUnmapBuffer(kMapTarget);
    glBindBuffer(kMapTarget, 0);
}

}  // namespace voxtrel
