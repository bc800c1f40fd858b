/*
 * Reads a C4D document from a path or from bytes in memory and reports the outcome as a
 * ReadResult. Both overloads open a HyperFile and pass it to ReadOpenedFile, which collects
 * failures in the file's own error state, so that broken content and exhausted memory leave by the
 * same path. Describe works later from the stored fields alone and needs no open file.
 */
#include "c4d/DocumentReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <new>

#include "c4d/file/HyperFile.h"
#include "c4d/scene/BaseDocument.h"
#include "foundation/log/Log.h"
#include "platform/system/FileSystem.h"

namespace c4d {

namespace {

/// What each failure says to the user; {0} is where it happened, {1} the file's size.
struct FailureText {
    FileError error;
    const char* text;
};
// Shared by the ShortRead row and by Describe, which uses it directly when runsPastEnd is set.
constexpr const char* kPastEndText =
    "what begins at byte {0} runs past its end at byte {1}: the file is cut short or damaged";
constexpr FailureText kFailureTexts[] = {
    {FileError::CannotOpen, "it cannot be opened"},
    {FileError::ShortRead, kPastEndText},
    {FileError::BadUse, "at byte {0} it points outside itself: the file is damaged"},
    {FileError::OutOfMemory,
     "at byte {0} it asks for more memory than its size justifies, or than there is"},
    {FileError::BadContent,
     "the value at byte {0} is not of the kind that its chunk holds there: the file is damaged"},
    {FileError::NotAChunk, "byte {0} holds a value where a chunk must begin: the file is damaged"},
    {FileError::Unskippable,
     "the chunk at byte {0} cannot be passed over, as what it holds is damaged"},
};

ReadResult ReadOpenedFile(HyperFile& file, BaseDocument& document, const char* name) {
    const int64_t size = file.GetSize();
    try {
        document.ReadObject(file, /*readHeader=*/true);
        // Without this, a Close that fails with no error recorded would be returned as success. An
        // error already recorded is left in place.
        if (!file.Close() && !file.Failed()) file.SetError(FileError::ShortRead);
    } catch (const std::bad_alloc&) {
        file.SetError(FileError::OutOfMemory);
    }
    if (!file.Failed()) return {FileError::None, file.GetPosition(), file.GetFileVersion(), size};

    const auto [error, position, runsPastEnd] = file.FirstFailure();
    voxtrel::LogMessage("Cannot read C4D document %s: file version %d, error %d at offset %lld",
                        name, file.GetFileVersion(), static_cast<int>(error),
                        static_cast<long long>(position));
    return {error, position, file.GetFileVersion(), size, runsPastEnd};
}

}  // namespace

ReadResult ReadDocument(const std::string& path, BaseDocument& document,
                        const NodeFactory& factory) {
    HyperFile file(factory);
    file.OpenFile(kDocumentIdent, path);
    return ReadOpenedFile(file, document, path.c_str());
}

ReadResult ReadDocument(std::span<const uint8_t> bytes, BaseDocument& document,
                        const NodeFactory& factory) {
    HyperFile file(factory);
    file.OpenMemory(kDocumentIdent, bytes);
    return ReadOpenedFile(file, document, "in memory");
}

std::string ReadResult::Describe() const {
    // Comes before the table because it applies whatever the error is. Position 96 in a file of
    // 100 bytes gives "what begins at byte 96 runs past its end at byte 100".
    if (runsPastEnd) return fmt::format(fmt::runtime(kPastEndText), position, size);
    const auto found = std::ranges::find(kFailureTexts, error, &FailureText::error);
    if (found == std::end(kFailureTexts)) {
        return fmt::format("it cannot be read at byte {} (error {})", position, int(error));
    }
    // The format is picked at run time, hence fmt::runtime. Rows without {1} simply ignore the
    // size.
    return fmt::format(fmt::runtime(found->text), position, size);
}

bool IsDocumentFile(const std::string& path) {
    const auto start = voxtrel::platform::ReadFile(path, HyperFile::kSignatureBytes);
    return start && HyperFile::IsDocumentHeader(*start);
}

}  // namespace c4d
