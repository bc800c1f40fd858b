/*
 * Checks the rules of a SelectionSet on the fixture's tree: what can be selected together, which
 * targets tools get, and how the enabled state is read and set. Further tests turn selections into
 * index paths and back, and work out the selection that follows a click in the preview.
 */
#include "editor/editing/EditingTest.h"
#include "editor/editing/PickSelection.h"
#include "editor/editing/SelectionGroups.h"

namespace voxtrel::test {
namespace {

using SelectionTest = EditingTest;

TEST_F(SelectionTest, StaysWithinOneTreeUntilItIsEmpty) {
    SelectionSet selection = SelectionSet::InitWithMesh(b, 1);
    EXPECT_EQ(selection.GetRoot(), folder);
    // Model c lies outside the tree of folder, so it is refused until the selection is empty.
    EXPECT_FALSE(selection.Select(c));

    selection.Select(b);
    selection.Deselect(b);
    // Selecting the whole model and taking it back leaves the earlier choice of its mesh
    // untouched.
    EXPECT_TRUE(selection.IsMeshSelected(b, 1));
    selection.DeselectMesh(b, 1);
    EXPECT_EQ(selection, SelectionSet());
    EXPECT_TRUE(selection.Select(c));
}

TEST_F(SelectionTest, ToolsActOnTheOutermostOfWhatIsSelected) {
    SelectionSet selection = SelectionSet::InitWithItem(b);
    selection.Select(inner);
    selection.SelectMesh(a, 1);
    SelectionSet expected = SelectionSet::InitWithMesh(a, 1);
    expected.Select(inner);
    // Model b drops out because inner, which holds it, is selected too. The mesh of a stays, since
    // a itself is not selected.
    EXPECT_EQ(selection.GetTransformTargets(false), expected);
    // Both meshes of b count once, though b and inner are both selected, and mesh 1 of a makes
    // three.
    EXPECT_EQ(selection.CollectSelectedMeshes().size(), 3u);

    const auto ofSlot = SelectionSet::InitWithMaterialSlot(a, -1, 1).CollectSelectedMeshes();
    EXPECT_THAT(ofSlot, ElementsAre(::testing::Pair(a->meshes[1].get(), a)));
}

TEST_F(SelectionTest, OnlyEnabledAsksTheFolders) {
    const SelectionSet selection = SelectionSet::InitWithMesh(b, 0);
    folder->enabled = false;
    EXPECT_FALSE(selection.AnyEnabled());
    // The mesh's own flag is still on, so with its folder off it counts as neither enabled nor
    // disabled.
    EXPECT_FALSE(selection.AnyDisabled());
    selection.SetEnabled(false);
    // Only the selected mesh changes; its sibling keeps its flag.
    EXPECT_THAT(b->meshEnabled, ElementsAre(0, 1));
    EXPECT_TRUE(selection.AnyDisabled());
}

TEST_F(SelectionTest, SurvivesAsIndexPaths) {
    SelectionSet mixed = SelectionSet::InitWithItem(a);
    mixed.SelectMesh(b, 1);
    for (const SelectionSet& selection : {mixed, SelectionSet::InitWithMaterialSlot(b, -1, 1)}) {
        EXPECT_EQ(RestoreSelection(scene, GetSelectionGroups(scene, selection),
                                   selection.GetMaterialIndex()),
                  selection);
    }
    // Inner has a single child, so index 5 leads nowhere and the path ends at inner, the deepest
    // item found.
    EXPECT_EQ(FindItemByPath(scene, std::vector{0, 1, 5}), inner);
    // Index 7 lies beyond the two top-level models and falls back to the last, c. Model a has no
    // mesh 9, so the second group adds nothing.
    const SelectionGroup lost[] = {{{7}, true}, {{0, 0}, false, {9}}};
    EXPECT_EQ(RestoreSelection(scene, lost, -1), SelectionSet::InitWithItem(c));
}

TEST_F(SelectionTest, FollowsClicksInThePreview) {
    // The search covers only the given tree, and c is not in it.
    EXPECT_FALSE(FindPickedMesh(folder, {c->meshes[0]->serial}));
    const PickedMesh picked = FindPickedMesh(folder, {b->meshes[1]->serial}).value();
    const SelectionSet onlyA = SelectionSet::InitWithItem(a);
    SelectionSet both = onlyA, withMesh = onlyA;
    both.Select(b);
    withMesh.SelectMesh(b, 1);
    const SelectionSet slot = SelectionSet::InitWithMaterialSlot(b, 1, 1);

    // A plain click replaces the selection with what was picked at the given depth. With toggle it
    // is added, or taken out if it was selected already; a selected slot does not count as its
    // model.
    const struct {
        SelectionSet before;
        PickDepth depth;
        bool toggle;
        SelectionSet after;
    } cases[] = {
        {both, PickDepth::Model, false, SelectionSet::InitWithItem(b)},
        {onlyA, PickDepth::Model, true, both},
        {both, PickDepth::Model, true, onlyA},
        {slot, PickDepth::Model, true, SelectionSet::InitWithItem(b)},
        {withMesh, PickDepth::Mesh, false, SelectionSet::InitWithMesh(b, 1)},
        {onlyA, PickDepth::Mesh, true, withMesh},
        {withMesh, PickDepth::Mesh, true, onlyA},
        {both, PickDepth::MaterialSlot, false, slot},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(SelectByClick(row.before, picked, row.depth, row.toggle), row.after)
            << &row - cases;
    }
}

}  // namespace
}  // namespace voxtrel::test
