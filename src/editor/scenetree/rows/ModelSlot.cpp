/*
 * Draws a model or folder row, with its group and remove buttons, and handles selecting, dragging,
 * renaming and opening the group popup from it. A left press arms the window's shared RowDrag, a
 * move past its start drags the selection, and a release that ends no drag selects instead. The
 * group button exists only on some rows and widths, so painting, help tips and hit tests all ask
 * HasGroupButton. Help tips hold fixed rectangles and text, and are therefore rebuilt when the
 * size, the button or the missing file changes.
 */
#include "editor/scenetree/rows/ModelSlot.h"

#include <algorithm>

#include "editor/context/panes/PropertyPane.h"
#include "editor/scenetree/SceneWindow.h"
#include "editor/scenetree/menus/RowMenus.h"
#include "editor/scenetree/rows/OutputDropdownWindow.h"
#include "foundation/files/ContentPack.h"
#include "foundation/files/Files.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

// Margins count from the row's right edge.
constexpr int kRemoveMargin = 7, kRemoveSize = 16, kRemoveTop = 4;
// One pixel more than the remove button on each side.
constexpr int kBackdropSize = kRemoveSize + 2;
constexpr KXRect kGroupButton(-122, 3, 53, 16);
constexpr KXPoint kIndicatorSize(33, 14);
constexpr int kGroupColumnWidth = 130, kGroupClipMargin = 132;
/// The least of a name that the group button leaves to show.
constexpr int kLeastNameWidth = 30;
constexpr int kIconLeft = 11, kIconTop = 2, kNameLeft = 48;

// Cell numbers in the type icon picture. The shapes follow from cell 4 on, in the order of
// kShapeIcons, so reordering that table changes which icon a shape gets.
enum TypeIcon { kModelIcon = 0, kAnimatedIcon = 1, kExtrusionIcon = 3, kFirstShapeIcon = 4 };
constexpr ParametricKind kShapeIcons[] = {
    ParametricKind::Box,   ParametricKind::Sphere,  ParametricKind::Cylinder,
    ParametricKind::Tube,  ParametricKind::Torus,   ParametricKind::Cone,
    ParametricKind::Plane, ParametricKind::Capsule, ParametricKind::Star,
    ParametricKind::Gear,
};

// Cell numbers in the indicator picture. The group numbers are written over the blank cell.
enum Indicator { kManyGroups = 5, kNoGroup = 6, kBlank = 7 };

constexpr KXColor kName{205, 205, 205}, kMissingName{255, 50, 50}, kGroupNumbers{0, 90, 173};
constexpr int kGroupNumberPasses = 5;

// Extrusions are tested first, then the parametric shapes: a torus is at index 4 of the table, so
// it gets cell 4 + 4 = 8. A parametric kind that is not in the table falls through to the animated
// or plain icon.
int FindTypeIcon(const SceneModel& model) {
    if (model.IsExtrusion()) return kExtrusionIcon;
    if (model.sourceType == SourceType::Parametric) {
        const auto* shape = std::ranges::find(kShapeIcons, model.parametric.kind);
        if (shape != std::end(kShapeIcons)) return kFirstShapeIcon + int(shape - kShapeIcons);
    }
    const bool moves = model.hasAnimation || model.sourceType == SourceType::Sequence;
    return moves ? kAnimatedIcon : kModelIcon;
}

std::string GetShownName(const SceneModel& model) {
    if (model.sourceType != SourceType::Sequence) return model.name;
    return model.name + " (" + std::to_string(model.frameCount) + " frames)";
}

// Groups are stored from 0 and shown from 1: with groups 0 and 2 on, the text is "1 - 3". With
// none on, it is empty.
std::string JoinGroupNumbers(const SceneModel& model) {
    std::string numbers;
    for (int group = 0; group < kRenderGroupCount; ++group) {
        if (!model.renderGroups[group]) continue;
        if (!numbers.empty()) numbers += " - ";
        numbers += std::to_string(group + 1);
    }
    return numbers;
}

}  // namespace

ModelSlot::ModelSlot(KXObject* parent, SceneWindow& tree, const RowKey& key)
    : SceneSlot(parent, tree, key),
      removeButton_(CreateChild<KXButton>(
          this, KXPoint(GetSize().x - kRemoveMargin - kRemoveSize, kRemoveTop),
          "scenetree/remove")) {
    AddAnchor(removeButton_, KXEdge::Right, kRemoveMargin);
    // Removes this row's item alone, whatever else is selected.
    removeButton_->SetClickAction([this] { editor_.RemoveItems(key_.ToSelection()); });
    AddHelpTips();
}

void ModelSlot::OnDestroy() {
    // The popup is a child of the editor's window, not of this row, and holds a reference to the
    // row. It must go now, or it would be left with a dangling reference.
    if (groupChooser_) groupChooser_->Delete();
    tree_.GetDrag().Cancel(*this);
}

void ModelSlot::AddHelpTips() {
    editor_.AddHelpTip(*enableButton_, enableButton_->GetClientRect(),
                       "MUTE TOGGLE:", "Disable model.");
    editor_.AddHelpTip(*removeButton_, removeButton_->GetClientRect(), "REMOVE:", "Remove Model.");
    // What the tips were built for is kept, so that UpdateLayout can tell when they are out of
    // date.
    hasGroupTip_ = HasGroupButton();
    if (hasGroupTip_) {
        editor_.AddHelpTip(*this, GetGroupButton(),
                           "GROUP:", "Assign the output Group for the specified 3D object.");
    }
    // A red name says only that something is wrong; its tip names the file.
    missingFile_ = FindMissingFile();
    if (!missingFile_.empty()) {
        const int left = key_.GetIndent() + kNameLeft;
        const int margin = HasGroupButton() ? kGroupClipMargin : kNameClipMargin;
        // The tip covers the name up to where it is clipped. On a very narrow row the width would
        // be zero or negative, so it is held to at least 1.
        editor_.AddHelpTip(*this, {left, 0, std::max(GetSize().x - margin - left, 1), GetSize().y},
                           "MISSING FILE:",
                           missingFile_ +
                               " cannot be found. File > Relink Scene Files looks for "
                               "it, or lets you choose where it is now.");
    }
}

void ModelSlot::OnSize() {
    // The tip rectangles are worked out from the row's width, so the old ones are dropped before
    // new ones are added.
    editor_.RemoveHelpTips(*this);
    AddHelpTips();
}

void ModelSlot::UpdateLayout() {
    // The group button can come or go when the item moves into or out of a folder, and a file can
    // vanish or return, all without a change of size.
    if (hasGroupTip_ != HasGroupButton() || missingFile_ != FindMissingFile()) OnSize();
    SceneSlot::UpdateLayout();
}

void ModelSlot::Rename() {
    editor_.GetPropertyEditor().RenameModel(key_.model);
}

// Also decides whether a press at the arrow's place expands the row, so what is painted and what
// can be clicked agree. In mesh view a model has an arrow even without material slots.
bool ModelSlot::HasArrow() const {
    const SceneModel& model = *key_.model;
    if (model.IsGroupFolder()) return !model.children.empty();
    return !model.materialSlots.empty() || tree_.GetViewMode() == SceneViewMode::Meshes;
}

KXRect ModelSlot::GetGroupButton() const {
    // The constant's x is negative and counts from the right edge: in a row 300 wide the button
    // starts at 300 - 122 = 178.
    return kGroupButton.Moved(GetSize().x, 0);
}

bool ModelSlot::HasGroupButton() const {
    // At no indent the name starts at 48, so a row 210 wide leaves 210 - 132 - 48 = 30 and just
    // keeps the button; at 209 it is dropped.
    const int nameRoom = GetSize().x - kGroupClipMargin - (key_.GetIndent() + kNameLeft);
    return !key_.model->parent && nameRoom >= kLeastNameWidth;
}

bool ModelSlot::IsCursorOnGroupButton() const {
    const KXRect button = GetGroupButton();
    // Leaves out the button's leftmost column and top row of pixels.
    const KXRect inside(button.x + 1, button.y + 1, button.width - 1, button.height - 1);
    return HasGroupButton() && inside.Contains(GetCursorPosition());
}

// Painting

RowImage ModelSlot::GetDragImage() const {
    if (!key_.model->IsGroupFolder()) return GetTypeIcon(FindTypeIcon(*key_.model));
    return {&GetArtwork("scenetree/folder_icon"), {0, 0, kIconSize.x, kIconSize.y}, kIconSize};
}

std::string ModelSlot::FindMissingFile() const {
    const SceneModel& model = *key_.model;
    // Items without a model file, and those whose path lies inside a content pack, are not looked
    // for on disk, so they are not reported missing.
    if (!model.IsModelFile() || PackPath::Split(model.path)) return {};
    std::string path = editor_.GetRenderer().GetLibrary().GetAbsolutePath(model.path);
    return FileExists(path) ? std::string() : path;
}

KXColor ModelSlot::GetNameColor() const {
    // Looked up afresh at each paint, and before the selection is considered, so a missing file
    // stays red on a selected row too.
    if (!FindMissingFile().empty()) return kMissingName;
    return key_.model->IsGroupFolder() || IsSelected() ? kWhite : kName;
}

void ModelSlot::OnPaint(KXPaintContext& context) {
    const SceneModel& model = *key_.model;
    PaintBackground(context, model.IsGroupFolder() && IsSelected() ? Look::Folder : Look::Model);
    if (HasArrow()) PaintArrow(context, model.expanded);
    GetDragImage().Draw(context, {key_.GetIndent() + kIconLeft, kIconTop});

    const KXPoint remove = removeButton_->GetPosition();
    // The source bands lie 18 pixels apart: the selected row takes the one at y 18, others the one
    // at y 36.
    context.DrawImage(GetArtwork("scenetree/remove_backdrop"),
                      {remove.x - 1, remove.y - 1, kBackdropSize, kBackdropSize},
                      {0, (IsSelected() ? 1 : 2) * kBackdropSize, kBackdropSize, kBackdropSize});

    if (HasGroupButton()) PaintGroupButton(context);
    PaintDropHighlight(context);
    // Comes last because PaintName leaves its clip set, which would cut off the buttons.
    PaintName(context, GetShownName(model), kNameLeft,
              HasGroupButton() ? kGroupClipMargin : kNameClipMargin, GetNameColor());
}

void ModelSlot::PaintGroupButton(KXPaintContext& context) const {
    const KXRect button = GetGroupButton();
    context.DrawImage(GetArtwork("scenetree/group_button"), button.Position());

    const auto count = std::ranges::count(key_.model->renderGroups, true);
    // One or two groups fit as numbers over the blank cell; none, or more than two, get a
    // ready-made cell instead. Three groups, for example, take cell 5, at x 5 * 33 = 165.
    const Indicator indicator = count == 0 ? kNoGroup : count > 2 ? kManyGroups : kBlank;
    const auto [width, height] = kIndicatorSize;
    const KXRect field(button.x + 1, button.y + 1, width, height);
    context.DrawImage(GetArtwork("scenetree/group_indicator"), field,
                      {indicator * width, 0, width, height});
    if (indicator == kBlank) {
        context.SetFont("Arial", 10, KXPaintContext::kBold);
        context.SetTextColor(kGroupNumbers);
        // Drawn over itself, the antialiased edges fill in, and the small digits read as bolder.
        const std::string numbers = JoinGroupNumbers(*key_.model);
        for (int pass = 0; pass < kGroupNumberPasses; ++pass) {
            context.DrawText(numbers, field, KXPaintContext::kCenter | KXPaintContext::kMiddle);
        }
    }
    if (groupHovered_) context.DrawFrame(button, kWhite);
}

// The mouse

void ModelSlot::OnMouse(KXMouse code) {
    SceneSlot::OnMouse(code);
    // A Leave counts as off the button wherever the cursor is, so the hover frame cannot stay
    // behind.
    const bool onButton = code != KXMouse::Leave && IsCursorOnGroupButton();
    if (std::exchange(groupHovered_, onButton) != onButton) Redraw();

    if (IsLeftPress(code)) OnPress();
    switch (code) {
        case KXMouse::LeftDown: return tree_.GetDrag().Arm(*this);
        case KXMouse::Move: return OnMove();
        case KXMouse::LeftUp: return OnRelease();
        case KXMouse::LeftDoubleClick: {
            const int margin = HasGroupButton() ? kGroupColumnWidth : kButtonsWidth;
            if (!IsKeyDown(key::kControl) && IsCursorOnName(margin)) Rename();
            return;
        }
        case KXMouse::RightDown:
            // A right click inside a larger selection keeps it, since the menu's commands are for
            // the whole selection. Outside it, this item becomes the selection first.
            if (!editor_.GetSelection().IsSelected(key_.model)) SelectAlone();
            return ShowModelMenu(tree_, *this);
        default: return;
    }
}

void ModelSlot::OnPress() {
    if (HasArrow() && IsCursorOnArrow()) {
        key_.model->expanded = !key_.model->expanded;
        tree_.RebuildRows();
    } else if (IsCursorOnGroupButton()) {
        ToggleGroupChooser();
    }
}

void ModelSlot::OnMove() {
    RowDrag& drag = tree_.GetDrag();
    if (!drag.IsUnderWay(*this)) return;
    // Pressing does not select, so a row that is not yet selected becomes the whole selection
    // here, before the drag is tracked. One that is already selected keeps the others with it.
    if (!IsSelected() || !editor_.GetSelection().IsSelected(key_.model)) SelectAlone();
    drag.TrackModelRowDrag();
}

void ModelSlot::OnRelease() {
    // Selecting waits for the release: done at the press, it would reduce a selection of several
    // items to one before they could be dragged.
    if (tree_.GetDrag().EndModelRowDrag(*this)) return;
    const SelectionSet selection = editor_.GetSelection();
    if (ExtendsSelection(selection)) {
        ToggleInSelection(selection);
    } else {
        SelectAlone();
    }
}

void ModelSlot::OnCaptureChanged() {
    tree_.GetDrag().Cancel(*this);
}

void ModelSlot::ToggleGroupChooser() {
    if (groupChooser_) {
        // The press that lands on the button may already have dismissed the open popup. Without
        // this check it would be opened again at once, and the button could never close it.
        const bool closedByThisPress =
            groupChooser_->IsVisible() || groupChooser_->WasDismissedIn(*this, GetGroupButton());
        // A popup dismissed by a click elsewhere is still held here, so it is deleted before a new
        // one takes its place.
        groupChooser_->Delete();
        if (closedByThisPress) return;
    }
    groupChooser_ = CreateChild<OutputDropdownWindow>(
        &editor_.GetWindow(), editor_, *this,
        ClientToScreen({GetSize().x - kGroupColumnWidth, kTreeRowHeight}));
    groupChooser_->Open();
}

// Selecting

void ModelSlot::SelectAlone() {
    tree_.GetRows().SelectOnlyRow(this);
    ShowSelection(key_.ToSelection());
}

// Works on its own copy of the selection, and changes the row's mark in step with it;
// ShowSelection then hands the result to the editor.
void ModelSlot::ToggleInSelection(SelectionSet selection) {
    if (selection.IsSelected(key_.model)) {
        tree_.GetRows().DeselectRow(*this);
        selection.Deselect(key_.model);
    } else {
        tree_.GetRows().SelectRow(*this);
        selection.Select(key_.model);
    }
    ShowSelection(selection);
}

void ModelSlot::ShowSelection(const SelectionSet& selection) {
    PropertyPane& properties = editor_.GetPropertyEditor();
    // Read before ShowModel, which changes what the pane is editing.
    const bool showedMesh = properties.GetEditedObject().mesh != nullptr;
    properties.ShowModel(selection.GetSingleItem());
    editor_.SetSelection(selection, {.force = showedMesh});
}

}  // namespace voxtrel
