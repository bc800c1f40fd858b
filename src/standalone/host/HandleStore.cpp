/*
 * Keeps the memory behind the effect's handles as loans, so that what is not given back can be
 * reported. Each block counts its locks, and Settle reports those still open as leaks.
 */
#include "standalone/host/HandleStore.h"

#include <algorithm>
#include <utility>

namespace voxtrel::standalone {

using hostapi::Handle;

HandleStore::HandleStore(Ledger& ledger)
    : ledger_(ledger), blocks_(ledger, "handle", Term::Session) {
    ledger.Open(*this);
}

Handle HandleStore::New(size_t size) {
    // Whole 16-byte cells keep the memory aligned, and the extra one gives even an empty handle an
    // address. 40 bytes take 3 cells, while Bytes still reports 40.
    return blocks_.Lend({std::vector<Cell>(size / sizeof(Cell) + 1), size});
}

Handle HandleStore::New(std::span<const uint8_t> contents) {
    const Handle handle = New(contents.size());
    std::ranges::copy(contents, Bytes(handle).begin());
    return handle;
}

void HandleStore::Dispose(Handle handle) {
    const Block* block = handle ? blocks_.Find(handle) : nullptr;
    if (!block) return;
    if (block->locks > 0) ledger_.Fault("disposed of a locked handle");
    blocks_.TakeBack(handle);
}

void* HandleStore::Lock(Handle handle) {
    Block* block = handle ? blocks_.Find(handle) : nullptr;
    if (!block) return nullptr;
    ++block->locks;
    // A block's cells are not resized after New, so repeated locks give the same address.
    return block->cells.data();
}

void HandleStore::Unlock(Handle handle) {
    Block* block = handle ? blocks_.Find(handle) : nullptr;
    if (!block) return;
    if (block->locks == 0) return ledger_.Fault("unlocked a handle that was not locked");
    --block->locks;
}

std::span<uint8_t> HandleStore::Bytes(Handle handle) {
    Block* block = handle ? blocks_.Find(handle) : nullptr;
    if (!block) return {};
    return {reinterpret_cast<uint8_t*>(block->cells.data()), block->size};
}

void HandleStore::Settle(Term, std::string_view occasion) {
    size_t locks = 0;
    // Setting the counts to 0 keeps a leaked lock from being reported again next time.
    blocks_.ForEach([&](Block& block) { locks += std::exchange(block.locks, 0); });
    ledger_.Leak(locks, "handle lock", occasion);
}

}  // namespace voxtrel::standalone
