/*
 * Checks edits that need no window: duplicating models, resetting and assigning values through
 * selection entries, and pasting between records. Scenes are built in memory with Add, and
 * ListNames flattens them to indented names so that order and nesting compare in one go. The edits
 * work in place, so later checks in a test build on what the earlier steps left.
 */
#include <gtest/gtest.h>

#include "editor/properties/edits/ControlClipboard.h"
#include "editor/properties/edits/Duplicate.h"
#include "editor/properties/edits/ItemEdits.h"

namespace voxtrel {
namespace {

using Names = std::vector<std::string>;

// Folders get no meshes and everything else gets three. The returned reference stays valid after
// the local pointer goes, because the scene shares the model.
SceneModel& Add(Scene& scene, SceneModel* parent, SourceType type, const std::string& name) {
    const auto model = std::make_shared<SceneModel>(type);
    model->name = name;
    for (int i = 0; i < 3 && !model->IsGroupFolder(); ++i) {
        model->meshes.push_back(std::make_unique<SceneMesh>(model.get()));
    }
    scene.AttachModel(parent, model);
    return *model;
}

Names ListNames(const Scene& scene) {
    Names names;
    for (const SceneModel* model : scene.CollectModels()) {
        names.push_back(std::string(size_t(model->depth), '-') + model->name);
    }
    return names;
}

TEST(DuplicateTest, NamesCopiesAboveTheHighestNumber) {
    struct Case {
        std::string name;
        Names taken;
        std::string expected;
    };
    // "Copycat" is not a copy's ending and counts for nothing. A bare "Copy" counts as 1, gaps
    // stay open (with 3 taken comes 4), and a copy of a copy replaces its number instead of adding
    // a second ending. The number 99999999999 is passed over, while 2147483647 still counts and
    // leads to 2147483648, one more than a signed 32-bit integer holds.
    for (const Case& test : {
             Case{"Rig", {"Rig", "Rig Copycat"}, "Rig Copy"},
             Case{"Rig", {"Rig Copy"}, "Rig Copy 2"},
             Case{"Rig", {"Rig Copy", "Rig Copy 3"}, "Rig Copy 4"},
             Case{"Rig Copy 2", {"Rig Copy 2", "Rig Copy 99999999999"}, "Rig Copy 3"},
             Case{"Rig", {"Rig Copy 2147483647"}, "Rig Copy 2147483648"},
         }) {
        EXPECT_EQ(MakeCopyName(test.name, test.taken), test.expected);
    }
}

TEST(DuplicateTest, AFolderIsCopiedBesideItselfWithEachMaterialOnce) {
    Scene scene;
    SceneModel& rig = Add(scene, nullptr, SourceType::GroupFolder, "Rig");
    Add(scene, nullptr, SourceType::GroupFolder, "Rig Copy 3");
    const auto paint = scene.materials.emplace_back(std::make_shared<SceneMaterial>());
    for (const char* name : {"A", "B"}) {
        Add(scene, &rig, SourceType::ImportedFile, name).materialSlots = {{paint}, {}};
    }

    const SelectionSet copies =
        DuplicateInScene(scene, ListModelsToDuplicate(scene, SelectionSet::InitWithItem(&rig)),
                         {.duplicateMaterials = true});
    // The copy stands right after its original, and its number follows the 3 that is already
    // taken. Both children shared one paint, so their copies share one new material.
    EXPECT_EQ(ListNames(scene), (Names{"Rig", "-A", "-B", "Rig Copy 4", "-A", "-B", "Rig Copy 3"}));
    ASSERT_EQ(scene.materials.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const SceneModel& copy = *copies.GetSingleItem()->children.at(i);
        EXPECT_EQ(copy.materialSlots[0].material, scene.materials[1]);
        EXPECT_EQ(rig.children[i]->materialSlots[0].material, paint);
        EXPECT_NE(copy.serial, rig.children[i]->serial);
        EXPECT_NE(copy.meshes[0]->serial, rig.children[i]->meshes[0]->serial);
    }
}

TEST(DuplicateTest, ATopLevelModelAndItsCopyCanShareANewFolder) {
    Scene scene;
    SceneModel& model = Add(scene, nullptr, SourceType::ImportedFile, "A");
    Add(scene, nullptr, SourceType::ImportedFile, "B");
    model.renderGroups = {false, true};
    const SelectionSet copies =
        DuplicateInScene(scene, std::vector{&model}, {.groupIntoFolder = true});
    EXPECT_EQ(ListNames(scene), (Names{"Group Folder", "-A", "-A", "B"}));
    EXPECT_EQ(copies.GetRoot(), scene.models[0].get());
    EXPECT_EQ(scene.models[0]->renderGroups, model.renderGroups);
}

TEST(ItemEditsTest, ResetsReachOnlyWhatIsSelected) {
    Scene scene;
    SceneModel& folder = Add(scene, nullptr, SourceType::GroupFolder, "Folder");
    SceneModel& model = Add(scene, &folder, SourceType::ImportedFile, "Model");
    model.position = model.meshes[0]->position = model.meshes[2]->position = Float3(1);
    model.meshEnabled = {0};
    SetEntryAuxChannel({&folder, true}, 4, /*alsoAllMeshes=*/true, /*recurseGroups=*/true);

    // Mesh 7 does not exist and is ignored. Mesh 2 is reset and shown; the short list {0} grows to
    // {0, 1, 1}, where missing entries count as shown and the unselected mesh 0 stays hidden.
    // Channel 4 is not part of a transform and survives.
    ResetEntryTransforms({&model, false, {2, 7}}, /*recurseGroups=*/true);
    EXPECT_EQ(model.meshEnabled, (std::vector<uint8_t>{0, 1, 1}));
    EXPECT_EQ(model.meshes[2]->position, Float3());
    EXPECT_EQ(model.meshes[2]->auxChannel, 4);
    ResetEntryTransforms({&folder, true}, /*recurseGroups=*/false);
    EXPECT_EQ(model.position, Float3(1));
    EXPECT_EQ(model.meshes[0]->position, Float3(1));

    ResetEntryTransforms({&folder, true}, /*recurseGroups=*/true);
    EXPECT_EQ(model.position, Float3());
    EXPECT_EQ(model.meshes[0]->position, Float3());
    EXPECT_TRUE(model.IsMeshEnabled(0));
}

TEST(ItemEditsTest, AChannelGoesToTheChosenMeshesAndAResetToAllOfThem) {
    Scene scene;
    SceneModel& model = Add(scene, nullptr, SourceType::ImportedFile, "Model");
    const auto channels = [&] {
        std::vector<int> list{model.auxChannel};
        for (const auto& mesh : model.meshes) list.push_back(mesh->auxChannel);
        return list;
    };
    SetEntryAuxChannel({&model, true}, 2, /*alsoAllMeshes=*/false, /*recurseGroups=*/false);
    SetEntryAuxChannel({&model, false, {0, 2}}, 5, /*alsoAllMeshes=*/false, false);
    EXPECT_EQ(channels(), (std::vector{2, 5, 0, 5}));
    // Only mesh 2 is chosen, but with alsoAllMeshes the 0 reaches every mesh. The model itself is
    // not selected and keeps its 2.
    SetEntryAuxChannel({&model, false, {2}}, 0, /*alsoAllMeshes=*/true, false);
    EXPECT_EQ(channels(), (std::vector{2, 0, 0, 0}));
}

TEST(ItemEditsTest, AResetModelKeepsWhatItIsMadeOf) {
    Scene scene;
    SceneModel& folder = Add(scene, nullptr, SourceType::GroupFolder, "Folder");
    SceneModel& logo = Add(scene, &folder, SourceType::FileExtrusion, "Logo");
    logo.outline.contours.emplace_back(3);
    logo.frameCount = 12;
    logo.extrusion.bevelCopies = 3;
    ResetModelSettings(logo);
    EXPECT_EQ(logo.extrusion, ExtrusionSettings());
    // The end frame comes out at the frame count set above, so a reset covers the whole length of
    // the animation.
    EXPECT_EQ(logo.endFrame, 12);

    Scene loaded;
    loaded.Load(scene.Save());
    EXPECT_EQ(ListNames(loaded), (Names{"Folder", "-Logo"}));
    EXPECT_TRUE(loaded.CollectModels().back()->HasStoredOutline());
}

TEST(ControlClipboardTest, VisibleMeshesPasteBetweenModelsOfOneFile) {
    const ControlList row = {ControlDescriptor::MakeMeshVisibility("Meshes")};
    SceneModel source(SourceType::ImportedFile), target(SourceType::ImportedFile);
    source.meshEnabled = {0};
    target.meshEnabled = {1, 0, 0};
    ControlClipboard clipboard;
    clipboard.Copy(row[0], {.model = &source});
    ASSERT_TRUE(clipboard.IsCompatible(row[0], {.model = &target}));
    clipboard.Paste(row, {.model = &target});
    // The copied {0} says nothing about meshes 1 and 2, which therefore come out as shown and
    // replace the target's zeros.
    EXPECT_EQ(target.meshEnabled, (std::vector<uint8_t>{0, 1, 1}));

    // Both paths were equal until here; flags that go by mesh index have no meaning in another
    // file.
    target.path = "other.obj";
    EXPECT_FALSE(clipboard.IsCompatible(row[0], {.model = &target}));
}

}  // namespace
}  // namespace voxtrel
