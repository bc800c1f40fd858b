#pragma once

/// Bringing model files from anywhere on disk into the scene.

#include <string>
#include <vector>

#include "editor/context/EditorContext.h"

namespace voxtrel {

enum class ImportedFiles {
    OneModel,
    ModelsAndPresets,  ///< Any number of them.
    Sequence,          ///< One of its frames.
};

/// None when the dialog was cancelled.
std::vector<std::string> ShowImportModelDialog(KXObject& owner, ImportedFiles files);

/// Asks for the files, and for the options of each. Cancelling those skips the files that remain.
void ImportModelFiles(EditorContext& editor, bool sequence);

}  // namespace voxtrel
