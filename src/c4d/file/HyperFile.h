#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "c4d/base/Budget.h"
#include "c4d/file/ByteStream.h"
#include "c4d/file/C4DPolygon.h"
#include "c4d/file/ValueTag.h"
#include "c4d/math/C4DMatrix.h"

namespace c4d {

class BaseDocument;
class FileLocation;
class GeAliasLink;
class IdValueContainer;
class NodeFactory;
class RationalTime;
class TaggedValue;
class TransArray;
class Utf16String;

inline constexpr int32_t kDocumentIdent = 0x43344436;  // "C4D6"

/// Reads a file of tagged big-endian values, grouped in nested chunks, from start to end.
///
/// Node readers ask for the values in the order in which they were written. A failure records an
/// error, after which every read answers false and leaves its destination alone, so a reader may
/// read a run of fields untested. Only loops must stop at a failure, and counts must come from
/// ReadCount. One thread at a time.
class HyperFile {
public:
    /// `factory` makes the nodes that the file describes, and must outlive the reader.
    HyperFile();
    explicit HyperFile(const NodeFactory& factory);
    ~HyperFile();

    /// Each checks the header and stops at the first value.
    bool Open(int32_t ident, const FileLocation& location);
    bool OpenFile(int32_t ident, const std::string& path);
    bool OpenMemory(int32_t ident, std::span<const uint8_t> block);
    bool Close() { return stream_.Close(); }

    /// Whether the first bytes of a file are those of a document.
    static constexpr int64_t kSignatureBytes = 8;
    static bool IsDocumentHeader(std::span<const uint8_t> bytes);

    // Errors.

    struct Failure {
        FileError error = FileError::None;
        int64_t position = 0;
        bool runsPastEnd = false;  ///< a count there asks for more than the bytes after it
    };

    bool Failed() const { return error_ != FileError::None; }
    FileError GetError() const { return error_; }
    /// Replaces the error, as enclosing readers do on the way out. Always false, to be returned.
    bool SetError(FileError error);
    /// What went wrong first, and where.
    const Failure& FirstFailure() const { return firstFailure_; }

    // State.

    int32_t GetFileVersion() const { return version_; }
    void SetFileVersion(int32_t version) { version_ = version; }
    bool VersionBelow7500() const { return version_ < 7500; }
    bool VersionBelow11600() const { return version_ < 11600; }
    /// Up to here geometry is stored in packed values, and afterwards in columns.
    bool VersionUpTo11924() const { return version_ <= 11924; }

    int64_t GetPosition() const { return stream_.GetPosition(); }
    int64_t BytesLeft() const { return stream_.BytesLeft(); }
    /// Of what was opened, also once it is closed.
    int64_t GetSize() const { return size_; }
    BaseDocument* GetDocument() const { return document_; }
    void SetDocument(BaseDocument* document) { document_ = document; }
    const NodeFactory& Factory() const { return factory_; }
    TransArray& Links() { return *links_; }

    /// Called now and then with the percentage read.
    void SetReadProgressCallback(std::function<void(int)> callback) {
        progress_ = std::move(callback);
    }

    /// Whatever can contain itself holds one of these while it is read. That bounds the stack of
    /// the reader, and of everything that later walks, copies or destroys the result.
    ///
    /// What lies too deep is skipped, and the rest of the document is kept.
    class NestingScope {
    public:
        static constexpr int kMaxDepth = 512;

        explicit NestingScope(HyperFile& file) : file_(file) { ++file_.depth_; }
        ~NestingScope() { --file_.depth_; }
        NestingScope(const NestingScope&) = delete;
        NestingScope& operator=(const NestingScope&) = delete;

        /// Whether this scope lies too deep for its content to be read. A reader that cannot skip
        /// the content on its own returns `DeclineTooDeep`, and the enclosing chunk's reader skips
        /// the chunk.
        bool TooDeep() const { return file_.depth_ > kMaxDepth; }

    private:
        HyperFile& file_;
    };

    /// How many more scopes fit.
    int DepthLeft() const { return NestingScope::kMaxDepth - depth_; }
    /// Always false, for a reader to return for what lies too deep, with no error.
    bool DeclineTooDeep() {
        declinedTooDeep_ = true;
        return false;
    }
    /// Whether a reader declined what lay too deep since the last call.
    bool TakeDeepDecline() { return std::exchange(declinedTooDeep_, false); }

    // Tags and chunks.

    bool ReadTag(ValueTag& tag);
    bool ExpectTag(ValueTag tag);
    /// Leaves the tag unread. False at the end of the file, and after a failure.
    bool NextTagIs(ValueTag tag);
    /// The id and level after a ChunkStart tag.
    bool ReadChunkHeader(int32_t& id, int32_t& level);
    /// A ChunkStart tag and its header.
    bool ReadChunkStart(int32_t& id, int32_t& level);

    /// Reads the rest of a chunk that holds either nothing or one nested chunk, which `read` gets
    /// as (id, level) and must consume. A false from it is passed on, with the rest unread.
    bool ReadOptionalChunk(const std::function<bool(int32_t, int32_t)>& read);

    bool SkipBytes(int64_t count);
    /// Skips the payload of a value whose tag was just read.
    bool SkipValue(ValueTag tag);
    /// Skips up to and including the end tag of the current chunk.
    bool SkipToChunkEnd();
    /// The same for a chunk that no reader took: what cannot be skipped there is Unskippable.
    bool SkipDeclinedChunk();
    /// Skips a counted list of chunks. False, but no error, when its marker says there is none.
    bool SkipChunkList();
    /// The raw rest of the current chunk, which is consumed.
    bool ReadChunkBytes(std::vector<uint8_t>& bytes, bool excludeEnd);

    // Counts. A negative one, or one whose items could not fit in the file, is BadContent.

    bool CheckCount(int64_t count, int64_t minItemBytes);
    bool ReadCount(int32_t& count, int64_t minItemBytes);
    /// For the lists that read nothing for a count of 0 or less: such a count gives 0.
    bool ReadCountOrNone(int32_t& count, int64_t minItemBytes);

    /// Counts the memory of a node, which has its defaults however few bytes describe it. Records
    /// OutOfMemory when the nodes are out of all proportion to the file.
    bool Spend(int64_t bytes) { return budget_.Spend(bytes) || SetError(FileError::OutOfMemory); }

    // Simple values.

    bool ReadInt8Value(int8_t& value) { return ReadTagged(ValueTag::Int8, value); }
    bool ReadUInt8Value(uint8_t& value) { return ReadTagged(ValueTag::UInt8, value); }
    bool ReadInt16Value(int16_t& value) { return ReadTagged(ValueTag::Int16, value); }
    bool ReadUInt16Value(uint16_t& value) { return ReadTagged(ValueTag::UInt16, value); }
    bool ReadInt32Value(int32_t& value) { return ReadTagged(ValueTag::Int32, value); }
    bool ReadUInt32Value(uint32_t& value) { return ReadTagged(ValueTag::UInt32, value); }
    bool ReadInt64Value(int64_t& value) { return ReadTagged(ValueTag::Int64, value); }
    bool ReadUInt64Value(uint64_t& value) { return ReadTagged(ValueTag::UInt64, value); }
    bool ReadFloat64Value(double& value) { return ReadTagged(ValueTag::Float64, value); }
    bool ReadFloat32Value(float& value);
    bool ReadFloatValue(double& value);
    bool ReadBoolValue(bool& value);
    bool ReadTimeValue(RationalTime& value);
    bool ReadVectorValue(C4DVector& value);
    bool ReadVector64Value(C4DVector& value);
    bool ReadVector32Value(FloatVector& value);
    bool ReadMatrixValue(C4DMatrix& value);
    bool ReadMatrix64Value(C4DMatrix& value);
    bool ReadMatrix32Value(FloatMatrix& value);

    /// A number without a tag.
    template <class T>
    bool ReadRaw(T& value) {
        return !Failed() && (stream_.ReadNumber(value) || SetError(stream_.GetError()));
    }
    /// A float of the file's width without a tag.
    bool ReadRawFloat(double& value);

    // Compound values.

    bool ReadStringValue(Utf16String& value);
    bool ReadFileLocationValue(FileLocation& value);
    /// The encoded image, in place: valid while the file is open.
    bool ReadImageValue(std::span<const uint8_t>& encoded);
    bool ReadMemoryValue(std::vector<uint8_t>& block);
    /// The same in place: valid while the file is open.
    bool ViewMemoryValue(std::span<const uint8_t>& block);
    /// Without `clearFirst`, stored entries replace those of the same id and the others stay.
    bool ReadContainerValue(IdValueContainer& container, bool clearFirst);
    bool ReadTaggedValue(TaggedValue& value);

    // The same readers by type, for runs of fields. Containers are merged.

    bool ReadValue(bool& value) { return ReadBoolValue(value); }
    bool ReadValue(uint8_t& value) { return ReadUInt8Value(value); }
    bool ReadValue(int32_t& value) { return ReadInt32Value(value); }
    bool ReadValue(uint32_t& value) { return ReadUInt32Value(value); }
    bool ReadValue(int64_t& value) { return ReadInt64Value(value); }
    bool ReadValue(double& value) { return ReadFloatValue(value); }
    bool ReadValue(RationalTime& value) { return ReadTimeValue(value); }
    bool ReadValue(C4DVector& value) { return ReadVectorValue(value); }
    bool ReadValue(C4DMatrix& value) { return ReadMatrixValue(value); }
    bool ReadValue(Utf16String& value) { return ReadStringValue(value); }
    bool ReadValue(FileLocation& value) { return ReadFileLocationValue(value); }
    bool ReadValue(IdValueContainer& value) { return ReadContainerValue(value, false); }
    bool ReadValue(TaggedValue& value) { return ReadTaggedValue(value); }
    bool ReadValue(GeAliasLink& value);

    template <class... T>
    bool ReadValues(T&... values) {
        return (ReadValue(values) && ...);
    }

    /// The next value; a default one after a failure.
    template <class T>
    T Next() {
        T value{};
        ReadValue(value);
        return value;
    }

    /// Reads values that nothing uses, checking their tags.
    template <class... T>
    bool Discard() {
        (Next<T>(), ...);
        return !Failed();
    }

    // Arrays.

    /// An Array value of exactly `count` items, written `stride` bytes apart. Integers must have
    /// the width of T; floats may have either.
    template <class T>
    bool ReadArrayValue(T* first, int64_t count, size_t stride = sizeof(T));

    /// A count and, unless it is 0, an Array value.
    template <class T>
    bool ReadCountedArray(std::vector<T>& items) {
        int32_t count = 0;
        if (!ReadCount(count, std::is_floating_point_v<T> ? sizeof(float) : sizeof(T)))
            return false;
        items.assign(count, T{});
        return count == 0 || ReadArrayValue(items.data(), count);
    }

    /// A memory value of little-endian words.
    template <class T>
    bool ReadMemoryWords(std::vector<T>& words) {
        std::span<const uint8_t> block;
        if (!ViewMemoryValue(block)) return false;
        words = LittleEndianToHost<T>(block);
        return true;
    }

    /// Whichever of the two the file's version uses for arrays of words.
    template <class T>
    bool ReadWordArray(std::vector<T>& words) {
        return VersionBelow11600() ? ReadMemoryWords(words) : ReadCountedArray(words);
    }

    /// A count, then the x, y and z columns.
    bool ReadVectorComponents(std::vector<C4DVector>& vectors);
    /// That, or the memory value of 32-bit floats in older files.
    bool ReadVectorArray(std::vector<C4DVector>& vectors);

    bool ReadFloat32ArrayValue(std::vector<float>& items);
    bool ReadInt16ArrayValue(std::vector<int16_t>& items);
    bool ReadPackedVectorsValue(std::vector<C4DVector>& vectors);
    bool ReadPolygonArrayValue(std::vector<C4DPolygon>& polygons);

private:
    template <class T>
    bool ReadTagged(ValueTag tag, T& value) {
        return ExpectTag(tag) && ReadRaw(value);
    }

    bool ReadHeader(int32_t ident);
    int64_t FloatBytes() const { return singlePrecision_ ? sizeof(float) : sizeof(double); }
    bool ReadRawVector(C4DVector& value);
    bool View(int64_t count, std::span<const uint8_t>& bytes);
    /// A byte count and that many bytes.
    bool ViewCountedBytes(std::span<const uint8_t>& bytes);
    bool ReadArrayHeader(ArrayItemType& type, int64_t& byteCount);
    bool ReadText(ValueTag tag, Utf16String& text);
    bool ReadContainerBody(IdValueContainer& container, bool append);
    bool ReadContainerBodyOld(IdValueContainer& container, bool append);
    void StepProgress();

    const NodeFactory& factory_;
    ByteStream stream_;
    FileError error_ = FileError::None;
    Failure firstFailure_;
    int64_t size_ = 0;
    bool singlePrecision_ = true;
    int32_t version_ = 6000;
    int depth_ = 0;
    bool declinedTooDeep_ = false;
    Budget budget_;
    BaseDocument* document_ = nullptr;
    std::unique_ptr<TransArray> links_;
    std::function<void(int)> progress_;
    int64_t valuesSinceProgress_ = 0;
};

}  // namespace c4d
