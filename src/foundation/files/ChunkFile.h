#pragma once

/// Tagged record streams: a header that names the format, then {tag, size, payload} back to back.
/// Scenes, presets, preferences and sequence data are all such streams; the tags are theirs.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/Bytes.h"

namespace voxtrel {

struct ChunkFormat {
    std::string_view header;
    bool shortRecords;  ///< Tag and size have 16 bits each instead of 32.
};

inline constexpr ChunkFormat kGeneralChunks{{"KXCFH\0\0\1", 8}, false};
inline constexpr ChunkFormat kSceneChunks{"VXS\4", true};
inline constexpr ChunkFormat kMaterialPresetChunks{"VXP\2", true};

/// One record, pointing into the stream's bytes. Tag 0 is the end.
struct ChunkRecord {
    uint32_t tag = 0;
    ByteView data;

    explicit operator bool() const { return tag != 0; }

    /// Takes the front of the payload. A record that is too short leaves `value` as it is.
    template <PlainValue T>
    bool Read(T& value) const {
        if (data.size() < sizeof value) return false;
        value = ByteReader(data).Read<T>();
        return true;
    }

    /// The payload up to its first zero byte.
    std::string Text() const;
};

/// Walks a stream, whose bytes must outlive it, and is safe on any of them:
///
///     while (const ChunkRecord record = reader.ReadRecord()) ...
class ChunkReader {
public:
    /// Refuses only a known header of a later version than the format's own.
    explicit ChunkReader(ByteView bytes, ChunkFormat format = kGeneralChunks);

    /// 1 to 4 for the "KXCFH" and "VXS" headers, 0 for anything else.
    static int GetVersion(ByteView header);
    int GetVersion() const { return version_; }

    bool IsAccepted() const { return accepted_; }

    /// Whether the records read so far were all whole. A cut one ends the stream.
    bool IsIntact() const { return accepted_ && !reader_.Failed(); }

    ChunkRecord ReadRecord();

private:
    ByteReader reader_;
    bool shortRecords_;
    int version_;
    bool accepted_;
};

/// Builds a stream in memory.
class ChunkWriter {
public:
    explicit ChunkWriter(ChunkFormat format = kGeneralChunks);

    /// A payload too large for the record width is left out, and fails the writer.
    void WriteRecord(uint32_t tag, ByteView data);

    template <PlainValue T>
    void Write(uint32_t tag, const T& value) {
        WriteRecord(tag, BytesOf(value));
    }

    /// With its terminating zero.
    void WriteString(uint32_t tag, const std::string& text);

    bool Failed() const { return failed_; }
    ByteView Bytes() const { return writer_.Bytes(); }
    std::vector<uint8_t> Take() { return writer_.Take(); }

    /// Writes nothing into a block that is too small.
    [[nodiscard]] bool CopyTo(std::span<uint8_t> block) const;

    /// Replaces the file, or leaves it untouched.
    [[nodiscard]] bool Save(std::string_view path) const;

private:
    ChunkFormat format_;
    ByteWriter writer_;
    bool failed_ = false;
};

}  // namespace voxtrel
