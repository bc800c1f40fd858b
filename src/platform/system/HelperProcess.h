#pragma once

/// Work that may end the process it runs in, such as a driver that exits on an error or crashes,
/// runs in a helper: a program of its own, started beside the caller, which stays as it was.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrel::platform {

/// The descriptor on which a helper tells its caller what it did, apart from its output, so that
/// no exit status that its libraries may choose can be taken for its own word.
inline constexpr int kHelperReportDescriptor = 3;

/// How a helper ended.
struct HelperEnding {
    enum class Kind {
        Exited,      ///< It ended with the exit status `code`.
        Signalled,   ///< The signal `code` ended it.
        TimedOut,    ///< It was still running at the deadline, and was killed.
        NotStarted,  ///< It could not be started; `code` is the system's error.
        Lost,        ///< How it ended cannot be learnt; `code` is the system's error.
    };

    Kind kind = Kind::NotStarted;
    int code = 0;
    /// The last line that it wrote on stdout or stderr, where a library that ends its process
    /// says why.
    std::string lastLine;
    /// What it wrote on `kHelperReportDescriptor`.
    std::string report;
};

/// Starts `program` with the caller's process id and then `arguments` as its arguments, and waits
/// at most `deadline` for it, killing it past that. The helper gets its own stdin (empty), a pipe
/// for its stdout and stderr, the report descriptor, and no other of this process's descriptors;
/// every signal is at its default and unblocked, but for SIGXFSZ, which keeps this process's
/// disposition, so that a write past the file-size limit ends the helper or fails as it would
/// here. Limits and the environment are this process's. Nothing of this process's state changes,
/// and no copy of it runs: the helper is started by the system's spawn, which executes it at once.
///
/// Blocks the calling thread, which may be any; a helper that calls `EndWithParent` dies with it.
HelperEnding RunHelper(const std::string& program, const std::vector<std::string>& arguments,
                       std::chrono::milliseconds deadline);

/// For the helper, first thing in its `main`: has the system kill it when the thread that started
/// it ends, and tells whether that thread's process, named by `parentId` (its first argument), is
/// its parent still. False where the parent is gone already or the program was started by hand:
/// the helper then ends at once.
bool EndWithParent(std::string_view parentId);

/// For the helper: writes `text` on the report descriptor. Safe in a signal handler.
void ReportToCaller(std::string_view text);

/// For the helper: reports `report` whenever a write passes the file-size limit; the write then
/// fails with "File too large", or ends the process, as the disposition of SIGXFSZ that the helper
/// inherited from its caller has it.
void ReportWritesPastTheFileSizeLimit(char report);

}  // namespace voxtrel::platform
