/*
 * Answers a request for import options with those held in the preferences; the title, path and
 * animation flag play no part.
 */
#include "editor/window/commands/WindowDialogs.h"

#include "editor/context/EditorContext.h"

namespace voxtrel {

void RunPreferencesDialog(EditorContext&) {}

std::optional<ImportOptions> RunImportOptionsDialog(EditorContext& editor, const std::string&,
                                                    const std::string&, bool) {
    return editor.GetPreferences().importOptions;
}

}  // namespace voxtrel
