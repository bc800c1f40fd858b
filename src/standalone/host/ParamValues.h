#pragma once

// Between the values that a project holds and the parameters that the effect declared.

#include <string>
#include <string_view>
#include <vector>

#include "hostapi/Params.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {

/// How many numbers a value of the parameter has; 0 for topics, controls and the scene.
int NumberCount(const hostapi::ParamDef& param);

std::vector<std::string_view> ChoicesOf(const hostapi::PopupParam& popup);

/// Gives the texts of a track their numbers, and throws `HostError` for a value that the parameter
/// cannot take: a line that says what it takes, after `place`, where the track is written, such as
/// "layers[2].effects[0].params.5102 Shadows".
void ResolveTrack(const Project& project, const hostapi::ParamDef& param, Track& track,
                  std::string_view place = {});

Numbers DefaultNumbers(const hostapi::ParamDef& param, hostapi::Size layerSize);

/// The numbers as a person would write them: a choice or a layer by its name.
Value ReadableValue(const Project& project, const hostapi::ParamDef& param, const Numbers& numbers);

/// Puts numbers into a slider, an angle, a checkbox, a popup, a colour or a point, and reads them.
void StoreNumbers(const Numbers& numbers, hostapi::ParamDef& param);
Numbers StoredNumbers(const hostapi::ParamDef& param);

}  // namespace voxtrel::standalone
