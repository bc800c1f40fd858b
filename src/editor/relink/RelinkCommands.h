#pragma once

/// How Scene Setup opens the relink dialogs. Each returns when its windows have closed.
namespace voxtrel {

class EditorContext;

/// "Relink Scene Files". "OK" is one undo step, and keeps the search settings in the preferences.
void ShowRelinkDialog(EditorContext& editor);

/// The same after a question, and only when files are missing.
void OfferToRelinkMissingFiles(EditorContext& editor);

/// "Relink Presets".
void ShowFixPresetsDialog(EditorContext& editor);

}  // namespace voxtrel
