/*
 * Takes stamps of files and packs them behind a cached record as a trailer: the source's stamp, a
 * count, the side files' stamps, then the trailer's length and a mark. Reading starts from those
 * last two words, so the record itself need not know its own size. `WriteStamp` and `ReadStamp`
 * must agree field by field.
 */
#include "models/SideFiles.h"

#include <algorithm>

namespace voxtrel {
namespace {

/// The last word of a record that carries stamps: "SIDS" in the file.
constexpr uint32_t kStampsMark = 0x53444953;

/// The least that one stamp takes: a path's length, then its version's device, node, size and
/// two times.
constexpr size_t kLeastStampBytes = sizeof(uint32_t) + 3 * sizeof(uint64_t) + 2 * sizeof(int64_t);

FileStamp StampOf(const std::string& path, std::optional<platform::FileVersion> version) {
    // A missing file compares equal to a stamp taken while it was missing, and differs once it
    // appears.
    return {.path = path, .version = version.value_or(platform::FileVersion{})};
}

FileStamp StampExactly(const std::string& path) {
    return StampOf(path, platform::GetExactFileVersion(path));
}

void WriteStamp(ByteWriter& writer, const FileStamp& stamp) {
    writer.Write(uint32_t(stamp.path.size()));
    writer.WriteBytes(TextAsBytes(stamp.path));
    writer.Write(stamp.version.identity.device);
    writer.Write(stamp.version.identity.node);
    writer.Write(stamp.version.size);
    writer.Write(stamp.version.modifiedNs);
    writer.Write(stamp.version.changedNs);
}

FileStamp ReadStamp(ByteReader& reader) {
    FileStamp stamp;
    stamp.path = BytesAsText(reader.ReadBytes(reader.Read<uint32_t>()));
    stamp.version.identity.device = reader.Read<uint64_t>();
    stamp.version.identity.node = reader.Read<uint64_t>();
    stamp.version.size = reader.Read<uint64_t>();
    stamp.version.modifiedNs = reader.Read<int64_t>();
    stamp.version.changedNs = reader.Read<int64_t>();
    return stamp;
}

}  // namespace

FileStamp StampFile(const std::string& path) {
    return StampOf(path, platform::GetFileVersion(path));
}

FileStamps StampSideFiles(std::span<const std::string> paths) {
    FileStamps stamps;
    for (const std::string& path : paths) stamps.push_back(StampExactly(path));
    return stamps;
}

bool AreUnchanged(std::span<const FileStamp> sideFiles) {
    // With no side files this is true.
    return std::ranges::all_of(
        sideFiles, [](const FileStamp& stamp) { return StampExactly(stamp.path) == stamp; });
}

void AppendStamps(std::vector<uint8_t>& record, const FileStamp& source,
                  std::span<const FileStamp> sideFiles) {
    ByteWriter writer;
    WriteStamp(writer, source);
    writer.Write(uint32_t(sideFiles.size()));
    for (const FileStamp& stamp : sideFiles) WriteStamp(writer, stamp);
    // The size is taken before this word is written, so it leaves out the length and the mark,
    // which `SplitStamps` counts as `kTailBytes`.
    writer.Write(uint32_t(writer.Bytes().size()));
    writer.Write(kStampsMark);
    record.insert(record.end(), writer.Bytes().begin(), writer.Bytes().end());
}

std::optional<StampedRecord> SplitStamps(ByteView bytes) {
    constexpr size_t kTailBytes = 2 * sizeof(uint32_t);
    if (bytes.size() < kTailBytes) return std::nullopt;
    ByteReader tail(bytes.last(kTailBytes));
    const auto length = tail.Read<uint32_t>();
    // The subtraction cannot wrap, as the size was checked above.
    if (tail.Read<uint32_t>() != kStampsMark || length > bytes.size() - kTailBytes) {
        return std::nullopt;
    }

    // With a 1000-byte record and one source stamp whose path has 10 bytes, the trailer is 54 + 4
    // bytes and the tail 8: 1066 - 8 - 58 = 1000.
    const size_t recordSize = bytes.size() - kTailBytes - length;
    ByteReader reader(bytes.subspan(recordSize, length));
    // `record` is a view into `bytes`, which must outlive the result.
    StampedRecord stamped{.record = bytes.first(recordSize), .source = ReadStamp(reader)};
    const auto count = reader.Read<uint32_t>();
    // The count comes from the file, so it is tested before it sizes the vector.
    if (!reader.Expect(count, kLeastStampBytes)) return std::nullopt;
    stamped.sideFiles.resize(count);
    for (FileStamp& stamp : stamped.sideFiles) stamp = ReadStamp(reader);
    // Bytes left over mean that the length and the stamps disagree.
    if (reader.Failed() || reader.Remaining() != 0) return std::nullopt;
    return stamped;
}

}  // namespace voxtrel
