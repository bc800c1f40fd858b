#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/context/EditorContext.h"
#include "editor/editing/PickSelection.h"

namespace voxtrel {

/// Acts on what a render found out: what lay under the pointer, and what the models' files hold.
class PickHandler {
public:
    explicit PickHandler(EditorContext& editor) : editor_(editor) {}

    // What the next pick is for, unless it is to select.
    void RequestItemMenu() { itemMenuRequested_ = true; }
    void CancelItemMenu() { itemMenuRequested_ = false; }
    void SetDroppedMaterial(std::shared_ptr<SceneMaterial> material) {
        droppedMaterial_ = std::move(material);
    }

    /// Handles the pick, if there is one, and synchronises the meshes and material slots.
    void OnPickResult(UIModel& model);
    /// A model file that the undo step of that count added. Should its reader find no model in
    /// it, or one without polygons, the artist is told why in the reader's words and the step is
    /// withdrawn.
    void WatchImport(const std::shared_ptr<SceneModel>& item, uint64_t addedAtStep);
    void SyncAnimations(const UIModel& model);

private:
    void HandlePick(const SelectionSet& selection, const PickResult& pick);
    void SelectAlone(SceneModel* item);
    void OpenItemMenu(const SelectionSet& selection, const PickedMesh* picked);
    void DropMaterial(const PickedMesh& picked, SceneMaterial& material);
    void Click(const SelectionSet& former, const PickedMesh& picked);
    void ShowProperties(const SelectionSet& selection, bool allowMesh);

    using ItemTest = std::function<bool(const SceneModel*)>;
    /// A watched import whose file gave no model.
    struct Refusal {
        std::shared_ptr<SceneModel> item;
        uint64_t addedAtStep;
        std::string message;  ///< What its reader said, else what the window makes of it.
    };

    /// Under the root of the model's selection, when that is still in the scene.
    std::vector<SceneModel*> CollectItems(const UIModel& model) const;
    std::vector<SceneModel*> CollectLoadedModels(const UIModel& model) const;
    void SyncModels(const UIModel& model, const ItemTest& isRefused);
    void ForgetMeshesBeyond(const SceneModel& model, size_t count);
    /// Once for each model that shows nothing: too large to be built, empty or unreadable.
    void WarnOfEmptyModels(const UIModel& model, const ItemTest& isRefused);
    /// Stops watching the imports that have loaded, and gives those that gave no model.
    std::vector<Refusal> FindRefusedImports(const UIModel& model);
    std::string DescribeRefusal(const SceneModel& item, const GpuModel* loaded,
                                const std::string& readerSaid) const;
    /// Once, why a file of the scene that is there gives no model.
    void TellOfUnreadableModels(const UIModel& model, const ItemTest& isRefused);
    /// Takes the items out, as though they had never been added, and says why.
    void WithdrawImports(const std::vector<Refusal>& refused);

    struct WatchedImport {
        std::weak_ptr<SceneModel> item;
        uint64_t addedAtStep;
    };

    EditorContext& editor_;
    bool itemMenuRequested_ = false;
    std::shared_ptr<SceneMaterial> droppedMaterial_;
    std::set<std::string> warnings_;      ///< That have been shown.
    std::vector<WatchedImport> imports_;  ///< Not yet loaded.
};

}  // namespace voxtrel
