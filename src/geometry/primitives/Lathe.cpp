/*
 * Shapes that are round about the Y axis are made here by turning outlines. The profile functions
 * list the points of one piece, the texture functions map its positions, and BuildLatheModel
 * sweeps every band through one sector after another.
 */
#include "geometry/primitives/Lathe.h"

#include <cmath>

#include "geometry/MeshMath.h"

namespace voxtrel {

// `cells` must be at least 1. std::lerp gives `to` exactly at t = 1, so pieces that share an end
// meet there.
Profile StraightProfile(Float2 from, Float2 to, Float2 normal, int cells) {
    Profile profile;
    for (int row = 0; row <= cells; ++row) {
        const float t = Progress(row, cells);
        profile.push_back({{std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t)}, normal});
    }
    return profile;
}

Profile QuarterProfile(Float2 centre, Float2 radii, int cells) {
    Profile profile;
    for (int row = 0; row <= cells; ++row) {
        const Float2 angle = AlongQuarter(row, cells);
        // This follows the ellipse's gradient, not the direction from its centre: halfway along
        // radii (2, 1) it is (0.35, 0.71), though the point lies at (1.41, 0.71). BuildLatheModel
        // brings it to unit length.
        const Float2 normal(Fraction(angle.x, radii.x), Fraction(angle.y, radii.y));
        profile.push_back({centre + angle * radii, normal});
    }
    return profile;
}

LatheTexture WrappedTexture(float halfHeight) {
    return [=](Float3 position, float turn) {
        return Float2(turn, Inset(Fraction(position.y + halfHeight, 2 * halfHeight)));
    };
}

LatheTexture ProjectedTexture(float width, float depth) {
    return [=](Float3 position, float) {
        return Float2(Inset(0.5f + Fraction(position.x, width)),
                      Inset(0.5f - Fraction(position.z, depth)));
    };
}

void BuildLatheModel(ModelData& model, std::span<const LatheBand> bands, int sides, bool faceted) {
    ShapeBuilder shape(model);
    for (int sector = 0; sector < sides; ++sector) {
        // In the last sector the second direction is exactly the first of sector 0, while the turn
        // below reaches 1, not 0, so the texture does not run backwards there.
        const Float2 directions[] = {AroundCircle(sector, sides), AroundCircle(sector + 1, sides)};
        for (const LatheBand& band : bands) {
            const int rows = static_cast<int>(band.profile.size()) - 1;
            shape.AddGrid({1, rows, band.split, faceted, band.endsInTip}, [&](int column, int row) {
                const auto turned = [direction = directions[column]](Float2 point) {
                    return Float3(point.x * direction.x, point.y, point.x * direction.y);
                };
                const Float3 position = turned(band.profile[row].position);
                return ShapeCorner{position,
                                   band.texture(position, Progress(sector + column, sides)),
                                   Normalized(turned(band.profile[row].normal))};
            });
        }
    }
    shape.Finish();
}

}  // namespace voxtrel
