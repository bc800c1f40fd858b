// Single values.

#include "c4d/base/RationalTime.h"
#include "c4d/file/FileLocation.h"
#include "c4d/file/HyperFile.h"
#include "c4d/values/GeAliasLink.h"
#include "c4d/values/TaggedValue.h"

namespace c4d {

namespace {

// Reads each component in the width of T, whatever width the file's header names; ReadRawVector is
// the counterpart that follows the header. The value is replaced only when all three reads
// succeed.
template <class T>
bool ReadComponents(HyperFile& file, BasicVector<T>& value) {
    BasicVector<T> read;
    if (!file.ReadRaw(read.x) || !file.ReadRaw(read.y) || !file.ReadRaw(read.z)) return false;
    value = read;
    return true;
}

// Fixes the stored order of a matrix, offset first and then the three axes, for all the widths.
// The caller's readVector decides how wide a component is. A failed read leaves value unchanged.
template <class Matrix, class ReadVector>
bool ReadAxes(Matrix& value, ReadVector readVector) {
    Matrix read;
    for (auto* vector : {&read.offset, &read.x, &read.y, &read.z}) {
        if (!readVector(*vector)) return false;
    }
    value = read;
    return true;
}

}  // namespace

// Numbers of the file's own width pass through here. In a single-precision file 4 bytes are read
// and widened; otherwise the double is read directly.
bool HyperFile::ReadRawFloat(double& value) {
    if (!singlePrecision_) return ReadRaw(value);
    float narrow = 0;
    if (!ReadRaw(narrow)) return false;
    value = narrow;
    return true;
}

bool HyperFile::ReadRawVector(C4DVector& value) {
    C4DVector read;
    if (!ReadRawFloat(read.x) || !ReadRawFloat(read.y) || !ReadRawFloat(read.z)) return false;
    value = read;
    return true;
}

bool HyperFile::ReadFloatValue(double& value) {
    return ExpectTag(ValueTag::Float) && ReadRawFloat(value);
}

bool HyperFile::ReadFloat32Value(float& value) {
    // Only the expected tag depends on the version. The value is read as a float in both cases,
    // not in the width that ReadRawFloat would choose.
    return ReadTagged(VersionUpTo11924() ? ValueTag::Float : ValueTag::Float32, value);
}

bool HyperFile::ReadBoolValue(bool& value) {
    // Read as a byte because a bool may hold only 0 or 1, while the file can contain anything;
    // every nonzero byte counts as true.
    uint8_t byte = 0;
    if (!ReadTagged(ValueTag::Bool, byte)) return false;
    value = byte != 0;
    return true;
}

bool HyperFile::ReadTimeValue(RationalTime& value) {
    // Both parts are stored as floating-point numbers of the file's width, numerator first.
    double numerator = 0, denominator = 0;
    if (!ExpectTag(ValueTag::Time) || !ReadRawFloat(numerator) || !ReadRawFloat(denominator)) {
        return false;
    }
    value = RationalTime::FromFraction(numerator, denominator);
    return true;
}

bool HyperFile::ReadVectorValue(C4DVector& value) {
    return ExpectTag(ValueTag::Vector) && ReadRawVector(value);
}

bool HyperFile::ReadVector64Value(C4DVector& value) {
    return ExpectTag(ValueTag::Vector64) && ReadComponents(*this, value);
}

bool HyperFile::ReadVector32Value(FloatVector& value) {
    return ExpectTag(ValueTag::Vector32) && ReadComponents(*this, value);
}

bool HyperFile::ReadMatrixValue(C4DMatrix& value) {
    return ExpectTag(ValueTag::Matrix) &&
           ReadAxes(value, [this](C4DVector& v) { return ReadRawVector(v); });
}

bool HyperFile::ReadMatrix64Value(C4DMatrix& value) {
    return ExpectTag(ValueTag::Matrix64) &&
           ReadAxes(value, [this](C4DVector& v) { return ReadComponents(*this, v); });
}

bool HyperFile::ReadMatrix32Value(FloatMatrix& value) {
    return ExpectTag(ValueTag::Matrix32) &&
           ReadAxes(value, [this](FloatVector& v) { return ReadComponents(*this, v); });
}

// Shared by the values that begin with a 32-bit byte count. The count is checked before View uses
// it. The resulting span does not own its bytes, so a caller that wants to keep them must copy
// them.
bool HyperFile::ViewCountedBytes(std::span<const uint8_t>& bytes) {
    int32_t count = 0;
    return ReadRaw(count) && CheckCount(count, 1) && View(count, bytes);
}

bool HyperFile::ReadText(ValueTag tag, Utf16String& text) {
    std::span<const uint8_t> bytes;
    if (!ExpectTag(tag) || !ViewCountedBytes(bytes)) return false;
    // The count is in bytes, not characters: 6 bytes make 3 UTF-16 units, and an odd last byte is
    // ignored. Each unit is converted from big-endian separately.
    std::u16string units(bytes.size() / sizeof(char16_t), 0);
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = LoadBigEndian<char16_t>(&bytes[i * sizeof(char16_t)]);
    }
    text = Utf16String(std::move(units));
    return true;
}

bool HyperFile::ReadStringValue(Utf16String& value) {
    return ReadText(ValueTag::String, value);
}

bool HyperFile::ReadFileLocationValue(FileLocation& value) {
    // Reading into a local keeps the old path when the text cannot be read.
    Utf16String path;
    if (!ReadText(ValueTag::FileName, path)) return false;
    value.SetPath(path);
    return true;
}

bool HyperFile::ReadImageValue(std::span<const uint8_t>& encoded) {
    return ExpectTag(ValueTag::Image) && ViewCountedBytes(encoded);
}

// Accepts both forms of a memory block, which differ in the width of the count: 32 bits after
// Memory, 64 bits after LargeMemory. Any other tag is an error on the file.
bool HyperFile::ViewMemoryValue(std::span<const uint8_t>& block) {
    ValueTag tag{};
    if (!ReadTag(tag)) return false;
    if (tag == ValueTag::Memory) return ViewCountedBytes(block);
    if (tag != ValueTag::LargeMemory) return SetError(FileError::BadContent);
    int64_t count = 0;
    return ReadRaw(count) && CheckCount(count, 1) && View(count, block);
}

bool HyperFile::ReadMemoryValue(std::vector<uint8_t>& block) {
    std::span<const uint8_t> bytes;
    const bool read = ViewMemoryValue(bytes);
    // Runs after a failed read too, so unlike ReadText this does not preserve the caller's old
    // content.
    block.assign(bytes.begin(), bytes.end());
    return read;
}

bool HyperFile::ReadTaggedValue(TaggedValue& value) {
    return value.Read(*this);
}

bool HyperFile::ReadValue(GeAliasLink& value) {
    return value.Read(*this);
}

}  // namespace c4d
