/*
 * Checks every page of property rows against a table of the record tags that its controls must
 * write. ShowRecordsFor builds a small scene for a table entry and shows it; the first test then
 * changes one control at a time and compares the scene as saved before and after. ListChangedTags
 * turns each difference into tags, and their sequence has to equal the table. The other tests walk
 * the same pages for missing labels and for controls that stick out of the view.
 */
#include "editor/properties/PropertiesTest.h"
#include "editor/properties/view/ShortcutPanel.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/controls/KXColorPicker.h"
#include "ui/kx/controls/KXComboBox.h"
#include "ui/kx/controls/KXControlFloat.h"
#include "ui/kx/panes/KXPanelManager.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel::test {
namespace {

using Tags = std::vector<uint32_t>;

Tags operator+(Tags first, const Tags& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The record that each row is stored in. A texture row has 700 plus its channel.
const Tags kStandard = {503, 700, 701, 706, 703, 704, 702, 705, 510, 512, 517, 513, 514,
                        522, 515, 533, 530, 531, 532, 534, 544, 540, 543, 541, 542, 545,
                        553, 554, 550, 551, 552, 595, 593, 590, 591, 594, 592, 596, 620,
                        621, 623, 624, 622, 626, 627, 628, 625, 520, 518, 516, 511, 585,
                        584, 572, 573, 571, 580, 570, 583, 586, 587, 581, 519, 521};
const Tags kPhysical = {503, 700, 701, 706, 703, 704, 702, 705, 652, 651, 650, 655, 661, 660, 653,
                        654, 658, 656, 659, 553, 554, 550, 551, 552, 595, 593, 590, 591, 594, 592,
                        596, 620, 621, 623, 624, 622, 626, 627, 628, 625, 520, 518, 516, 511, 585,
                        584, 572, 573, 571, 580, 570, 583, 586, 587, 581, 662, 519, 521};
// Tag 140 has to stand twice: the changes are listed as they happen, without removing duplicates.
const Tags kModel = {157, 124, 122, 141, 151, 142, 123, 143, 144, 127, 140, 140, 128,
                     150, 129, 159, 153, 156, 116, 117, 118, 119, 320, 192, 193, 194};
const Tags kExtrusion = {136, 131, 132, 181, 138, 133, 184, 134, 135, 137, 139, 180, 182, 183};
const Tags kBevel = {161, 163, 164, 165, 167, 166, 162, 168, 169, 170, 171, 173, 174};
const Tags kAnimation = {105, 106, 107, 108};
const Tags kFolder = {157, 124, 141, 142, 143, 144, 116, 118, 119, 320, 192, 195};
const Tags kMesh = {403, 405, 404, 411, 407, 408, 410, 412, 413};
const Tags kGear = {284, 285, 289, 283, 278, 280, 276, 286, 277, 290, 281, 287, 288};
const Tags kBox = {211, 241, 230, 231, 232};
const Tags kSphere = {228, 227, 229};
const Tags kCylinder = {216, 261, 215, 235, 236, 265, 266, 217};
const Tags kTube = {220, 242, 219, 218, 237, 238, 243, 263, 221};
const Tags kTorus = {224, 225, 222, 223, 291, 226};
const Tags kCone = {213, 264, 212, 239, 240, 214};
const Tags kPlane = {234, 233, 292};
const Tags kCapsule = {245, 246, 244, 248, 260, 249, 247};
const Tags kStar = {270, 269, 275, 268, 267, 273, 272, 274, 271};

// The bevel that the material pages are opened on. A change to any other shows up as tag 0, which
// no table holds.
constexpr int kBevelSlot = 2;

// The row count includes rows without a control, so it is larger than the list of tags: the Model
// page has 32 rows and 26 tags.
struct PageCase {
    Page page;
    size_t rowCount;
    Tags tags;
    SourceType type = SourceType::ImportedFile;
    ParametricKind kind = ParametricKind::None;
};

// The entry with ParametricKind{9} expects a kind without a page of its own to fall back to the
// plain model page. AnimatedModel has the type of an imported file and is told apart by the
// animation flag alone.
const PageCase kPages[] = {
    {Page::StandardMaterial, 73, kStandard},
    {Page::PhysicalMaterial, 67, kPhysical},
    {Page::Model, 32, kModel},
    {Page::Model, 32, kModel, SourceType::Parametric, ParametricKind{9}},
    {Page::LayerExtrusion, 49, Tags{125} + kExtrusion + kModel, SourceType::LayerExtrusion},
    {Page::FileExtrusion, 48, kExtrusion + kModel, SourceType::FileExtrusion},
    {Page::BevelAndStandardMaterial, 88, kBevel + kStandard, SourceType::LayerExtrusion},
    {Page::BevelAndPhysicalMaterial, 82, kBevel + kPhysical, SourceType::FileExtrusion},
    {Page::Sequence, 37, kAnimation + kModel, SourceType::Sequence},
    {Page::Box, 38, kBox + kModel, SourceType::Parametric, ParametricKind::Box},
    {Page::Sphere, 36, kSphere + kModel, SourceType::Parametric, ParametricKind::Sphere},
    {Page::Cylinder, 41, kCylinder + kModel, SourceType::Parametric, ParametricKind::Cylinder},
    {Page::Tube, 42, kTube + kModel, SourceType::Parametric, ParametricKind::Tube},
    {Page::Torus, 39, kTorus + kModel, SourceType::Parametric, ParametricKind::Torus},
    {Page::Cone, 39, kCone + kModel, SourceType::Parametric, ParametricKind::Cone},
    {Page::Plane, 36, kPlane + kModel, SourceType::Parametric, ParametricKind::Plane},
    {Page::Capsule, 40, kCapsule + kModel, SourceType::Parametric, ParametricKind::Capsule},
    {Page::Star, 42, kStar + kModel, SourceType::Parametric, ParametricKind::Star},
    {Page::Gear, 47, kGear + kModel, SourceType::Parametric, ParametricKind::Gear},
    {Page::AnimatedModel, 37, kAnimation + kModel},
    {Page::GroupFolder, 16, kFolder, SourceType::GroupFolder},
    {Page::Mesh, 13, kMesh},
};

// Both buffers must hold the same records in the same order, since they are read in step; a value
// may change between them, but no record may be added or removed.
Tags ListChangedTags(ByteView before, ByteView after) {
    ChunkReader first(before, kSceneChunks), second(after, kSceneChunks);
    Tags changed;
    int32_t channel = 0, bevel = 0;
    while (const ChunkRecord record = first.ReadRecord()) {
        // Records above 700 are reported by the channel that the last 700 record gave: with
        // channel 6 read, a change in one of them is listed as 706.
        if (record.tag == 700) record.Read(channel);
        if (record.tag == 160) record.Read(bevel);
        if (std::ranges::equal(record.data, second.ReadRecord().data)) continue;
        const bool isOtherBevel = record.tag > 160 && record.tag < 175 && bevel != kBevelSlot;
        changed.push_back(isOtherBevel ? 0 : record.tag > 700 ? 700 + channel : record.tag);
    }
    return changed;
}

/// Writes through the last pointer that the control is bound to.
void ChangeValue(KXPanelControl& control) {
    // Single controls are tried before compound ones, because the last two branches search for
    // fields inside the control. They pass the last one found back to this function.
    if (auto* combo = dynamic_cast<KXComboBox*>(&control)) {
        // Takes the second item if the first is set and the first otherwise, so the value is sure
        // to change. The list needs at least two items.
        const auto& items = combo->GetItems();
        *combo->GetValue() = items[*combo->GetValue() == items[0].value].value;
    } else if (auto* picker = dynamic_cast<KXColorPicker*>(&control)) {
        --picker->GetValue()->g;
    } else if (auto* box = dynamic_cast<KXCheckBox*>(&control)) {
        *box->GetValue() = !*box->GetValue();
    } else if (auto* field = dynamic_cast<KXControlFloat*>(&control)) {
        *field->GetValue() += 1;
    } else if (const auto fields = FindAll<KXControlFloat>(control); !fields.empty()) {
        ChangeValue(*fields.back());
    } else {
        ChangeValue(*FindAll<KXCheckBox>(control).back());
    }
}

class PagesTest : public PropertiesTest {
protected:
    /// In a scene of their own, which is returned.
    Scene ShowRecordsFor(const PageCase& test) {
        // The caller has to hold on to the returned scene while the page is in use, as the
        // controls write straight into its records. Returning it leaves the records where they
        // are, since the lists hold pointers.
        Scene records;
        SceneModel& model = *records.models.emplace_back(std::make_shared<SceneModel>(test.type));
        model.name = "Model";
        model.parametric.kind = test.kind;
        model.hasAnimation = test.page == Page::AnimatedModel;
        model.meshes.emplace_back(std::make_unique<SceneMesh>(&model))->name = "Mesh";
        SceneMaterial& material =
            *records.materials.emplace_back(std::make_shared<SceneMaterial>());
        // Both material tables end in 521 and no other table does, so the last tag tells a
        // material page, with or without a bevel part in front.
        if (test.tags.back() == kStandard.back()) {
            if (std::ranges::count(test.tags, 510)) material.shaderType = ShaderType::Standard;
            Pane().ShowMaterial(&model, &material, kBevelSlot);
        } else if (test.page == Page::Mesh) {
            Pane().ShowMesh(model.meshes[0].get(), &model);
        } else {
            Pane().ShowModel(&model);
        }
        return records;
    }
};

TEST_F(PagesTest, EveryRowEditsItsOwnRecordAndNoOther) {
    EXPECT_TRUE(GetPageRows(Page::Empty).empty());
    for (const PageCase& test : kPages) {
        SCOPED_TRACE(int(test.page));
        const Scene records = ShowRecordsFor(test);
        ASSERT_EQ(Pane().GetPage(), test.page);
        const EditWindowPanel& panel = *Pane().GetRowPanel();
        EXPECT_EQ(panel.GetRows().size(), test.rowCount);

        Tags changed;
        for (size_t row = 0; row < panel.GetRows().size(); ++row) {
            if (!panel.GetControl(row)) continue;
            // Saved anew for each row, because the changes pile up; against the first save, every
            // earlier row would be reported again.
            const std::vector<uint8_t> before = records.Save();
            ChangeValue(*panel.GetControl(row));
            changed = changed + ListChangedTags(before, records.Save());
        }
        EXPECT_EQ(changed, test.tags);
    }
}

TEST_F(PagesTest, EveryLabelIsShown) {
    // High enough, once maximised, for the longest page to show without scrolling, as the visible
    // texts are compared with every label.
    editor->SetSize({1000, 2500});
    editor->GetPanelManager().MaximizePanel(static_cast<KXUIPanel*>(Pane().GetParent()));
    for (const PageCase& test : kPages) {
        const Scene records = ShowRecordsFor(test);
        ui.Settle();
        const std::vector<std::string> shown = ui.VisibleTexts();
        for (const ControlDescriptor& row : GetPageRows(test.page)) {
            EXPECT_GT(std::ranges::count(shown, row.label), 0) << row.label;
        }
        ui.Screenshot(Pane(), "properties_page_" + std::to_string(int(test.page)));
    }
}

TEST_F(PagesTest, AtTheDefaultSizeEveryControlAndShortcutLiesInTheView) {
    ASSERT_EQ(editor->GetSize(), KXPoint(1000, 650));
    for (const PageCase& test : kPages) {
        SCOPED_TRACE(int(test.page));
        const Scene records = ShowRecordsFor(test);
        ui.Settle();
        const EditWindowPanel& panel = *Pane().GetRowPanel();
        const KXObject& view = *panel.GetParent()->GetParent();
        for (size_t row = 0; row < panel.GetRows().size(); ++row) {
            const KXPanelControl* control = panel.GetControl(row);
            if (!control) continue;
            const KXRect bounds = control->GetBounds();
            EXPECT_LE(bounds.x + bounds.width, view.GetSize().x) << panel.GetRows()[row].label;
            // Under its label, where it does not fit beside it.
            const RowBand& band = panel.GetBand(row);
            // Bands are measured in the unscrolled list and controls in the scrolled one: at
            // offset -50, a control at 10 belongs to 60. The top may stick out by 2 pixels, the
            // bottom not at all.
            EXPECT_GE(bounds.y - panel.GetScrollOffset(), band.top - 2);
            EXPECT_LE(bounds.y - panel.GetScrollOffset() + bounds.height, band.top + band.height);
        }
        const KXObject& container = *view.GetParent();
        for (const ShortcutButton* button : FindAll<ShortcutButton>(container)) {
            EXPECT_LE(button->GetBounds().x + button->GetSize().x, container.GetSize().x);
        }
        if (test.page == Page::StandardMaterial) Screenshot("properties_default_size");
    }
}

}  // namespace
}  // namespace voxtrel::test
