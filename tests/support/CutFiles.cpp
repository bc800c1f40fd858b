/*
 * Stands in for mmap at link time to shorten a chosen file just after it is mapped. The
 * constructor arms one file, the wrapper maps first and then truncates on a match, and the
 * destructor disarms. They share one record, guarded by a mutex.
 */
#include "support/CutFiles.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>

namespace voxtrel::test {
namespace {

struct Cut {
    std::string path;
    uint64_t bytes;
    dev_t device;
    ino_t inode;
    bool happened = false;
};

std::mutex mutex;
std::optional<Cut> armed;

// Device and inode are compared, so the file matches whatever path it was opened by. The caller
// must hold `mutex`.
bool IsArmedFile(int descriptor) {
    struct stat status;
    return armed && !armed->happened && fstat(descriptor, &status) == 0 &&
           status.st_dev == armed->device && status.st_ino == armed->inode;
}

}  // namespace

CutAfterMapping::CutAfterMapping(std::string path, uint64_t bytes) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) std::abort();
    const std::scoped_lock lock(mutex);
    armed = Cut{std::move(path), bytes, status.st_dev, status.st_ino};
}

CutAfterMapping::~CutAfterMapping() {
    const std::scoped_lock lock(mutex);
    armed.reset();
}

bool CutAfterMapping::Happened() const {
    const std::scoped_lock lock(mutex);
    return armed && armed->happened;
}

}  // namespace voxtrel::test

extern "C" void* __real_mmap(void* address, size_t length, int protection, int flags,
                             int descriptor, off_t offset);

extern "C" void* __wrap_mmap(void* address, size_t length, int protection, int flags,
                             int descriptor, off_t offset) {
    using namespace voxtrel::test;
    void* view = __real_mmap(address, length, protection, flags, descriptor, offset);
    if (view == MAP_FAILED || descriptor < 0) return view;
    const std::scoped_lock lock(mutex);
    // The view keeps its full length, so touching a page wholly past the new end raises SIGBUS. A
    // failed truncate leaves the file armed.
    if (IsArmedFile(descriptor) && truncate(armed->path.c_str(), off_t(armed->bytes)) == 0) {
        armed->happened = true;
    }
    return view;
}
