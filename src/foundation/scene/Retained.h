#pragma once

#include <memory>

namespace voxtrel {

/// The base of scene records, which the host's copies of a scene, the editor and its render worker
/// share through `std::shared_ptr`. Only the count is guarded: the last reference may go on any
/// thread, but the fields belong to one thread at a time.
template <typename Record>
class Retained : public std::enable_shared_from_this<Record> {
public:
    /// A new reference to a record that already has one.
    std::shared_ptr<Record> Retain() { return this->shared_from_this(); }
};

}  // namespace voxtrel
