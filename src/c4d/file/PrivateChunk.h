#pragma once

#include <cstdint>

namespace c4d {

class DescriptionId;
class HyperFile;
class TaggedValue;
class TransArray;

/// Bits that steer a copy.
using CopyFlags = int32_t;
inline constexpr CopyFlags kCopyKeepIdentity =
    0x1;  ///< same GUID and unique ids; links untranslated
inline constexpr CopyFlags kCopyNoChildren = 0x4;
inline constexpr CopyFlags kCopyNoTracks = 0x8;
inline constexpr CopyFlags kCopyNoFlagWord = 0x10;
inline constexpr CopyFlags kCopyNoPreview = 0x20;
inline constexpr CopyFlags kCopyNoLists = 0x80;
inline constexpr CopyFlags kCopyNoGoals = 0x100;
inline constexpr CopyFlags kCopyWholeDocument = 0x400;

/// The base of everything that is stored as a chunk of chunks: nodes, lists and node data.
///
/// Type ids come from the file and say nothing about the class: downcast with dynamic_cast only.
class PrivateChunk {
public:
    PrivateChunk() = default;
    PrivateChunk(const PrivateChunk&) = delete;
    PrivateChunk& operator=(const PrivateChunk&) = delete;
    virtual ~PrivateChunk() = default;

    virtual bool IsInstanceOf(int32_t id) const { return id == 0; }
    virtual bool IsList() const { return false; }
    virtual int32_t TypeId() const { return 0; }
    virtual int32_t FamilyId() const { return 0; }

    /// Called right after a chunk's header. True: the chunk was consumed, end tag included. False:
    /// declined, and the loop skips the rest of it. Bad content is an error on the file either way.
    /// An override offers the chunk to its base class first.
    virtual bool ReadChunk(HyperFile& /*file*/, int32_t /*id*/, int32_t /*level*/) { return false; }

    /// False when `destination` is not of the same class. With a table, links follow the copies.
    virtual bool CopyInto(PrivateChunk& /*destination*/, CopyFlags, TransArray* /*links*/) const {
        return true;
    }

    /// True when the path was handled. An absent parameter is fetched as the empty value.
    virtual bool FetchParameter(const DescriptionId&, TaggedValue&) const { return false; }
    virtual bool StoreParameter(const DescriptionId&, const TaggedValue&) { return false; }

    /// The chunk loop: offers every chunk to ReadChunk, up to the end of the current chunk.
    bool ReadChunks(HyperFile& file);
    /// The same, after first reading the start of the object's own chunk when asked to.
    bool ReadObject(HyperFile& file, bool readHeader);

    /// CopyInto, with a table of its own when there is none, so that links between the copied nodes
    /// end up between the copies.
    bool CopyAndRelink(PrivateChunk& destination, CopyFlags flags, TransArray* links) const;
};

}  // namespace c4d
