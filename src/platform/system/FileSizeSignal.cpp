#include "platform/system/FileSizeSignal.h"

#include <csignal>

namespace voxtrel::platform {

void LetWritesPastTheFileSizeLimitFail() {
    // Ignored, the signal leaves the write to return EFBIG, which every writer reports.
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace voxtrel::platform
