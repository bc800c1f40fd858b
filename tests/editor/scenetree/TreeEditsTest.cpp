/*
 * Builds small scenes from outline strings, applies the tree's edits to them and compares the
 * outcome, often as an outline again. A letter is an item and the brackets after it hold its
 * children, so CB(ED)A is C, then folder B with E and D, then A. A drop takes three steps: the
 * rows are listed and measured, a place is sought for the pointer, and the items move only if
 * there is one. Grouping, switching, material and preset edits are called directly, without a
 * window.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/scenetree/Outline.h"
#include "editor/scenetree/edits/MaterialEdits.h"
#include "editor/scenetree/edits/Rearranging.h"
#include "editor/scenetree/edits/Switches.h"

namespace voxtrel::test {
namespace {

std::vector<SceneModel*> FindItems(const Scene& scene, std::string_view names) {
    std::vector<SceneModel*> items;
    for (char name : names) items.push_back(FindItem(scene, name));
    return items;
}

// The height leaves room for one more row below the last: five rows at a pitch of 25, less the
// gap, plus a row's height make 148.
RowGeometry MeasureRows(const Scene& scene) {
    const std::vector<RowKey> rows = ListRows(scene, SceneViewMode::Materials);
    return {rows, {300, int(rows.size()) * kTreeRowPitch - kTreeRowGap + kTreeRowHeight}};
}

/// Three slots; its meshes use {0, 0, 9}, {1, 0} and {2}.
SceneModel& AddCar(Scene& scene) {
    FillScene(scene, "C");
    SceneModel& car = *scene.models.front();
    car.materialSlots.resize(3);
    // Slot 9 does not exist, and slot 0 comes twice in the first mesh. {2} is a list holding the
    // index 2, not two zeros.
    for (const std::vector<int32_t>& slots : {std::vector{0, 0, 9}, {1, 0}, {2}}) {
        car.meshes.emplace_back(std::make_unique<SceneMesh>(&car))->materialIndexes = slots;
        car.meshEnabled.push_back(true);
    }
    return car;
}

TEST(TreeEditsTest, DropsLandWhereTheRowsSay) {
    // Rows start at 0 (C), 25 (B), 50 (E), 75 (D) and 100 (A); the content ends at 148.
    const struct {
        const char* dragged;
        int y;
        const char* result;  // Empty when the drop is refused.
    } cases[] = {
        {"A", 3, "ACB(ED)"},  {"A", -5, "ACB(ED)"}, {"C", 135, "B(ED)AC"}, {"C", 200, "B(ED)AC"},
        {"C", 35, "B(CED)A"}, {"A", 78, "CB(EAD)"}, {"C", 95, "B(EDC)A"},  {"E", 103, "CB(D)EA"},
        {"E", 95, "CB(DE)A"}, {"ED", 3, "EDCB()A"}, {"ED", -5, "EDCB()A"}, {"ED", 200, "CB()AED"},
        {"B", 30, "CB(ED)A"}, {"B", 55, ""},        {"B", 95, ""},         {"C", 5, ""},
    };
    // The part of the row under the pointer decides. E at 95, low on D's row, stays in B as its
    // last child, but at 103, high on A's row, it leaves B and lands before A. A folder cannot go
    // among its own children, so B is refused at 55 and 95.
    for (const auto& [dragged, y, result] : cases) {
        Scene scene;
        FillScene(scene, "CB(ED)A");
        const std::vector<SceneModel*> items = FindItems(scene, dragged);
        const auto place = FindDropPlace(MeasureRows(scene), {100, y}, items);
        if (place) MoveItems(scene, items, *place);
        EXPECT_EQ(place ? GetOutline(scene.models) : "", result) << dragged << " at " << y;
    }
}

TEST(TreeEditsTest, NoDropLosesAnItemOrMovesItInTheWorld) {
    for (const char* dragged : {"A", "B", "C", "D", "E", "F", "BE", "CD"}) {
        for (int y = -5; y < 180; y += 3) {
            Scene scene;
            FillScene(scene, "A(B(CD())E)F");
            // With every item shifted by 1 in its parent, C inside B inside A stands at 3 in the
            // world, so a move to another depth must rewrite its position.
            for (SceneModel* item : scene.CollectModels()) item->position.x = 1;
            const std::vector<SceneModel*> items = FindItems(scene, dragged);
            const Float3 before = items[0]->GetWorldMatrix().TransformPoint({});
            if (const auto place = FindDropPlace(MeasureRows(scene), {100, y}, items)) {
                MoveItems(scene, items, *place);
            }
            ASSERT_EQ(scene.CollectModels().size(), 6u) << dragged << " at " << y;
            EXPECT_NEAR(items[0]->GetWorldMatrix().TransformPoint({}).x, before.x, 1e-5);
        }
    }
}

TEST(TreeEditsTest, TheLineWarnsOfLeavingAFolder) {
    Scene scene;
    FillScene(scene, "CB(ED)A");
    for (const auto& [y, lineY, leaves] :
         {std::tuple{78, 73, false}, {95, 96, false}, {103, 96, true}, {160, 120, true}}) {
        // At 95 and 103 the line is drawn at the same height, 96, though the first drop stays in B
        // and the second leaves it. Only the flag tells them apart.
        const auto line = MeasureRows(scene).FindInsertionLine({100, y}, *FindItem(scene, 'E'));
        EXPECT_EQ(line->y, lineY) << y;
        EXPECT_EQ(line->leavesFolder, leaves) << y;
    }
}

TEST(TreeEditsTest, GroupingTakesTheLastItemsPlaceAndCanTakeItsPlacement) {
    Scene scene;
    FillScene(scene, "F(ABCD)");
    GroupIntoNewFolder(scene, FindItems(scene, "AC"), /*takePlacement=*/true);
    EXPECT_EQ(GetOutline(scene.models), "F(BG(CA)D)");

    FindItem(scene, 'F')->position = {5, 0, 0};
    SceneModel* item = FindItem(scene, 'D');
    item->position = {1, 2, 3};
    item->orientation = {0, 40, 0};
    item->anchor = {1, 0, 0};
    item->scale = Float3(2);
    // A point off the origin also shows a lost rotation or scale, which the origin alone could
    // miss.
    const Float3 before = item->GetWorldMatrix().TransformPoint({1, 1, 1});
    const SceneModel& folder = GroupIntoNewFolder(scene, {&item, 1}, /*takePlacement=*/true);
    // The item's anchor of 1 is multiplied by its scale of 2.
    EXPECT_EQ(folder.anchor, Float3(2, 0, 0));
    EXPECT_EQ(item->orientation, Float3());
    EXPECT_LT(Length(item->GetWorldMatrix().TransformPoint({1, 1, 1}) - before), 1e-4);
}

TEST(TreeEditsTest, MeshViewListsEachSoundSlotOnceAndHighlightsTheSelectedMeshsRow) {
    Scene scene;
    SceneModel* car = &AddCar(scene);
    SetMaterialsExpanded({&car, 1}, true, SceneViewMode::Meshes);
    // Closed after the call that expands the materials, so this mesh keeps its own row but lists
    // no slot.
    car->meshes[2]->expanded = false;
    const std::vector<RowKey> rows = ListRows(scene, SceneViewMode::Meshes);
    // Mesh 0 uses {0, 0, 9} and gets a single slot row: the repeated 0 is dropped, and 9 lies
    // beyond the three slots. Mesh 1 keeps the order of its indexes, 1 before 0.
    EXPECT_TRUE(
        (rows == std::vector<RowKey>{
                     {car}, {car, 0}, {car, 0, 0}, {car, 1}, {car, 1, 1}, {car, 1, 0}, {car, 2}}));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(FindSelectedRows(rows, rows[i].ToSelection()), std::vector{i});
    }
}

TEST(TreeEditsTest, SolosAndInvertsMeshes) {
    Scene scene;
    SceneModel& car = AddCar(scene);
    SelectionSet two = SelectionSet::InitWithMesh(&car, 0);
    two.SelectMesh(&car, 1);
    const struct {
        int mesh;
        EnableClick click;
        std::vector<uint8_t> flags;
    } steps[] = {
        {2, EnableClick::Solo, {0, 0, 1}},   {2, EnableClick::Solo, {1, 1, 0}},
        {0, EnableClick::Solo, {0, 0, 1}},   {1, EnableClick::Toggle, {1, 1, 1}},
        {2, EnableClick::Toggle, {1, 1, 0}}, {0, EnableClick::Invert, {0, 0, 1}},
    };
    // The steps build on each other. Solo on a mesh that is already alone inverts the flags, as in
    // the second step. A click on a selected mesh acts on the whole selection, so solo on mesh 0
    // finds 0 and 1 alone and inverts too, and the toggle on mesh 1 switches both on.
    for (const auto& step : steps) {
        SwitchMesh(car, step.mesh, step.click, two);
        EXPECT_EQ(car.meshEnabled, step.flags) << &step - steps;
    }
}

TEST(TreeEditsTest, AMeshGetsAMaterialOnlyInTheSlotsThatExist) {
    Scene scene;
    SceneModel& car = AddCar(scene);
    SceneMaterial preset;
    const auto paint = AdoptMaterial(scene, preset);
    // Mesh 0 names slots 0 and 9, so only slot 0 is painted. With allSlots the paint also reaches
    // slot 2, which this mesh does not use.
    AssignToSlots(SelectionSet::InitWithMesh(&car, 0), paint, /*allSlots=*/false);
    EXPECT_EQ(car.materialSlots[0].material, scene.materials.at(0));
    EXPECT_FALSE(car.materialSlots[1].material);

    AssignToSlots(SelectionSet::InitWithMesh(&car, 0), paint, /*allSlots=*/true);
    EXPECT_EQ(car.materialSlots[2].material, paint);
}

TEST(TreeEditsTest, ABevelPresetBringsNewCopiesOfWhatItHolds) {
    Scene library;
    FillScene(library, "P(Q(R))");
    SceneModel& preset = *FindItem(library, 'P');
    FindItem(library, 'R')->meshes.push_back(std::make_unique<SceneMesh>(FindItem(library, 'R')));

    Scene scene;
    FillScene(scene, "TU");
    const SceneModel& r = *FindItem(library, 'R');
    std::vector<int64_t> models{FindItem(library, 'Q')->serial, r.serial};
    std::vector<int64_t> meshes{r.meshes[0]->serial};
    for (char name : {'T', 'U'}) {
        SceneModel& target = *FindItem(scene, name);
        target.sourceType = SourceType::LayerExtrusion;
        TakeBevelPreset(target, preset);
        EXPECT_EQ(target.sourceType, SourceType::LayerExtrusion);
        EXPECT_EQ(GetOutline(target.children), "Q(R)");
        const SceneModel& copy = *target.children.at(0)->children.at(0);
        EXPECT_EQ(copy.parent->parent, &target);
        EXPECT_EQ(copy.depth, target.depth + 2);
        models.insert(models.end(), {copy.parent->serial, copy.serial});
        meshes.push_back(copy.meshes.at(0)->serial);
    }
    for (std::vector<int64_t>& serials : {std::ref(models), std::ref(meshes)}) {
        // Sorted first, because unique only finds equal neighbours. The lists hold the library's
        // serials as well as those of both copies.
        std::ranges::sort(serials);
        EXPECT_EQ(std::ranges::unique(serials).begin(), serials.end()) << "a serial is shared";
    }
    EXPECT_EQ(GetOutline(preset.children), "Q(R)");
}

TEST(TreeEditsTest, ALibraryDragLightsTheRowsThatItWouldChange) {
    Scene scene;
    FillScene(scene, "F(A)B");
    for (SceneModel* item : FindItems(scene, "AB")) {
        item->materialSlots.resize(1);
        item->expanded = true;
    }
    FindItem(scene, 'B')->sourceType = SourceType::LayerExtrusion;
    // The rows are F, A, A's slot, B and B's slot, one character each in the expected strings. A
    // material over folder F also lights the slot of A inside it, and a bevel preset lights only
    // the extrusion B.
    const std::vector<RowKey> rows = ListRows(scene, SceneViewMode::Materials);
    for (const auto& [kind, hovered, expected] : {std::tuple{LibraryDrag::Material, 0, "x.x.."},
                                                  {LibraryDrag::Material, 2, "..x.."},
                                                  {LibraryDrag::ModelFile, 1, "....."},
                                                  {LibraryDrag::BevelPreset, 1, "....."},
                                                  {LibraryDrag::BevelPreset, 3, "...xx"}}) {
        std::string lit;
        for (const RowKey& row : rows) {
            lit += LibraryHover{.kind = kind, .row = rows[hovered]}.LightsUp(row) ? 'x' : '.';
        }
        EXPECT_EQ(lit, expected);
    }
}

}  // namespace
}  // namespace voxtrel::test
