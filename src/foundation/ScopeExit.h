#pragma once

#include <utility>

namespace voxtrel {

/// Runs an action on every way out of a scope: `const ScopeExit restore([&] { ... });`
template <typename Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action_;
};

}  // namespace voxtrel
