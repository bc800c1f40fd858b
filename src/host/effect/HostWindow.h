#pragma once

#include <cstdint>
#include <optional>

#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

/// The host's main window, as the owner of the effect's dialogs.
class HostWindow {
public:
    /// `nativeWindow` is null when the host has none.
    explicit HostWindow(void* nativeWindow) {
        if (nativeWindow) window_.emplace(reinterpret_cast<uintptr_t>(nativeWindow));
    }

    /// May be null.
    KXWindow* Get() { return window_ ? &*window_ : nullptr; }

private:
    std::optional<KXWindow> window_;
};

}  // namespace voxtrel
