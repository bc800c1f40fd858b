#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "foundation/math/Point.h"

namespace voxtrel {

/// A place for one particle of the "3D Object" shape.
struct EmitterVertex {
    Float3 position;
    Float3 normal;
    uint32_t mesh = 0;  ///< The mesh that it moves with.
};

/// The distinct vertices of an instance's emitter models, in the models' own space. Their order is
/// a fixed shuffle, so that the first part of a list is spread over the whole surface.
///
/// A list is known by the serial of the model that was built from the same source, which changes
/// with the file, the primitive's settings or the outline.
class EmitterVertexCache {
public:
    /// `load` is called only for a new source. The list lives until it is dropped.
    std::span<const EmitterVertex> Get(uint64_t source,
                                       const std::function<std::vector<EmitterVertex>()>& load);

    /// Drops the lists that nobody has asked for since the last call.
    void DropUnused();

    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::vector<EmitterVertex> vertices;
        bool used = true;
    };

    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace voxtrel
