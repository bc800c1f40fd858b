/*
 * Holds what the tree's rows share: the enable button, hover and selection state, hit tests, and
 * painting of background, arrow and name. Derived rows call OnMouse first to keep the hover state
 * right, then handle the click themselves, and build their OnPaint from the Paint methods here.
 * They supply IsSwitchedOn, which sets both the enable button and the colour of part names.
 * Positions on the left count from the key's indent, those on the right from the row's right edge.
 */
#include "editor/scenetree/rows/SceneSlot.h"

#include <string>

#include "editor/scenetree/SceneWindow.h"
#include "editor/scenetree/commands/TreeCommands.h"
#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kEnableMargin = 40, kEnableSize = 12, kEnableTop = 6;
constexpr int kRemoveColumnWidth = 32;

// The background picture: a column for each look, and a band for each state.
constexpr int kLookWidth = 32, kTileWidth = 30, kSeparatorWidth = 2;
// The order is that of the bands in the picture, since the value is multiplied by the row height.
enum Band { kNormalBand, kSelectedBand, kHoveredBand };

constexpr int kArrowSize = 7, kArrowTop = 8;
constexpr int kArrowReachLeft = 10, kArrowReachRight = 17;
constexpr int kNameReach = 40, kNameTop = 5;

constexpr KXColor kEnabledPart{147, 148, 149}, kDisabledPart{70, 70, 70};

}  // namespace

void RowImage::Draw(KXPaintContext& context, KXPoint position) const {
    if (!picture || picture->IsEmpty()) return;
    context.DrawImage(*picture, {position.x, position.y, size.x, size.y}, cell);
}

// The row retains its model, so the pointer in its key stays valid while the row holds it. Model
// rows get no help tip here because ModelSlot adds its own wording.
SceneSlot::SceneSlot(KXObject* parent, SceneWindow& tree, const RowKey& key)
    : KXPanel(parent, {}, {parent->GetSize().x, kTreeRowHeight}),
      tree_(tree),
      editor_(tree.GetEditor()),
      key_(key),
      enableButton_(CreateChild<KXButton>(
          this, KXPoint(GetSize().x - kEnableMargin - kEnableSize, kEnableTop), "scenetree/enable",
          /*twoFrames=*/true)),
      model_(key.model->Retain()) {
    AddAnchor(enableButton_, KXEdge::Right, kEnableMargin);
    enableButton_->SetRepeatedClickAction([this] { OnEnableClicked(); });
    if (!key.IsModel()) {
        editor_.AddHelpTip(*enableButton_, enableButton_->GetClientRect(),
                           "MUTE TOGGLE:", "Disable surface by material.");
    }
}

void SceneSlot::UpdateLayout() {
    // IsSwitchedOn belongs to the derived row and a virtual call in the constructor would not
    // reach it, so the button gets its state here.
    enableButton_->SetActive(IsSwitchedOn());
    Redraw();
}

void SceneSlot::SetSelected(bool selected) {
    if (std::exchange(selected_, selected) != selected) Redraw();
}

void SceneSlot::SetDropHighlight(bool highlight) {
    if (std::exchange(dropHighlight_, highlight) != highlight) Redraw();
}

// Input

bool SceneSlot::OnChar(int character) {
    // Other keys are reported as not handled.
    if (character != key::kEnter) return false;
    Rename();
    return true;
}

void SceneSlot::OnMouse(KXMouse code) {
    // A left press is passed on as a Leave, so the row loses its hover look when pressed.
    TrackHover(*this, code == KXMouse::LeftDown ? KXMouse::Leave : code, hovered_);
}

void SceneSlot::OnEnableClicked() {
    // Control matters only together with Alt: Alt alone gives Solo, Alt with Control gives Invert,
    // and anything else is a plain Toggle.
    const EnableClick withAlt = IsKeyDown(key::kControl) ? EnableClick::Invert : EnableClick::Solo;
    TreeCommands(editor_).SwitchRow(key_, IsKeyDown(key::kAlt) ? withAlt : EnableClick::Toggle);
}

bool SceneSlot::IsCursorOnArrow() const {
    // The reach is wider than the 7 pixel arrow: at an indent of 20 it takes x from 11 to 36. The
    // height is not tested, as the whole row counts.
    const int x = GetCursorPosition().x - key_.GetIndent();
    return x > -kArrowReachLeft && x < kArrowReachRight;
}

bool SceneSlot::IsCursorOnName(int margin) const {
    const int x = GetCursorPosition().x;
    return x > key_.GetIndent() + kNameReach && x < GetSize().x - margin;
}

bool SceneSlot::ExtendsSelection(const SelectionSet& selection) const {
    // Shift extends only within one tree of items: the row's topmost ancestor must be the
    // selection's root. Otherwise the click starts a new selection.
    return IsKeyDown(key::kShift) && !selection.IsMaterialSlotMode() &&
           GetTopAncestor(key_.model) == selection.GetRoot();
}

// Painting

RowImage SceneSlot::GetTypeIcon(int index) {
    return {&GetArtwork("scenetree/type_icons"),
            {index * kIconSize.x, 0, kIconSize.x, kIconSize.y},
            kIconSize};
}

void SceneSlot::PaintBackground(KXPaintContext& context, Look look) const {
    const platform::Bitmap& picture = GetArtwork("scenetree/row_background");
    // Selection wins over hovering, and a drop target looks like a hovered row.
    const Band band = selected_                    ? kSelectedBand
                      : hovered_ || dropHighlight_ ? kHoveredBand
                                                   : kNormalBand;
    const KXPoint corner(int(look) * kLookWidth, band * kTreeRowHeight);
    const int width = GetSize().x;
    // The last tile may run past the right edge: a row 100 wide gets tiles at 0, 30, 60 and 90.
    for (int x = 0; x < width; x += kTileWidth) {
        context.DrawImage(picture, {x, 0, kTileWidth, kTreeRowHeight},
                          {corner.x, corner.y, kTileWidth, kTreeRowHeight});
    }
    // Drawn after the tiles, which would otherwise cover them. Each separator is the 2 pixels
    // beside the 30 pixel tile in the same look.
    for (const int margin : {kRemoveColumnWidth, kButtonsWidth}) {
        context.DrawImage(picture, {width - margin, 0, kSeparatorWidth, kTreeRowHeight},
                          {corner.x + kTileWidth, corner.y, kSeparatorWidth, kTreeRowHeight});
    }
}

void SceneSlot::PaintArrow(KXPaintContext& context, bool expanded) const {
    // Frames 0 and 1 are the plain arrow, expanded and collapsed; 2 and 3 are the same pair for a
    // highlighted row.
    const int frame = (selected_ || hovered_ || dropHighlight_ ? 2 : 0) + (expanded ? 0 : 1);
    context.DrawImage(GetArtwork("scenetree/expand_arrow"),
                      {key_.GetIndent(), kArrowTop, kArrowSize, kArrowSize},
                      {frame * kArrowSize, 0, kArrowSize, kArrowSize});
}

void SceneSlot::PaintDropHighlight(KXPaintContext& context) const {
    if (!dropHighlight_) return;
    context.SetLineColor(kDropColor, 2);
    context.DrawRect({1, 1, GetSize().x - 2, kTreeRowHeight - 2});
}

void SceneSlot::PaintName(KXPaintContext& context, std::string_view name, int x, int margin,
                          KXColor color) const {
    const int right = std::max(GetSize().x - margin, 0);
    const int left = key_.GetIndent() + x;
    // The clip is not lifted again here, so a row paints its name last.
    context.SetClip({0, 0, right, kTreeRowHeight});
    context.SetFont("Tahoma", 11);
    context.SetTextColor(color);
    // A name that runs into the row's controls ends in an ellipsis before them.
    context.DrawText(context.FitText(name, right - left), KXPoint(left, kNameTop));
}

KXColor SceneSlot::GetPartColor() const {
    // A selected row's name is white even when the part is switched off; only the enable button
    // then tells the state.
    if (selected_) return kWhite;
    return IsSwitchedOn() ? kEnabledPart : kDisabledPart;
}

}  // namespace voxtrel
