#pragma once

/// Buffers of `ModelVertex` and of indices, as the passes draw and read them. All of it needs the
/// context current.

#include <cstdint>
#include <span>

#include "render/gl/GLHandle.h"

namespace voxtrel {

struct GpuMeshGroup;

/// With the four attributes of a `ModelVertex` enabled.
GLVertexArray CreateModelVertexArray();

/// Points those attributes of the bound vertex array into `buffer`.
void SetModelVertexBuffer(uint32_t buffer);

/// Draws the group's range of the bound index buffer.
void DrawIndexedGroup(const GpuMeshGroup& group);

/// Keeps a buffer in main memory while it lives.
class MappedBuffer {
public:
    enum class Access { Read, ReadWrite };

    explicit MappedBuffer(uint32_t buffer, Access access = Access::Read);
    ~MappedBuffer();
    MappedBuffer(const MappedBuffer&) = delete;
    MappedBuffer& operator=(const MappedBuffer&) = delete;

    /// False when the driver refused.
    explicit operator bool() const { return data_ != nullptr; }

    template <typename T>
    std::span<T> As() const {
        return {static_cast<T*>(data_), size_ / sizeof(T)};
    }

private:
    uint32_t buffer_;
    void* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace voxtrel
