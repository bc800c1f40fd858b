#pragma once

#include <cstddef>
#include <vector>

namespace voxtrel::platform {

/// A hint that the range is about to be filled from end to end. Memory that comes in large pages
/// spares most of the page faults, which cost more than the filling itself.
void PreferLargePages(void* start, size_t size);

/// `reserve`, with that hint.
template <typename T>
void ReserveLarge(std::vector<T>& items, size_t count) {
    items.reserve(count);
    PreferLargePages(items.data(), count * sizeof(T));
}

}  // namespace voxtrel::platform
