/*
 * Reads a timestamp field by field and exposes it as two animatable numbers, a day and a time of
 * day. Both accessors go through the Julian date, whose whole part is the day and whose remainder
 * is the time.
 */
#include "c4d/customdata/DateTimeData.h"

#include "c4d/file/HyperFile.h"
#include "c4d/math/Scalars.h"
#include "c4d/values/DescriptionId.h"
#include "c4d/values/TaggedValue.h"

namespace c4d {

namespace {

// Subtracted from the whole part, so that 2440589 becomes day 1.
constexpr double kDayNumberOf1970 = 2440588;

}  // namespace

bool DateTimeData::Read(HyperFile& file, int32_t /*level*/) {
    return file.ReadValues(year, month, day, hour, minute, second);
}

void DateTimeData::GetParameter(const DescriptionId& path, TaggedValue& value) const {
    double dayNumber = 0;
    const double fraction = std::modf(DateTimeToJulian(*this), &dayNumber);
    const int32_t id = path.LevelAt(0).id;
    if (id == kTimeOfDay) value = TaggedValue::FromFloat(fraction);
    if (id == kDay) value = TaggedValue::FromInt32(TruncateToInt(dayNumber - kDayNumberOf1970));
}

// Replaces one part and keeps the other. A time of 1.25 adds up to a quarter past the start of the
// next day.
void DateTimeData::SetParameter(const DescriptionId& path, const TaggedValue& value) {
    double dayNumber = 0;
    double fraction = std::modf(DateTimeToJulian(*this), &dayNumber);
    const int32_t id = path.LevelAt(0).id;
    if (id == kTimeOfDay) fraction = value.GetFloat();
    if (id == kDay) dayNumber = value.GetInt32() + kDayNumberOf1970;
    SetFromJulian(dayNumber + fraction);
}

}  // namespace c4d
