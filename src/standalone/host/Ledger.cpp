/*
 * Holds each distinct fault once until `TakeFaults` empties the list, and numbers the references
 * that are lent out.
 */
#include "standalone/host/Ledger.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace voxtrel::standalone {

void Ledger::Settle(Term ended, std::string_view occasion) {
    // No lock is held here: an account reports its leaks through `Fault`, which takes the mutex
    // itself.
    for (Account* account : accounts_) account->Settle(ended, occasion);
}

void Ledger::Fault(std::string text) {
    const std::lock_guard lock(mutex_);
    if (std::ranges::find(faults_, text) == faults_.end()) faults_.push_back(std::move(text));
}

void Ledger::Leak(size_t count, std::string_view what, std::string_view occasion) {
    if (count > 0) Fault(fmt::format("leaked {} x {} in {}", count, what, occasion));
}

std::vector<std::string> Ledger::TakeFaults() {
    const std::lock_guard lock(mutex_);
    return std::exchange(faults_, {});
}

uintptr_t Ledger::NewToken() {
    const std::lock_guard lock(mutex_);
    // Adding before returning makes the first token 1, not null.
    return ++lastToken_;
}

}  // namespace voxtrel::standalone
