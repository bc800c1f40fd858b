#include "platform/system/FileSizeLimit.h"

#include <sys/resource.h>

#include <csignal>

namespace voxtrel::platform {

std::optional<uint64_t> GetFileSizeLimitBytes() {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    return uint64_t{limit.rlim_cur};
}

void LetWritesPastTheFileSizeLimitFail() {
    // Ignored, the signal leaves the write to return EFBIG, which every writer reports.
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace voxtrel::platform
