#pragma once

#include <functional>
#include <memory>
#include <string>

#include "editor/context/EditorContext.h"
#include "editor/context/RenderQueue.h"

namespace voxtrel {

/// One saving of a model preset. The file is written at once, and again when its thumbnail has been
/// rendered; so it is whole at any time, also when the window closes in between.
class VX3Callback final : private ModelRenderCallback {
public:
    /// `model` is one of the editor's scene, and is saved as it is now.
    VX3Callback(EditorContext& editor, const SceneModel& model, std::string path);
    ~VX3Callback();

    /// False, with an earlier file as it was, when it cannot be written. Else `onComplete` follows
    /// the second writing, and may destroy this object.
    [[nodiscard]] bool Save(std::function<void()> onComplete);

private:
    bool Write(const platform::Bitmap& thumbnail) const;
    void OnRenderFinished(UIModel* model, platform::Bitmap pixels, intptr_t target) override;

    EditorContext& editor_;
    std::string path_;
    Scene snapshot_;
    SceneModel* model_;  ///< In the snapshot.
    /// A copy of it at the top level, as the preset adds it to a scene: what the thumbnail shows,
    /// without the rest of its folder.
    std::shared_ptr<SceneModel> alone_;
    std::function<void()> onComplete_;
};

}  // namespace voxtrel
