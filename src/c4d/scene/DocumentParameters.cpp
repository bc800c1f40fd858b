// The parameters that a document computes, or keeps outside its container.

#include <bit>

#include "c4d/scene/BaseDocument.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

// The text parameters and kUseMotionSystem are worked out on each fetch, for example 2002 from
// 2000 and 2001. The directory and file name live in fields of the document.
enum DocumentParameter : int32_t {
    kDirectory = 1012,
    kFileName = 1013,
    kUseMotionSystem = 1022,
    kCreatorName = 2000,
    kCreatorId = 2001,
    kCreatorText = 2002,
    kWriterName = 2003,
    kWriterId = 2004,
    kWriterText = 2005,
    kFormatText = 2009,
    kVersionText = 2010,
    kCreationDate = 2020,
    kCreationDateText = 2021,
    kSaveDate = 2022,
    kSaveDateText = 2023,
    kDefaultColor = 2112,
    kDefaultColorPreset = 2113,
    kClippingPreset = 2114,
    kNearClipping = 2115,
    kFarClipping = 2116,
    kMotionSystemOff = 100004828,
};

// Indexed by kDefaultColorPreset, so only 0 and 1 name a color.
constexpr C4DVector kDefaultColors[] = {{0.8, 0.8, 0.8}, {0.35, 0.38, 0.41}};

struct Clipping {
    double nearest;
    double farthest;
};
// The position is the preset number, so the entries must keep their order although they are not
// sorted: preset 3 is the closest range, 0.01 to 1000.
constexpr Clipping kClippingPresets[] = {{0.1, 1e4}, {1, 1e5}, {10, 1e6}, {0.01, 1e3}, {100, 1e7}};
constexpr double kMinNearClipping = 0.0001;

// The name "Abc" with number 12 gives "Abc (#12)", and without a name "#12". Number 0 gives the
// name alone, which may be empty.
TaggedValue ApplicationText(const IdValueContainer& parameters, int32_t nameId, int32_t numberId) {
    const Utf16String name = parameters.GetString(nameId);
    const int32_t number = parameters.GetInt32(numberId);
    if (number == 0) return TaggedValue::FromString(name);
    const Utf16String mark = u"#" + Utf16String::FromInt32(number);
    return TaggedValue::FromString(name.HasText() ? name + u" (" + mark + u")" : mark);
}

/// The date is a day number in universal time, stored as the bits of an int64.
TaggedValue DateText(const IdValueContainer& parameters, int32_t id) {
    // The integer is reinterpreted, not converted: its 64 bits are those of a double. Day number 0
    // counts as no date and gives an empty text.
    const auto dayNumber = std::bit_cast<double>(parameters.GetInt64(id));
    if (dayNumber == 0) return TaggedValue::FromString({});
    DateTime local;
    DateTime().SetFromJulian(dayNumber).UniversalToLocal(local);
    return TaggedValue::FromString(local.Format("%Y/%m/%d %H:%M:%S"));
}

// A preset outside 0 to 4 keeps the current distances, but they still pass through the limits
// below. Preset 2 gives 10 and 1000000.
void ApplyClippingPreset(IdValueContainer& parameters, int32_t preset) {
    Clipping clipping{parameters.GetFloat(kNearClipping), parameters.GetFloat(kFarClipping)};
    if (preset >= 0 && preset < std::ssize(kClippingPresets)) clipping = kClippingPresets[preset];
    clipping.nearest = std::max(clipping.nearest, kMinNearClipping);
    // Keeps the range from being empty or reversed: 5 and 3 become 5 and 6. The near distance must
    // be raised to its minimum first, since the far one is derived from it.
    if (clipping.nearest >= clipping.farthest) clipping.farthest = clipping.nearest + 1;
    parameters.SetAll({{kNearClipping, clipping.nearest}, {kFarClipping, clipping.farthest}});
}

}  // namespace

bool BaseDocument::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    const IdValueContainer& parameters = GetDataContainer();
    switch (path.LevelAt(0).id) {
        case kDirectory: value = TaggedValue::FromFileLocation(directory_); break;
        case kFileName: value = TaggedValue::FromFileLocation(fileName_); break;
        // The container holds the opposite, a switch that turns the system off. StoreParameter
        // inverts it in the same way.
        case kUseMotionSystem: value = ToValue(!parameters.GetBool(kMotionSystemOff)); break;
        case kCreatorText: value = ApplicationText(parameters, kCreatorName, kCreatorId); break;
        case kWriterText: value = ApplicationText(parameters, kWriterName, kWriterId); break;
        case kFormatText: value = TaggedValue::FromText("CINEMA 4D (*.c4d)"); break;
        case kCreationDateText: value = DateText(parameters, kCreationDate); break;
        case kSaveDateText: value = DateText(parameters, kSaveDate); break;
        case kVersionText:
            // The version counts in thousandths, so 11600 is formatted as 11.6. Version 0 gives an
            // empty text.
            value = TaggedValue::FromString(
                version_ != 0 ? Utf16String::FormatFloat(version_ / 1000.0, 0, 3) : u"");
            break;
        case kDefaultColor:
            // As an unsigned number, a negative preset becomes huge and fails the same bound as
            // one that is too large: -1 turns into 4294967295.
            if (const uint32_t preset = parameters.GetInt32(kDefaultColorPreset);
                preset < std::size(kDefaultColors)) {
                FetchComponent(kDefaultColors[preset], path.LevelAt(1).id, value);
            }
            break;
        default:
            return settings_.FetchParameter(path, value) || editor_.FetchParameter(path, value) ||
                   BaseList2D::FetchParameter(path, value);
    }
    return true;
}

bool BaseDocument::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    switch (path.LevelAt(0).id) {
        case kDirectory: directory_ = value.GetFileLocation(); break;
        case kFileName: fileName_ = value.GetFileLocation(); break;
        case kUseMotionSystem:
            GetDataContainer().SetBool(kMotionSystemOff, value.GetInt32() == 0);
            break;
        // The preset number itself is not stored here, only the two distances that result from it.
        case kClippingPreset: ApplyClippingPreset(GetDataContainer(), value.GetInt32()); break;
        default:
            // The order is that of FetchParameter, and the first to accept the value ends the
            // search.
            return settings_.StoreParameter(path, value) || editor_.StoreParameter(path, value) ||
                   BaseList2D::StoreParameter(path, value);
    }
    return true;
}

}  // namespace c4d
