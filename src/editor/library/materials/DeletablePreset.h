#pragma once

#include <functional>

#include "editor/context/EditorContext.h"
#include "editor/library/catalog/PresetScan.h"

namespace voxtrel {

class KXPopupMenu;

/// The file behind an item of the "Presets" tab, as its menu needs it.
struct DeletablePreset {
    PresetFile file;
    std::function<void()> onDeleted;  ///< Rebuilds the grid, which deletes the item.

    /// The menu's last entry, which a member of a pack has disabled.
    void AddDeleteEntry(KXPopupMenu& menu, int id) const;
    /// Tells the artist when the file cannot be removed.
    void Delete(EditorContext& editor) const;
};

}  // namespace voxtrel
