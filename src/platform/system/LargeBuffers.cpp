/*
 * Advises huge pages for the aligned inner part of a buffer.
 */
#include "platform/system/LargeBuffers.h"

#include <sys/mman.h>

#include <memory>

namespace voxtrel::platform {

void PreferLargePages(void* start, size_t size) {
    constexpr size_t kLargePageSize = 2 << 20;
    // Moves start up to a 2 MiB boundary and shrinks size to match.
    if (std::align(kLargePageSize, kLargePageSize, start, size)) {
        madvise(start, size - size % kLargePageSize, MADV_HUGEPAGE);
    }
}

}  // namespace voxtrel::platform
