#pragma once

/// The larger dialogs that the window opens.

namespace voxtrel {

class EditorContext;

void RunPreferencesDialog(EditorContext& editor);

void RunRelinkDialog(EditorContext& editor);
/// Asks whether to run it, if any of the scene's files is missing.
void OfferRelinkDialog(EditorContext& editor);
void RunPresetRelinkDialog(EditorContext& editor);

}  // namespace voxtrel
