#include "models/SideFiles.h"

#include <algorithm>

#include "platform/system/FileSystem.h"

namespace voxtrel {
namespace {

/// The last word of a record that carries stamps: "SIDS" in the file.
constexpr uint32_t kStampsMark = 0x53444953;

SideFileStamp StampOf(const std::string& path) {
    const std::optional<platform::FileInfo> info = platform::GetExactFileInfo(path);
    if (!info) return {.path = path};
    return {.path = path, .size = info->size, .modifiedMs = info->modifiedMs};
}

}  // namespace

SideFileStamps StampSideFiles(std::span<const std::string> paths) {
    SideFileStamps stamps;
    for (const std::string& path : paths) stamps.push_back(StampOf(path));
    return stamps;
}

bool AreUnchanged(std::span<const SideFileStamp> stamps) {
    return std::ranges::all_of(
        stamps, [](const SideFileStamp& stamp) { return StampOf(stamp.path) == stamp; });
}

void AppendStamps(std::vector<uint8_t>& record, std::span<const SideFileStamp> stamps) {
    ByteWriter writer;
    writer.Write(uint32_t(stamps.size()));
    for (const SideFileStamp& stamp : stamps) {
        writer.Write(uint32_t(stamp.path.size()));
        writer.WriteBytes(TextAsBytes(stamp.path));
        writer.Write(stamp.size);
        writer.Write(stamp.modifiedMs);
    }
    writer.Write(uint32_t(writer.Bytes().size()));
    writer.Write(kStampsMark);
    record.insert(record.end(), writer.Bytes().begin(), writer.Bytes().end());
}

std::optional<StampedRecord> SplitStamps(ByteView bytes) {
    // The least that one stamp takes: a path's length, a size and a time.
    constexpr size_t kLeastStampBytes = sizeof(uint32_t) + sizeof(uint64_t) + sizeof(double);
    constexpr size_t kTailBytes = 2 * sizeof(uint32_t);
    if (bytes.size() < kTailBytes) return std::nullopt;
    ByteReader tail(bytes.last(kTailBytes));
    const auto length = tail.Read<uint32_t>();
    if (tail.Read<uint32_t>() != kStampsMark || length > bytes.size() - kTailBytes) {
        return std::nullopt;
    }

    const size_t recordSize = bytes.size() - kTailBytes - length;
    ByteReader reader(bytes.subspan(recordSize, length));
    const auto count = reader.Read<uint32_t>();
    if (!reader.Expect(count, kLeastStampBytes)) return std::nullopt;
    StampedRecord stamped{.record = bytes.first(recordSize), .sideFiles = SideFileStamps(count)};
    for (SideFileStamp& stamp : stamped.sideFiles) {
        stamp.path = BytesAsText(reader.ReadBytes(reader.Read<uint32_t>()));
        stamp.size = reader.Read<uint64_t>();
        stamp.modifiedMs = reader.Read<double>();
    }
    if (reader.Failed() || reader.Remaining() != 0) return std::nullopt;
    return stamped;
}

}  // namespace voxtrel
