#include "editor/window/commands/WindowDialogs.h"

#include "editor/context/EditorContext.h"

namespace voxtrel {

void RunPreferencesDialog(EditorContext&) {}

// Relinking

void RunRelinkDialog(EditorContext&) {}

void OfferRelinkDialog(EditorContext&) {}

void RunPresetRelinkDialog(EditorContext&) {}

}  // namespace voxtrel
