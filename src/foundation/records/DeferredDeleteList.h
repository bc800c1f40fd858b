#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace voxtrel {

/// The OpenGL buffers of records that were destroyed where the renderer's context is not current.
/// Any thread may add to it. The renderer and the scene records share it, because the host may keep
/// a scene for longer than the renderer lives.
class DeferredDeleteList {
public:
    /// Has the form of `glDeleteBuffers`.
    using DeleteBuffers = void (*)(int count, const uint32_t* names);

    /// Ignores the name 0.
    void AddBuffer(uint32_t name);

    /// Hands all queued names, if there are any, to one call. The context must be current.
    void Flush(DeleteBuffers deleteBuffers);

private:
    std::mutex mutex_;
    std::vector<uint32_t> buffers_;
};

}  // namespace voxtrel
