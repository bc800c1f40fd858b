/*
 * Turns gear settings into cells in two stages: `Measure` derives the lengths at the working
 * scale, then `GearBuilder` lays the patches. Tooth by tooth it adds the root's corners, strips
 * and socket and calls `BuildGearTooth`; the sockets' corners and the hub follow. Neighbouring
 * patches take their shared points from the same helpers, such as `UnderTooth` and `SocketCorner`,
 * so that their edges coincide. Normals are averaged, if wanted, after the last cell and before
 * `Finish`.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/MeshMath.h"
#include "geometry/primitives/GearTooth.h"
#include "geometry/primitives/Generators.h"

namespace voxtrel {
namespace {

using std::numbers::pi;
constexpr double kSmallestChamfer = 0.00001 * kWorkingScale;

/// The hole's edge stays just clear of the axis and of the sockets' chamfers.
constexpr double kSmallestHole = 1.001;
constexpr double kLargestHole = 0.999;

/// At the working scale.
struct GearDimensions {
    int teeth;
    int socketSegments;
    double baseWidth;  ///< Of a tooth, along the root circle.
    double rootRadius;
    double holeEdgeRadius;  ///< Where the flat faces end; the hole's chamfer lies inside it.
    GearToothParams tooth;
};

GearDimensions Measure(const GearSettings& settings) {
    const auto scaled = [](double length) { return length * kWorkingScale; };
    const int teeth = Count(settings.teethCount, 0);
    const double width = scaled(settings.teethWidth);
    const double height = scaled(settings.teethHeight);
    const double depth = scaled(settings.gearDepth);

    // At the steepest flank the tooth ends in a point. A socket is as wide as a tooth's top.
    const double halfChord = width * teeth / pi * std::sin(pi / (2 * std::max(teeth, 1)));
    const double steepest = std::atan2(halfChord, height);
    const double flank = std::min(settings.teethAngle * pi / 180, steepest);
    // The inset grows in proportion to the angle: a width of 4 at half the steepest flank gives 2
    // * 0.5 = 1 on each side and a `topWidth` of 2.
    const double flankInset = width / 2 * Fraction(flank, steepest);
    const double topWidth = width - 2 * flankInset;
    // Teeth and sockets together fill the root circle: 10 teeth of 4 and 10 sockets of 2 make 60,
    // so the radius is about 9.55.
    const double rootRadius = teeth * (width + topWidth) / (2 * pi);

    // `edgeTaper` is measured along the slope of a 45-degree chamfer, while `chamfer` is its
    // extent on either axis.
    const double wanted = scaled(settings.edgeTaper) * std::sin(pi / 4);
    // The limit of `topWidth / 2` comes last and so wins over the minimum: a tooth that ends in a
    // point gets a chamfer of 0. With more, the two chamfers of the tip would overlap.
    const double chamfer = std::min(
        std::max(kSmallestChamfer, std::min({wanted, depth / 2, width / 2})), topWidth / 2);
    // With a chamfer of 1 and a root radius of 11, a `holeRadius` of 0 gives 1.001, 0.5 gives
    // about 5.5 and 1 gives 9.99. The hole's wall lies one chamfer further in.
    const double holeEdgeRadius =
        std::lerp(kSmallestHole * chamfer, kLargestHole * (rootRadius - chamfer),
                  static_cast<double>(settings.holeRadius));

    const auto segments = [](float setting) { return Count(setting, 1); };
    const ToothSection section{segments(settings.horizontalSegments),
                               segments(settings.depthSegments), segments(settings.taperSegments),
                               chamfer};
    // The 0 is `centreAngle`, which `AddTooth` fills in for each tooth.
    return {teeth,          segments(settings.socketSegments),
            width,          rootRadius,
            holeEdgeRadius, {section, 0, depth, height, settings.teethPitch, flankInset, topWidth}};
}

// Angles run from X towards Z. With a `y` of 0 the result also serves as an offset, as in
// `UnderTooth`.
Double3 OnCylinder(double angle, double radius, double y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

enum class Face { Bottom, Top };
enum class Side { First, Second };  ///< Of a tooth, in the order of rising angle.

// `AddHubColumn` also indexes this by row, so Bottom must stay first: the order of the rows
// decides which way the hole's wall faces.
constexpr Face kFaces[] = {Face::Bottom, Face::Top};

/// The gear's body, around the Y axis. A "step" counts along a chamfer, from the rim to a face.
class GearBuilder {
public:
    GearBuilder(ShapeBuilder& shape, const GearDimensions& gear)
        : surface_(shape, gear.rootRadius + gear.tooth.height),
          gear_(gear),
          section_(gear.tooth.section),
          steps_(section_.taperSegments),
          arcStops_(
              section_.Stops(-gear.baseWidth / 2, gear.baseWidth, section_.horizontalSegments)),
          depthStops_(
              section_.Stops(-gear.tooth.depth / 2, gear.tooth.depth, section_.depthSegments)) {}

    void Build() {
        for (int tooth = 0; tooth < gear_.teeth; ++tooth) {
            for (Face face : kFaces) AddToothCorner(tooth, Side::First, face);
            AddStrips(tooth);
            for (Face face : kFaces) AddToothCorner(tooth, Side::Second, face);
            AddSocket(tooth);
            AddTooth(tooth);
        }
        for (int tooth = 0; tooth < gear_.teeth; ++tooth) {
            for (Side side : {Side::First, Side::Second}) {
                for (Face face : kFaces) AddSocketCorner(tooth, side, face);
            }
        }
        const std::vector<Double3> boundary = FaceBoundary();
        // The remainder joins the last point to the first. Without teeth the boundary is empty and
        // no hub is added.
        for (size_t i = 0; i < boundary.size(); ++i) {
            AddHubColumn({boundary[i], boundary[(i + 1) % boundary.size()]});
        }
    }

private:
    // Stops are numbered from the first side but steps from the rim of either side, so the second
    // side counts down from the last stop.
    int AcrossStop(Side side, int step) const {
        return side == Side::First ? step : section_.Across() - step;
    }
    // With 2 taper and 3 depth segments, steps 0 to 2 are the stops 2, 1, 0 at the bottom and 5,
    // 6, 7 at the top.
    int DeepStop(Face face, int step) const {
        return face == Face::Bottom ? steps_ - step : section_.Deep() - steps_ + step;
    }
    double Height(Face face, int step) const { return depthStops_[DeepStop(face, step)]; }
    double Recess(int step) const { return section_.chamfer * step / steps_; }

    // The remainder makes the tooth after the last one exactly tooth 0, so no rounding gap opens
    // after a full turn.
    double CentreAngle(int tooth) const { return 2 * pi * (tooth % gear_.teeth) / gear_.teeth; }
    double Angle(int tooth, int across) const {
        return CentreAngle(tooth) + Fraction(arcStops_[across], gear_.rootRadius);
    }

    double SocketAngle(int tooth, int column) const {
        // The last column takes the next tooth's own angle, not a sum that could differ in its
        // last bits. After the last tooth this drops by a full turn, which does not matter as long
        // as callers use just its sine and cosine.
        if (column == gear_.socketSegments) return Angle(tooth + 1, 0);
        const double span = Fraction(gear_.tooth.topWidth, gear_.rootRadius);
        return Angle(tooth, section_.Across()) + span * column / gear_.socketSegments;
    }

    Double3 SocketChamfer(double angle, Face face, int step) const {
        return OnCylinder(angle, gear_.rootRadius - Recess(step), Height(face, step));
    }

    /// A point of a tooth's footprint, moved back along the tooth's axis by `recess` steps.
    Double3 UnderTooth(int tooth, SectionPoint point, int recess) const {
        // The recess follows the tooth's axis and not each point's radius, so the whole footprint
        // shifts in parallel and the tooth's faces continue straight into the body.
        return OnCylinder(Angle(tooth, point.across), gear_.rootRadius, depthStops_[point.deep]) -
               OnCylinder(CentreAngle(tooth), Recess(recess), 0);
    }

    /// The mitre between the chamfers of a socket and a tooth has two halves: this is the socket's.
    Double3 SocketCorner(int tooth, Side side, Face face, int column, int step) const {
        const Double3 from = SocketChamfer(Angle(tooth, AcrossStop(side, 0)), face, step);
        const Double3 to = UnderTooth(tooth, {AcrossStop(side, step), DeepStop(face, step)}, step);
        // Column 0 lies on the socket's chamfer and the last column on the mitre. Returning `to`
        // there gives the very point that the tooth's half uses, and avoids 0 / 0 at step 0.
        return column == step ? to : from + (to - from) * (static_cast<double>(column) / step);
    }

    // Changing the side or the face reverses the winding, and changing both restores it: First
    // with Bottom and Second with Top are unmirrored. The two halves of a mitre lie on opposite
    // sides of it, so `AddSocketCorner` negates this and `AddToothCorner` does not.
    static bool IsMirrored(Side side, Face face) {
        return (side == Side::Second) != (face == Face::Top);
    }

    void AddSocketCorner(int tooth, Side side, Face face) {
        surface_.AddWedge(
            {GearFamily::CapChamfers, !IsMirrored(side, face)}, steps_,
            [&](int column, int step) { return SocketCorner(tooth, side, face, column, step); });
    }

    // Carries the tooth's chamfered edge back into the body. Column 0 is on the footprint and the
    // last column on the mitre, where the socket's half begins.
    void AddToothCorner(int tooth, Side side, Face face) {
        surface_.AddWedge(
            {GearFamily::CapChamfers, IsMirrored(side, face)}, steps_, [&](int column, int step) {
                return UnderTooth(tooth, {AcrossStop(side, step), DeepStop(face, step)}, column);
            });
    }

    /// The part of each flat face between a tooth's two mitres.
    void AddStrips(int tooth) {
        for (int first = steps_; first < steps_ + section_.horizontalSegments; ++first) {
            for (Face face : kFaces) {
                const GearPatch patch{GearFamily::FlatFaces, face == Face::Bottom};
                surface_.AddGrid(patch, 1, steps_, [&](int column, int row) {
                    return UnderTooth(tooth, {first + column, DeepStop(face, steps_)}, row);
                });
            }
        }
    }

    void AddSocket(int tooth) {
        for (int first = 0; first < gear_.socketSegments; ++first) {
            const double angles[] = {SocketAngle(tooth, first), SocketAngle(tooth, first + 1)};
            const auto addChamfer = [&](Face face) {
                // Rows run from the face to the rim at both ends, so in opposite directions along
                // the gear's axis; `forward` changes with the face to make up for it.
                const GearPatch patch{GearFamily::CapChamfers, face == Face::Top};
                surface_.AddGrid(patch, 1, steps_, [&](int column, int row) {
                    return SocketChamfer(angles[column], face, steps_ - row);
                });
            };
            const GearPatch floor{GearFamily::ProfileWall, false, 1};
            addChamfer(Face::Bottom);
            surface_.AddGrid(floor, 1, section_.depthSegments, [&](int column, int row) {
                return OnCylinder(angles[column], gear_.rootRadius, depthStops_[steps_ + row]);
            });
            addChamfer(Face::Top);
        }
    }

    void AddTooth(int tooth) {
        std::vector<Double3> footprint;
        for (SectionPoint point : section_.Outline())
            footprint.push_back(UnderTooth(tooth, point, 0));
        GearToothParams params = gear_.tooth;
        params.centreAngle = CentreAngle(tooth);
        BuildGearTooth(surface_, footprint, params);
    }

    /// The outer edge of the bottom face, in the order of rising angle.
    std::vector<Double3> FaceBoundary() const {
        // One face is enough, because `AddHubColumn` reuses the x and z of these points at the top
        // face's height.
        constexpr Face kFace = Face::Bottom;
        std::vector<Double3> points;
        for (int tooth = 0; tooth < gear_.teeth; ++tooth) {
            // Each of the four loops leaves out its end point, which is the next loop's first.
            // With 2 taper, 3 horizontal and 4 socket segments a tooth adds 2 + 3 + 2 + 4 = 11
            // points.
            for (int i = 0; i < steps_; ++i) {
                points.push_back(SocketCorner(tooth, Side::First, kFace, i, steps_));
            }
            for (int i = 0; i < section_.horizontalSegments; ++i) {
                points.push_back(UnderTooth(tooth, {steps_ + i, DeepStop(kFace, steps_)}, steps_));
            }
            for (int i = steps_; i > 0; --i) {
                points.push_back(SocketCorner(tooth, Side::Second, kFace, i, steps_));
            }
            for (int i = 0; i < gear_.socketSegments; ++i) {
                points.push_back(SocketChamfer(SocketAngle(tooth, i), kFace, steps_));
            }
        }
        return points;
    }

    /// The faces, the hole's chamfers and its wall, inside two neighbouring boundary points.
    void AddHubColumn(const std::array<Double3, 2>& boundary) {
        // Projects a boundary point towards the axis onto the hole: at step `steps_` onto the edge
        // of the flat face, at step 0 onto the wall, one chamfer further in.
        const auto onHole = [&](int column, Face face, int step) {
            const Double3 outward = Normalized(Double3(boundary[column].x, 0, boundary[column].z));
            const double radius = gear_.holeEdgeRadius - Recess(steps_ - step);
            return outward * radius + Double3(0, Height(face, step), 0);
        };
        for (Face face : kFaces) {
            surface_.AddGrid({GearFamily::FlatFaces, face == Face::Top}, 1, 1,
                             [&](int column, int row) {
                                 const Double3 outer(boundary[column].x, Height(face, steps_),
                                                     boundary[column].z);
                                 return row == 0 ? onHole(column, face, steps_) : outer;
                             });
        }
        for (Face face : kFaces) {
            const GearPatch patch = face == Face::Top
                                        ? GearPatch{GearFamily::TopHoleChamfer, false}
                                        : GearPatch{GearFamily::BottomHoleChamfer, true};
            // One cell spans the whole chamfer, however many taper segments the teeth have.
            surface_.AddGrid(patch, 1, 1, [&](int column, int row) {
                return onHole(column, face, row == 0 ? steps_ : 0);
            });
        }
        surface_.AddGrid({GearFamily::HoleWall, true, -1}, 1, 1,
                         [&](int column, int row) { return onHole(column, kFaces[row], 0); });
    }

    // Members are initialised in this order, and the stops are computed from `section_`, so it
    // must stay ahead of them.
    GearSurface surface_;
    GearDimensions gear_;
    ToothSection section_;
    int steps_;
    std::vector<double> arcStops_;
    std::vector<double> depthStops_;
};

}  // namespace

void BuildParametricGear(ModelData& model, const GearSettings& settings) {
    ShapeBuilder shape(model);
    GearBuilder(shape, Measure(settings)).Build();
    if (!settings.noSmoothing) shape.AverageNormals();
    shape.Finish();
}

}  // namespace voxtrel
