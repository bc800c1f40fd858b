#include "platform/system/MappedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include "platform/system/FileSystem.h"

namespace voxtrel::platform {

MappedFile::MappedFile(std::string_view path, Mode mode) : mode_(mode) {
    if (mode == Mode::Read) {
        file_ = Descriptor::OpenRegularFile(ResolveFileCase(path), O_RDONLY);
    } else {
        file_ = Descriptor::OpenRegularFile(std::string(path), O_RDWR | O_CREAT);
        if (file_ && flock(file_.Get(), LOCK_EX | LOCK_NB) != 0) Close();
    }
    if (file_ && !Map(file_.FileSize())) Close();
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
