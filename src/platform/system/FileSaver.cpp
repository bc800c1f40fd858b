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

constexpr const char* kOpenFilesFolder = "/proc/self/fd";
constexpr int kNamingAttempts = 8;

/// Saving through a link updates its goal, and leaves the link a link.
std::string FollowLinks(std::string_view path) {
    std::error_code error;
    const std::filesystem::path goal = std::filesystem::canonical(path, error);
    return error ? std::string(path) : goal.string();
}

std::atomic<bool> namingEveryFile = false;

/// The folder that holds `path`, with its last "/", where its temporary file must lie for the
/// rename.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

/// A hidden name, so that library scans never list a half-written file.
std::string TemporaryPathBeside(const std::string& path) {
    static std::atomic<unsigned> counter = 0;
    return FolderOf(path) + ".saving-" + std::to_string(getpid()) + '-' + std::to_string(counter++);
}

/// A file without a name, which goes with the process however the process ends, unless it is
/// given one. It is named through the process's own table of open files, where there is one.
Descriptor OpenUnnamedFileIn(const std::string& folder) {
    static const bool canBeNamed = access(kOpenFilesFolder, F_OK) == 0;
    if (!canBeNamed || namingEveryFile) return {};
    return Descriptor::OpenRegularFile(folder, O_WRONLY | O_TMPFILE);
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

    // Where the system makes no unnamed files, a named one, which a mark removes at an end.
    file_ = OpenUnnamedFileIn(FolderOf(path_));
    if (!file_) {
        temporaryPath_ = TemporaryPathBeside(path_);
        file_ = Descriptor::OpenRegularFile(temporaryPath_, O_WRONLY | O_CREAT | O_EXCL);
        if (!file_) {
            error_ = errno;
            temporaryPath_.clear();
            return;
        }
        mark_.Begin(temporaryPath_);
    }
    if (replacing) fchmod(file_.Get(), old.st_mode & ~S_IFMT);
}

void FileSaver::NameEveryFileFromTheStart(bool named) {
    namingEveryFile = named;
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

/// Gives an unnamed file its hidden name beside the goal, for the rename. A name left by a process
/// that ended before its rename, and had the same number, is passed over.
bool FileSaver::NameTemporaryFile() {
    if (!temporaryPath_.empty()) return true;
    const std::string self = std::string(kOpenFilesFolder) + '/' + std::to_string(file_.Get());
    for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
        std::string name = TemporaryPathBeside(path_);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            // Marked only once it is ours: an end in between leaves a whole copy at worst.
            temporaryPath_ = std::move(name);
            mark_.Begin(temporaryPath_);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool FileSaver::Commit() {
    if (!file_) return false;
    if (fdatasync(file_.Get()) != 0 || !NameTemporaryFile() || !file_.Close() ||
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
