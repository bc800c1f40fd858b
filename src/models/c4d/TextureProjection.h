#pragma once

#include <array>
#include <compare>
#include <cstdint>

#include "c4d/math/C4DMatrix.h"

namespace c4d {
class TextureTag;
}

namespace voxtrel {

struct TextureUV {
    double u = 0, v = 0;
    auto operator<=>(const TextureUV&) const = default;
};

/// Something at each of a polygon's corners a, b, c and d.
using Corners = std::array<c4d::C4DVector, 4>;
using CornerUVs = std::array<TextureUV, 4>;

/// Where one repeat of a texture starts, and how long it is.
struct TextureTiling {
    TextureUV offset;
    TextureUV inverseLength{1, 1};  ///< 0 for a length of 0.

    TextureUV Apply(const TextureUV& uv) const {
        return {(uv.u - offset.u) * inverseLength.u, (uv.v - offset.v) * inverseLength.v};
    }
    auto operator<=>(const TextureTiling&) const = default;
};

/// Any other number from a file puts every corner at (0, 0).
enum class ProjectionType : int32_t {
    Spherical = 0,
    Cylindrical = 1,
    Flat = 2,
    Cubic = 3,
    Spatial = 5,  ///< Treated as flat.
    Uvw = 6,      ///< Not computed: the coordinates are those of the UVW tag.
    PolarWrap = 7,
};

/// How a texture tag lays its texture on an object. The default gives (0, 0) everywhere.
struct C4DProjection {
    ProjectionType type = ProjectionType::Spherical;
    c4d::C4DMatrix inverseMatrix = c4d::kIdentityMatrix;  ///< From the object to the texture.
    TextureTiling tiling{{}, {0, 0}};

    static C4DProjection OfTag(const c4d::TextureTag& tag);
};

/// For a point and its normal in the texture's space.
TextureUV ProjectPointUV(const C4DProjection& projection, const c4d::C4DVector& point,
                         const c4d::C4DVector& normal);

/// For corners in the object's space. Mends polygons that cross the seam or touch a pole.
CornerUVs ProjectPolygonUVs(const Corners& points, const Corners& normals,
                            const C4DProjection& projection);

}  // namespace voxtrel
