#pragma once

#include <string>

#include "editor/context/EditorContext.h"

namespace voxtrel {

/// Relinks what it can by itself, without an undo step, and offers the relink dialog for the rest.
void CheckMissingFiles(EditorContext& editor);

/// Tells the artist, once a check, that a texture exceeds the size limit. Does nothing when that
/// warning is switched off.
class TextureSizeCheck {
public:
    /// The warning opens over `owner`.
    TextureSizeCheck(EditorContext& editor, KXObject& owner);

    void CheckModelTextureSizes(const SceneModel& model) const;
    void CheckMaterialTextureSizes(const SceneMaterial& material) const;
    void CheckTextureSize(const std::string& path) const;

private:
    bool ShouldWarn(const std::string& path) const;
    bool ShouldWarn(const SceneMaterial& material) const;
    void ShowTextureSizeWarning(const char* subject, const char* advice) const;

    EditorContext& editor_;
    KXObject& owner_;
    int limit_;
};

}  // namespace voxtrel
