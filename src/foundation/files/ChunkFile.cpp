/*
 * Encodes and decodes tagged record streams in memory. A reader checks the header's version once,
 * at construction, then hands out records as views into the caller's bytes until a zero tag, a cut
 * record or the end of the bytes. A writer puts the header first and appends records to one
 * buffer; a payload that does not fit marks it failed, and from then on neither copying nor saving
 * gives anything out.
 */
#include "foundation/files/ChunkFile.h"

#include <algorithm>

#include "platform/system/FileSaver.h"

namespace voxtrel {
namespace {

using namespace std::string_view_literals;

constexpr std::pair<std::string_view, int> kKnownHeaders[] = {
    {"VXS\1"sv, 1},       {"VXS\2"sv, 2},       {"VXS\3"sv, 3},       {"VXS\4"sv, 4},
    {"KXCFH\0\0\1"sv, 1}, {"KXCFH\0\0\3"sv, 3}, {"KXCFH\0\0\4"sv, 4},
};

/// Every file has room for the long header. After a short one the rest is zeros at the file's end,
/// which readers take for the end record.
constexpr size_t kHeaderRoom = 8;

}  // namespace

std::string ChunkRecord::Text() const {
    const std::string_view text = BytesAsText(data);
    // Without a zero byte `find` gives npos, and `substr` then takes the whole payload.
    return std::string(text.substr(0, text.find('\0')));
}

ChunkReader::ChunkReader(ByteView bytes, ChunkFormat format)
    : reader_(bytes), shortRecords_(format.shortRecords), version_(GetVersion(bytes)) {
    reader_.ReadBytes(format.header.size());
    // A header that is not in the table counts as version 0 and passes. For the scene format,
    // "VXS\3" passes as 3 <= 4.
    accepted_ = !reader_.Failed() && version_ <= GetVersion(TextAsBytes(format.header));
}

int ChunkReader::GetVersion(ByteView header) {
    for (const auto& [known, version] : kKnownHeaders) {
        if (BytesAsText(header).starts_with(known)) return version;
    }
    return 0;
}

ChunkRecord ChunkReader::ReadRecord() {
    if (!accepted_ || reader_.Remaining() == 0) return {};
    const auto readWord = [&]() -> uint32_t {
        return shortRecords_ ? reader_.Read<uint16_t>() : reader_.Read<uint32_t>();
    };
    const uint32_t tag = readWord();
    // The size is not read after a zero tag, so padding shorter than a full record still ends the
    // stream without a failure.
    if (tag == 0) return {};
    const ByteView data = reader_.ReadBytes(readWord());
    return reader_.Failed() ? ChunkRecord{} : ChunkRecord{tag, data};
}

ChunkWriter::ChunkWriter(ChunkFormat format) : format_(format) {
    writer_.WriteBytes(TextAsBytes(format.header));
}

void ChunkWriter::WriteRecord(uint32_t tag, ByteView data) {
    // Checked before the tag goes out, so a refused record leaves no half-written bytes. Short
    // records hold up to 65535 bytes.
    if (data.size() > (format_.shortRecords ? UINT16_MAX : UINT32_MAX)) {
        failed_ = true;
        return;
    }
    for (const uint32_t word : {tag, static_cast<uint32_t>(data.size())}) {
        format_.shortRecords ? writer_.Write(static_cast<uint16_t>(word)) : writer_.Write(word);
    }
    writer_.WriteBytes(data);
}

void ChunkWriter::WriteString(uint32_t tag, const std::string& text) {
    WriteRecord(tag, TextAsBytes({text.c_str(), text.size() + 1}));
}

bool ChunkWriter::CopyTo(std::span<uint8_t> block) const {
    if (failed_ || block.size() < Bytes().size()) return false;
    std::ranges::copy(Bytes(), block.begin());
    return true;
}

bool ChunkWriter::Save(std::string_view path) const {
    if (failed_) return false;
    platform::FileSaver saver(path);
    saver.Write(Bytes());
    // A 4-byte header gets 4 zeros, which short records read as tag 0 and size 0; an 8-byte header
    // gets none.
    saver.Write(std::string(kHeaderRoom - format_.header.size(), '\0'));
    return saver.Commit();
}

}  // namespace voxtrel
