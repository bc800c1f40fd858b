#include "c4d/file/ByteStream.h"

#include <algorithm>

#include "c4d/file/FileLocation.h"

namespace c4d {

using voxtrel::platform::MappedFile;

bool ByteStream::Open(const FileLocation& location) {
    const auto& block = location.MemoryBlock();
    return block ? OpenMemory(*block) : OpenFile(location.GetPath().ToUtf8());
}

bool ByteStream::OpenFile(const std::string& path) {
    MappedFile file(path, MappedFile::Mode::Read);
    OpenMemory(file.Bytes());
    if (!file.IsOpen()) return SetError(FileError::CannotOpen);
    file_ = std::move(file);
    return true;
}

bool ByteStream::OpenMemory(std::span<const uint8_t> block) {
    *this = {};
    bytes_ = block;
    open_ = true;
    return true;
}

bool ByteStream::Close() {
    // Another program shortened the file while we read it, so what we read past its end was zeros.
    if (!file_.IsIntact() && error_ == FileError::None) error_ = FileError::ShortRead;
    file_.Close();
    bytes_ = {};
    open_ = false;
    return error_ == FileError::None;
}

bool ByteStream::Seek(int64_t offset, Whence whence) {
    const int64_t origin = whence == Whence::Start ? 0 : position_;
    if (!open_ || offset < -origin || offset > GetSize() - origin)
        return SetError(FileError::BadUse);
    position_ = origin + offset;
    return true;
}

int64_t ByteStream::Read(std::span<uint8_t> destination, bool allowShort) {
    const int64_t wanted = std::ssize(destination);
    std::span<const uint8_t> bytes;
    if (!View(allowShort ? std::min(wanted, BytesLeft()) : wanted, bytes)) return 0;
    std::ranges::copy(bytes, destination.begin());
    return std::ssize(bytes);
}

bool ByteStream::SetError(FileError error) {
    if (error_ == FileError::None) error_ = error;
    return Close();
}

}  // namespace c4d
