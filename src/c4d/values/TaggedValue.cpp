/*
 * Holds one parameter value as a variant that keeps small types in place and matrices, locations,
 * containers, links and custom records in heap boxes. The From functions and WithDefault fill the
 * variant through Holding or Adopt, and the getters look into it through get_if, Unbox and GetOr.
 * Copies go through CopyWithLinks, which recurses into nested containers and hands the same
 * TransArray down. Read takes a type id from the file and passes on to ReadPayload for built-in
 * types or ReadCustomData for the rest. Much of the code relies on a box in the variant not being
 * null.
 */
#include "c4d/values/TaggedValue.h"

#include <algorithm>

#include "c4d/base/KitAssert.h"
#include "c4d/file/HyperFile.h"
#include "c4d/math/Scalars.h"
#include "c4d/values/GeAliasLink.h"
#include "c4d/values/IdValueContainer.h"

namespace c4d {

namespace {

// Merges several lambdas into one visitor. Overload resolution then picks the most specific one: a
// lambda for an exact box type beats the one templated on Box<T>, which beats the one taking auto.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

/// The types of the payload's alternatives, in order, up to the custom data.
constexpr ValueType kPayloadTypes[] = {
    ValueType::None,   ValueType::Pointer, ValueType::Int32,        ValueType::Float,
    ValueType::Time,   ValueType::Vector,  ValueType::Matrix,       ValueType::Int64,
    ValueType::Memory, ValueType::String,  ValueType::FileLocation, ValueType::Container,
    ValueType::Link,   ValueType::Bytes16, ValueType::None};

/// Types of the parameter descriptions that are held as a plain type.
ValueType ResolveAlias(int32_t typeId) {
    // Ids without an alias pass through unchanged, custom ids included. Both 7 and 12 give String,
    // so WithDefault(12) yields an empty string.
    switch (typeId) {
        case 3: return ValueType::Vector;
        case 7:
        case 12: return ValueType::String;
        case 400006001: return ValueType::Int32;
        default: return ValueType{typeId};
    }
}

/// Custom types whose bytes still mean the same when they come from a file before version 11600.
constexpr int32_t kStableCustomTypes[] = {
    1000486, 1001053,   1009372,   1009617,   1011188,   1011190,   1019870,   1019918,
    1020497, 180000106, 200000027, 200000044, 200000157, 200000266, 465001521, 465001527};

// The getters that return references fall back on these, so they have to outlive every call.
const MemoryBlock kNoMemory;
const Utf16String kNoString;
const FileLocation kNoLocation;

}  // namespace

TaggedValue::TaggedValue() = default;
TaggedValue::TaggedValue(const TaggedValue& other) : TaggedValue(other.CopyWithLinks(nullptr)) {}
// The source must end up empty. A plain variant move would leave it holding the same alternative
// with a null box, so GetType would still report Container while GetContainer gave null.
TaggedValue::TaggedValue(TaggedValue&& other) noexcept
    : payload_(std::exchange(other.payload_, {})) {}
TaggedValue::~TaggedValue() = default;

// The copy is finished before the old payload goes, so assigning a value to itself, or one that
// lies inside this value's own container, works.
TaggedValue& TaggedValue::operator=(const TaggedValue& other) {
    return *this = other.CopyWithLinks(nullptr);
}

TaggedValue& TaggedValue::operator=(TaggedValue&& other) noexcept {
    // The new payload is taken out of the source first. Destroying the old one may destroy the
    // source too, when that was nested in it.
    payload_ = std::exchange(other.payload_, {});
    return *this;
}

// The argument's exact type selects the alternative, without conversions: an int32_t cannot land
// in the int64_t or double slot. T has to occur exactly once in Payload.
template <class T>
TaggedValue TaggedValue::Holding(T payload) {
    TaggedValue value;
    value.payload_.emplace<T>(std::move(payload));
    return value;
}

TaggedValue TaggedValue::Adopt(Box<CustomData> record) {
    // A null record becomes an empty value. GetType depends on this, as its table has no entry for
    // the custom alternative.
    return record ? Holding(std::move(record)) : TaggedValue();
}

// clang-format off
TaggedValue TaggedValue::FromInt32(int32_t value) { return Holding(value); }
TaggedValue TaggedValue::FromInt64(int64_t value) { return Holding(value); }
TaggedValue TaggedValue::FromFloat(double value) { return Holding(value); }
TaggedValue TaggedValue::FromPointer(const void* value) { return Holding(value); }
TaggedValue TaggedValue::FromTime(const RationalTime& value) { return Holding(value); }
TaggedValue TaggedValue::FromVector(const C4DVector& value) { return Holding(value); }
TaggedValue TaggedValue::FromBytes16(const Bytes16& value) { return Holding(value); }
TaggedValue TaggedValue::FromMemory(MemoryBlock value) { return Holding(std::move(value)); }
TaggedValue TaggedValue::FromString(Utf16String value) { return Holding(std::move(value)); }
// clang-format on

TaggedValue TaggedValue::FromMatrix(const C4DMatrix& value) {
    return Holding(std::make_unique<C4DMatrix>(value));
}

TaggedValue TaggedValue::FromFileLocation(const FileLocation& value) {
    return Holding(std::make_unique<FileLocation>(value));
}

TaggedValue TaggedValue::FromContainer(IdValueContainer value) {
    return Holding(std::make_unique<IdValueContainer>(std::move(value)));
}

TaggedValue TaggedValue::FromLink(const GeAliasLink& value) {
    return Holding(std::make_unique<GeAliasLink>(value));
}

TaggedValue TaggedValue::WithDefault(int32_t typeId) {
    switch (ResolveAlias(typeId)) {
        case ValueType::Pointer: return FromPointer(nullptr);
        case ValueType::Int32: return FromInt32(0);
        case ValueType::Float: return FromFloat(0);
        case ValueType::Time: return FromTime({});
        case ValueType::Vector: return FromVector({});
        case ValueType::Matrix: return FromMatrix(kIdentityMatrix);
        case ValueType::Int64: return FromInt64(0);
        case ValueType::Memory: return FromMemory({});
        case ValueType::String: return FromString({});
        case ValueType::FileLocation: return FromFileLocation({});
        case ValueType::Container: return FromContainer({});
        case ValueType::Link: return FromLink({});
        case ValueType::Bytes16: return FromBytes16({});
        // Ids that are not handled above go to the custom data factory; Adopt turns a null result
        // into an empty value.
        default: return Adopt(NewCustomData(typeId));
    }
}

// Null when another alternative is held. The pointer is mutable even from a const value, because
// unique_ptr does not pass constness on; the public const getters add it back.
template <class T>
T* TaggedValue::Unbox() const {
    const auto* box = std::get_if<Box<T>>(&payload_);
    return box ? box->get() : nullptr;
}

template <class T>
const T& TaggedValue::GetOr(const T* held, const T& fallback) const {
    // Asking for the wrong type asserts, while an empty value quietly gives the fallback. Raw
    // custom data counts as empty here.
    if (!held && !IsEmpty()) KitAssert();
    // The result may refer to the fallback. Getters that pass a temporary such as 0 or {} must
    // therefore return by value.
    return held ? *held : fallback;
}

CustomData* TaggedValue::Custom() const {
    return Unbox<CustomData>();
}

ValueType TaggedValue::GetType() const {
    // A new alternative belongs before the custom data, with its type at the same position in
    // kPayloadTypes.
    static_assert(std::size(kPayloadTypes) + 1 == std::variant_size_v<Payload>);
    const CustomData* custom = Custom();
    return custom ? ValueType{custom->TypeId()} : kPayloadTypes[payload_.index()];
}

bool TaggedValue::GetBool() const {
    // Floats are not converted here, unlike in GetInt32: a held 1.0 asserts and gives false.
    return GetOr(std::get_if<int32_t>(&payload_), 0) != 0;
}

int32_t TaggedValue::GetInt32() const {
    if (const auto* number = std::get_if<double>(&payload_)) return TruncateToInt(*number);
    return GetOr(std::get_if<int32_t>(&payload_), 0);
}

int64_t TaggedValue::GetInt64() const {
    // Only an int64 answers. A held int32 of 7 asserts and gives 0.
    return GetOr(std::get_if<int64_t>(&payload_), {});
}

double TaggedValue::GetFloat() const {
    // A double represents each int32 exactly, so nothing is lost.
    if (const auto* number = std::get_if<int32_t>(&payload_)) return *number;
    return GetOr(std::get_if<double>(&payload_), {});
}

const void* TaggedValue::GetPointer() const {
    return GetOr(std::get_if<const void*>(&payload_), {});
}

RationalTime TaggedValue::GetTime() const {
    return GetOr(std::get_if<RationalTime>(&payload_), {});
}

C4DVector TaggedValue::GetVector() const {
    return GetOr(std::get_if<C4DVector>(&payload_), {});
}

const C4DMatrix& TaggedValue::GetMatrix() const {
    return GetOr(Unbox<C4DMatrix>(), kIdentityMatrix);
}

const MemoryBlock& TaggedValue::GetMemory() const {
    return GetOr(std::get_if<MemoryBlock>(&payload_), kNoMemory);
}

const Utf16String& TaggedValue::GetString() const {
    return GetOr(std::get_if<Utf16String>(&payload_), kNoString);
}

const FileLocation& TaggedValue::GetFileLocation() const {
    return GetOr(Unbox<FileLocation>(), kNoLocation);
}

// clang-format off
IdValueContainer* TaggedValue::GetContainer() { return Unbox<IdValueContainer>(); }
// The container, link and raw data getters bypass GetOr, so a null result is an ordinary answer
// and does not assert.
const IdValueContainer* TaggedValue::GetContainer() const { return Unbox<IdValueContainer>(); }
GeAliasLink* TaggedValue::GetLink() { return Unbox<GeAliasLink>(); }
const GeAliasLink* TaggedValue::GetLink() const { return Unbox<GeAliasLink>(); }
const RawCustomData* TaggedValue::GetRawCustomData() const { return Unbox<RawCustomData>(); }
// clang-format on

BaseList2D* TaggedValue::GetLinkedNode() const {
    const GeAliasLink* link = GetLink();
    return link ? link->Target() : nullptr;
}

TaggedValue TaggedValue::CopyWithLinks(TransArray* links) const {
    return std::visit(
        Overloaded{
            [&](const Box<GeAliasLink>& link) {
                // The link is copied into a fresh one through CopyTo, since the copy constructor
                // has no way to receive the TransArray.
                TaggedValue copy = FromLink({});
                link->CopyTo(*copy.GetLink(), links);
                return copy;
            },
            [&](const Box<IdValueContainer>& container) {
                return FromContainer(container->Clone(links));
            },
            [&](const Box<CustomData>& record) { return Adopt(record->Clone(links)); },
            []<class T>(const Box<T>& box) { return Holding(std::make_unique<T>(*box)); },
            [](const auto& plain) { return Holding(plain); },
        },
        payload_);
}

bool TaggedValue::operator==(const TaggedValue& other) const {
    const auto isNumber = [](ValueType type) {
        return type == ValueType::Int32 || type == ValueType::Float;
    };
    // Numbers are compared before the types are, so int32 3 equals float 3.0. Int64 is left out:
    // int64 3 differs from both.
    if (isNumber(GetType()) && isNumber(other.GetType())) return GetFloat() == other.GetFloat();
    // The cases below dereference both sides, which relies on the types being equal.
    if (GetType() != other.GetType()) return false;

    switch (GetType()) {
        case ValueType::Pointer: return GetPointer() == other.GetPointer();
        case ValueType::Time: return GetTime() == other.GetTime();
        case ValueType::Vector: return GetVector() == other.GetVector();
        case ValueType::Matrix: return GetMatrix() == other.GetMatrix();
        case ValueType::Int64: return GetInt64() == other.GetInt64();
        case ValueType::Memory: return GetMemory().size() == other.GetMemory().size();
        case ValueType::String: return GetString() == other.GetString();
        case ValueType::FileLocation: return GetFileLocation() == other.GetFileLocation();
        case ValueType::Container: return *GetContainer() == *other.GetContainer();
        case ValueType::Link: return *GetLink() == *other.GetLink();
        // Types without a case of their own end here; those without a custom record compare
        // unequal.
        default: return Custom() && Custom()->Equals(*other.Custom());
    }
}

bool TaggedValue::Read(HyperFile& file) {
    *this = {};
    int32_t typeId = 0;
    if (!file.ReadInt32Value(typeId)) return false;
    const bool read = typeId >= kFirstCustomDataId ? ReadCustomData(file, typeId)
                                                   : ReadPayload(file, ValueType{typeId});
    // ReadPayload sets the alternative before reading into it, so a failed read can leave a partly
    // filled value. Direct callers of ReadPayload do not get this reset.
    if (!read) *this = {};
    return read;
}

bool TaggedValue::ReadPayload(HyperFile& file, ValueType type) {
    // Puts the box into the payload first and returns a reference to its content, so that the file
    // reads straight into the final place.
    const auto boxed = [this]<class T>(T value) -> T& {
        return *payload_.emplace<Box<T>>(std::make_unique<T>(std::move(value)));
    };
    switch (type) {
        case ValueType::None: payload_ = {}; return true;
        // Nothing is read for a pointer; it comes back as null.
        case ValueType::Pointer: payload_.emplace<const void*>(); return true;
        case ValueType::Int32: return file.ReadValue(payload_.emplace<int32_t>());
        case ValueType::Float: return file.ReadValue(payload_.emplace<double>());
        case ValueType::Time: return file.ReadValue(payload_.emplace<RationalTime>());
        case ValueType::Vector: return file.ReadValue(payload_.emplace<C4DVector>());
        case ValueType::Int64: return file.ReadValue(payload_.emplace<int64_t>());
        case ValueType::String: return file.ReadValue(payload_.emplace<Utf16String>());
        case ValueType::Memory: return file.ReadMemoryValue(payload_.emplace<MemoryBlock>());
        case ValueType::Matrix: return file.ReadValue(boxed(C4DMatrix()));
        case ValueType::FileLocation: return file.ReadValue(boxed(FileLocation()));
        case ValueType::Link: return file.ReadValue(boxed(GeAliasLink()));
        case ValueType::Container: return file.ReadContainerValue(boxed(IdValueContainer()), true);
        // Also reached for Bytes16 and RawCustomData, which have no case here. Nothing has been
        // read from the file at this point.
        default: return false;
    }
}

bool TaggedValue::ReadCustomData(HyperFile& file, int32_t typeId) {
    const HyperFile::NestingScope nesting(file);
    int32_t chunkId = 0, level = 0;
    if (!file.ReadChunkStart(chunkId, level)) return false;

    *this = WithDefault(typeId);
    // The value keeps its default and the read still succeeds; skipping the chunk lets the caller
    // go on with what follows.
    if (nesting.TooDeep()) return file.SkipToChunkEnd();
    if (Custom() && !Custom()->Read(file, level)) {
        // Layers within layers, say, which the value cannot keep: the value keeps its default.
        const bool tooDeep = file.TakeDeepDecline();
        // Only a record declined for its depth, on a file that has not failed, is recovered.
        // Otherwise Read empties the value.
        if (file.Failed() || !tooDeep) return false;
        *this = WithDefault(typeId);
        return file.SkipToChunkEnd();
    }
    // The type was known and its record has been read; the skip passes over whatever the record
    // left unread in its chunk.
    if (!IsEmpty()) return file.SkipToChunkEnd();

    RawCustomData& raw = *payload_.emplace<Box<RawCustomData>>(std::make_unique<RawCustomData>());
    // From an old file, type 1009372 keeps its bytes because it is listed, while 1009373 loses
    // them and gets level -1. From newer files the bytes of each unknown type are kept.
    const bool keep =
        !file.VersionBelow11600() || std::ranges::count(kStableCustomTypes, typeId) != 0;
    raw.typeId = typeId;
    raw.level = keep ? level : -1;
    // Success here still leaves a value whose IsEmpty is true; GetRawCustomData is the way to tell
    // it from a truly empty one.
    return keep ? file.ReadChunkBytes(raw.bytes, /*excludeEnd=*/false) : file.SkipToChunkEnd();
}

}  // namespace c4d
