#pragma once

#include <memory>
#include <vector>

#include "c4d/values/IdValueContainer.h"

namespace c4d {

struct GradientKnot {
    C4DVector color = kOneVector;
    double brightness = 1;
    double position = 0;
    double bias = 0.5;  ///< where the blend to the next knot reaches one half
    int32_t id = 0;     ///< in the render table: the index of the knot that it was made from
};

/// A colour ramp over [0, 1], perhaps with a second ramp for alpha. The knots are kept in a
/// container, as files store them; InitRender prepares them for CalcGradientPixel.
class GradientData {
public:
    static constexpr int32_t kTypeId = 1000481;

    enum DataId : int32_t { kInterpolation = 1000, kKnots = 1001, kAlphaMode = 1002 };
    enum AlphaMode : int32_t { kNoAlpha, kIsAlpha, kSeparateAlpha };
    enum Interpolation : int32_t {
        kCubicKnot,
        kCubicBias,
        kSmoothKnot,
        kLinearKnot,
        kLinear,
        kStep,
        kExponentialUp,
        kExponentialDown,
    };

    GradientData();

    bool Read(HyperFile& file, int32_t level);
    bool CopyTo(GradientData& destination, TransArray* links) const;
    bool operator==(const GradientData& other) const;

    TaggedValue GetData(int32_t id) const;
    void SetData(int32_t id, const TaggedValue& value);
    /// Whether it comes from a file of version 11004 or older.
    bool IsLegacy() const { return legacy_; }

    // Knots, by their index in the order of insertion. Those of an alpha gradient are white, and
    // carry their value in the brightness.

    void FlushKnots();
    int32_t KnotCount() const;
    /// Gives the knot a new id, and returns its index; -1 when the data holds no knot list.
    int32_t InsertKnot(const GradientKnot& knot);
    /// The default knot for an index without one.
    GradientKnot GetKnot(int32_t index) const;
    void SetKnot(int32_t index, const GradientKnot& knot);
    bool RemoveKnot(int32_t index);
    int32_t NextKnotId() const;

    void Invert();
    /// Squeezes the ramp into the first half, and repeats it in the second.
    void DoubleKnots();

    // Alpha.

    /// Null when there is none, or this gradient is itself one of alpha values.
    GradientData* AlphaGradient() const { return isAlpha_ ? nullptr : alpha_.get(); }
    GradientData& EnsureAlphaGradient();
    void ConvertToAlpha();

    // Evaluation. Changes to the knots show after the next InitRender.

    void InitRender();
    void FreeRender();
    int32_t RenderKnotCount() const { return static_cast<int32_t>(renderKnots_.size()); }
    const GradientKnot* RenderKnotAt(int32_t index) const;
    C4DVector CalcGradientPixel(double x) const;

    // What tracks animate: 0 is the whole gradient, 1000 its interpolation, and 10000 + 100 * id +
    // n the colour, brightness, position or bias of a knot. The alpha gradient's ids are higher
    // by 1000000000. False when the path names nothing.

    bool GetParameter(const DescriptionId& path, TaggedValue& value) const;
    bool SetParameter(const DescriptionId& path, const TaggedValue& value);

private:
    IdValueContainer* KnotAt(int32_t index);
    const IdValueContainer* KnotAt(int32_t index) const;
    /// -1 when there is none.
    int32_t FindKnot(int32_t id) const;
    void AssignKnotIds(bool convertAlpha);
    C4DVector Interpolate(int32_t segment, double fraction) const;

    IdValueContainer data_;
    std::unique_ptr<GradientData> alpha_;
    bool isAlpha_ = false;
    bool legacy_ = false;

    std::vector<GradientKnot> renderKnots_;
    int32_t renderMode_ = 0;
    double largestChannel_ = 1;
};

}  // namespace c4d
