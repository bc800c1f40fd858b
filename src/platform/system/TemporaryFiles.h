#pragma once

#include <cstdint>
#include <string>

namespace voxtrel::platform {

struct TemporaryFileSlot;

/// Names a file that exists only while it is written, and that no way out of the process may leave
/// behind: a signal whose default ends it (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT, a limit of CPU time or
/// of file size), a fault that nothing catches, or a fault that a guard catches (`RunGuarded`),
/// which skips the owner's destructor. Each removes every file named so before it goes on. A
/// signal or a fault that the host handles is the host's: its handler is left as it set it, and
/// the files stay for the owner, whose work goes on once the handler returns.
///
/// The owner begins the mark once it has created the file, never before, since a name that it
/// failed to create may be another's file; and it ends the mark once the file is gone or has been
/// renamed. Used on the thread that made it; any thread may make one. A mark may outlive the guard
/// whose fault removed its file, and then ends as any other. A process holds `kMarkCount` marks
/// at once; past that, or for a path longer than a path can be, a file goes unmarked.
class TemporaryFileMark {
public:
    static constexpr int kMarkCount = 64;

    TemporaryFileMark() = default;
    ~TemporaryFileMark() { End(); }
    TemporaryFileMark(const TemporaryFileMark&) = delete;
    TemporaryFileMark& operator=(const TemporaryFileMark&) = delete;

    /// Ends a mark begun before, and marks `path`.
    void Begin(const std::string& path);
    void End();

private:
    TemporaryFileSlot* slot_ = nullptr;
    uint64_t ticket_ = 0;  ///< Which taking of the slot is this mark's.
};

/// Removes every marked file, with calls that a signal handler may make.
void RemoveMarkedFiles();

}  // namespace voxtrel::platform
