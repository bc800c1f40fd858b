#pragma once

/// What a model was made of: its own file, and the files beside it that its reader read or looked
/// for, as they were then. A kept model, on disk or in memory, is stale once one of them is
/// otherwise.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/files/Bytes.h"
#include "platform/system/FileSystem.h"

namespace voxtrel {

/// One file as it was when the model was made. A file that was not there has a version of zeros.
struct FileStamp {
    std::string path;
    platform::FileVersion version;

    bool operator==(const FileStamp&) const = default;
};

using FileStamps = std::vector<FileStamp>;

/// A model's own file as it is now, under any spelling of its stored path.
FileStamp StampFile(const std::string& path);

/// The files beside it as they are now, each under the spelling its reader used.
FileStamps StampSideFiles(std::span<const std::string> paths);

/// Whether each file beside the model is as it was: there or not, the same file in the same
/// state. Asks only for each file's own spelling, which a check on every frame can afford.
bool AreUnchanged(std::span<const FileStamp> sideFiles);

/// Appends the stamps to a record, where `SplitStamps` finds them again: at its end, so that the
/// record reads as it did.
void AppendStamps(std::vector<uint8_t>& record, const FileStamp& source,
                  std::span<const FileStamp> sideFiles);

struct StampedRecord {
    ByteView record;
    FileStamp source;
    FileStamps sideFiles;
};

/// Nothing when the bytes do not end with stamps, or their stamps are damaged. Safe on any bytes.
std::optional<StampedRecord> SplitStamps(ByteView bytes);

}  // namespace voxtrel
