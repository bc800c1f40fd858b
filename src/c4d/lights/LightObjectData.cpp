// The parameters of a light.

#include "c4d/lights/LightObjectData.h"

#include "c4d/customdata/UnitScaleData.h"
#include "c4d/math/Scalars.h"
#include "c4d/scene/BaseDocument.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

using enum LightObjectData::Id;
using std::numbers::pi;

constexpr int32_t kShadowMapStep = 250;
// The preset number that stands for a width and height set by hand.
constexpr int32_t kCustomShadowMap = 8;
constexpr double kSmallestRadius = 0.00001;

/// Parameters that only an editor gives a meaning: accepted, and never kept.
constexpr int32_t kIgnoredIds[] = {1006, 1007, 90045};

/// Those that are bools.
constexpr int32_t kSwitchesOn[] = {90006, 90007, 90008, kDiffuse, kSpecular, 90018, 60008,
                                   70001, 70002, 70023, 50008,    50009,     50012};
// Both lists give the starting value and also tell StoreField which fields are bools. A new switch
// has to go into one of them.
constexpr int32_t kSwitchesOff[] = {
    90009, 90015, kUseGradient, 90020, 90033, 90027, 90028, kUseEdgeGradient,
    70003, 70022, 50010,        50011, 50015, 91000, 91003};

bool Holds(std::span<const int32_t> ids, int32_t id) {
    return std::ranges::count(ids, id) != 0;
}

/// The element of an array of lens settings that an id names, or null.
template <class Array>
auto* ElementFor(Array& array, int32_t firstId, int32_t id) {
    // With 7 values, the ids from firstId to firstId + 6 match. The pointer is const when the
    // array is, so reading and storing share this.
    return id >= firstId && id < firstId + std::ssize(array) ? &array[id - firstId] : nullptr;
}

}  // namespace

// A field exists only if it is given a value here: StoreField turns down an id whose field is
// empty, and FetchParameter looks elsewhere for it.
LightObjectData::LightObjectData() {
    for (int32_t id : kSwitchesOn) fields_.SetBool(id, true);
    for (int32_t id : kSwitchesOff) fields_.SetBool(id, false);
    // The plain 0 makes these integers, and the 0.0 further down makes floats. The type matters,
    // since later stores go by the type of the existing entry.
    fields_.SetEach({kLightType, kShadowType, 90004, 90005, kFalloff, kShadowMapPreset, 91006}, 0);
    fields_.SetEach({kShadowMapWidth, kShadowMapHeight}, kShadowMapStep);
    fields_.SetEach({91002, 91005}, 10000);
    fields_.SetEach({90010, 90012, 90021, 90024, 90029, 60005, 60006, 70006, 70009, 70021, 91007},
                    0.0);
    fields_.SetEach({kBrightness, 90022, 60004, 70004, kVisibleBrightness, 50001, 91001, 91004},
                    1.0);
    fields_.SetEach({kOuterRadius, 90032, 50004}, 100.0);
    fields_.SetEach({kFalloffDistance, kVisibleDistance, 50002}, 500.0);
    fields_.SetEach({kColor, kVisibleScale}, kOneVector);
    fields_.SetAll({{60000, 1}, {60001, 4}, {50007, 3}});
    fields_.SetAll({{90011, pi / 6}, {90030, 10.0}, {90031, 90.0}, {91008, 1000.0}});
    fields_.SetAll({{60003, 4.0}, {60002, 0.25}, {70005, 0.5}, {70020, 25.0}});
    fields_.SetAll({{50016, 2.0}, {50000, 0.01}, {50003, pi / 2}, {50013, kZeroVector}});
    fields_.SetAll({{60007, C4DVector{1, 0, 0}}, {60009, C4DVector{100, 100, 100}}});
}

bool LightObjectData::CopyInto(PrivateChunk& destination, CopyFlags /*flags*/,
                               TransArray* /*links*/) const {
    // A chunk of another class is refused before anything is copied.
    auto* light = dynamic_cast<LightObjectData*>(&destination);
    if (!light) return false;
    light->fields_ = fields_;
    light->lens_ = lens_;
    if (profile_) light->profile_ = profile_;
    return true;
}

bool LightObjectData::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    const int32_t id = path.LevelAt(0).id;
    // The width has no field of its own. It is worked out from the radius, so the two cannot drift
    // apart.
    if (id == kAreaWidth) {
        value = ToValue(2 * fields_.GetFloat(kOuterRadius));
        return true;
    }
    const TaggedValue& field = fields_.FindValue(id == kShadowTypeAlias ? kShadowType : id);
    // An ignored id counts as fetched, although `value` is left as it came.
    if (field.IsEmpty()) return FetchLensParameter(id, value) || Holds(kIgnoredIds, id);

    // The second level of the path tells which component is wanted.
    if (field.GetType() == ValueType::Vector) {
        FetchComponent(field.GetVector(), path.LevelAt(1).id, value);
    } else {
        value = field;
    }
    return true;
}

bool LightObjectData::FetchLensParameter(int32_t id, TaggedValue& value) const {
    if (const double* number = ElementFor(lens_.values, kFirstLensValue, id)) {
        value = ToValue(*number);
    } else if (const bool* on = ElementFor(lens_.switches, kFirstLensSwitch, id)) {
        value = ToValue(*on);
    } else if (id == kGlowPreset || id == kReflexPreset) {
        value = ToValue(id == kGlowPreset ? lens_.glowPreset : lens_.reflexPreset);
    } else if (id == kGlow) {
        value = TaggedValue::FromCustomData(lens_.glow);
    } else {
        return false;
    }
    return true;
}

// Some parameters are kept in the container of the owning object, so nothing is stored without
// one. The switch deals with side effects and with ids that have no field; the rest is offered to
// the fields, then the lens settings, then the ignored ids, until one accepts it.
bool LightObjectData::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    BaseObject* light = OwnerObject();
    if (!light) return false;

    int32_t id = path.LevelAt(0).id;
    switch (id) {
        // These go on to store their field.
        case kShadowTypeAlias: id = kShadowType; break;
        // This has to happen before the new radius is stored, because ScaleArea takes the old one
        // from the field to find the ratio.
        case kOuterRadius: ScaleArea(value.GetFloat()); break;
        case kShadowMapWidth:
        // A size set by hand no longer matches a listed preset, so the preset becomes the custom
        // one. The size itself is stored after the switch.
        case kShadowMapHeight: fields_.SetInt32(kShadowMapPreset, kCustomShadowMap); break;
        case kShadowMapPreset:
            // The custom preset leaves the present size alone. Any other sets both sides: preset 3
            // gives 250 * 4 = 1000. Adding 1.0 keeps the sum in floating point, where the largest
            // integer cannot overflow.
            if (value.GetInt32() == kCustomShadowMap) break;
            fields_.SetEach({kShadowMapWidth, kShadowMapHeight},
                            TruncateToInt(kShadowMapStep * (value.GetInt32() + 1.0)));
            break;

        // These have none.
        case kAreaWidth:
            // A width of 300 gives a radius of 150. Length and height stay as they are here,
            // unlike when the radius itself is set. The lower limit keeps the radius above 0,
            // which ScaleArea needs for its ratio.
            fields_.SetFloat(kOuterRadius, std::max(value.GetFloat() / 2, kSmallestRadius));
            return true;
        case kProfileFile:
            // A file that cannot be loaded leaves the light as it was, and the parameter still
            // counts as stored. No document is passed on, so the size of the profile is taken in
            // metres.
            if (IESLight profile;
                profile.LoadProfile(value.GetFileLocation()) == IESLight::LoadResult::Loaded) {
                ApplyLightParameterBlock(*light, profile, nullptr);
            }
            return true;
        case kIntensityUnit: light->GetDataContainer().SetInt32(id, value.GetInt32()); return true;
        case kUsePhotometricIntensity:
        case kUseProfileSize: light->GetDataContainer().SetBool(id, value.GetBool()); return true;
    }
    return StoreField(id, path.LevelAt(1).id, value) || StoreLensParameter(id, value) ||
           Holds(kIgnoredIds, id);
}

// Stores into an existing field without changing its type, and returns false for an id that has
// none so that the caller can try elsewhere.
bool LightObjectData::StoreField(int32_t id, int32_t component, const TaggedValue& value) {
    const TaggedValue& field = fields_.FindValue(id);
    if (field.IsEmpty()) return false;

    if (field.GetType() == ValueType::Vector) {
        // Only one component is replaced in a copy, so the other two survive when the whole vector
        // is written back.
        C4DVector vector = field.GetVector();
        StoreComponent(vector, component, value);
        fields_.SetVector(id, vector);
    } else if (Holds(kSwitchesOn, id) || Holds(kSwitchesOff, id)) {
        // Any number but 0 switches it on, and the entry stays a bool.
        fields_.SetBool(id, value.GetInt32() != 0);
    } else {
        fields_.SetFloat(id, value.GetFloat());  // an int32 entry stays one
    }
    return true;
}

bool LightObjectData::StoreLensParameter(int32_t id, const TaggedValue& value) {
    const int32_t number = value.GetInt32();
    if (double* lensValue = ElementFor(lens_.values, kFirstLensValue, id)) {
        *lensValue = value.GetFloat();
    } else if (bool* on = ElementFor(lens_.switches, kFirstLensSwitch, id)) {
        *on = number != 0;
    } else if (id == kGlowPreset) {
        // The new number is kept first, and the preset is applied only if it differs from the old
        // one. Storing the same number again therefore does not reset anything.
        if (std::exchange(lens_.glowPreset, number) != number) lens_.glow.ApplyPreset(number);
    } else if (id == kReflexPreset) {
        if (std::exchange(lens_.reflexPreset, number) != number) lens_.ApplyReflexPreset(number);
    } else if (id != kGlow) {
        return false;
    } else if (const auto* glow = value.GetPayload<LightEffectSettings>()) {
        // A glow set as a whole matches no preset, so the number becomes the custom one. Choosing
        // a built-in preset afterwards is then a change and takes effect. A value without a glow
        // in it is accepted and changes nothing.
        lens_.glow = *glow;
        lens_.glowPreset = kCustomLensPreset;
    }
    return true;
}

/// The radius is half the width of an area light, whose proportions stay.
void LightObjectData::ScaleArea(double newRadius) {
    // Going from a radius of 100 to 150 takes a length of 200 to 300. An old radius of 0 gives no
    // ratio, so length and height both become twice the new radius.
    const double radius = fields_.GetFloat(kOuterRadius);
    IdValueContainer& parameters = OwnerNode()->GetDataContainer();
    for (int32_t id : {kAreaLength, kAreaHeight}) {
        parameters.SetFloat(
            id, radius != 0 ? parameters.GetFloat(id) * (newRadius / radius) : 2 * newRadius);
    }
}

// Gives a light a profile and sets the parameters that follow from it. It returns false, with
// nothing changed, if the object's data is not that of a light.
bool ApplyLightParameterBlock(BaseObject& light, const IESLight& profile,
                              const BaseDocument* document) {
    constexpr int32_t kPhotometricLight = 9;
    constexpr int32_t kCandela = 1;
    constexpr int32_t kInverseSquareFalloff = 10;
    constexpr double kDistance = 1000;
    constexpr UnitScaleData kOneMetre{1, UnitScaleData::kMetre};

    auto* data = dynamic_cast<LightObjectData*>(light.GetNodeData());
    if (!data) return false;
    // The light gets its own copy, and the caller's profile stays untouched. All that follows
    // works on that copy, including the flux.
    IESLight& kept = data->SetProfile(IESLight(profile));
    kept.ComputeFlux();
    light.SetParameterById(kLightType, ToValue(kPhotometricLight));

    IdValueContainer& parameters = light.GetDataContainer();
    parameters.SetAll({{kUsePhotometricIntensity, true},
                       {kUseProfile, true},
                       {kIntensityUnit, kCandela},
                       {kPhotometricIntensity, kept.maximumCandela}});
    for (int32_t i = 0; i < IESLight::kTextCount; ++i) {
        // The texts take consecutive ids, so text 2 is found at kFirstProfileText + 2.
        parameters.SetString(kFirstProfileText + i, kept.texts[i]);
    }

    // The dimensions are taken as metres and converted to the unit of the document. Without a
    // document both units are one metre.
    const UnitScaleData* unit = document ? document->GetDataContainer().GetPayload<UnitScaleData>(
                                               BaseDocument::kUnitScaleParameter)
                                         : &kOneMetre;
    const C4DVector size = kept.dimensions * UnitScaleRatio(&kOneMetre, unit);
    // A point has no area shape of its own here and is entered as a rectangle.
    const int32_t shape = kept.shape != IESLight::kPoint ? kept.shape : IESLight::kRectangle;
    parameters.SetAll(
        {{kAreaShape, shape}, {kAreaWidth, size.x}, {kAreaLength, size.y}, {kAreaHeight, size.z}});

    light.SetParameterById(kOuterRadius, ToValue(size.x / 2));
    light.SetParameterById(kFalloff, ToValue(kInverseSquareFalloff));
    light.SetParameterById(kFalloffDistance, ToValue(kDistance));
    return true;
}

}  // namespace c4d
