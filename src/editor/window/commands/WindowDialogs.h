#pragma once

/// The larger dialogs that the window opens.

#include <optional>
#include <string>

#include "foundation/scene/ModelSettings.h"

namespace voxtrel {

class EditorContext;

void RunPreferencesDialog(EditorContext& editor);
/// Nothing when it was cancelled. `path` may be relative to the library.
std::optional<ImportOptions> RunImportOptionsDialog(EditorContext& editor, const std::string& title,
                                                    const std::string& path, bool noAnimation);

}  // namespace voxtrel
