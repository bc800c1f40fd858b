#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hostapi/Types.h"
#include "standalone/host/Ledger.h"

namespace voxtrel::standalone {

/// The memory behind handles. A handle may be kept until set-down, but its locks end with the
/// command.
class HandleStore : private Ledger::Account {
public:
    explicit HandleStore(Ledger& ledger);

    hostapi::Handle New(size_t size);
    hostapi::Handle New(std::span<const uint8_t> contents);
    void Dispose(hostapi::Handle handle);
    void* Lock(hostapi::Handle handle);
    void Unlock(hostapi::Handle handle);
    std::span<uint8_t> Bytes(hostapi::Handle handle);

private:
    struct alignas(16) Cell {
        uint8_t bytes[16];
    };
    struct Block {
        std::vector<Cell> cells;
        size_t size = 0;
        int locks = 0;
    };

    void Settle(Term ended, std::string_view occasion) override;

    Ledger& ledger_;
    Loans<hostapi::Handle, Block> blocks_;
};

}  // namespace voxtrel::standalone
