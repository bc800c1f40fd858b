/*
 * Reads the document's timing and switches from a file and gives access to them by parameter id.
 * Fetching and storing share one table of fields. Read takes the rate and the order of the times
 * as they are stored, whereas StoreParameter writes the new value first and then corrects it, and
 * the times that depend on it.
 */
#include "c4d/settings/DocumentPref.h"

#include <algorithm>

#include "c4d/file/HyperFile.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

using Pref = DocumentPref;

constexpr int32_t kMaxFramesPerSecond = 1000;
constexpr double kEarliestSeconds = -600;

constexpr ParameterField<Pref> kFields[] = {
    {Pref::kFramesPerSecond, &Pref::framesPerSecond},
    {Pref::kMinTime, &Pref::minTime},
    {Pref::kMaxTime, &Pref::maxTime},
    {Pref::kPreviewMinTime, &Pref::previewMinTime},
    {Pref::kPreviewMaxTime, &Pref::previewMaxTime},
    {1006, &Pref::levelOfDetail},
    {1007, &Pref::renderLevelOfDetail},
    {Pref::kUseAnimation, &Pref::useAnimation},
    {1009, &Pref::useExpressions},
    {1010, &Pref::useGenerators},
    {1011, &Pref::useDeformers},
};

RationalTime NotTooEarly(const RationalTime& time) {
    return std::max(time, RationalTime::FromFraction(kEarliestSeconds, 1));
}

}  // namespace

void DocumentPref::Read(HyperFile& file, int32_t level) {
    file.Discard<int32_t>();
    file.ReadValues(framesPerSecond, minTime, maxTime, previewMinTime, previewMaxTime, useAnimation,
                    useExpressions, useGenerators, useDeformers);
    // Of the values read, just this one is limited, to no earlier than -600.
    minTime = NotTooEarly(minTime);
    // Each level adds its values behind those of the levels before, so the order of the reads is
    // fixed and dropped values must still be read past.
    if (level >= 1) file.ReadValue(levelOfDetail);
    if (level >= 2) file.ReadValue(renderLevelOfDetail);
    if (level >= 3) file.Discard<bool>();
    if (level >= 4) file.Discard<bool>();
}

bool DocumentPref::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    return FetchField(kFields, *this, path, value);
}

bool DocumentPref::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    if (!StoreField(kFields, *this, path, value)) return false;

    // Not std::clamp: a file may have stored the two ends in the wrong order.
    const auto inRange = [this](const RationalTime& time) {
        // If minTime lies after maxTime, this gives maxTime, where std::clamp would be undefined.
        return RationalTime(std::min(std::max(time, minTime), maxTime));
    };
    switch (const int32_t id = path.LevelAt(0).id) {
        case kFramesPerSecond:
            framesPerSecond = std::clamp(framesPerSecond, 1, kMaxFramesPerSecond);
            break;
        case kMinTime:
        case kMaxTime:
            // A new minimum stops at the maximum and does not push it: with a range of 0 to 3,
            // storing 5 gives 3, and both preview times become 3 as well.
            if (id == kMinTime) minTime = std::min(NotTooEarly(minTime), maxTime);
            maxTime = std::max(maxTime, minTime);
            previewMinTime = inRange(previewMinTime);
            previewMaxTime = inRange(previewMaxTime);
            break;
        case kPreviewMinTime:
            // A preview end stops at the other one: with a preview of 1 to 2, storing 2.5 as its
            // start gives 2.
            previewMinTime = std::min(inRange(previewMinTime), previewMaxTime);
            break;
        case kPreviewMaxTime:
            previewMaxTime = std::max(inRange(previewMaxTime), previewMinTime);
            break;
    }
    return true;
}

}  // namespace c4d
