#pragma once

#include "c4d/base/DateTime.h"

namespace c4d {

class DescriptionId;
class HyperFile;
class TaggedValue;

/// A timestamp as a parameter, such as the moment that a sky shows.
struct DateTimeData : DateTime {
    static constexpr int32_t kTypeId = 1009398;

    /// What tracks animate.
    enum Parameter : int32_t {
        kTimeOfDay = 10001,  ///< a fraction of a day
        kDay = 10002,        ///< days since 1970-01-01
    };

    bool Read(HyperFile& file, int32_t level);

    /// Any other id leaves `value` alone.
    void GetParameter(const DescriptionId& path, TaggedValue& value) const;
    /// Any other id only brings the fields into their ranges.
    void SetParameter(const DescriptionId& path, const TaggedValue& value);
};

}  // namespace c4d
