#include "c4d/DocumentReader.h"

#include <new>

#include "c4d/file/HyperFile.h"
#include "c4d/scene/BaseDocument.h"
#include "foundation/log/Log.h"
#include "platform/system/FileSystem.h"

namespace c4d {

namespace {

ReadResult ReadOpenedFile(HyperFile& file, BaseDocument& document, const char* name) {
    try {
        document.ReadObject(file, /*readHeader=*/true);
        if (!file.Close() && !file.Failed()) file.SetError(FileError::ShortRead);
    } catch (const std::bad_alloc&) {
        file.SetError(FileError::OutOfMemory);
    }
    if (!file.Failed()) return {FileError::None, file.GetPosition(), file.GetFileVersion()};

    const auto [error, position] = file.FirstFailure();
    voxtrel::LogMessage("Cannot read C4D document %s: file version %d, error %d at offset %lld",
                        name, file.GetFileVersion(), static_cast<int>(error),
                        static_cast<long long>(position));
    return {error, position, file.GetFileVersion()};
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

bool IsDocumentFile(const std::string& path) {
    const auto start = voxtrel::platform::ReadFile(path, HyperFile::kSignatureBytes);
    return start && HyperFile::IsDocumentHeader(*start);
}

}  // namespace c4d
