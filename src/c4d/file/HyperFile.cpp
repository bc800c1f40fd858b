// The header, errors, chunks and skipping.

#include "c4d/file/HyperFile.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "c4d/base/KitAssert.h"
#include "c4d/scene/NodeFactory.h"
#include "c4d/values/GeAliasLink.h"
#include "foundation/files/Bytes.h"

namespace c4d {

namespace {

constexpr std::string_view kVersionedMagic = "QC4D";
constexpr std::string_view kDoublePrecisionMagic = "YC4D";
constexpr std::string_view kMagics[] = {
    kVersionedMagic, kDoublePrecisionMagic, "XC4D", "AC4D", "6C4D", "8C4D"};
constexpr size_t kMagicBytes = 4;
constexpr int64_t kProgressSteps = 500;

// Most documents take less than twice their size, and one full of keys about ten times.
constexpr int64_t kNodeBytesPerFileByte = 64;

std::string_view MagicOf(std::span<const uint8_t> signature) {
    return voxtrel::BytesAsText(signature.first(kMagicBytes));
}

bool HasSignature(std::span<const uint8_t> bytes, int32_t ident) {
    return std::ssize(bytes) >= HyperFile::kSignatureBytes &&
           std::ranges::count(kMagics, MagicOf(bytes)) != 0 &&
           LoadBigEndian<int32_t>(&bytes[kMagicBytes]) == ident;
}

/// The payload of the values that carry no byte count.
std::optional<int64_t> FixedPayloadBytes(ValueTag tag, int64_t floatBytes) {
    using enum ValueTag;
    switch (tag) {
        case ChunkEnd: return 0;
        case Int8:
        case UInt8:
        case Bool: return 1;
        case Int16:
        case UInt16: return 2;
        case Int32:
        case UInt32:
        case Float32: return 4;
        case ChunkStart:
        case Int64:
        case UInt64:
        case Float64: return 8;
        case Float: return floatBytes;
        case Time: return 2 * floatBytes;
        case Vector: return 3 * floatBytes;
        case Matrix: return 12 * floatBytes;
        case Vector32: return 3 * 4;
        case Vector64: return 3 * 8;
        case Matrix32: return 12 * 4;
        case Matrix64: return 12 * 8;
        default: return std::nullopt;
    }
}

/// Early files with 8-byte floats still count these two values as if their floats had 4 bytes.
int64_t WidenedByteCount(ValueTag tag, int64_t count) {
    constexpr int64_t kNarrowRecord = 44;
    constexpr int64_t kWideRecord = 84;
    if (tag == ValueTag::PackedVectors) return 2 * count;
    return tag == ValueTag::RecordArray ? count / kNarrowRecord * kWideRecord : count;
}

}  // namespace

HyperFile::HyperFile() : HyperFile(NodeFactory::Default()) {}

HyperFile::HyperFile(const NodeFactory& factory)
    : factory_(factory), links_(std::make_unique<TransArray>()) {}

HyperFile::~HyperFile() = default;

bool HyperFile::Open(int32_t ident, const FileLocation& location) {
    stream_.Open(location);
    return ReadHeader(ident);
}

bool HyperFile::OpenFile(int32_t ident, const std::string& path) {
    stream_.OpenFile(path);
    return ReadHeader(ident);
}

bool HyperFile::OpenMemory(int32_t ident, std::span<const uint8_t> block) {
    stream_.OpenMemory(block);
    return ReadHeader(ident);
}

bool HyperFile::IsDocumentHeader(std::span<const uint8_t> bytes) {
    return HasSignature(bytes, kDocumentIdent);
}

bool HyperFile::ReadHeader(int32_t ident) {
    error_ = FileError::None;
    firstFailure_ = {};
    size_ = stream_.GetSize();
    links_ = std::make_unique<TransArray>();
    budget_ = Budget(stream_.GetSize(), kNodeBytesPerFileByte);
    if (stream_.GetError() != FileError::None) return SetError(stream_.GetError());

    std::span<const uint8_t> signature;
    bool valid = stream_.View(kSignatureBytes, signature) && HasSignature(signature, ident);
    if (valid && MagicOf(signature) == kVersionedMagic) {
        uint8_t singlePrecision = 0;
        valid = stream_.ReadNumber(version_) && stream_.ReadNumber(singlePrecision);
        singlePrecision_ = singlePrecision != 0;
    } else if (valid) {
        singlePrecision_ = MagicOf(signature) != kDoublePrecisionMagic;
    }
    if (valid) return true;
    const bool cut = stream_.GetError() == FileError::ShortRead;
    stream_.Close();
    SetError(FileError::BadContent);
    firstFailure_.runsPastEnd = cut;
    return false;
}

bool HyperFile::SetError(FileError error) {
    KitAssert();
    if (!Failed()) firstFailure_ = {error, GetPosition()};
    error_ = error;
    return false;
}

void HyperFile::StepProgress() {
    if (++valuesSinceProgress_ < stream_.GetSize() / kProgressSteps) return;
    valuesSinceProgress_ = 0;
    progress_(static_cast<int>(GetPosition() * 100 / stream_.GetSize()));
}

bool HyperFile::ReadTag(ValueTag& tag) {
    if (!ReadRaw(tag)) return false;
    if (progress_) StepProgress();
    return true;
}

bool HyperFile::ExpectTag(ValueTag expected) {
    ValueTag tag{};
    return ReadTag(tag) && (tag == expected || SetError(FileError::BadContent));
}

bool HyperFile::NextTagIs(ValueTag expected) {
    ValueTag tag{};
    return BytesLeft() > 0 && ReadRaw(tag) && stream_.Seek(-1, ByteStream::Whence::Current) &&
           tag == expected;
}

bool HyperFile::ReadChunkHeader(int32_t& id, int32_t& level) {
    return ReadRaw(id) && ReadRaw(level);
}

bool HyperFile::ReadChunkStart(int32_t& id, int32_t& level) {
    return ExpectTag(ValueTag::ChunkStart) && ReadChunkHeader(id, level);
}

bool HyperFile::ReadOptionalChunk(const std::function<bool(int32_t, int32_t)>& read) {
    ValueTag tag{};
    if (!ReadTag(tag)) return false;
    if (tag == ValueTag::ChunkEnd) return true;
    if (tag != ValueTag::ChunkStart) return SetError(FileError::BadContent);

    int32_t id = 0, level = 0;
    if (!ReadChunkHeader(id, level)) return false;
    if (read(id, level)) return SkipToChunkEnd();

    // Leave the nested chunk, so that whoever skips the declined outer one stays in step.
    SkipToChunkEnd();
    return false;
}

bool HyperFile::View(int64_t count, std::span<const uint8_t>& bytes) {
    if (Failed()) return false;
    if (count < 0) return SetError(FileError::BadContent);
    return stream_.View(count, bytes) || SetError(stream_.GetError());
}

bool HyperFile::SkipBytes(int64_t count) {
    std::span<const uint8_t> skipped;
    return View(count, skipped);
}

bool HyperFile::SkipValue(ValueTag tag) {
    if (Failed()) return false;
    if (const auto bytes = FixedPayloadBytes(tag, FloatBytes())) return SkipBytes(*bytes);
    if (tag < ValueTag::Memory || tag > ValueTag::Array) return SetError(FileError::BadContent);

    int64_t count = 0;
    if (tag == ValueTag::LargeMemory) return ReadRaw(count) && SkipBytes(count);
    if (ArrayItemType type{}; tag == ValueTag::Array) {
        return ReadArrayHeader(type, count) && SkipBytes(count);
    }

    int32_t stored = 0;
    if (!ReadRaw(stored)) return false;
    const bool widen = stored > 0 && !singlePrecision_ && VersionUpTo11924();
    return SkipBytes(widen ? WidenedByteCount(tag, stored) : stored);
}

bool HyperFile::SkipToChunkEnd() {
    int64_t depth = 0;
    for (ValueTag tag{}; ReadTag(tag) && SkipValue(tag);) {
        if (tag == ValueTag::ChunkStart) ++depth;
        if (tag == ValueTag::ChunkEnd && --depth < 0) return true;
    }
    return false;
}

bool HyperFile::SkipDeclinedChunk() {
    const bool failedBefore = Failed();
    if (SkipToChunkEnd()) return true;
    if (!failedBefore && error_ == FileError::BadContent)
        firstFailure_.error = FileError::Unskippable;
    return SetError(FileError::Unskippable);
}

bool HyperFile::SkipChunkList() {
    constexpr int32_t kListFollows = 1;
    int32_t count = 0;
    if (Next<int32_t>() != kListFollows || !ReadCountOrNone(count, kMinChunkBytes)) return false;
    for (int32_t i = 0, id = 0, level = 0; i < count; ++i) {
        if (!ReadChunkStart(id, level) || !SkipToChunkEnd()) return false;
    }
    return true;
}

bool HyperFile::ReadChunkBytes(std::vector<uint8_t>& bytes, bool excludeEnd) {
    const int64_t start = GetPosition();
    if (!SkipToChunkEnd()) return false;

    const int64_t size = GetPosition() - start;
    std::span<const uint8_t> content;
    if (!stream_.Seek(start) || !View(size, content)) return false;
    bytes.assign(content.begin(), content.end() - (excludeEnd ? 1 : 0));
    return true;
}

bool HyperFile::CheckCount(int64_t count, int64_t minItemBytes) {
    if (Failed()) return false;
    if (count >= 0 && count <= BytesLeft() / minItemBytes) return true;
    SetError(FileError::BadContent);
    // What a file that was cut short meets first.
    firstFailure_.runsPastEnd = count >= 0;
    return false;
}

bool HyperFile::ReadCountOrNone(int32_t& count, int64_t minItemBytes) {
    int32_t stored = 0;
    if (!ReadInt32Value(stored)) return false;
    count = std::max(stored, 0);
    return CheckCount(count, minItemBytes);
}

bool HyperFile::ReadCount(int32_t& count, int64_t minItemBytes) {
    int32_t stored = 0;
    if (!ReadInt32Value(stored) || !CheckCount(stored, minItemBytes)) return false;
    count = stored;
    return true;
}

}  // namespace c4d
