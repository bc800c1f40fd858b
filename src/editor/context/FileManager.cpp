/*
 * Tests for the file before starting anything, so that a missing file gets a message of its own,
 * apart from the one for a file manager that did not start.
 */
#include "editor/context/FileManager.h"

#include "foundation/files/Files.h"
#include "platform/window/Desktop.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {

void ShowFileInManager(KXObject& owner, const std::string& path) {
    if (!FileExists(path)) {
        KXPopupDialog(&owner, "Missing File", "The file could not be found:\n" + path).DoModal();
    } else if (!platform::ShowInExplorer(path)) {
        KXPopupDialog(&owner, "Show in Explorer",
                      "No file manager could be started to show\n" + path)
            .DoModal();
    }
}

}  // namespace voxtrel
