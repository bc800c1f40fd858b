// The two stored layouts of an id-to-value container.

#include "c4d/base/KitAssert.h"
#include "c4d/file/HyperFile.h"
#include "c4d/values/IdValueContainer.h"

namespace c4d {

namespace {

constexpr int32_t kContainerChunk = 132;
constexpr int32_t kOldLayoutEndId = -1;

/// The types that the old layout stores as a plain value with a tag of the same number.
bool IsOldLayoutValue(ValueTag tag) {
    using enum ValueTag;
    return tag == Int32 || tag == Float || tag == Time || tag == Vector || tag == Matrix ||
           tag == Memory || tag == String || tag == FileName;
}

}  // namespace

bool HyperFile::ReadContainerValue(IdValueContainer& container, bool clearFirst) {
    const NestingScope nesting(*this);
    if (clearFirst) container.Clear();
    ValueTag tag{};
    if (!ReadTag(tag)) return false;
    if (nesting.TooDeep()) {
        // The older layout's byte count cannot be trusted to skip by.
        int32_t chunkId = 0, level = 0;
        if (tag != ValueTag::ChunkStart) return SetError(FileError::BadContent);
        return ReadChunkHeader(chunkId, level) && (level < 1 || SkipToChunkEnd());
    }
    if (tag == ValueTag::ChunkStart && ReadContainerBody(container, clearFirst)) return true;
    if (tag == ValueTag::Container && ReadContainerBodyOld(container, clearFirst)) return true;

    // The file is out of step now, also when it was a value that refused its content.
    return Failed() ? false : SetError(FileError::BadContent);
}

bool HyperFile::ReadContainerBody(IdValueContainer& container, bool append) {
    int32_t chunkId = 0, level = 0;
    if (!ReadChunkHeader(chunkId, level) || chunkId != kContainerChunk) return false;
    if (level < 1) return true;  // not even an end tag follows
    container.SetId(Next<int32_t>());

    for (ValueTag tag{}; ReadTag(tag);) {
        if (tag == ValueTag::ChunkEnd) return true;
        int32_t id = 0;
        if (tag != ValueTag::Int32 || !ReadRaw(id)) return false;
        TaggedValue& value = append ? container.AppendValue(id, {}) : container.SetValue(id, {});
        if (!value.Read(*this)) return false;
    }
    return false;
}

bool HyperFile::ReadContainerBodyOld(IdValueContainer& container, bool append) {
    int32_t byteCount = 0;  // serves only for skipping
    if (!ReadRaw(byteCount)) return false;
    container.SetId(Next<int32_t>());

    int32_t id = 0;
    for (ValueTag tag{}; ReadRaw(id) && ReadRaw(tag);) {
        if (tag == ValueTag::ContainerEnd) return id == kOldLayoutEndId;
        if (tag == ValueTag::Container) {
            IdValueContainer* nested = append ? nullptr : container.GetContainer(id);
            ReadContainerValue(nested ? *nested : container.AppendContainer(id, {}), false);
        } else if (IsOldLayoutValue(tag)) {
            TaggedValue value;
            if (!value.ReadPayload(*this, static_cast<ValueType>(tag))) return false;
            append ? container.AppendValue(id, std::move(value))
                   : container.SetValue(id, std::move(value));
        } else {
            KitAssert();
        }
    }
    return false;
}

}  // namespace c4d
