#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "c4d/file/ByteOrder.h"
#include "c4d/file/FileError.h"
#include "platform/system/MappedFile.h"

namespace c4d {

class FileLocation;

/// Delivers the bytes of a file, which it maps, or of a caller's block. The first error sticks and
/// closes the stream; opening it again clears the error. One thread at a time.
class ByteStream {
public:
    enum class Whence { Start, Current };

    bool Open(const FileLocation& location);
    /// Takes the UTF-8 path as it stands.
    bool OpenFile(const std::string& path);
    bool OpenMemory(std::span<const uint8_t> block);
    /// True when no error is recorded. A file that was shortened while it was read is a ShortRead.
    bool Close();

    FileError GetError() const { return error_; }
    int64_t GetSize() const { return std::ssize(bytes_); }
    int64_t GetPosition() const { return position_; }
    int64_t BytesLeft() const { return open_ ? GetSize() - position_ : 0; }
    bool Seek(int64_t offset, Whence whence = Whence::Start);

    /// The number of bytes delivered. Running short is an error, and gives 0, unless allowed.
    int64_t Read(std::span<uint8_t> destination, bool allowShort = false);

    /// Steps over `count` bytes and shows them in place, for as long as the stream stays open.
    bool View(int64_t count, std::span<const uint8_t>& bytes) {
        if (!open_ || count < 0) return SetError(FileError::BadUse);
        if (count > GetSize() - position_) return SetError(FileError::ShortRead);
        bytes = bytes_.subspan(position_, count);
        position_ += count;
        return true;
    }

    /// A big-endian integer or float.
    template <class T>
    bool ReadNumber(T& value) {
        std::span<const uint8_t> bytes;
        if (!View(sizeof(T), bytes)) return false;
        value = LoadBigEndian<T>(bytes.data());
        return true;
    }

private:
    /// Always false, for its callers to return.
    bool SetError(FileError error);

    voxtrel::platform::MappedFile file_;
    std::span<const uint8_t> bytes_;
    int64_t position_ = 0;
    bool open_ = false;
    FileError error_ = FileError::None;
};

}  // namespace c4d
