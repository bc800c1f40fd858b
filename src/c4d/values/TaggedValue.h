#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "c4d/base/RationalTime.h"
#include "c4d/file/FileLocation.h"
#include "c4d/math/C4DMatrix.h"
#include "c4d/values/CustomData.h"

namespace c4d {

class BaseList2D;
class GeAliasLink;
class IdValueContainer;

/// The built-in types. A custom value's type is its custom data id.
enum class ValueType : int32_t {
    None = 0,
    Pointer = 14,
    Int32 = 15,  ///< also bools
    Float = 19,
    Time = 22,
    Vector = 23,
    Matrix = 25,
    Int64 = 26,
    Memory = 128,
    String = 130,
    FileLocation = 131,
    Container = 132,
    Link = 133,
    Bytes16 = 256,
    RawCustomData = 257,
};

using MemoryBlock = std::vector<uint8_t>;
using Bytes16 = std::array<uint64_t, 2>;

/// The stored form of a value, or of node data, that nothing here understands.
struct RawCustomData {
    int32_t typeId = 0;
    int32_t level = 0;  ///< -1 when the bytes were dropped
    MemoryBlock bytes;
};

/// The value of a parameter. Copies are deep. Getters never fail: a value of another type gives
/// zero, the identity, the empty text or null.
class TaggedValue {
public:
    TaggedValue();
    TaggedValue(const TaggedValue& other);
    TaggedValue(TaggedValue&&) noexcept;
    TaggedValue& operator=(const TaggedValue& other);
    TaggedValue& operator=(TaggedValue&&) noexcept;
    ~TaggedValue();

    static TaggedValue FromBool(bool value) { return FromInt32(value ? 1 : 0); }
    static TaggedValue FromInt32(int32_t value);
    static TaggedValue FromInt64(int64_t value);
    static TaggedValue FromFloat(double value);
    static TaggedValue FromPointer(const void* value);
    static TaggedValue FromTime(const RationalTime& value);
    static TaggedValue FromVector(const C4DVector& value);
    static TaggedValue FromMatrix(const C4DMatrix& value);
    static TaggedValue FromBytes16(const Bytes16& value);
    static TaggedValue FromMemory(MemoryBlock value);
    static TaggedValue FromString(Utf16String value);
    static TaggedValue FromText(std::string_view text) {
        return FromString(Utf16String::FromText(text));
    }
    static TaggedValue FromFileLocation(const FileLocation& value);
    static TaggedValue FromContainer(IdValueContainer value);
    static TaggedValue FromLink(const GeAliasLink& value);

    /// Holds a copy of the record; empty when that cannot be made.
    template <class Record>
    static TaggedValue FromCustomData(const Record& record) {
        return Adopt(CustomDataOf<Record>::NewCopy(record, nullptr));
    }

    /// The default value of a built-in or custom type; empty for an unknown one.
    static TaggedValue WithDefault(int32_t typeId);
    static TaggedValue WithDefault(ValueType type) {
        return WithDefault(static_cast<int32_t>(type));
    }

    /// None for raw custom data, so that it looks empty to every caller.
    ValueType GetType() const;
    bool IsEmpty() const { return GetType() == ValueType::None; }
    bool IsCustomData(int32_t typeId) const { return GetType() == ValueType{typeId}; }

    bool GetBool() const;
    int32_t GetInt32() const;  ///< also a float, truncated
    int64_t GetInt64() const;
    double GetFloat() const;  ///< also an int32
    const void* GetPointer() const;
    RationalTime GetTime() const;
    C4DVector GetVector() const;
    const C4DMatrix& GetMatrix() const;
    const MemoryBlock& GetMemory() const;
    const Utf16String& GetString() const;
    const FileLocation& GetFileLocation() const;
    IdValueContainer* GetContainer();
    const IdValueContainer* GetContainer() const;
    GeAliasLink* GetLink();
    const GeAliasLink* GetLink() const;
    BaseList2D* GetLinkedNode() const;
    const RawCustomData* GetRawCustomData() const;

    /// The record of a custom value of exactly this type, else null.
    template <class Record>
    Record* GetPayload() {
        auto* holder = dynamic_cast<CustomDataOf<Record>*>(Custom());
        return holder ? &holder->record : nullptr;
    }
    template <class Record>
    const Record* GetPayload() const {
        return const_cast<TaggedValue*>(this)->GetPayload<Record>();
    }

    /// A copy whose links follow the copied nodes.
    TaggedValue CopyWithLinks(TransArray* links) const;

    /// An int32 equals the same float, and memory blocks compare by size. Empty values, raw data
    /// and Bytes16 equal nothing, not even themselves.
    bool operator==(const TaggedValue& other) const;

    /// A type id and its payload. After a failure the value is empty; an unknown built-in type
    /// fails without an error on the file.
    bool Read(HyperFile& file);
    bool ReadPayload(HyperFile& file, ValueType type);

private:
    // What is large or rare lives on the heap, as documents hold values by the thousand.
    template <class T>
    using Box = std::unique_ptr<T>;
    using Payload = std::variant<std::monostate, const void*, int32_t, double, RationalTime,
                                 C4DVector, Box<C4DMatrix>, int64_t, MemoryBlock, Utf16String,
                                 Box<FileLocation>, Box<IdValueContainer>, Box<GeAliasLink>,
                                 Bytes16, Box<RawCustomData>, Box<CustomData>>;

    template <class T>
    static TaggedValue Holding(T payload);
    static TaggedValue Adopt(Box<CustomData> record);
    template <class T>
    T* Unbox() const;
    template <class T>
    const T& GetOr(const T* held, const T& fallback) const;
    CustomData* Custom() const;
    bool ReadCustomData(HyperFile& file, int32_t typeId);

    Payload payload_;
};

}  // namespace c4d
