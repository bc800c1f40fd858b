#pragma once

#include <array>

#include "host/command/CommandContext.h"
#include "hostapi/DrawingSuites.h"

namespace voxtrel {

enum class ControlButtonImage { SceneSetup, Copy, Paste, Reset, Create, Delete, Generate, Unlink };

/// The faces of the controls' buttons, as images of the host. They last from the first draw event
/// to global set-down. UI thread only.
class ButtonImages {
public:
    static constexpr size_t kCount = 8;

    void CreateMissing(CommandContext& context, hostapi::SupplierRef supplier);
    void Release(CommandContext& context);

    hostapi::ImageRef operator[](ControlButtonImage face) const {
        return images_[static_cast<size_t>(face)];
    }

    /// In pixels, with the border.
    static hostapi::Size SizeOf(ControlButtonImage face);

private:
    std::array<hostapi::ImageRef, kCount> images_{};
};

}  // namespace voxtrel
