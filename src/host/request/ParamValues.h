#pragma once

#include "foundation/math/Convert.h"
#include "foundation/math/Quaternion.h"
#include "host/params/ParamReaders.h"

namespace voxtrel {

/// Parameters at the command's current time, in the forms in which a request holds them.
class ParamValues {
public:
    explicit ParamValues(CommandContext& context) : context_(context) {}

    float Number(ParamId id) const { return GetFloatParam(context_, id); }
    float Fraction(ParamId percentage) const { return Number(percentage) / 100; }
    int32_t Truncated(ParamId id) const { return TruncateToInt(Number(id)); }
    int32_t Rounded(ParamId id) const { return RoundHalfUp(Number(id)); }
    float Radians(ParamId angle) const { return GetAngleParam(context_, angle); }
    bool Flag(ParamId id) const { return GetCheckboxParam(context_, id); }
    Float4 Color(ParamId id) const { return GetColorParam(context_, id); }
    Float2 Point(ParamId id) const { return GetPointParam(context_, id); }

    /// A popup's choice, counted from 1.
    template <typename Kind = int32_t>
    Kind Choice(ParamId id) const {
        return Kind{GetPopupParam(context_, id)};
    }

    /// A popup's choice, counted from 0.
    template <typename Kind = int32_t>
    Kind Index(ParamId id) const {
        return Kind{Choice(id) - 1};
    }

    /// The rotation by the negatives of three angles with consecutive ids.
    Quaternion InverseRotation(ParamId x) const {
        return Quaternion::FromEuler(-Float3(Radians(x), Radians(x + 1), Radians(x + 2)));
    }

private:
    CommandContext& context_;
};

}  // namespace voxtrel
