#pragma once

#include <string>
#include <vector>

#include "editor/dialogs/OptionsDialog.h"
#include "foundation/scene/ModelSettings.h"

namespace voxtrel {

class EditorContext;

/// Whether an OBJ file names a material library that exists. One that another program cuts while
/// it is read names none, as one that is missing.
bool HasMaterialLibrary(const std::string& objPath);

/// Asks what an import is to take over from a model file, starting from the editor's defaults.
/// Run it with `DoModal`, and read the options when that gives kAccepted.
class ImportOptionsUI : public OptionsDialog {
public:
    /// `modelPath` may be relative to the library, and is empty when the defaults are edited.
    ImportOptionsUI(KXObject* owner, EditorContext& editor, const std::string& title,
                    const std::string& modelPath, bool noAnimation);

    const ImportOptions& GetOptions() const { return options_; }

private:
    void OnAccept() override;
    void OnPaint(KXPaintContext& context) override;
    void OnGlobalInput(KXInputEvent& event) override;

    void CreateMaterialControls();
    void CreateModelControls();
    void EnableMaterialControls();
    void PaintMaterialSection(KXPaintContext& context) const;
    void PaintModelSection(KXPaintContext& context) const;
    void PaintAnimationSection(KXPaintContext& context) const;

    ImportOptions options_;
    const bool isC4D_;
    const bool noAnimation_;
    const bool hasMaterialLibrary_;
    int shaderChoice_;
    int bumpChoice_;
    int alignmentChoice_;
    std::vector<KXObject*> materialControls_;  ///< Those that depend on "Load Material".
};

}  // namespace voxtrel
