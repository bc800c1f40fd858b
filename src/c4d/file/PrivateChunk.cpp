/*
 * Walks the chunks nested in an object's own chunk and offers each to the virtual ReadChunk, and
 * copies objects together with their links. ReadObject can consume the object's start tag first,
 * then hands over to the ReadChunks loop, which ends at the closing tag. CopyAndRelink builds on
 * the virtual CopyInto in the same way.
 */
#include "c4d/file/PrivateChunk.h"

#include "c4d/file/HyperFile.h"
#include "c4d/values/GeAliasLink.h"

namespace c4d {

bool PrivateChunk::ReadChunks(HyperFile& file) {
    const HyperFile::NestingScope nesting(file);
    // Skipping the whole chunk ends the recursion and lets the enclosing loop go on after it.
    if (nesting.TooDeep()) return file.SkipToChunkEnd();
    for (ValueTag tag{}; file.ReadTag(tag);) {
        if (tag == ValueTag::ChunkEnd) return true;
        if (tag != ValueTag::ChunkStart) return file.SetError(FileError::NotAChunk);

        int32_t id = 0, level = 0;
        if (file.ReadChunkHeader(id, level) && !ReadChunk(file, id, level))
            file.SkipDeclinedChunk();
    }
    return false;
}

bool PrivateChunk::ReadObject(HyperFile& file, bool readHeader) {
    if (file.Failed()) return false;
    if (readHeader) {
        ValueTag tag{};
        if (!file.ReadTag(tag) || (tag != ValueTag::ChunkStart && tag != ValueTag::ChunkEnd)) {
            return file.SetError(FileError::BadContent);
        }
        int32_t id = 0, level = 0;
        if (tag == ValueTag::ChunkStart) file.ReadChunkHeader(id, level);
    }
    return ReadChunks(file);
}

bool PrivateChunk::CopyAndRelink(PrivateChunk& destination, CopyFlags flags,
                                 TransArray* links) const {
    if (links || (flags & kCopyKeepIdentity)) return CopyInto(destination, flags, links);
    TransArray table;
    if (!CopyInto(destination, flags, &table)) return false;
    // Links can be translated only once the whole copy is done, because a link may point to a node
    // that is copied later.
    table.Resolve(/*keepOutside=*/true);
    return true;
}

}  // namespace c4d
