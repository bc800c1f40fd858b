#pragma once

#include <cstdint>
#include <optional>

namespace voxtrel::platform {

/// The most bytes that a file written by this process may hold, from the soft limit that its
/// parent set; none when there is no limit, as usual.
std::optional<uint64_t> GetFileSizeLimitBytes();

/// Lets a write past the process's file-size limit fail with its error, "File too large", in
/// place of the signal that would end the process without a word. Only a program that owns its
/// process calls it: a library leaves the signals to the host that loaded it.
void LetWritesPastTheFileSizeLimitFail();

}  // namespace voxtrel::platform
