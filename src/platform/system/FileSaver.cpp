#include "platform/system/FileSaver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace voxtrel::platform {
namespace {

/// Saving through a link updates its goal, and leaves the link a link.
std::string FollowLinks(std::string_view path) {
    std::error_code error;
    const std::filesystem::path goal = std::filesystem::canonical(path, error);
    return error ? std::string(path) : goal.string();
}

/// A hidden name, so that library scans never list a half-written file.
std::string TemporaryPathBeside(const std::string& path) {
    static std::atomic<unsigned> counter = 0;
    return path.substr(0, path.rfind('/') + 1) + ".saving-" + std::to_string(getpid()) + '-' +
           std::to_string(counter++);
}

}  // namespace

FileSaver::FileSaver(std::string_view path) : path_(FollowLinks(path)) {
    struct stat old;
    const bool replacing = stat(path_.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        error_ = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return;
    }
    if (replacing && access(path_.c_str(), W_OK) != 0) {
        error_ = errno;
        return;
    }

    temporaryPath_ = TemporaryPathBeside(path_);
    // Marked first, so that a signal finds it as soon as it exists.
    mark_.Begin(temporaryPath_);
    file_ = Descriptor::OpenRegularFile(temporaryPath_, O_WRONLY | O_CREAT | O_EXCL);
    if (!file_) {
        error_ = errno;
        mark_.End();
        temporaryPath_.clear();
        return;
    }
    if (replacing) fchmod(file_.Get(), old.st_mode & ~S_IFMT);
}

FileSaver::~FileSaver() {
    Discard();
}

/// At once, since on a full disk the space that the partial file takes is wanted elsewhere.
void FileSaver::Discard() {
    file_.Close();
    if (!temporaryPath_.empty()) unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    mark_.End();
}

void FileSaver::Write(std::span<const uint8_t> bytes) {
    while (file_ && !bytes.empty()) {
        const ssize_t count = write(file_.Get(), bytes.data(), bytes.size());
        if (count >= 0) {
            bytes = bytes.subspan(static_cast<size_t>(count));
        } else if (errno != EINTR) {
            error_ = errno;
            Discard();
        }
    }
}

void FileSaver::Write(std::string_view text) {
    Write({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

bool FileSaver::Commit() {
    if (!file_) return false;
    if (fdatasync(file_.Get()) != 0 || !file_.Close() ||
        std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        error_ = errno;
        Discard();
        return false;
    }
    temporaryPath_.clear();
    mark_.End();
    return true;
}

}  // namespace voxtrel::platform
