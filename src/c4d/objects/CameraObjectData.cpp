/*
 * Supplies camera defaults and translates between stored parameters and those derived from them.
 * Init fills the owner's container. Fetching computes fields of view, preset numbers and the
 * equivalent focal length from the container, and storing a field of view or preset writes the
 * source value instead. Changes to the stereo inputs handled here also recompute the two stereo
 * planes.
 */
#include "c4d/objects/CameraObjectData.h"

#include <numbers>

#include "c4d/scene/BaseDocument.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

using enum CameraObjectData::Id;

constexpr double kFilmWidth = 36;

/// Stands for a preset number that is not in use; it matches no value.
constexpr double kNoPreset = std::numeric_limits<double>::quiet_NaN();

// In each of these tables a preset's number is its position plus one, so inserting, removing or
// reordering entries changes what existing numbers select.
constexpr double kSensorWidths[] = {4.8, 9.6, 36, 22, 52.5};
constexpr double kFocalLengths[] = {15, 25, 36, 50, 80, 135, 300};
constexpr double kFNumbers[] = {1, 1.1, 1.2, 1.4, 1.6, 1.8, 2,  2.2, 2.5, 2.8, 3.2, 3.5, 4,  4.5,
                                5, 5.6, 6.3, 7.1, 8,   9,   10, 11,  13,  14,  16,  18,  20, 22};
// The unused slot is number 10 and keeps the one-second time at number 11.
constexpr double kShutterTimes[] = {0.001,   0.002, 0.004, 0.008,     1 / 60., 1 / 30.,
                                    1 / 15., 0.125, 0.25,  kNoPreset, 1,       2,
                                    4,       8,     15,    30};
constexpr double kSensitivities[] = {50, 100, 200, 400, 800, 1600, 3200, 6400};
constexpr double kTemperatures[] = {2000, 3000, 4500, 5500, 6500, 7500, 9000};

/// A parameter that shows another as a number from 1, or as 0 when no preset matches.
struct PresetTable {
    int32_t id;
    int32_t sourceId;
    std::span<const double> values;
    // Shutter times need a finer tolerance than this: at 0.001, a time of 0.002 would already
    // match the first preset, 0.001.
    double tolerance = 0.001;

    // Returns the first match, so an f-number of 8 gives 19, and 8.05 gives 0.
    int32_t NumberOf(double value) const {
        const auto match = std::ranges::find_if(
            values, [&](double preset) { return std::abs(value - preset) <= tolerance; });
        return match != values.end() ? static_cast<int32_t>(match - values.begin()) + 1 : 0;
    }
    // Besides numbers outside the table, 0 among them, this refuses a slot that holds no preset,
    // such as number 10 of the shutter times.
    bool Has(int32_t number) const {
        return number >= 1 && number <= std::ssize(values) && !std::isnan(values[number - 1]);
    }
};

constexpr PresetTable kPresetTables[] = {
    {kSensorPreset, kSensorWidth, kSensorWidths},
    {kFocalLengthPreset, kFocalLength, kFocalLengths},
    {kFNumberPreset, kFNumber, kFNumbers},
    {kShutterPreset, kShutterTime, kShutterTimes, 0.0001},
    {kSensitivityPreset, kSensitivity, kSensitivities},
    {kWhiteBalancePreset, kWhiteBalance, kTemperatures},
};

const PresetTable* FindPresetTable(int32_t id) {
    const auto* table = std::ranges::find(kPresetTables, id, &PresetTable::id);
    return table != std::end(kPresetTables) ? table : nullptr;
}

void InitPhysicalDefaults(IdValueContainer& c) {
    // The named exposure defaults are all presets: they show as number 19 for the f-number, 6 for
    // the shutter, 3 for the sensitivity and, below, 5 for the white balance.
    c.SetAll({{kFNumber, 8.0}, {kShutterTime, 1 / 30.0}, {1212, std::numbers::pi}, {1213, 0.0}});
    c.SetAll({{1214, 0.7}, {1220, false}, {kSensitivity, 200.0}, {1241, 0.0}});
    c.SetAll({{1300, false}, {1301, 6}, {1302, 0.0}, {1303, 0.0}, {1306, 0.0}});
    c.SetLink(1305, nullptr);
    c.SetEach({1118, 1119, 1321, 1322, 1331, 1333, 1341}, 0.0);
    c.SetAll({{4200, 0}, {kEyeSeparation, 6.5}, {kStereoPlacement, 0}, {kStereoNearPlane, 800.0}});
    c.SetAll({{kZeroParallax, 1000.0}, {kStereoFarPlane, 1200.0}, {4207, true}});
    c.SetAll({{kWhiteBalance, 6500.0}, {1312, 0.0}});
}

/// Half the sensor's extent along the direction of a field of view.
double HalfSensor(BaseObject& camera, int32_t fieldOfViewId) {
    // Fetching and storing a field of view both use this value, which makes the two conversions
    // inverses of each other.
    const double half = camera.GetDataContainer().GetFloat(kSensorWidth) / 2;
    return fieldOfViewId == kVerticalFieldOfView ? half * CameraFilmAspectFactor(camera.Document())
                                                 : half;
}

/// Puts the two planes where the parallax reaches a comfortable share of the picture's width.
void PlaceStereoPlanes(IdValueContainer& c) {
    const int32_t mode = c.GetInt32(kAutomaticPlanes);
    // With automatic placement off, or a projection other than 0, the planes keep the values they
    // have.
    if (c.GetInt32(kProjection) != 0 || mode == 0) return;

    const double distance = c.GetFloat(kZeroParallax);
    const double separation = c.GetFloat(kEyeSeparation);
    // The width of the picture at the zero parallax distance; by similar triangles, a 36 sensor
    // with a focal length of 36 sees 1000 across at a distance of 1000.
    const double width = c.GetFloat(kSensorWidth) / c.GetFloat(kFocalLength) * distance;
    const double ratio = mode == 1 ? 30 : 23;
    // The distance cancels out in this placement: with the defaults and mode 1 the result is 30 *
    // 6.5 * 1000 / 1000 = 195.
    if (c.GetInt32(kStereoPlacement) == 0) {
        c.SetEach({kStereoNearPlane, kStereoFarPlane}, ratio * separation * width / distance);
        return;
    }
    const double bothEyes = 2 * ratio;
    // This reduces to width * distance / (width + bothEyes * separation). With the defaults and
    // mode 1 it is 1000 * 1000 / (1000 + 60 * 6.5), about 719, which puts the planes near 281 and
    // 1719. For a positive separation the depth stays below the distance, so the near plane
    // remains in front of the camera.
    const double depth =
        width * distance / ((width / bothEyes / separation + 1) * bothEyes * separation);
    c.SetAll({{kStereoNearPlane, distance - depth}, {kStereoFarPlane, distance + depth}});
}

}  // namespace

bool CameraObjectData::Init() {
    // The defaults go into the owner's container, so the data must be attached to its object
    // before this is called.
    if (!OwnerObject()) return false;
    IdValueContainer& c = OwnerObject()->GetDataContainer();
    c.SetAll({{kProjection, 0}, {kFocalLength, 36.0}, {kSensorWidth, kFilmWidth}});
    c.SetAll({{1000, 1.0}, {1010, 2000.0}});
    c.SetLink(1130, nullptr);
    c.SetEach({kUseTarget, 1111, 1114}, false);
    c.SetAll({{1112, 0.0}, {1113, 1000.0}, {1115, 0.0}, {1116, 1000.0}});
    c.SetAll({{1123, false}, {1122, 0.0}, {1129, false}, {1128, 10000.0}, {1007, true}});
    InitPhysicalDefaults(c);
    return true;
}

bool CameraObjectData::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    BaseObject* camera = OwnerObject();
    if (!camera) return false;
    IdValueContainer& c = camera->GetDataContainer();
    const double focalLength = c.GetFloat(kFocalLength);

    const int32_t id = path.LevelAt(0).id;
    switch (id) {
        case kHorizontalFieldOfView:
        case kVerticalFieldOfView:
            // A sensor width and focal length of 36 give 2 * atan(18 / 36), about 0.927 radians or
            // 53 degrees. Without a positive focal length the value is left as it came in, though
            // the parameter still counts as handled.
            if (focalLength > 0) {
                value = ToValue(2 * std::atan(HalfSensor(*camera, id) / focalLength));
            }
            return true;
        case kUseTarget:
            // Fetching can change the container: once the target tag is gone or links to nothing,
            // the option is switched off for good, not just reported as off.
            if (!camera->GetTargetTagLink()) c.SetBool(id, false);
            value = ToValue(c.GetBool(id));
            return true;
        case kEquivalentFocalLength: {
            // Scales the focal length to the film width, so 50 on a 22 sensor is equivalent to
            // about 81.8.
            const double equivalent = focalLength * kFilmWidth / c.GetFloat(kSensorWidth);
            value = TaggedValue::FromString(u" " + Utf16String::FormatFloat(equivalent, -1, -1) +
                                            u" mm");
            return true;
        }
    }
    const PresetTable* table = FindPresetTable(id);
    // The number is worked out from the source value on each fetch, so it follows any change to
    // that value. An id without a table leaves the value alone and returns false.
    if (table) value = ToValue(table->NumberOf(c.GetFloat(table->sourceId)));
    return table != nullptr;
}

bool CameraObjectData::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    BaseObject* camera = OwnerObject();
    if (!camera) return false;
    IdValueContainer& c = camera->GetDataContainer();

    const int32_t id = path.LevelAt(0).id;
    switch (id) {
        case kHorizontalFieldOfView:
        case kVerticalFieldOfView:
            if (const double half = value.GetFloat() / 2;
                half > 0 && c.GetFloat(kFocalLength) != 0) {
                c.SetFloat(kFocalLength, HalfSensor(*camera, id) / std::tan(half));
            }
            return true;
        case kEyeSeparation:
        case kZeroParallax:
        case kAutomaticPlanes:
            // The new value must be in the container first, since the placement reads all its
            // inputs from there.
            c.SetFloat(id, value.GetFloat());
            PlaceStereoPlanes(c);
            return true;
    }
    const PresetTable* table = FindPresetTable(id);
    if (!table) return false;
    const int32_t number = value.GetInt32();
    // Only the source value is written: choosing f-number preset 19 stores 8. A number that is no
    // preset, such as 0, leaves the source as it is.
    if (table->Has(number)) c.SetFloat(table->sourceId, table->values[number - 1]);
    // The container remembers a choice of white balance that is no preset.
    return table->Has(number) || id != kWhiteBalancePreset;
}

}  // namespace c4d
