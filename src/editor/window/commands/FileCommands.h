#pragma once

/// The commands of the File menu that write files, and leave the scene alone.

namespace voxtrel {

class EditorContext;
class KXWindow;
class SceneModel;

/// Asks for a folder, and writes the extruded shape there as an OBJ file of the model's name.
void ExportExtrusion(EditorContext& editor, const SceneModel& model);

/// Asks for a template and for model presets, gives these the template's materials, and reports.
void ReplaceVX3Materials(KXWindow& owner);

}  // namespace voxtrel
