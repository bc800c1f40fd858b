// The data chunk of a light: its values in the order in which they came to be added.

#include <algorithm>

#include "c4d/customdata/curves/GradientData.h"
#include "c4d/file/HyperFile.h"
#include "c4d/lights/LightObjectData.h"
#include "c4d/math/Scalars.h"
#include "c4d/scene/BaseList2D.h"

namespace c4d {

namespace {

using enum ValueTag;

// Compared with the version of the file, while kFirstLevelWithProfile is compared with the level
// of the chunk itself. The two count separately.
constexpr int32_t kFirstVersionWithGradients = 9420;
constexpr int32_t kFirstLevelWithProfile = 6;

// The inner colour sits at position 0 and the outer one at 1, so swapping the arguments turns the
// gradient round.
TaggedValue GradientBetween(const C4DVector& inner, const C4DVector& outer) {
    GradientData gradient;
    gradient.InsertKnot({.color = inner, .position = 0});
    gradient.InsertKnot({.color = outer, .position = 1});
    return TaggedValue::FromCustomData(gradient);
}

}  // namespace

// The values carry no ids in the file, so the order of the calls is the format: one value too many
// or too few shifts everything behind it. Values go straight into the light as they are read, so a
// false result can leave it partly filled.
bool LightObjectData::Read(HyperFile& file, int32_t /*id*/, int32_t level) {
    if (!ReadLens(file)) return false;
    RetiredValues retired;
    ReadShadowAndNoise(file);
    ReadVisibleLight(file, retired);
    ReadGeneral(file, retired);

    // A file from before 7500 goes through both conversions. They write different fields, apart
    // from which each needs only values that have been read by now.
    if (file.GetFileVersion() < kFirstVersionWithGradients) ConvertBefore9420(retired);
    if (file.VersionBelow7500()) {
        ConvertBefore7500();
        // Older files end here. ReadLens has already taken their glow, and ConvertBefore7500 has
        // worked out the visible distance that later files store.
        return !file.Failed();
    }
    lens_.glow.Read(file);
    fields_.ReadEach(file, Float, {50000, kVisibleDistance});
    fields_.ReadEach(file, Int32, {kShadowMapPreset});
    // The level is tested first, so that no bool is taken from a chunk that has none. A true bool
    // announces a profile, which is read into a fresh object and dropped again if that fails.
    if (level >= kFirstLevelWithProfile && file.Next<bool>() &&
        !profile_.emplace().ReadStored(file)) {
        profile_.reset();
    }
    return !file.Failed();
}

// Takes the lens values in file order, which is not the order of the array: elements 2 and 3 come
// before 0 and 1.
bool LightObjectData::ReadLens(HyperFile& file) {
    auto& values = lens_.values;
    auto& switches = lens_.switches;
    int32_t count = 0;
    file.ReadValues(values[2], values[3], values[0], values[1], count);
    // The count comes from the file and sizes the span below, so it is bounded first. -3 becomes 0
    // and reads no reflex, 40 fills the array, and 41 ends the whole read.
    count = std::max(count, 0);  // as few as none
    if (count > LightLensSettings::kMaxReflexes) return false;
    lens_.reflexCount = count;
    file.ReadValues(lens_.glowPreset, lens_.reflexPreset);
    file.ReadValues(switches[0], switches[1], switches[2], switches[3]);

    // Older files wrap the glow round the reflexes: ring, reflexes, then beams and glows. Later
    // ones hold it in one piece, which Read takes after the general values.
    if (file.VersionBelow7500()) lens_.glow.ReadRing(file);
    for (LensReflexEntry& reflex : std::span(lens_.reflexes).first(count)) {
        file.ReadValues(reflex.position, reflex.size, reflex.color, reflex.kind);
    }
    if (file.VersionBelow7500()) lens_.glow.ReadElements(file);
    return file.ReadValues(values[4], values[5], values[6], switches[4], switches[5]);
}

// Each list names the fields in the order of their values in the file. A discarded value has no
// field, but must still be consumed to keep the next ones in place.
void LightObjectData::ReadShadowAndNoise(HyperFile& file) {
    fields_.ReadEach(file, Float, {50016, 50001, 50002});
    file.Discard<double>();
    fields_.ReadEach(file, Float, {50003});
    fields_.ReadEach(file, Int32, {kShadowMapWidth, kShadowMapHeight, 50007});
    fields_.ReadEach(file, Bool, {50008, 50009, 50010, 50011, 50012});
    fields_.ReadEach(file, Vector, {50013});

    fields_.ReadEach(file, Int32, {60000, 60001});
    fields_.ReadEach(file, Float, {60002});
    file.Discard<double>();
    fields_.ReadEach(file, Float, {60004, 60005, 60006});
    fields_.ReadEach(file, Vector, {60007});
    fields_.ReadEach(file, Bool, {60008});
}

// The two edge colours have no field any more. They wait in `retired` until ConvertBefore9420
// makes a gradient of them.
void LightObjectData::ReadVisibleLight(HyperFile& file, RetiredValues& retired) {
    fields_.ReadEach(file, Bool, {kUseEdgeGradient, 70001, 70002, 70003});
    fields_.ReadEach(file, Float, {70004, 70005, 70006});
    file.ReadValues(retired.innerEdgeColor, retired.outerEdgeColor);
    fields_.ReadEach(file, Float, {70009});
    fields_.ReadEach(file, Vector, {kVisibleScale});
    file.Discard<bool, bool>();
    fields_.ReadEach(file, Bool, {70023});
    file.Discard<bool, double, double, double, double>();
    fields_.ReadEach(file, Float, {kVisibleBrightness, 70020, 70021});
}

void LightObjectData::ReadGeneral(HyperFile& file, RetiredValues& retired) {
    fields_.ReadEach(file, Vector, {kColor});
    fields_.ReadEach(file, Float, {kBrightness});
    fields_.ReadEach(file, Int32, {kLightType, kShadowType, 90004, 90005});
    // 90008 stands before 90007 in the file, so sorting this list would swap the two values.
    fields_.ReadEach(file, Bool, {90006, 90008, 90007, 90009});
    fields_.ReadEach(file, Float, {90010, 90011, 90012, kOuterRadius});
    fields_.ReadEach(file, Int32, {kFalloff});
    fields_.ReadEach(file, Bool, {90015});
    // Files say whether these two are switched off.
    for (int32_t id : {kDiffuse, kSpecular}) fields_.SetBool(id, !file.Next<bool>());
    fields_.ReadEach(file, Bool, {90018, kUseGradient, 90020});
    fields_.ReadEach(file, Float, {90021, 90022});
    file.ReadValue(retired.brightnessFactor);
    fields_.ReadEach(file, Float, {90024, kFalloffDistance});
    file.ReadValue(retired.innerColor);
    fields_.ReadEach(file, Bool, {90027, 90028});
    fields_.ReadEach(file, Float, {90029, 90030, 90031, 90032});

    // From here on come further values of the shadow, noise and visible light groups. They have to
    // stay behind the general ones, although their ids belong with the earlier lists.
    fields_.ReadEach(file, Bool, {70022});
    file.ReadValue(retired.sampleFactor);
    fields_.ReadEach(file, Vector, {60009});
    fields_.ReadEach(file, Float, {60003});
    fields_.ReadEach(file, Bool, {50015, 91000, 91003});
    file.Discard<bool>();
    fields_.ReadEach(file, Float, {91001, 91004, 91007, 91008});
    fields_.ReadEach(file, Int32, {91002, 91005, 91006});
    fields_.ReadEach(file, Bool, {90033});
}

void LightObjectData::ConvertBefore9420(const RetiredValues& retired) {
    constexpr int32_t kFewestSamples = 16;

    // These parameters belong to the owning node and not to fields_. They are gathered here and
    // merged at the end, and without an owner they are dropped.
    IdValueContainer converted;
    converted.SetInt32(kAreaSamples,
                       std::max(TruncateToInt(retired.sampleFactor * 100), kFewestSamples));

    const C4DVector color = fields_.GetVector(kColor);
    const bool useGradient = fields_.GetBool(kUseGradient);
    const bool useEdgeGradient = fields_.GetBool(kUseEdgeGradient);
    const double factor = retired.brightnessFactor;
    if (useGradient) converted.SetValue(kColorGradient, GradientBetween(retired.innerColor, color));
    // The edge colours win when both switches are on. With the colour gradient alone, the visible
    // light gets the same gradient as the colour.
    if (useGradient || useEdgeGradient) {
        converted.SetValue(kVisibleGradient,
                           useEdgeGradient
                               ? GradientBetween(retired.innerEdgeColor, retired.outerEdgeColor)
                               : GradientBetween(retired.innerColor, color));
        // The brightness is multiplied by the factor below, and the visible brightness gets the
        // reciprocal: a factor of 0.5 gives 2. A factor of 0 has no reciprocal and leaves the
        // value as read.
        if (factor != 0) fields_.SetFloat(kVisibleBrightness, 1 / std::abs(factor));
        fields_.SetBool(kUseEdgeGradient, true);
    }
    fields_.SetFloat(kBrightness, fields_.GetFloat(kBrightness) * factor);
    if (OwnerNode()) OwnerNode()->GetDataContainer().MergeFrom(converted);
}

/// These files have one distance for each axis, later ones a distance and three factors.
void LightObjectData::ConvertBefore7500() {
    // Until now kVisibleScale holds the three distances. (200, 100, 50) becomes the distance 200
    // with the factors (1, 0.5, 0.25). If no distance is above 0, the factors are set to zero
    // instead of being divided.
    const C4DVector distances = fields_.GetVector(kVisibleScale);
    const double largest = std::max({distances.x, distances.y, distances.z});
    fields_.SetFloat(kVisibleDistance, largest);
    fields_.SetVector(kVisibleScale, largest > 0 ? distances / largest : kZeroVector);
}

}  // namespace c4d
