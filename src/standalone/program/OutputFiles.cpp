#include "standalone/program/OutputFiles.h"

#include <fmt/format.h>

#include <cerrno>

#include "platform/system/FileSystem.h"
#include "standalone/project/ProjectFile.h"

namespace voxtrel::standalone {

void RequireWritable(const std::string& path) {
    const std::string failure = platform::FindSaveFailure(path);
    if (!failure.empty()) throw HostError(fmt::format("cannot write {}: {}", path, failure));
}

std::string DescribeWriteFailure(const std::string& path) {
    const int error = errno;
    // A failure before the file was opened, such as an encoder's, leaves no number.
    const std::string failure =
        error != 0 ? platform::DescribeSystemError(error) : platform::FindSaveFailure(path);
    if (failure.empty()) return "cannot write " + path;
    return fmt::format("cannot write {}: {}", path, failure);
}

}  // namespace voxtrel::standalone
