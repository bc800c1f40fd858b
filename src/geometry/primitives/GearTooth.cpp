/*
 * Builds one tooth from its footprint on the body up to its chamfered tip, and lays out the stops
 * and the outline that tooth and body share. `kRuns` drives both the outline and the tip: each
 * run's `outward` is the previous run's `along`, which makes the corners between them fit. The
 * bands join footprint and tip points of the same index, so the footprint must follow the order of
 * `Outline`.
 */
#include "geometry/primitives/GearTooth.h"

#include <algorithm>
#include <cmath>

namespace voxtrel {
namespace {

/// Even at a pitch of 1 the upper band keeps some height.
constexpr double kHighestPitch = 0.95;

SectionPoint Moved(SectionPoint point, SectionPoint direction, int steps) {
    return {point.across + direction.across * steps, point.deep + direction.deep * steps};
}

/// The straight runs of the outline in their order: bottom face, second side, top face, first side.
struct Run {
    SectionPoint along;
    SectionPoint outward;

    bool IsSide() const { return along.across == 0; }
    int Segments(const ToothSection& section) const {
        return IsSide() ? section.depthSegments : section.horizontalSegments;
    }
};

constexpr Run kRuns[] = {
    {{1, 0}, {0, -1}}, {{0, 1}, {1, 0}}, {{-1, 0}, {0, 1}}, {{0, -1}, {-1, 0}}};

class ToothBuilder {
public:
    // `footprint` must not be empty, and its first point must be the outline's, on the first side:
    // the tip's distance and its stops across are measured from there. With a height of 11, a
    // chamfer of 1 and a pitch of 1, `pitchHeight_` is 0.95 * 10 = 9.5.
    ToothBuilder(GearSurface& surface, std::span<const Double3> footprint,
                 const GearToothParams& params)
        : surface_(surface),
          footprint_(footprint),
          section_(params.section),
          axis_(std::cos(params.centreAngle), 0, std::sin(params.centreAngle)),
          side_(-axis_.z, 0, axis_.x),
          pitchHeight_(kHighestPitch * params.pitch * (params.height - section_.chamfer)),
          tipDistance_(Dot(footprint.front(), axis_) + params.height),
          acrossStops_(section_.Stops(Dot(footprint.front(), side_) + params.flankInset,
                                      params.topWidth, section_.horizontalSegments)),
          depthStops_(section_.Stops(-params.depth / 2, params.depth, section_.depthSegments)) {}

    void Build() {
        AddTipFace();
        AddBands();
        AddTipChamfer();
        AddTipCorners();
    }

private:
    /// A point of the tip, `row` steps down the chamfer from the tip face.
    Double3 Tip(SectionPoint point, int row) const {
        const double distance = tipDistance_ - section_.chamfer * row / section_.taperSegments;
        return axis_ * distance + side_ * acrossStops_[point.across] +
               Double3(0, depthStops_[point.deep], 0);
    }

    /// The corner of the tip face at which a run starts.
    SectionPoint StartOf(const Run& run) const {
        const int low = section_.taperSegments;
        // `outward` minus `along` points to the starting corner: for the second run {1, 0} - {0,
        // 1} is {1, -1}, so the far end across and the near end in depth.
        const SectionPoint corner = Moved(run.outward, run.along, -1);
        return {corner.across < 0 ? low : section_.Across() - low,
                corner.deep < 0 ? low : section_.Deep() - low};
    }

    void AddTipFace() {
        const int low = section_.taperSegments;
        surface_.AddGrid({GearFamily::ProfileWall, false}, section_.horizontalSegments,
                         section_.depthSegments, [&](int column, int row) {
                             return Tip({low + column, low + row}, 0);
                         });
    }

    /// Parallel to the axis up to the pitch height, then narrowing to the tip chamfer.
    void AddBands() {
        const std::vector<SectionPoint> outline = section_.Outline();
        // The outline ends with its first point again, so the last edge closes the ring.
        for (size_t edge = 0; edge + 1 < outline.size(); ++edge) {
            const SectionPoint a = outline[edge];
            const SectionPoint b = outline[edge + 1];
            // Diagonal edges cut the corners and continue the body's `AddToothCorner` patches;
            // those with a constant `deep` continue its strips. Each shares the family of the
            // patch it continues.
            const GearFamily family = a.across == b.across ? GearFamily::ProfileWall
                                      : a.deep == b.deep   ? GearFamily::FlatFaces
                                                           : GearFamily::CapChamfers;
            // Station 0 is the footprint, 1 the pitch height and 2 the lower edge of the tip's
            // chamfer.
            surface_.AddGrid({family, false}, 1, 2, [&](int column, int station) {
                if (station == 2) return Tip(outline[edge + column], section_.taperSegments);
                return footprint_[edge + column] + axis_ * (station * pitchHeight_);
            });
        }
    }

    void AddTipChamfer() {
        for (const Run& run : kRuns) {
            const GearPatch patch{run.IsSide() ? GearFamily::ProfileWall : GearFamily::CapChamfers,
                                  true};
            surface_.AddGrid(
                patch, run.Segments(section_), section_.taperSegments, [&](int column, int row) {
                    return Tip(Moved(Moved(StartOf(run), run.along, column), run.outward, row),
                               row);
                });
        }
    }

    /// Each lies before a run, between the previous run's chamfer and its own.
    void AddTipCorners() {
        for (const Run& run : kRuns) {
            surface_.AddWedge(
                {GearFamily::CapChamfers, true}, section_.taperSegments, [&](int column, int row) {
                    // Column 0 is the edge of the previous run's chamfer and the last column that
                    // of this run's. With 2 taper segments the first run starts at {2, 2}, and row
                    // 2 gives {0, 2}, {1, 1} and {2, 0}, a diagonal of the outline.
                    const SectionPoint behind = Moved(StartOf(run), run.along, column - row);
                    return Tip(Moved(behind, run.outward, column), row);
                });
        }
    }

    GearSurface& surface_;
    std::span<const Double3> footprint_;
    ToothSection section_;
    Double3 axis_;
    Double3 side_;
    double pitchHeight_;
    double tipDistance_;
    std::vector<double> acrossStops_;
    std::vector<double> depthStops_;
};

}  // namespace

// A start of -5, a length of 10, a chamfer of 1 and 2 segments for each part give -5, -4.5, -4, 0,
// 4, 4.5 and 5. A chamfer over half of `length` would make the middle part negative and the stops
// run backwards.
std::vector<double> ToothSection::Stops(double start, double length, int segments) const {
    std::vector<double> stops{start};
    const auto extend = [&](double by, int steps) {
        const double from = stops.back();
        for (int step = 1; step <= steps; ++step) stops.push_back(from + by * step / steps);
    };
    extend(chamfer, taperSegments);
    extend(length - 2 * chamfer, segments);
    extend(chamfer, taperSegments);
    return stops;
}

// Before each run a diagonal walk cuts the corner. With one segment everywhere, eight steps lead
// from {0, 1} back to {0, 1}, so the list holds nine points.
std::vector<SectionPoint> ToothSection::Outline() const {
    std::vector<SectionPoint> outline{{0, taperSegments}};
    const auto walk = [&](SectionPoint direction, int steps) {
        for (int step = 0; step < steps; ++step)
            outline.push_back(Moved(outline.back(), direction, 1));
    };
    for (const Run& run : kRuns) {
        walk(Moved(run.along, run.outward, 1), taperSegments);
        walk(run.along, run.Segments(*this));
    }
    return outline;
}

void BuildGearTooth(GearSurface& surface, std::span<const Double3> footprint,
                    const GearToothParams& params) {
    ToothBuilder(surface, footprint, params).Build();
}

}  // namespace voxtrel
