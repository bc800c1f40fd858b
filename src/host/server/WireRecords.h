#pragma once

/// The payloads of the render server's commands. Records travel field by field, so neither padding
/// nor an address crosses, and each count, index and choice is checked as it is read.

#include <array>
#include <optional>
#include <vector>

#include "foundation/files/Bytes.h"
#include "foundation/records/OutputBufferDesc.h"

namespace voxtrel {

/// What two processes must have in common to understand each other.
struct BuildStamp {
    static BuildStamp OfThisBuild();

    std::array<int32_t, 3> version{};
    std::array<int32_t, 2> recordSizes{};

    bool operator==(const BuildStamp&) const = default;
};

struct OutlineHeader {
    int64_t slot = 0;
    int64_t contourCount = 0;
    float scale = 1.0f;
    bool ignoreHandles = true;
};

struct ContourHeader {
    int64_t slot = 0;
    int64_t contour = 0;
    int64_t pointCount = 0;
};

struct CompFormat {
    float width = 0.0f;
    float height = 0.0f;
    float pixelAspect = 0.0f;
};

/// The descriptor of the same picture without padding, and with no pixels.
OutputBufferDesc Packed(const OutputBufferDesc& buffer);

/// These two exist for each record that `ServerCommand` names, and for `OutputBufferDesc`.
template <typename Record>
void WriteRecord(ByteWriter& writer, const Record& record);

/// Fails the reader when the bytes run out or a value is out of range.
template <typename Record>
Record ReadRecord(ByteReader& reader);

template <typename Record>
std::vector<uint8_t> Encode(const Record& record) {
    ByteWriter writer;
    WriteRecord(writer, record);
    return writer.Take();
}

/// Nothing unless the payload is exactly one valid record.
template <typename Record>
std::optional<Record> Decode(ByteView payload) {
    ByteReader reader(payload);
    const Record record = ReadRecord<Record>(reader);
    return reader.Failed() || reader.Remaining() != 0 ? std::nullopt : std::optional(record);
}

}  // namespace voxtrel
