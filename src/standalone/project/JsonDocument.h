#pragma once

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

#include "standalone/project/Track.h"

namespace voxtrel::standalone {

/// Members keep the order in which they are written.
using Json = nlohmann::ordered_json;

/// Throws `HostError` with the line and column of the fault, or when the document is nested too
/// deeply to be copied and printed. Time and memory grow in proportion to the text.
Json ParseJson(std::string_view text);
/// As `ParseJson`, for a document whose tracks `JsonNode::AnyTrack` reads: each list of keyframes
/// outside a "scene" is held as packed records in place of a value for every part of every key.
/// Once a key is at fault, it and the keys after it stay as written, behind the records of those
/// before it, so that the reader names the fault as it would.
Json ParseJsonWithTracks(std::string_view text);

/// Whether `json` holds the packed records of keys, in place of a list or as its first item.
bool IsPackedKeys(const Json& json);
std::vector<Keyframe> UnpackKeys(const Json& json);

}  // namespace voxtrel::standalone
