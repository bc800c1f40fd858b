/*
 * Opens, measures and closes operating system files through an owned number that is negative when
 * there is none.
 */
#include "platform/system/Descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace voxtrel::platform {

Descriptor Descriptor::OpenRegularFile(const std::string& path, int flags) {
    constexpr mode_t kReadWriteForAll = 0666;  // Narrowed by the user's umask.
    Descriptor file(open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, kReadWriteForAll));
    struct stat status;
    // Checking the opened file, not the path, leaves no gap in which another could take its place.
    if (!file || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    return file;
}

uint64_t Descriptor::FileSize() const {
    struct stat status;
    return fstat(number_, &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
}

bool Descriptor::Close() {
    // The number is forgotten before closing, so a second call does nothing and returns true.
    return number_ < 0 || close(std::exchange(number_, kNone)) == 0;
}

}  // namespace voxtrel::platform
