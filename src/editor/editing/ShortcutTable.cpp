/*
 * Maps key strokes to editor actions through a flat list that starts as a copy of the defaults.
 * Rebinding replaces the entries of one action, and lookup takes the first entry whose key and
 * modifiers match exactly. Whether an action gives way to typing depends on the action, not on the
 * key that it has at the time.
 */
#include "editor/editing/ShortcutTable.h"

#include <algorithm>

#include "platform/window/Keys.h"

namespace voxtrel {
namespace {

namespace key = platform::key;
using enum ShortcutAction;

// An action may have several entries, but a stroke should appear once, as a second entry for it
// would never be found.
constexpr ShortcutEntry kDefaults[] = {
    {SaveAndClose, {.key = key::kEnter, .ctrl = true}},
    {Cancel, {.key = 'W', .ctrl = true}},
    {NextControl, {key::kTab}},
    {PreviousControl, {.key = key::kTab, .shift = true}},
    {Delete, {key::kDelete}},
    {Undo, {.key = 'Z', .ctrl = true}},
    {Redo, {.key = 'Z', .ctrl = true, .shift = true}},
    {Duplicate, {.key = 'D', .ctrl = true}},
    {DuplicateAll, {.key = 'D', .ctrl = true, .shift = true}},
    {Up, {key::kUp}},
    {Down, {key::kDown}},
    {Up, {.key = key::kUp, .ctrl = true}},
    {Down, {.key = key::kDown, .ctrl = true}},
    {Grid, {'G'}},
    {ZoomIn, {key::kAdd}},
    {ZoomOut, {key::kSubtract}},
    {ZoomIn, {key::kPlus}},
    {ZoomOut, {key::kMinus}},
    {MaximizePreview, {key::kF11}},
    {MaximizePreview, {key::kBackquote}},
    {MaximizePreview, {.key = key::kBackquote, .shift = true}},
    {RestorePanes, {key::kEscape}},
    {MoveTool, {'W'}},
    {RotateTool, {'E'}},
    {ScaleTool, {'R'}},
    {Wireframe, {'F'}},
    {FrameSelection, {'Z'}},
    {ToggleEnabled, {'D'}},
    {EnvironmentBackground, {'N'}},
    {ExpandSelected, {'M'}},
    {ExpandAll, {.key = 'M', .shift = true}},
};

constexpr ShortcutAction kYieldingToTyping[] = {
    Delete,    ZoomIn,         ZoomOut,       MoveTool,  RotateTool,     ScaleTool,
    Wireframe, FrameSelection, ToggleEnabled, ExpandAll, ExpandSelected, EnvironmentBackground,
};

}  // namespace

ShortcutTable::ShortcutTable() : entries_(std::begin(kDefaults), std::end(kDefaults)) {}

void ShortcutTable::SetShortcut(const ShortcutEntry& entry) {
    // Another action that holds the same stroke keeps its entry, and wins the lookup because it
    // stands earlier.
    std::erase_if(entries_, [&](const ShortcutEntry& old) { return old.action == entry.action; });
    entries_.push_back(entry);
}

// Going from WER to ERT, E belongs to both moving and rotating after the first call; the next call
// frees it by giving rotation R, and the last frees R.
void ShortcutTable::ApplyTransformShortcuts(TransformShortcuts keys) {
    const char* letters = keys == TransformShortcuts::ERT ? "ERT" : "WER";
    SetShortcut({MoveTool, {letters[0]}});
    SetShortcut({RotateTool, {letters[1]}});
    SetShortcut({ScaleTool, {letters[2]}});
}

std::optional<ShortcutAction> ShortcutTable::Find(const KeyStroke& stroke) const {
    // Modifiers take part in the comparison, so by default Z frames the selection while Ctrl+Z
    // undoes.
    const auto found = std::ranges::find(entries_, stroke, &ShortcutEntry::stroke);
    return found == entries_.end() ? std::nullopt : std::optional(found->action);
}

bool YieldsToTyping(ShortcutAction action) {
    return std::ranges::count(kYieldingToTyping, action) > 0;
}

}  // namespace voxtrel
