#pragma once

/// A fuzzer defines `MakeSeeds` and `FuzzOne`; the harness and scripts/fuzz do the rest.

#include <string>
#include <vector>

#include "foundation/files/Bytes.h"

namespace voxtrel::fuzz {

using Seeds = std::vector<std::vector<uint8_t>>;

/// Valid inputs to start from.
Seeds MakeSeeds();

void FuzzOne(ByteView input);

/// The third-party sample files with this lower-case extension, if there are any.
Seeds ReadSamples(std::string_view extension);

/// A path in this fuzzer's own folder, which is also its data and user folder.
std::string ScratchPath(std::string_view name);

/// For readers that take a path: puts the bytes into a scratch file, and returns its path.
std::string WriteScratchFile(std::string_view name, ByteView bytes);

}  // namespace voxtrel::fuzz
