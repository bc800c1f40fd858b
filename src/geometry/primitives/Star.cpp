#include <cmath>

#include "geometry/MeshMath.h"
#include "geometry/primitives/Generators.h"
#include "geometry/primitives/ShapeBuilder.h"

namespace voxtrel {
namespace {

/// The notches' radius as a share of the tips', at an arm proportion of 0 and its growth to 1.
constexpr float kDeepestNotch = 0.02f;
constexpr float kNotchRange = 0.78f;

/// The edges between the faces and the band stay hard.
enum Family : uint8_t { Unsmoothed, FrontFace, BackFace, SideBand };

struct Face {
    float sign;
    Family family;
    Triangle fan;
    CellSplit split;
};

constexpr CellSplit kFrontSplit{{{C00, C11, C01}, {C00, C10, C11}}};
constexpr CellSplit kBackSplit{{{C01, C11, C00}, {C11, C10, C00}}};
constexpr Face kFaces[] = {{-1, FrontFace, {0, 2, 1}, kFrontSplit},
                           {+1, BackFace, {1, 2, 0}, kBackSplit}};

/// The star lies in the XY plane and shows its front to -Z.
class StarBuilder {
public:
    StarBuilder(ShapeBuilder& shape, const StarSettings& settings)
        : shape_(shape),
          arms_(Count(settings.arms, 1)),
          rings_(Count(settings.faceSegments, 1)),
          steps_(Count(settings.sideSegments, 1)),
          bandRows_(Count(settings.extrudeSegments, 1)),
          smooth_(!settings.noSmoothing),
          tipRadius_(settings.armLength * kWorkingScale),
          outlineDepth_(settings.extrude * kWorkingScale / 2),
          apexDepth_((settings.extrude + settings.bevelDepth) * kWorkingScale / 2) {
        TraceOutline(tipRadius_ * (kDeepestNotch + kNotchRange * settings.armProportion));
    }

    void Build() {
        for (const Face& face : kFaces) {
            for (int arm = 0; arm < arms_; ++arm) {
                for (int ring = 1; ring <= rings_; ++ring) {
                    AddRing(face, 2 * arm, ring);
                    AddRing(face, 2 * arm + 1, ring);
                }
            }
        }
        if (outlineDepth_ != 0) AddSideBand();
        if (smooth_) shape_.AverageNormals();
    }

private:
    /// Counter-clockwise from the notch before the first tip, and back to it.
    void TraceOutline(float notchRadius) {
        // Notches and tips alternate; a quarter turn back, the last tip would lie on +X.
        const auto turningPoint = [&](int edge) {
            const Float2 direction = AroundCircle(edge + 1, 2 * arms_);
            return Float2(direction.y, -direction.x) * (edge % 2 == 0 ? notchRadius : tipRadius_);
        };
        for (int edge = 0; edge < 2 * arms_; ++edge) {
            for (int step = 0; step < steps_; ++step) {
                const float t = Progress(step, steps_);
                outline_.push_back(Lerp(turningPoint(edge), turningPoint(edge + 1), t));
            }
        }
        outline_.push_back(outline_.front());
    }

    ShapeCorner Corner(Float3 position, Float3 normal, Family family) const {
        const auto project = [&](float v) { return Inset(Fraction(v, 2 * tipRadius_) + 0.5f); };
        return {position, {project(position.x), project(position.y)}, normal, family};
    }

    /// Ring 0 is the apex, and the last ring the outline.
    Float3 FacePoint(const Face& face, int ring, int step) const {
        const float t = Progress(ring, rings_);
        return {outline_[step].x * t, outline_[step].y * t,
                face.sign * std::lerp(apexDepth_, outlineDepth_, t)};
    }

    /// The cells between two rings, along one edge of an arm.
    void AddRing(const Face& face, int edge, int ring) {
        const int first = edge * steps_;
        const Float3 apex = FacePoint(face, 0, first);
        Float3 normal = Normalized(Cross(FacePoint(face, rings_, first) - apex,
                                         FacePoint(face, rings_, first + steps_) - apex));
        if (normal.z * face.sign < 0) normal = -normal;

        const auto corner = [&](int onRing, int step) {
            // Without a band the faces meet, and only the front is smoothed along the outline.
            const bool hard = outlineDepth_ == 0 && onRing == rings_ && face.family == BackFace;
            return Corner(FacePoint(face, onRing, first + step), normal,
                          hard ? Unsmoothed : face.family);
        };
        if (ring > 1) {
            shape_.AddGrid({steps_, 1, face.split},
                           [&](int step, int row) { return corner(ring - 1 + row, step); });
            return;
        }
        const ShapeCorner top =
            Corner(apex, smooth_ ? Float3(0, 0, face.sign) : normal, Unsmoothed);
        for (int step = 0; step < steps_; ++step) {
            shape_.AddCell(std::array{top, corner(1, step), corner(1, step + 1)}, {&face.fan, 1});
        }
    }

    void AddSideBand() {
        for (size_t step = 0; step + 1 < outline_.size(); ++step) {
            const Float2 along = outline_[step + 1] - outline_[step];
            const Float3 normal = Normalized(Float3(along.y, -along.x, 0) * outlineDepth_);
            shape_.AddGrid({1, bandRows_, kFrontSplit}, [&](int column, int row) {
                const Float2 point = outline_[step + column];
                const float z = std::lerp(-outlineDepth_, outlineDepth_, Progress(row, bandRows_));
                return Corner({point.x, point.y, z}, normal, SideBand);
            });
        }
    }

    ShapeBuilder& shape_;
    int arms_, rings_, steps_, bandRows_;
    bool smooth_;
    float tipRadius_, outlineDepth_, apexDepth_;
    std::vector<Float2> outline_;
};

}  // namespace

void BuildParametricStar(ModelData& model, const StarSettings& settings) {
    ShapeBuilder shape(model);
    StarBuilder(shape, settings).Build();
    shape.Finish();
}

}  // namespace voxtrel
