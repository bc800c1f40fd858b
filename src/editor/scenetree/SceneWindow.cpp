/*
 * Builds the pane around the scene tree: a title band, a menu bar, the scrolling rows and a footer
 * with buttons. The pane decides little itself: rows_ holds the list and its highlight, drag_ and
 * drops_ work on those rows, and changes to the scene go through TreeCommands, SlotCommands or the
 * drops. A resize fits the footer first, and the flags set there steer both the help tips and the
 * painting. A change of view mode converts the selection, hands it round and then rebuilds the
 * rows.
 */
#include "editor/scenetree/SceneWindow.h"

#include <algorithm>

#include "editor/context/panes/PreviewPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/scenetree/commands/SlotCommands.h"
#include "editor/scenetree/commands/TreeCommands.h"
#include "editor/scenetree/edits/RowList.h"
#include "editor/scenetree/menus/PaneMenus.h"
#include "editor/scenetree/rows/SceneSlot.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/core/KXPalette.h"
#include "ui/kx/panes/KXScrollBar.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel {
namespace {

constexpr KXPoint kFirstSize(480, 300);
// The constructor's layout, GetLeastHeight and the painting all build on these heights, so the
// parts move together when one changes.
constexpr int kTitleHeight = 28, kMenuBarHeight = 29, kFooterHeight = 34;
constexpr int kTabWidth = 100;
constexpr int kButtonMargin = 3;

// From the pane's bottom right corner.
constexpr KXRect kBadge(-113, -29, 110, 26);
// Added to the pane's size: at 480 by 300 the badge's text starts at (378, 277) and "View:" at
// (265, 277).
constexpr KXPoint kBadgeLabel(-102, -23), kViewLabel(-215, -23);
constexpr KXPoint kAddToGroupMargins(13, 9);
// Margins from the right edge, so the mesh button stands 32 pixels further right than the material
// button.
constexpr int kMaterialViewMargin = 150, kMeshViewMargin = 118;
/// Between the footer's parts where it is too narrow for their usual places.
constexpr int kFooterGap = 4;

constexpr KXColor kFooter{39, 40, 44}, kFooterEdge{56, 59, 62};

}  // namespace

// The frame

SceneWindow::SceneWindow(KXObject* parent, EditorContext& editor)
    : KXPanel(parent),
      editor_(editor),
      rows_(CreateChild<RowColumn>(this, *this)),
      optionsButton_(
          CreateChild<KXButton>(this, KXPoint(), "toolkit/pane_menu", /*twoFrames=*/true)),
      folderButton_(CreateChild<KXButton>(this, KXPoint(kButtonMargin, 0), "scenetree/new_folder")),
      addToGroupButton_(
          AddFooterButton("toolkit/check_box", kAddToGroupMargins.y, kAddToGroupMargins.x)),
      materialViewButton_(
          AddViewButton("scenetree/material_view", kMaterialViewMargin, SceneViewMode::Materials)),
      meshViewButton_(AddViewButton("scenetree/mesh_view", kMeshViewMargin, SceneViewMode::Meshes)),
      drag_(*this, editor, *rows_, *folderButton_),
      drops_(editor, *rows_) {
    AddTreeMenus(*CreateChild<KXPanelMenuBar>(this, static_cast<KXMenuBarDelegate*>(this),
                                              KXPoint(0, kTitleHeight),
                                              KXPoint(0, kMenuBarHeight)));
    rows_->SetBackgroundCallback([this](KXMouse code) { OnBackgroundClick(code); });

    AddAnchor(optionsButton_, KXEdge::Right, 0);
    optionsButton_->SetClickAction(
        [this] { RunTreeOptionsMenu(*this, optionsButton_->GetPosition() + KXPoint(0, 2)); });
    AddAnchor(folderButton_, KXEdge::Bottom, kButtonMargin);
    folderButton_->SetClickAction(
        [this] { TreeCommands(editor_).NewGroupFolder(/*topLevel=*/false); });
    // The button's active state is the setting itself, and it starts switched on. A click flips
    // what GetAddToGroup reads.
    addToGroupButton_->SetActive(true);
    addToGroupButton_->SetRepeatedClickAction([this] { SetAddToGroup(!GetAddToGroup()); });

    // Leaves 59 pixels above the rows and 35 below: in a pane 300 high the list gets 206.
    const KXLayout column = KXLayout::Column()
                                .AddSpace(kTitleHeight + kMenuBarHeight + 2)
                                .AddControl(rows_, /*stretch=*/true)
                                .AddSpace(kFooterHeight + 1);
    // Comes after the buttons and their anchors, since OnSize works from the buttons' bounds.
    SetSize(kFirstSize);
    SetLayout(KXLayout::Row().AddSpace(1).AddLayout(column, /*stretch=*/true).AddSpace(1));
}

// The fixed parts take 94 pixels, and one row is added so that the list still has something to
// show.
int SceneWindow::GetLeastHeight() {
    return kTitleHeight + kMenuBarHeight + 2 + kTreeRowHeight + kFooterHeight + 1;
}

KXButton* SceneWindow::AddFooterButton(const char* artwork, int bottomMargin, int rightMargin) {
    KXButton* button = CreateChild<KXButton>(this, KXPoint(), artwork, /*twoFrames=*/true);
    // The two anchors fix the button to the bottom right corner, so the KXPoint() it is created
    // with is no more than a start.
    AddAnchor(button, KXEdge::Bottom, bottomMargin);
    AddAnchor(button, KXEdge::Right, rightMargin);
    return button;
}

KXButton* SceneWindow::AddViewButton(const char* artwork, int rightMargin, SceneViewMode mode) {
    KXButton* button = AddFooterButton(artwork, kButtonMargin, rightMargin);
    // Called from the constructor's initialiser list, so viewMode_ must have its value before the
    // view buttons are made.
    button->SetActive(mode == viewMode_);
    button->SetClickCallback([this, mode](KXMouse code) {
        if (IsLeftPress(code)) SetViewMode(mode);
    });
    return button;
}

// Fitting, help tip and painting share this area, so they agree on where the badge is. At 480 by
// 300 it starts at (367, 271).
KXRect SceneWindow::GetBadgeArea() const {
    return kBadge.Moved(GetSize().x, GetSize().y);
}

void SceneWindow::OnSize() {
    // Must come first: AddHelpTips reads showsBadge_. The old tips go before new ones are added,
    // because the badge's area moves with the pane's size.
    FitFooter();
    editor_.RemoveHelpTips(*this);
    AddHelpTips();
}

// The footer's parts keep their places from the right edge while it is wide enough. In a narrower
// pane "View:" goes first; then the view buttons keep right of the folder button, and the badge
// gives way to them: nothing lies over another part.
void SceneWindow::FitFooter() {
    const int width = GetSize().x;
    const KXRect folder = folderButton_->GetBounds();
    const int left = folder.x + folder.width + kFooterGap;
    // If the folder button ends at 30, left is 34, and "View:" shows from a width of 249 on.
    showsViewLabel_ = width + kViewLabel.x >= left;

    const KXPoint material = materialViewButton_->GetPosition();
    // With left at 34 and the material button at 20, both view buttons move 14 to the right and
    // keep their distance. The shift adds to their present places, so it counts on the anchors
    // having set these for the new width.
    const int shift = std::max(left - material.x, 0);
    materialViewButton_->SetPosition(material + KXPoint(shift, 0));
    meshViewButton_->SetPosition(meshViewButton_->GetPosition() + KXPoint(shift, 0));
    const KXRect mesh = meshViewButton_->GetBounds();
    // At a width of 480 the badge starts at 367, so it shows as long as the mesh button ends at
    // 363 or before.
    showsBadge_ = mesh.x + mesh.width + kFooterGap <= GetBadgeArea().x;
}

void SceneWindow::AddHelpTips() {
    const auto addToButton = [this](KXButton* button, const char* title, const char* text) {
        editor_.AddHelpTip(*button, button->GetClientRect(), title, text);
    };
    // The badge is painted and is no control, so its tip belongs to an area of the pane and has to
    // be left out with it.
    if (showsBadge_) {
        editor_.AddHelpTip(*this, GetBadgeArea(), "Add to Group",
                           "New objects will be added to the selected group folder.");
    }
    addToButton(folderButton_, "New Group Folder", "Adds a new group folder to the scene.");
    addToButton(materialViewButton_, "Material View", "Switch scene view to material mode.");
    addToButton(meshViewButton_, "Mesh View", "Switch scene view to mesh mode.");
}

void SceneWindow::OnPaint(KXPaintContext& context) {
    // Fills everything first; the bands then leave some of it open, such as the single-pixel
    // columns beside the rows, which show as dark edges.
    context.FillRect(GetClientRect(), kBandShadow);
    PaintHeader(context);
    PaintFooter(context);
}

void SceneWindow::PaintHeader(KXPaintContext& context) const {
    const int width = GetSize().x;
    context.DrawLine({0, 0}, {width - 2, 0}, kBandHighlight);
    context.FillRect({0, 1, width, kTitleHeight - 1}, kBandFace);

    context.FillVerticalGradient({0, 0, kTabWidth, kTitleHeight}, kTabTop, kTabBottom);
    context.DrawLine({0, 0}, {kTabWidth - 1, 0}, kTabEdge);
    context.DrawLine({kTabWidth, 0}, {kTabWidth, kTitleHeight - 1}, kBandDivider);
    context.SetFont("Verdana", 11, KXPaintContext::kBold);
    context.SetTextColor(kTabTitle);
    context.DrawText("Scene", {0, 1, kTabWidth - 1, kTitleHeight - 1},
                     KXPaintContext::kCenter | KXPaintContext::kMiddle);
    // The divider follows the button's bounds, because its anchor moves it with the pane's width.
    const KXRect options = optionsButton_->GetBounds();
    context.DrawLine({options.x - 1, 0}, {options.x - 1, options.height}, kBandDivider);

    context.DrawLine({0, kTitleHeight + 1}, {width, kTitleHeight + 1}, kBandHighlight);
    context.FillRect({0, kTitleHeight + 2, width, kMenuBarHeight - 1}, kStripFace);
}

void SceneWindow::PaintFooter(KXPaintContext& context) const {
    const KXPoint size = GetSize();
    // In a pane 300 high the edge line is at 266 and the footer fills 267 to 299. The rows end at
    // 264, so 265 keeps the fill.
    const int top = size.y - kFooterHeight;
    context.DrawLine({0, top}, {size.x, top}, kFooterEdge);
    context.FillRect({0, top + 1, size.x, kFooterHeight - 1}, kFooter);
    context.SetFont("Tahoma", 11);
    context.SetTextColor(kWhite);
    if (showsBadge_) {
        context.DrawImage(GetArtwork("scenetree/add_to_group_badge"), GetBadgeArea().Position());
        context.DrawText("Add to Group", size + kBadgeLabel);
    }
    if (showsViewLabel_) context.DrawText("View:", size + kViewLabel);
}

// Input

void SceneWindow::OnMouse(KXMouse code) {
    // The title band covers the header by which the pane is dragged.
    dynamic_cast<KXUIPanel&>(*GetParent()).OnMouse(code);
}

void SceneWindow::OnMenu(int menuIndex, const KXRect& title) {
    // The menu opens at the lower left corner of its title.
    RunTreeMenu(*this, menuIndex, {title.x, title.Bottom()});
}

// A single clipboard, built at the first call and shared by the panes, so rows copied in one can
// be pasted in another.
TreeClipboard& SceneWindow::GetClipboard() {
    // Its bevel has materials of its own and its material is only looked at while a scene lists
    // it, so it may outlive every window and renderer.
    static TreeClipboard clipboard;
    return clipboard;
}

void SceneWindow::OnWheel(int delta) {
    rows_->GetScrollBar().ScrollByWheel(delta);
}

void SceneWindow::OnBackgroundClick(KXMouse code) {
    // A double click on empty space clears the property pane and the selection. The menu waits for
    // the right button to come up; other codes do nothing.
    if (code == KXMouse::LeftDoubleClick) {
        editor_.GetPropertyEditor().ShowModel(nullptr);
        TreeCommands(editor_).Select({});
    } else if (code == KXMouse::RightUp) {
        RunTreeBackgroundMenu(*this);
    }
}

// The view

void SceneWindow::SetViewMode(SceneViewMode mode) {
    // Set before the rebuild at the end, which lists the rows by this mode.
    viewMode_ = mode;
    materialViewButton_->SetActive(mode == SceneViewMode::Materials);
    meshViewButton_->SetActive(mode == SceneViewMode::Meshes);
    editor_.GetPreview().GetPreviewState().settings.sceneTreeViewMode = int32_t(mode);
    editor_.GetPreview().RequestRender(/*draft=*/false);

    // Converted once, and the same result goes to the tree, the property pane and the editor, so
    // the three agree.
    const SelectionSet selection = ConvertSelection(editor_.GetSelection(), mode);
    SetSelection(selection);
    editor_.GetPropertyEditor().ShowModel(selection.GetSingleItem());
    editor_.SetSelection(selection, {.force = true});
    // A key that is listed in both modes would otherwise keep its old row object.
    RebuildRows(/*recreateAll=*/true);
}

bool SceneWindow::GetAddToGroup() const {
    return addToGroupButton_->IsActive();
}

void SceneWindow::SetAddToGroup(bool add) {
    addToGroupButton_->SetActive(add);
}

// The offset is what is added to a place in the content to get its place in the view, so it falls
// below 0 as the list moves down.
void SceneWindow::SetListOffset(int offset) {
    rows_->GetScrollBar().ScrollTo(offset);
}

// Commands

void SceneWindow::MoveSelection(bool up, bool modelRowsOnly) {
    // The highlight gives the starting point, but the move itself is a change of the editor's
    // selection. At the end of the list, or with no row highlighted, the selection stays.
    if (const SceneSlot* row = rows_->FindNextRow(up, modelRowsOnly)) {
        TreeCommands(editor_).Select(row->GetKey().ToSelection());
    }
}

void SceneWindow::ToggleSelectedEnabled() {
    // Without a highlighted row the command is not run at all.
    if (!rows_->GetSelectedRows().empty()) TreeCommands(editor_).ToggleSelectedEnabled();
}

void SceneWindow::ToggleExpandSelected() {
    TreeCommands(editor_).ToggleExpanded(rows_->GetSelectedKeys());
}

void SceneWindow::ToggleExpandAll() {
    TreeCommands(editor_).ToggleExpandAll();
}

void SceneWindow::DropMaterial(SceneMaterial* material) {
    // LibraryDrops takes a reference, so a null material has to stop here.
    if (material) drops_.DropMaterial(*material);
}

void SceneWindow::DropModelFile(const std::string& path, const std::string& packPath) {
    drops_.DropModelFile(path, packPath);
}

// For a caller that has its targets already: unlike DropMaterial, it does not look at the pointer.
// A null material changes nothing.
void SceneWindow::AssignMaterial(const SelectionSet& targets, int /*slot*/, SceneMaterial* material,
                                 bool allSlots) {
    if (material) drops_.AssignMaterial(targets, *material, allSlots);
}

// Goes straight to the command with the targets as given, where a dropped preset would find them
// under the pointer.
void SceneWindow::ApplyBevelPresetFile(const SelectionSet& targets, const std::string& path) {
    SlotCommands(editor_).ApplyBevelPresetFile(targets, path);
}

}  // namespace voxtrel
