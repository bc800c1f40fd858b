/*
 * Exercises the edits behind the editor's commands directly on a scene, without a window: creating
 * and placing models, undo, syncing with a loaded file, and model presets. Most tests start from
 * the fixture's folder tree, change it, and then check which models and materials are still the
 * same objects. Syncing gets a hand-filled GpuModelInfo in place of a file, and presets pass
 * through real files in the temporary library folder.
 */
#include "editor/editing/EditingTest.h"
#include "editor/editing/ModelSync.h"
#include "editor/editing/PresetMaterials.h"
#include "editor/editing/UndoStack.h"
#include "models/GpuModelInfo.h"

namespace voxtrel::test {
namespace {

using SceneEditsTest = EditingTest;

TEST_F(SceneEditsTest, AnObjFileTakesTheImportOptions) {
    const auto model = CreateModel(
        {.path = "C:\\art\\my.car.OBJ", .options = {.autoNormals = true}}, scene, library);
    // Only the folders and the last extension are dropped, so the inner dot stays; the extension
    // counts as OBJ in capitals too.
    EXPECT_EQ(model->name, "my.car");
    EXPECT_EQ(model->orientation.y, 180);
    EXPECT_EQ(model->normals, NormalsMode::Auto);
}

TEST_F(SceneEditsTest, PlacesNewModels) {
    const auto place = [&](const NewModel& request, SceneModel* selected, bool addToGroup) {
        const auto model = std::make_shared<SceneModel>(SourceType::Parametric);
        PlaceModel(scene, model, request, SelectionSet::InitWithItem(selected), addToGroup);
        EXPECT_TRUE(IsInScene(scene, model.get()));
        return model.get();
    };
    // With addToGroup the new model joins the folder of the selected one, and the folders above it
    // are opened. Without it, or with topLevel, it goes to the top level.
    EXPECT_EQ(place({}, b, true)->parent, inner);
    EXPECT_TRUE(folder->expanded && inner->expanded);
    EXPECT_EQ(place({}, b, false)->parent, nullptr);
    EXPECT_EQ(place({.topLevel = true}, b, true)->parent, nullptr);
    // The requested parent is a model and not a folder, so the folder that holds it is used, even
    // with addToGroup off.
    EXPECT_EQ(place({.parent = a}, b, false)->parent, folder);
    EXPECT_EQ(place({}, c, true)->parent, nullptr);
    // With nothing selected there is no folder to join, so a new one is made.
    EXPECT_EQ(place({}, nullptr, true)->parent->name, "Group Folder");

    c->renderGroups = {false, true};
    const SceneModel* replacement = place({.replaceSelected = true}, c, true);
    // The top level is folder, c and then the models added above, so index 1 shows that the
    // replacement took over the exact place of c, together with its render groups.
    EXPECT_EQ(scene.models[1].get(), replacement);
    EXPECT_TRUE(replacement->renderGroups[1]);
}

TEST_F(SceneEditsTest, FindsNeighbours) {
    // The next sibling comes first (a gives inner), then the previous one (c gives folder), and an
    // only child gives its parent (b gives inner).
    EXPECT_EQ(FindNeighbour(scene, *a), inner);
    EXPECT_EQ(FindNeighbour(scene, *c), folder);
    EXPECT_EQ(FindNeighbour(scene, *b), inner);
}

TEST_F(SceneEditsTest, ABevelDoesNotKeepAMaterialInUse) {
    // Moving the pointer empties the slot, which leaves the bevel as the only user of a0 among the
    // models.
    a->bevelMaterials[2] = std::move(a->materialSlots[0].material);
    const auto unused = FindUnusedMaterials(scene);
    ASSERT_THAT(unused, ElementsAre(a->bevelMaterials[2]));
    RemoveMaterialFromScene(scene, unused[0].get());
    EXPECT_FALSE(a->bevelMaterials[2]);
    // The fixture made six materials, two for each of its three models.
    EXPECT_EQ(scene.materials.size(), 5u);
}

TEST_F(SceneEditsTest, ThirtyStepsAreUndoneWithTheirSelections) {
    UndoStack undo;
    for (int step = 0; step < 31; ++step) {
        // The state is captured before the change and pushed after it, so an undo leads back to
        // where x had not yet grown.
        undo.Capture(scene, SelectionSet::InitWithMesh(b, 1), -1);
        b->position.x += 1;
        undo.Push();
    }
    SelectionSet selection = SelectionSet::InitWithItem(b);
    const auto step = [&](bool redo) {
        // The present state is captured before stepping away from it. The last redo can reach x =
        // 31 only because the first undo recorded it here.
        undo.Capture(scene, selection, -1);
        const std::optional<UndoEntry> entry = undo.Step(redo);
        if (!entry) return false;
        scene.AssignShared(entry->scene);
        selection = entry->selection;
        // The selection must refer to the models of the restored scene and not to those it
        // replaced.
        EXPECT_TRUE(IsInScene(scene, selection.GetSingleEntry().item));
        return true;
    };
    int steps = 0;
    while (step(false)) ++steps;
    // Of 31 steps the oldest has been dropped, so undoing stops at x = 1 instead of 0.
    EXPECT_EQ(steps, 30);
    EXPECT_EQ(selection.GetSingleEntry().item->position.x, 1);
    while (step(true)) --steps;
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(selection.GetSingleItem()->position.x, 31);
}

// One of a kind that is not read is left out, as a missing one is.
TEST_F(SceneEditsTest, ADiffuseMapThatIsThereInAnyCaseWhitensTheColourUnderIt) {
    files.Write("Wood.PNG", "a picture");
    files.Write("grain.psd", "a picture");
    const std::string maps[] = {"Wood.PNG", "wood.png", "gone.png", "grain.psd", ""};
    GpuModelInfo loaded;
    // There is one mesh and one material for each map, so index i leads from a map to its slot.
    loaded.meshes.resize(std::size(maps));
    loaded.materials.resize(std::size(maps));
    for (size_t i = 0; i < std::size(maps); ++i) {
        loaded.materials[i].diffuseColor = {1, 0, 0};
        if (!maps[i].empty()) {
            loaded.materials[i].channels[int(ChannelId::Diffuse)].path = files.Path(maps[i]);
        }
    }
    const auto model = std::make_shared<SceneModel>(SourceType::ImportedFile);
    scene.AttachModel(nullptr, model);
    ASSERT_TRUE(SyncModel(*model, loaded, {}, scene, library).slots);
    const Color8 white{}, red{255, 0, 0};
    for (size_t i = 0; i < std::size(maps); ++i) {
        EXPECT_EQ(model->materialSlots[i].material->diffuseColor, i < 2 ? white : red) << maps[i];
    }
}

TEST_F(SceneEditsTest, AGrownFileKeepsTheArtistsNamesAndMaterials) {
    a->meshes[0]->name = "mine";
    a->meshes[0]->userNamed = true;
    a->meshEnabled[1] = false;
    GpuModelInfo loaded;
    loaded.meshes.resize(3);
    loaded.meshes[1].name = "wheel";
    loaded.materials.resize(3);
    loaded.materials[2] = {.name = "paint",
                           .diffuseColor = {2, 0.5f, -1},
                           .specularColor = {0, 3, 4},
                           .specularExponent = 1};
    loaded.materials[2].channels[int(ChannelId::NormalBump)].path = "bump.png";

    EXPECT_TRUE(SyncModel(*a, loaded, {}, scene, library).slots);
    // The artist's name stays, the second mesh takes the file's name, and the third, unnamed in
    // the file, is called after the model and its index.
    EXPECT_EQ(a->meshes[0]->name + a->meshes[1]->name + a->meshes[2]->name, "minewheela_2");
    // The old meshes keep their flags, and the new one starts enabled.
    EXPECT_THAT(a->meshEnabled, ElementsAre(1, 0, 1));
    EXPECT_EQ(a->materialSlots[1].material->name, "a1");

    const SceneMaterial& paint = *a->materialSlots[2].material;
    EXPECT_EQ(&paint, scene.materials.back().get());
    // Components are limited to the range 0 to 1 and the fraction is cut off: 2 becomes 255, 0.5
    // becomes 127 (from 127.5), and -1 becomes 0.
    EXPECT_EQ(paint.physical.diffuseColor, (Color8{255, 127, 0}));
    // The specular colour (0, 3, 4) is split into its length, 5, and a colour scaled by it, whose
    // blue is 4 / 5 of 255, or 204.
    EXPECT_FLOAT_EQ(paint.specular, 5);
    EXPECT_NEAR(paint.specularColor.b, 204, 1);
    EXPECT_FLOAT_EQ(paint.specularShininess, 0.05f);
    EXPECT_TRUE(paint.Channel(ChannelId::NormalBump).enabled && paint.normalMap.convertBump);

    // A second sync with the same data must report no change, or an unmodified file would look
    // edited.
    const SyncChanges again = SyncModel(*a, loaded, {}, scene, library);
    EXPECT_FALSE(again.meshes || again.slots);
}

TEST_F(SceneEditsTest, ABevelGetsItsMaterialBack) {
    SceneModel& text = *Add(nullptr, "text", SourceType::LayerExtrusion);
    const auto syncWith = [&](size_t bevels) {
        GpuModelInfo loaded;
        loaded.materials.resize(bevels);
        SyncModel(text, loaded, {}, scene, library);
        return text.materialSlots.back().material;
    };
    const auto third = syncWith(3);
    syncWith(1);
    // The pointers are compared, so a new material with equal settings would not do. The slot
    // dropped by the sync with one bevel has to return with the material it had.
    EXPECT_EQ(syncWith(3), third);
}

TEST_F(SceneEditsTest, ReplacesMaterialsOnlyInPresetsThatFit) {
    const auto save = [&](const SceneModel& model) {
        const std::string path = files.Path(model.name + ".vx3");
        // The thumbnail is 3 by 2, a size that is easy to recognise when the preset is read back.
        EXPECT_TRUE(SaveModelPreset(path, model, scene, Bitmap(3, 2), ThumbnailPlace::Last));
        return path;
    };
    const ModelPreset source = LoadModelPreset(save(*a)).value();
    const std::string fitting = save(*c);
    ASSERT_TRUE(ReplacePresetMaterials(fitting, source));
    // Replacing the materials has to leave the preset's thumbnail in place.
    EXPECT_EQ(LoadPresetThumbnail(fitting).width, 3);
    const auto added = CreateModel({.path = "c.vx3"}, scene, library);
    EXPECT_EQ(added->name, "c");
    // Model c now brings the second material of a, which joins the scene as its last.
    EXPECT_EQ(added->materialSlots[1].material, scene.materials.back());
    EXPECT_EQ(scene.materials.back()->name, "a1");

    // A folder has no slots of its own, so a folder source replaces nothing in a folder.
    const ModelPreset folderSource = LoadModelPreset(save(*folder)).value();
    // One slot is left in b, while the source has two, so the two no longer fit.
    b->materialSlots.pop_back();
    for (const auto& [path, from] : {std::pair{save(*b), &source},
                                     {files.Write("notes.vx3", "These are no records."), &source},
                                     {save(*inner), &folderSource}}) {
        // The bytes from before are compared with those after the refusal, so even a rewrite with
        // other contents would be noticed.
        const std::vector<uint8_t> before = ReadBytes(path);
        EXPECT_FALSE(ReplacePresetMaterials(path, *from)) << path;
        EXPECT_EQ(ReadBytes(path), before);
    }
}

TEST_F(SceneEditsTest, AMaterialThatTwoModelsOfAPresetShareIsAddedOnce) {
    b->materialSlots[0].material = a->materialSlots[0].material;
    const std::string path = files.Path("folder.vx3");
    ASSERT_TRUE(SaveModelPreset(path, *folder, scene, {}, ThumbnailPlace::Last));

    Scene other;
    const auto added = CreateModel({.path = "folder.vx3"}, other, library);
    // The preset refers to four slots but three materials: a0, which both models use, a1 and b1.
    ASSERT_EQ(other.materials.size(), 3u);
    const SceneModel& copyOfB = *added->children.at(1)->children.at(0);
    EXPECT_EQ(copyOfB.materialSlots[0].material, added->children.at(0)->materialSlots[0].material);
    EXPECT_EQ(other.IndexOfMaterial(copyOfB.materialSlots[0].material.get()), 0);
}

}  // namespace
}  // namespace voxtrel::test
