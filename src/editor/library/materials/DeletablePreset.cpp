/*
 * Gives preset items a shared way to offer and carry out the deletion of their file; members of a
 * pack stay out of reach through the disabled entry.
 */
#include "editor/library/materials/DeletablePreset.h"

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "ui/kx/dialogs/KXPopupDialog.h"
#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {

void DeletablePreset::AddDeleteEntry(KXPopupMenu& menu, int id) const {
    menu.AddSeparator();
    menu.AddItem(id, "Delete", /*ticked=*/false, /*enabled=*/!file.isPacked);
}

void DeletablePreset::Delete(EditorContext& editor) const {
    // A file that is already gone counts as deleted, so its stale item still leaves the grid.
    if (platform::RemoveFile(file.path) || !FileExists(file.path)) return onDeleted();
    KXPopupDialog(&editor.GetWindow(), "Error Deleting File",
                  "Unable to delete " + GetPathLeaf(file.path) +
                      ", please check you have\n write permissions to its folder.")
        .DoModal();
}

}  // namespace voxtrel
