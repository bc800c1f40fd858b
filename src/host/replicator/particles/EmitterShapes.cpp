/*
 * Works out how many particles a shape asks for, and spreads a list of them over it. PlaceOnShape
 * first clears the list, then lets a ShapeBuilder compute the points of the chosen shape and write
 * them from the front of the list. Planes, spheres, rings and layer pixels first divide the
 * particles among stacked layers, and all of these but rings then divide each layer into rows.
 * Particles that no point reaches keep the cleared values.
 */
#include "host/replicator/particles/EmitterShapes.h"

#include "foundation/math/Convert.h"
#include "host/replicator/particles/EmitterLayer.h"
#include "host/replicator/particles/ObjectEmitter.h"

namespace voxtrel {
namespace {

/// Shapes are this much larger than a particle of size 1.
constexpr float kShapeMargin = 0.01f;
constexpr Float3 kForward{0, 0, 1};

// Zero stands in where there is no reciprocal: for a lone row or column, and for an axis scaled to
// nothing.
float ReciprocalOrZero(float value) {
    return value != 0 ? 1 / value : 0;
}

/// A share of the particles that are left, which rounding cannot push beyond them.
int32_t TakeShare(float share, int32_t& left) {
    // A share of 3.7 out of 10 takes 3 and leaves 7. What is left never drops below 0, which the
    // next call relies on.
    const int32_t taken = std::clamp(TruncateToInt(share), 0, left);
    left -= taken;
    return taken;
}

/// The n-th, from 1, of `count` items that are spread evenly inside the list.
template <typename Item>
const Item& PickEvenly(const std::vector<Item>& list, int32_t n, int32_t count) {
    // Three picks from 8 items take indices 2, 4 and 6, leaving out the ends. The list must not be
    // empty, or the last index would wrap around.
    return list[std::min(size_t(n * (1.0f / (count + 1)) * list.size()), list.size() - 1)];
}

/// One of the copies of a shape that "Layers" stacks up.
struct ShapeLayer {
    int32_t particleCount;
    float offset;
};

/// Fills a particle list from its start, and ignores what does not fit.
class ShapeBuilder {
public:
    ShapeBuilder(const GroupSettings& group, std::span<Particle> particles)
        : group_(group), particles_(particles), size_(group.unitScale + kShapeMargin) {}

    void AddGrid();
    void AddPlanes();
    void AddSpheres();
    void AddRings();
    void AddLayerPixels();
    void AddLayerGrid();
    void AddObject(const ObjectEmitter& object);

private:
    void Add(Float3 position, Float3 direction);
    void AddCircle(int32_t count, float radius, float height, bool isRing);
    void AddLayerPoint(Float2 point, float depth);

    std::vector<ShapeLayer> SplitIntoLayers() const;
    int32_t CountRows(const ShapeLayer& layer, float rounding) const;

    const GroupSettings& group_;
    std::span<Particle> particles_;
    // The next particle to fill, and so the number filled so far.
    size_t added_ = 0;
    float size_;
};

void ShapeBuilder::AddGrid() {
    const auto [countX, countY, countZ] = group_.gridCount;
    // The coordinates below divide by these counts.
    if (countX < 1 || countY < 1 || countZ < 1) return;

    // The animation engine may ask for more particles than there are cells; they wrap around.
    const auto coordinate = [&](size_t cell, int32_t count) {
        // Cells are met at their centres: 4 of them give -0.375, -0.125, 0.125 and 0.375 of the
        // size.
        return ((cell % count + 0.5f) * (1.0f / count) - 0.5f) * size_;
    };
    for (size_t i = 0; i < particles_.size(); ++i) {
        // Z runs fastest and X slowest. In a grid of 2 by 3 by 4, particle 17 falls into cell 1 on
        // each axis.
        Add({coordinate(i / countZ / countY, countX), coordinate(i / countZ, countY),
             coordinate(i, countZ)},
            kForward);
    }
}

void ShapeBuilder::AddPlanes() {
    const auto coordinate = [&](int32_t index, int32_t count) {
        // Unlike the grid's cells, the outermost rows and columns lie on the edges themselves.
        return (index * ReciprocalOrZero(count - 1) - 0.5f) * size_;
    };
    for (const ShapeLayer& layer : SplitIntoLayers()) {
        const int32_t rows = CountRows(layer, 0.5f);
        int32_t left = layer.particleCount;
        for (int32_t row = 0; row < rows; ++row) {
            // Dividing what is left by the rows still to come uses up all particles: 10 in 3 rows
            // make 3, 3 and 4.
            const int32_t columns = left / (rows - row);
            left -= columns;
            for (int32_t column = 0; column < columns; ++column) {
                Add({coordinate(column, columns), layer.offset, coordinate(row, rows)}, kForward);
            }
        }
    }
}

void ShapeBuilder::AddSpheres() {
    for (const ShapeLayer& layer : SplitIntoLayers()) {
        const int32_t rows = CountRows(layer, 0);
        // Both poles are left out: 3 rows stand at 45, 90 and 135 degrees.
        const auto latitude = [&](int32_t row) { return row * kPi * (1.0f / (rows + 1)); };

        // Each circle takes particles in proportion to its length.
        float lengthLeft = 0;
        for (int32_t row = 1; row <= rows; ++row) lengthLeft += std::sin(latitude(row));

        // Layers are nested here, each larger than the last if the offset is positive, rather than
        // shifted along an axis.
        const float radius = size_ + layer.offset;
        int32_t left = layer.particleCount;
        for (int32_t row = 1; row <= rows; ++row) {
            const float angle = kPi - latitude(row);
            const float length = std::sin(angle);
            // The last circle takes all that is left, so rounding loses no particle. With 3 rows,
            // 10 particles split into 3, 4 and 3.
            const float share = row < rows ? length / lengthLeft : 1;
            lengthLeft -= length;
            const int32_t count = TakeShare(share * left + 0.5f, left);
            AddCircle(count, length * radius, std::cos(angle) * radius, /*isRing=*/false);
        }
    }
}

void ShapeBuilder::AddRings() {
    for (const ShapeLayer& layer : SplitIntoLayers()) {
        AddCircle(layer.particleCount, size_, layer.offset, /*isRing=*/true);
    }
}

void ShapeBuilder::AddLayerPixels() {
    const OutputBufferDesc& pixels = group_.emitterLayer;
    const std::vector<OpaqueRow> opaqueRows = FindOpaqueRows(pixels);
    // PickEvenly needs at least one row to choose from.
    if (opaqueRows.empty()) return;

    for (const ShapeLayer& layer : SplitIntoLayers()) {
        const int32_t rows = CountRows(layer, 0.5f);

        // Each sampled row takes particles in proportion to its opaque pixels.
        int64_t pixelsLeft = 0;
        // With more rows than opaque ones, some are picked repeatedly. They are counted here as
        // often as the loop below uses them, so the last one's share is exactly 1.
        for (int32_t n = 1; n <= rows; ++n)
            pixelsLeft += PickEvenly(opaqueRows, n, rows).pixelCount;

        int32_t left = layer.particleCount;
        for (int32_t n = 1; n <= rows; ++n) {
            const auto [row, pixelCount] = PickEvenly(opaqueRows, n, rows);
            // Rows of 30 and 10 pixels divide 8 particles into 6 and 2. The divisor is never 0,
            // since it still includes this row's own pixels.
            const int32_t count = TakeShare(left * (float(pixelCount) / pixelsLeft), left);
            pixelsLeft -= pixelCount;
            if (count == 0) continue;

            const std::vector<int32_t> columns = FindOpaqueColumns(pixels, row);
            for (int32_t i = 1; i <= count; ++i) {
                // Kept as a float so that the division by the width below is not an integer one.
                const float column = PickEvenly(columns, i, count);
                AddLayerPoint({column / pixels.width, float(row) / pixels.height}, layer.offset);
            }
        }
    }
}

void ShapeBuilder::AddLayerGrid() {
    const Int2 grid{group_.gridCount[0], group_.gridCount[1]};
    // The cells lie in a single sheet at depth 0; the layer settings play no part.
    for (const Float2 cell : FindOpaqueCells(group_.emitterLayer, grid)) AddLayerPoint(cell, 0);
}

void ShapeBuilder::AddObject(const ObjectEmitter& object) {
    const std::vector<EmitterVertex> vertices = object.GetEmitterVertices(particles_.size());
    if (vertices.empty()) return;
    for (size_t i = 0; i < particles_.size(); ++i) {
        // With more particles than vertices, the list starts over and vertices are shared.
        const EmitterVertex& vertex = vertices[i % vertices.size()];
        Add(vertex.position * size_, vertex.normal);
    }
}

void ShapeBuilder::Add(Float3 position, Float3 direction) {
    if (added_ == particles_.size()) return;
    Particle& particle = particles_[added_++];
    particle.position = position;
    particle.direction = direction;
}

/// Directions point inward: to the axis on a ring, to the centre on a sphere.
void ShapeBuilder::AddCircle(int32_t count, float radius, float height, bool isRing) {
    // The normals of a stretched shape are scaled by the reciprocal of the stretch.
    const Float3 normalScale{ReciprocalOrZero(group_.scale.x),
                             isRing ? 0 : ReciprocalOrZero(group_.scale.y),
                             ReciprocalOrZero(group_.scale.z)};
    for (int32_t i = 0; i < count; ++i) {
        // A full turn that starts on the negative X side. The step stops short of the first point,
        // so no two coincide.
        const float angle = kPi - i * (2 * kPi) * (1.0f / count);
        const Float3 position{std::cos(angle) * radius, height, std::sin(angle) * radius};
        Add(position, -position * normalScale);
    }
}

void ShapeBuilder::AddLayerPoint(Float2 point, float depth) {
    // The layer's height spans the size and its width follows: a layer of 200 by 100 reaches from
    // -1 to 1 times the size across, and from -0.5 to 0.5 down.
    const float aspect = float(group_.emitterLayer.width) / group_.emitterLayer.height;
    Add({(point.x - 0.5f) * size_ * aspect, (point.y - 0.5f) * size_, depth}, kForward);
}

std::vector<ShapeLayer> ShapeBuilder::SplitIntoLayers() const {
    std::vector<ShapeLayer> layers;
    int32_t left = int32_t(particles_.size());
    for (int32_t layer = 0; layer < group_.layerCount; ++layer) {
        const float even = 1.0f / (group_.layerCount - layer);
        // At distribution 1 the layers are even: 8 particles in 2 layers make 4 and 4. At 0 the
        // first gets only a quarter, which makes 2 and 6. The last layer always takes the rest.
        const float bias = even + (1 - even) * group_.layersDistribution;
        const int32_t count = TakeShare(bias * even * left, left);
        // The offset follows the layer's own number, so a layer left out for want of particles
        // still leaves its gap.
        if (count > 0) layers.push_back({count, size_ * group_.layersOffset * layer});
    }
    return layers;
}

int32_t ShapeBuilder::CountRows(const ShapeLayer& layer, float rounding) const {
    if (group_.distribution == Distribution::SetRows) return group_.rows;
    // For 15 particles, a rounding of 0.5 gives 4 rows and one of 0 gives 3. A negative bias
    // cannot bring the automatic number below 1.
    const int32_t square = int32_t(std::sqrt(float(layer.particleCount)) + rounding);
    return std::max(square + group_.automaticBias, 1);
}

}  // namespace

int32_t CountParticles(const GroupSettings& group, const ObjectEmitter& object) {
    const auto [countX, countY, countZ] = group.gridCount;
    switch (group.replicatorShape) {
        // Multiplied as doubles, because three large counts would overflow a 32-bit integer.
        case ReplicatorShape::Grid3D: return TruncateToInt(double(countX) * countY * countZ);
        case ReplicatorShape::Object3D:
            return TruncateToInt(object.GetVertexCount() * group.objectPercentage);
        case ReplicatorShape::LayerGrid:
            // The same search places the particles later, so the number matches the places.
            return int32_t(FindOpaqueCells(group.emitterLayer, {countX, countY}).size());
        default: return group.particleCount;
    }
}

void PlaceOnShape(const GroupSettings& group, const ObjectEmitter& object,
                  std::span<Particle> particles) {
    // The builder writes only the particles it reaches, and the point shape relies on this reset
    // alone.
    for (Particle& particle : particles) particle.position = particle.direction = {};

    ShapeBuilder shape(group, particles);
    switch (group.replicatorShape) {
        case ReplicatorShape::Point: break;
        case ReplicatorShape::Grid3D: shape.AddGrid(); break;
        case ReplicatorShape::Plane: shape.AddPlanes(); break;
        case ReplicatorShape::Sphere: shape.AddSpheres(); break;
        case ReplicatorShape::Ring: shape.AddRings(); break;
        case ReplicatorShape::Layer: shape.AddLayerPixels(); break;
        case ReplicatorShape::Object3D: shape.AddObject(object); break;
        case ReplicatorShape::LayerGrid: shape.AddLayerGrid(); break;
    }
}

}  // namespace voxtrel
