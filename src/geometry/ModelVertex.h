#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "foundation/math/Point.h"

namespace voxtrel {

/// One vertex, laid out as in the model record and in the GPU's vertex buffer.
struct ModelVertex {
    Float3 position{};
    Float2 uv{};
    Float3 normal{};
    Float4 tangent{};  ///< w is the handedness: the sign of the bitangent.

    bool operator==(const ModelVertex&) const = default;
};
static_assert(sizeof(ModelVertex) == 48 && std::is_trivially_copyable_v<ModelVertex>);

/// Whether every number of the vertex that a renderer uses is finite.
inline bool IsFinite(const ModelVertex& vertex) {
    return IsFinite(vertex.position) && IsFinite(vertex.normal) && IsFinite(vertex.tangent.Xyz()) &&
           std::isfinite(vertex.uv.x) && std::isfinite(vertex.uv.y);
}

/// Three indices into a vertex array, counter-clockwise seen from the front.
using Triangle = std::array<int32_t, 3>;

using VertexArray = std::vector<ModelVertex>;
using TriangleList = std::vector<Triangle>;

}  // namespace voxtrel
