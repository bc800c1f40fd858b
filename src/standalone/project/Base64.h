#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrel::standalone {

std::string EncodeBase64(std::span<const uint8_t> bytes);

/// Nothing when the text is not Base64.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace voxtrel::standalone
