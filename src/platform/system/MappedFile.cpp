#include "platform/system/MappedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/system/FileSystem.h"

namespace voxtrel::platform {
namespace {

/// A lock is held for one read or write of a few megabytes, so a waiter first looks again soon,
/// and then less often.
constexpr std::chrono::milliseconds kFirstLockPause(1);
constexpr std::chrono::milliseconds kLongestLockPause(20);

}  // namespace

MappedFile::MappedFile(std::string_view path, Mode mode) : mode_(mode) {
    if (mode == Mode::Read) {
        file_ = Descriptor::OpenRegularFile(ResolveFileCase(path), O_RDONLY);
    } else {
        file_ = Descriptor::OpenRegularFile(std::string(path), O_RDWR | O_CREAT);
    }
    if (file_ && !Map(file_.FileSize())) Close();
}

bool MappedFile::Lock(LockKind kind, std::chrono::milliseconds patience) {
    if (!file_) return false;
    // Changing the kind in place is not atomic either, and a refusal would lose the old lock.
    Unlock();
    const int operation = (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::chrono::milliseconds pause = kFirstLockPause;
    while (flock(file_.Get(), operation) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, kLongestLockPause);
    }
    return true;
}

void MappedFile::Unlock() {
    if (file_) flock(file_.Get(), LOCK_UN);
}

bool MappedFile::FollowLength() {
    if (!file_) return false;
    const uint64_t size = file_.FileSize();
    if (size == view_.size() && !guard_.IsCut()) return true;
    if (Map(size)) return true;
    Unmap();
    return false;
}

bool MappedFile::IsAt(std::string_view path) const {
    struct stat named, open;
    return file_ && stat(std::string(path).c_str(), &named) == 0 &&
           fstat(file_.Get(), &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

bool MappedFile::Resize(uint64_t size) {
    if (!file_ || mode_ != Mode::ReadWrite) return false;
    const auto oldSize = static_cast<off_t>(view_.size());
    const auto newSize = static_cast<off_t>(size);
    if (newSize <= oldSize) return Map(size) && ftruncate(file_.Get(), newSize) == 0;

    if (posix_fallocate(file_.Get(), oldSize, newSize - oldSize) == 0 && Map(size)) return true;
    [[maybe_unused]] const int bestEffort = ftruncate(file_.Get(), oldSize);
    return false;
}

bool MappedFile::IsIntact() const {
    // A cut inside the last page of the view raises no fault: its bytes past the new end read
    // as zeros and are never written back.
    return !guard_.IsCut() && (!file_ || file_.FileSize() >= view_.size());
}

void MappedFile::ForgetBefore(size_t offset) {
    static const size_t kPageBytes = size_t(sysconf(_SC_PAGESIZE));
    if (mode_ != Mode::Read) return;
    const size_t end = std::min(offset, view_.size()) / kPageBytes * kPageBytes;
    if (end <= forgotten_) return;
    // The pages are the file's own, and nothing was written to them: they can only be read again.
    if (madvise(view_.data() + forgotten_, end - forgotten_, MADV_DONTNEED) == 0) forgotten_ = end;
}

void MappedFile::Close() {
    Unmap();
    file_.Close();
}

bool MappedFile::Map(uint64_t size) {
    void* address = nullptr;
    if (size != 0) {
        const int access = mode_ == Mode::Read ? PROT_READ : PROT_READ | PROT_WRITE;
        address = mmap(nullptr, size, access, MAP_SHARED, file_.Get(), 0);
        if (address == MAP_FAILED) return false;
    }
    ViewGuard guard(address, size, mode_ == Mode::ReadWrite);
    Unmap();
    view_ = {static_cast<uint8_t*>(address), size};
    guard_ = std::move(guard);
    return true;
}

void MappedFile::Unmap() {
    guard_ = {};
    if (!view_.empty()) munmap(view_.data(), view_.size());
    view_ = {};
    forgotten_ = 0;
}

void MappedFile::Swap(MappedFile& other) noexcept {
    std::swap(file_, other.file_);
    std::swap(mode_, other.mode_);
    std::swap(view_, other.view_);
    std::swap(forgotten_, other.forgotten_);
    std::swap(guard_, other.guard_);
}

}  // namespace voxtrel::platform
