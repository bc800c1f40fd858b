#pragma once

// Which of the parameters are custom controls, and what each looks like.

#include <cstdint>
#include <optional>
#include <span>

#include "host/controls/ButtonImages.h"

namespace voxtrel {

enum class ControlKind {
    SceneInterface,
    Create3DNull,
    ExportObj,
    ResetRenderSettings,
    ResetOutputSettings,
    ResetDeforms,
    ResetAuxChannels,
    CopyPasteGroup,
    NullLink,
};

/// From one button's left edge to the next one's.
inline constexpr int32_t kButtonPitch = 80;

struct Control {
    ControlKind kind;
    int slot = 0;  ///< The control's group; for a null link, its `GroupNullSlot`.

    /// From left to right.
    std::span<const ControlButtonImage> Faces() const;

    /// Whether a click counts wherever it falls.
    bool AcceptsAnyClick() const;

    /// Whether the cursor shows a button at `offset` pixels from the control's left edge.
    bool IsLiveAt(int32_t offset) const;
};

/// Nothing for any other parameter.
std::optional<Control> FindControl(int32_t hostIndex);

/// Which of a full row of three buttons lies at `offset` pixels from a control's left edge.
std::optional<int32_t> ButtonAt(int32_t offset);

}  // namespace voxtrel
