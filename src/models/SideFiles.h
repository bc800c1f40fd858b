#pragma once

/// What a model was made of besides its own file: the files beside it that its reader read or
/// looked for, as they were then. A kept model, on disk or in memory, is stale once one of them
/// is otherwise.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/files/Bytes.h"

namespace voxtrel {

/// One file as it was when the model was made. A file that was not there has size and time 0.
struct SideFileStamp {
    std::string path;
    uint64_t size = 0;
    double modifiedMs = 0;

    bool operator==(const SideFileStamp&) const = default;
};

using SideFileStamps = std::vector<SideFileStamp>;

/// The files as they are now.
SideFileStamps StampSideFiles(std::span<const std::string> paths);

/// Whether each file is as it was: there or not, of the same size and time. Asks only for each
/// file's own spelling, which a check on every frame can afford.
bool AreUnchanged(std::span<const SideFileStamp> stamps);

/// Appends the stamps to a record, where `SplitStamps` finds them again: at its end, so that the
/// record reads as it did.
void AppendStamps(std::vector<uint8_t>& record, std::span<const SideFileStamp> stamps);

struct StampedRecord {
    ByteView record;
    SideFileStamps sideFiles;
};

/// Nothing when the bytes do not end with stamps, or their stamps are damaged. Safe on any bytes.
std::optional<StampedRecord> SplitStamps(ByteView bytes);

}  // namespace voxtrel
