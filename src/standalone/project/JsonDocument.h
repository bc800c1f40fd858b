#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace voxtrel::standalone {

/// Members keep the order in which they are written.
using Json = nlohmann::ordered_json;

/// Printing and copying a document, and reading one, recurse through it: values nested in more
/// containers than this are refused.
constexpr size_t kDeepestJson = 64;

/// Gives the parser's events for `text` to `handler`. A fault throws `HostError` with its line and
/// column.
void ReadJsonEvents(std::string_view text, nlohmann::json_sax<Json>& handler);

/// Throws `HostError` as `ReadJsonEvents` does, or when the document is nested too deeply. Time and
/// memory grow in proportion to the text.
Json ParseJson(std::string_view text);

}  // namespace voxtrel::standalone
