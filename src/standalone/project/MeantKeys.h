#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace voxtrel::standalone {

/// The one of `keys` that `written` most likely misspells: "file" for "fle", "File" or "flie". None
/// where no key is near enough to tell.
std::optional<std::string_view> FindMeantKey(std::string_view written,
                                             std::span<const std::string_view> keys);

}  // namespace voxtrel::standalone
