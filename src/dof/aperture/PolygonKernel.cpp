/*
 * Draws an iris as rows of weight changes, in memory that the caller provides. `KernelGrid`
 * derives the size of the drawing, and `KernelBytes` and `BuildPolygonKernel` both rely on it, so
 * they must be given the same shape and extent. The builder walks each row in runs of equal
 * coverage, taken from an outer outline and, when there is a bias, a smaller inner one. Rows are
 * appended from top to bottom, and normalizing comes last because it needs the sum of all of them.
 */
#include "dof/aperture/PolygonKernel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace voxtrel::dof {
namespace {

constexpr double kFlattestRatio = 0.05;
constexpr double kMostRoundness = 0.999;
constexpr int kMostBlades = 1000;
constexpr double kStraightBulge = 0.001;
constexpr double kFaintestWeight = 0.001;
constexpr double kSmallestChange = 0.0001;

/// The grid that a kernel is drawn on.
struct KernelGrid {
    // Each member is computed from those before it, so their order of declaration matters. An
    // extent of 10 by 5 gives a ratio of 0.5, a half width of 11, a half height of 5 + 1 = 6, and
    // without bias room for 23 * 12 = 276 steps. With a width of 0, the height itself serves as
    // the ratio.
    KernelGrid(const ApertureShape& shape, Extent extent)
        : ratio(std::max(extent.x != 0 ? extent.y / extent.x : extent.y, kFlattestRatio)),
          halfWidth(Truncate(extent.x + 1)),
          halfHeight(Truncate(halfWidth * ratio) + 1),
          capacity((2 * int64_t(std::max(halfWidth, halfHeight)) + 1) *
                   (shape.bias != 0 ? 22 : 12)) {}

    /// A size at the limit already asks for more memory than any host can give.
    static int Truncate(double size) { return int(std::min(size, double(1 << 28))); }
    int Rows() const { return 2 * halfHeight + 1; }

    double ratio;  ///< Height over width.
    int halfWidth;
    int halfHeight;
    int64_t capacity;  ///< In steps.
};

/// A value at one column, and for how many columns from there on it is sure to hold.
struct Run {
    double value;
    double length;
};

/// The intersection of one disc for each blade.
class CurvedPolygon {
public:
    CurvedPolygon(const ApertureShape& shape, double circumradius, double ratio) : ratio_(ratio) {
        const int blades = std::clamp(shape.bladeCount, 1, kMostBlades);
        const double halfAngle = std::numbers::pi / blades;
        const double apothem = circumradius * std::cos(halfAngle);
        const double halfEdge = circumradius * std::sin(halfAngle);
        double bulge = std::min(shape.roundness, kMostRoundness) * (circumradius - apothem);
        // Straight blades would divide by 0 below, so they get a very slight curve instead.
        if (bulge == 0) bulge = kStraightBulge;

        // The radius of the circle through both corners of a blade that rises by `bulge` above the
        // straight edge. With a circumradius of 10, six blades and a roundness of 0.5, the half
        // edge is 5 and the bulge about 0.67, which gives about 19. It is never less than the
        // circumradius, the radius of a full circle.
        arcRadius_ = std::max((halfEdge * halfEdge + bulge * bulge) / (2 * bulge), circumradius);
        // Places the centre so that the arc's top lies `apothem + bulge` from the middle, in the
        // blade's direction.
        const double offset = apothem + bulge - arcRadius_;
        for (int blade = 0; blade < blades; ++blade) {
            const double angle = shape.rotation + 2 * halfAngle * blade;
            centres_.push_back({offset * std::sin(angle), offset * std::cos(angle)});
        }
    }

    /// The depth inside the outline changes by at most 1 from column to column, which tells how
    /// long a run far from the outline lasts.
    Run CoverageAt(int column, int row) const {
        // Dividing the row by the ratio turns the ellipse into a circle, so distances here are in
        // columns. A point is inside all discs exactly when it is inside the one whose centre is
        // farthest away, so that one alone decides.
        const Vector away = FromFarthestCentre({double(column), row / ratio_});
        const double distance = std::sqrt(away.LengthSquared());
        const double depth = arcRadius_ - distance;
        if (!(depth > 0)) return {0, std::max(1.0, -depth)};

        // One pixel's step changes the depth by at most this much. With a ratio of 0.5 a row
        // counts as 2 columns, so at a depth of 10 full coverage is promised for 10 - 2 = 8
        // columns.
        const double widestEdge = std::max(1.0, 1 / ratio_);
        if (depth > widestEdge) return {1, std::max(1.0, depth - widestEdge)};

        const Vector pixelStep{away.x, away.y / ratio_};
        // How much the depth changes over one pixel straight across the outline. Dividing by it
        // gives the depth in pixels: with a ratio of 0.5, a depth of 1 straight above the centre
        // is half a pixel, so the coverage is 0.5.
        const double edge = distance > 0 ? std::sqrt(pixelStep.LengthSquared()) / distance : 1;
        return {std::min(depth / edge, 1.0), 1};
    }

private:
    struct Vector {
        double LengthSquared() const { return x * x + y * y; }

        double x, y;
    };

    Vector FromFarthestCentre(Vector point) const {
        Vector farthest{0, 0};
        for (const Vector& centre : centres_) {
            const Vector away{point.x - centre.x, point.y - centre.y};
            if (away.LengthSquared() > farthest.LengthSquared()) farthest = away;
        }
        return farthest;
    }

    double ratio_;
    double arcRadius_;
    std::vector<Vector> centres_;
};

// With a bias of 0.4 the middle, where both coverages are 1, gets 0.6 and the rim keeps 1; with
// -0.4 the middle keeps 1 and the rim gets 0.6. Weights that are negative or very faint become 0,
// so that they leave no steps.
double BiasedWeight(double outer, double inner, double bias) {
    const double weight = bias >= 0 ? outer - bias * inner : inner + (outer - inner) * (1 + bias);
    return weight > kFaintestWeight ? std::min(weight, 1.0) : 0;
}

class PolygonKernelBuilder {
public:
    PolygonKernelBuilder(ApertureKernel& kernel, const ApertureShape& shape, const KernelGrid& grid,
                         double radius)
        : kernel_(kernel),
          grid_(grid),
          bias_(shape.bias),
          outer_(shape, radius, grid.ratio),
          inner_(shape, radius * (1 - shape.biasInset), grid.ratio) {}

    void AddRow(int row) {
        const int start = used_;
        AddChanges(row);
        const int count = used_ - start;
        kernel_.rowStarts[row + grid_.halfHeight] = start;
        kernel_.rowCounts[row + grid_.halfHeight] = count;
        if (count > 0) {
            if (!hasSteps_) kernel_.firstRow = row;
            kernel_.lastRow = row;
            hasSteps_ = true;
        }

        // A change that nothing takes back would run on to the tile's edge.
        if (count == 1) {
            const SpanStep lone = kernel_.entries[start];
            kernel_.entries[used_++] = {-lone.weightedDelta, -lone.plainDelta, lone.column};
        }
        kernel_.entries[used_++] = {};
    }

    /// A footprint smaller than a pixel still covers that pixel fully.
    void Normalize() {
        if (sum_ > 0 && sum_ < 1) {
            // Weights that add up to 0.25 are all multiplied by 4. The end entries are 0 and stay
            // so.
            for (SpanStep& step : std::span(kernel_.entries, used_)) {
                step.weightedDelta = float(step.weightedDelta / sum_);
                step.plainDelta = float(step.plainDelta / sum_);
            }
            sum_ = 1;
        }
        kernel_.SetSum(sum_);
    }

private:
    void AddChanges(int row) {
        // Every row still to be closed keeps room for its end.
        const int64_t room = grid_.capacity - 2 * (grid_.halfHeight - row + 1);
        double lastWeight = 0;
        double lastPlain = 0;
        for (int column = -grid_.halfWidth; column <= grid_.halfWidth;) {
            const Run outer = outer_.CoverageAt(column, row);
            const Run inner = bias_ != 0 ? inner_.CoverageAt(column, row) : outer;
            const double weight = BiasedWeight(outer.value, inner.value, bias_);
            if (std::abs(weight - lastWeight) > kSmallestChange && used_ < room) {
                kernel_.entries[used_++] = {float(weight - lastWeight),
                                            float(outer.value - lastPlain), column};
            }
            lastWeight = weight;
            lastPlain = outer.value;

            const double columnsLeft = grid_.halfWidth - column + 1;
            // Both runs last at least one column, so the loop always advances, and the weight
            // holds for as long as the shorter one. The last run stops just past the grid's right
            // edge.
            const int length = int(std::min({columnsLeft, outer.length, inner.length}));
            sum_ += weight * length;
            column += length;
        }
    }

    ApertureKernel& kernel_;
    KernelGrid grid_;
    double bias_;
    CurvedPolygon outer_, inner_;
    int used_ = 0;
    bool hasSteps_ = false;
    double sum_ = 0;
};

}  // namespace

uint64_t KernelBytes(const ApertureShape& shape, Extent extent) {
    const KernelGrid grid(shape, extent);
    // Rounds up to the next multiple of 8, so 1001 becomes 1008.
    return (ApertureKernel::Bytes(grid.Rows(), grid.capacity) + 7) / 8 * 8;
}

DofStatus BuildPolygonKernel(ApertureKernel& kernel, std::byte* memory, const ApertureShape& shape,
                             Extent extent, const VuzavovadiHost& host) {
    const KernelGrid grid(shape, extent);
    kernel = {.halfHeight = grid.halfHeight};
    kernel.SetMemory(memory, grid.Rows());

    PolygonKernelBuilder builder(kernel, shape, grid, extent.x);
    for (int row = -grid.halfHeight; row <= grid.halfHeight; ++row) {
        // A stop leaves the kernel partly drawn and without its sum, so it must not be used then.
        if (const DofStatus status = host.CheckContinue(0, 1); status != DofStatus::Ok)
            return status;
        builder.AddRow(row);
    }
    builder.Normalize();
    return DofStatus::Ok;
}

}  // namespace voxtrel::dof
