#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "platform/system/Descriptor.h"
#include "platform/system/ViewGuard.h"

namespace voxtrel::platform {

/// A whole regular file, mapped into memory. A file that cannot be opened leaves the object closed.
///
/// Another program may shorten the file meanwhile. The view then reads zeros where the file has
/// gone, and writes there are lost; `IsIntact` tells whether that happened. Any thread may ask.
class MappedFile {
public:
    enum class Mode {
        Read,
        /// Creates the file if need be. Several processes may have it open so at once, and
        /// take turns through `Lock`.
        ReadWrite,
    };

    /// Readers share the file; a writer has it to itself.
    enum class LockKind { Shared, Exclusive };

    MappedFile() = default;
    MappedFile(std::string_view path, Mode mode);
    MappedFile(MappedFile&& other) noexcept { Swap(other); }
    MappedFile& operator=(MappedFile other) noexcept {
        Swap(other);
        return *this;
    }
    ~MappedFile() { Close(); }

    bool IsOpen() const { return static_cast<bool>(file_); }

    /// False once the file was found shorter than the view. A reader asks when it is done, and
    /// then refuses what it read.
    bool IsIntact() const;

    /// Valid until the next `Resize` or `Close`, and writable only in `Mode::ReadWrite`.
    std::span<uint8_t> Bytes() const { return view_; }

    /// For a reader that goes through the file once: lets the pages that lie wholly before
    /// `offset` leave this process's memory, so that they do not add up to the file's size. The
    /// view stays valid, since a page touched again is read from the file again. Only a view in
    /// `Mode::Read` lets pages go; the reader calls this as it goes, with offsets that grow.
    void ForgetBefore(size_t offset);

    /// Sets the file's length and maps it anew; new bytes are zero. Disk space is claimed here,
    /// because a full disk met while writing through a mapping is a crash. On failure the contents
    /// stay as they were.
    [[nodiscard]] bool Resize(uint64_t size);

    /// Takes the file's lock, which other processes, and other opens of the file in this one,
    /// respect; locks are advisory, so only programs that ask for them are kept out. Waits at most
    /// `patience` for a holder of the other kind, or another writer. False when the time ran out
    /// or the file cannot be locked. A lock held already is given up first.
    [[nodiscard]] bool Lock(LockKind kind, std::chrono::milliseconds patience);
    void Unlock();

    /// Maps the file anew if another program changed its length; what the view held is gone then.
    /// False when the new length cannot be mapped, which leaves the view empty.
    [[nodiscard]] bool FollowLength();

    /// Whether `path` still names this file, which another program may have removed or replaced.
    bool IsAt(std::string_view path) const;

    void Close();

private:
    bool Map(uint64_t size);
    void Unmap();
    void Swap(MappedFile& other) noexcept;

    Descriptor file_;
    Mode mode_ = Mode::Read;
    std::span<uint8_t> view_;
    /// Where the pages that are not let go begin.
    size_t forgotten_ = 0;
    ViewGuard guard_;
};

/// What `read` makes of the bytes of the file at `path`. A file that cannot be opened is not read:
/// the result is a value-initialised one, false, empty or null, and the caller asks the system
/// why. So is the result when another program cuts the file meanwhile, since what `read` met past
/// the cut was zeros. The bytes are unmapped on return, so the result must not point into them.
template <class Read>
auto ReadMappedFile(std::string_view path, Read&& read) {
    using Result = decltype(read(std::span<const uint8_t>()));
    const MappedFile file(path, MappedFile::Mode::Read);
    if (!file.IsOpen()) return Result();
    Result result = read(std::span<const uint8_t>(file.Bytes()));
    return file.IsIntact() ? std::move(result) : Result();
}

}  // namespace voxtrel::platform
