// Arrays. Each is checked against the bytes left, then converted straight from the source.

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

constexpr int32_t kCountFirstArrayVersion = 11904;

/// 0 for a type that does not exist.
int64_t ItemBytes(ArrayItemType type) {
    switch (type) {
        case ArrayItemType::Int8: return 1;
        case ArrayItemType::Int16: return 2;
        case ArrayItemType::Int32:
        case ArrayItemType::Float32: return 4;
        case ArrayItemType::Int64:
        case ArrayItemType::Float64: return 8;
    }
    // The type byte comes straight from the file, so it can hold a value that matches no
    // enumerator; ReadArrayValue relies on the 0 to refuse it.
    return 0;
}

bool IsFloat(ArrayItemType type) {
    return type == ArrayItemType::Float32 || type == ArrayItemType::Float64;
}

// Unpacks big-endian items into places that lie stride bytes apart, counted from first. With a
// stride of sizeof(T) the result is contiguous; with sizeof(C4DVector) it fills one component of
// successive vectors. An incomplete item at the end of the bytes is ignored. The caller must
// provide room for all whole items.
template <class Stored, class T>
void Scatter(std::span<const uint8_t> bytes, T* first, size_t stride) {
    auto* destination = reinterpret_cast<uint8_t*>(first);
    for (size_t i = 0; i < bytes.size() / sizeof(Stored); ++i) {
        const auto item = static_cast<T>(LoadBigEndian<Stored>(&bytes[i * sizeof(Stored)]));
        std::memcpy(destination + i * stride, &item, sizeof item);
    }
}

/// Fills records that consist of nothing but numbers of the type Field.
template <class Stored, class Field, class Record>
void LoadRecords(std::span<const uint8_t> bytes, std::vector<Record>& records) {
    // The size of one record in the file, where each field may be narrower than in memory. A
    // vector of three doubles stored as floats takes 24 / 8 * 4 = 12 bytes. This holds only while
    // Record has no padding and no other fields.
    constexpr size_t kStoredBytes = sizeof(Record) / sizeof(Field) * sizeof(Stored);
    // Rounds down, so bytes left over after the last whole record are dropped. The vector must
    // have its final size before Scatter writes through its data pointer.
    records.assign(bytes.size() / kStoredBytes, Record{});
    Scatter<Stored>(bytes.first(records.size() * kStoredBytes),
                    reinterpret_cast<Field*>(records.data()), sizeof(Field));
}

}  // namespace

bool HyperFile::ReadArrayHeader(ArrayItemType& type, int64_t& byteCount) {
    int32_t stored = 0;
    // Older files put the item type ahead of the byte count; newer ones count it in.
    const bool countFirst = version_ >= kCountFirstArrayVersion;
    // The two branches read the same two fields in opposite order, and the && stops at the first
    // one that fails.
    if (!(countFirst ? ReadRaw(stored) && ReadRaw(type) : ReadRaw(type) && ReadRaw(stored))) {
        return false;
    }
    // In the newer layout the stored count covers the one-byte type as well: 13 means 12 bytes of
    // items. A stored 0 then becomes -1 and is refused. Subtracting in 64 bits keeps the lowest
    // int32_t from overflowing.
    byteCount = int64_t{stored} - (countFirst ? 1 : 0);
    return byteCount >= 0 || SetError(FileError::BadContent);
}

// Reads one array of exactly count items into storage that the caller has already sized, with
// items stride bytes apart. The destination is written only after the header and the bytes have
// passed their checks, so a failure leaves it unchanged.
template <class T>
bool HyperFile::ReadArrayValue(T* first, int64_t count, size_t stride) {
    ArrayItemType type{};
    int64_t byteCount = 0;
    if (!ExpectTag(ValueTag::Array) || !ReadArrayHeader(type, byteCount)) return false;

    const int64_t itemBytes = ItemBytes(type);
    // A floating-point destination takes either float width, since Scatter converts. An integer
    // destination needs the same width, but signedness is not compared: Int16 items serve both
    // int16_t and uint16_t.
    const bool typeFits =
        std::is_floating_point_v<T> ? IsFloat(type) : !IsFloat(type) && itemBytes == sizeof(T);
    // The order matters: an unknown type has an itemBytes of 0, which makes typeFits false, and
    // the short circuit then avoids a division by zero.
    if (!typeFits || byteCount / itemBytes != count) return SetError(FileError::BadContent);

    std::span<const uint8_t> bytes;
    if (!View(count * itemBytes, bytes)) return false;
    if constexpr (!std::is_floating_point_v<T>) {
        Scatter<T>(bytes, first, stride);
    } else if (type == ArrayItemType::Float32) {
        Scatter<float>(bytes, first, stride);
    } else {
        Scatter<double>(bytes, first, stride);
    }
    return true;
}

// The template's body is visible only in this source file, so other files can link only against
// the types listed here. A new element type needs its own line.
template bool HyperFile::ReadArrayValue(int8_t*, int64_t, size_t);
template bool HyperFile::ReadArrayValue(uint8_t*, int64_t, size_t);
template bool HyperFile::ReadArrayValue(int16_t*, int64_t, size_t);
template bool HyperFile::ReadArrayValue(uint16_t*, int64_t, size_t);
template bool HyperFile::ReadArrayValue(int32_t*, int64_t, size_t);
template bool HyperFile::ReadArrayValue(uint32_t*, int64_t, size_t);
template bool HyperFile::ReadArrayValue(int64_t*, int64_t, size_t);
template bool HyperFile::ReadArrayValue(float*, int64_t, size_t);
template bool HyperFile::ReadArrayValue(double*, int64_t, size_t);

bool HyperFile::ReadVectorComponents(std::vector<C4DVector>& vectors) {
    int32_t count = 0;
    // The size passed is that of a vector of narrow floats, the least that the three component
    // arrays can take per vector.
    if (!ReadCount(count, sizeof(FloatVector))) return false;
    vectors.assign(count, {});
    // An empty list has no component arrays after its count, and vectors[0] below would not exist.
    if (count == 0) return true;
    // The components are stored as three separate arrays, first all x, then all y, then all z.
    // Each pass starts at that component of the first vector and steps a whole vector at a time.
    for (int axis = 0; axis < 3; ++axis) {
        if (!ReadArrayValue(&vectors[0][axis], count, sizeof(C4DVector))) return false;
    }
    return true;
}

bool HyperFile::ReadVectorArray(std::vector<C4DVector>& vectors) {
    if (!VersionBelow11600()) return ReadVectorComponents(vectors);
    std::vector<float> floats;
    if (!ReadMemoryWords(floats)) return false;
    // Older files hold a flat list of floats. Rounding down keeps the indexing in range: 7 floats
    // give 2 vectors, and the last float is ignored.
    vectors.resize(floats.size() / 3);
    for (size_t i = 0; i < vectors.size(); ++i) {
        vectors[i] = {floats[3 * i], floats[3 * i + 1], floats[3 * i + 2]};
    }
    return true;
}

bool HyperFile::ReadFloat32ArrayValue(std::vector<float>& items) {
    std::span<const uint8_t> bytes;
    if (!ExpectTag(ValueTag::Float32Array) || !ViewCountedBytes(bytes)) return false;
    LoadRecords<float, float>(bytes, items);
    return true;
}

bool HyperFile::ReadInt16ArrayValue(std::vector<int16_t>& items) {
    std::span<const uint8_t> bytes;
    if (!ExpectTag(ValueTag::Int16Array) || !ViewCountedBytes(bytes)) return false;
    LoadRecords<int16_t, int16_t>(bytes, items);
    return true;
}

bool HyperFile::ReadPackedVectorsValue(std::vector<C4DVector>& vectors) {
    // The stored count assumes 4-byte floats, whatever the file's width.
    int32_t narrowBytes = 0;
    if (!ReadTagged(ValueTag::PackedVectors, narrowBytes) || !CheckCount(narrowBytes, 1))
        return false;
    // A stored count of 36 means 36 / 12 = 3 vectors, which occupy 72 bytes when the file's floats
    // are 8 bytes wide. That is why the real size is worked out and checked again below.
    const int64_t count = narrowBytes / sizeof(FloatVector);
    const int64_t vectorBytes = 3 * FloatBytes();

    std::span<const uint8_t> bytes;
    if (!CheckCount(count, vectorBytes) || !View(count * vectorBytes, bytes)) return false;
    if (singlePrecision_) {
        LoadRecords<float, double>(bytes, vectors);
    } else {
        LoadRecords<double, double>(bytes, vectors);
    }
    return true;
}

bool HyperFile::ReadPolygonArrayValue(std::vector<C4DPolygon>& polygons) {
    // The byte count includes the flag, which is shorter than any polygon.
    int32_t byteCount = 0, compact = 0;
    if (!ReadTagged(ValueTag::Polygons, byteCount) || !CheckCount(byteCount, 1) ||
        !ReadRaw(compact)) {
        return false;
    }
    // Four indices per polygon: 8 bytes in the compact form, 16 otherwise.
    const int64_t polygonBytes = 4 * (compact ? sizeof(uint16_t) : sizeof(int32_t));

    std::span<const uint8_t> bytes;
    // The division also drops the 4 bytes of the flag. Two full polygons are stored with a count
    // of 4 + 2 * 16 = 36, and 36 / 16 * 16 = 32 bytes remain to be viewed.
    if (!View(byteCount / polygonBytes * polygonBytes, bytes)) return false;
    if (compact) {
        // Reading as unsigned keeps indices from 32768 to 65535 positive when they are widened.
        LoadRecords<uint16_t, int32_t>(bytes, polygons);
    } else {
        LoadRecords<int32_t, int32_t>(bytes, polygons);
    }
    return true;
}

}  // namespace c4d
