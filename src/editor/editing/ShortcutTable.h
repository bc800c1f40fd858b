#pragma once

#include <optional>
#include <vector>

#include "editor/context/EditorPreferences.h"

namespace voxtrel {

enum class ShortcutAction {
    Delete,
    Undo,
    SaveAndClose,
    Cancel,
    NextControl,
    PreviousControl,
    Redo,
    Duplicate,
    DuplicateAll,
    Up,
    Down,
    ZoomIn,
    ZoomOut,
    Grid,
    MaximizePreview,
    RestorePanes,
    MoveTool,
    RotateTool,
    ScaleTool,
    Wireframe,
    FrameSelection,
    ToggleEnabled,
    /// The seven views of the preview, in the order of `PreviewViewKind`. No key is theirs by
    /// default.
    ViewPerspective,
    ViewTop,
    ViewBottom,
    ViewLeft,
    ViewRight,
    ViewFront,
    ViewBack,
    EnvironmentBackground,
    ExpandSelected,
    ExpandAll,
};

/// A virtual key with the exact state of the modifiers.
struct KeyStroke {
    int key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;

    bool operator==(const KeyStroke&) const = default;
};

struct ShortcutEntry {
    ShortcutAction action;
    KeyStroke stroke;
};

/// The keys of Scene Setup.
class ShortcutTable {
public:
    ShortcutTable();

    /// Takes the place of all other keys of its action.
    void SetShortcut(const ShortcutEntry& entry);
    void ApplyTransformShortcuts(TransformShortcuts keys);

    std::optional<ShortcutAction> Find(const KeyStroke& stroke) const;

private:
    std::vector<ShortcutEntry> entries_;
};

/// Whether the action stays silent while a text field has the keyboard.
bool YieldsToTyping(ShortcutAction action);

}  // namespace voxtrel
