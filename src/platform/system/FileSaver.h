#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/system/Descriptor.h"
#include "platform/system/TemporaryFiles.h"

namespace voxtrel::platform {

/// Writes a file so that its old contents survive any failure: the bytes go into a temporary file
/// beside it, which `Commit` renames. Without a successful `Commit` nothing is left behind, not
/// even when a signal ends the process meanwhile: the temporary file has no name until `Commit`
/// gives it one, where the system makes such files, and is marked (`TemporaryFileMark`) while it
/// has one. A marked file stays only where a handler of the host's ends the process its own way,
/// since that handler stays the host's.
///
/// Writes are not buffered, and a failed one is remembered, so only `Commit` needs checking.
class FileSaver {
public:
    explicit FileSaver(std::string_view path);
    ~FileSaver();
    FileSaver(const FileSaver&) = delete;
    FileSaver& operator=(const FileSaver&) = delete;

    void Write(std::span<const uint8_t> bytes);
    void Write(std::string_view text);
    bool Failed() const { return !file_; }
    /// The system's error number of the step that failed; 0 before any failed.
    int Error() const { return error_; }

    [[nodiscard]] bool Commit();

    /// Has the savers made from now on write into a named file from the start, as they do where the
    /// system makes no unnamed files (no O_TMPFILE, or no table of open files to name one through:
    /// network and FAT folders, some containers), so that tests cover that path everywhere.
    static void NameEveryFileFromTheStart(bool named);

private:
    bool NameTemporaryFile();
    void Discard();

    std::string path_;
    std::string temporaryPath_;  ///< Empty while the file has no name.
    TemporaryFileMark mark_;
    Descriptor file_;
    int error_ = 0;
};

}  // namespace voxtrel::platform
