/*
 * Builds a control for each row that has one, lays the rows out in bands, and paints headers,
 * labels and the highlight itself. The vectors of bands, controls, origins and stacked flags run
 * parallel to the rows, so one index serves them all. FitTo recomputes the bands when the set of
 * stacked rows changes, then moves the controls and help tips to match. Scrolling moves the panel
 * itself by an offset of zero or less, and Place sets it along with the size. Pointer moves reach
 * the panel through a global hook, and Tab leads from there to the reveal callback.
 */
#include "editor/properties/view/EditWindowPanel.h"

#include <algorithm>

#include "editor/context/EditorContext.h"
#include "editor/properties/textures/KXPathBox.h"
#include "editor/properties/view/PageStyle.h"
#include "editor/properties/view/RowControls.h"
#include "platform/window/EventLoop.h"
#include "ui/kx/controls/KXControlMultiFloat.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kInitialWidth = 400;
constexpr int kBottomMargin = 12;
/// Kept free right of every control.
constexpr int kRightMargin = 4;
constexpr int kIconX = 19, kIconSize = 20, kTitleX = 47, kLabelX = 30;
/// Where a control that lies under its label begins.
constexpr int kStackedX = 26;
constexpr int kTipX = 20, kTipWidth = 300;
/// A row's highlight begins this far above its controls.
constexpr int kHoverRise = 2;
constexpr float kFontSize = 11;

constexpr KXColor kHeaderBackground = HexColor(0xff1c1918);
constexpr KXColor kHeaderText = HexColor(0xffededec);
constexpr KXColor kHoverBackground = HexColor(0xff2c2928);
constexpr KXColor kLabelText = HexColor(0xffb1b1b0);
constexpr KXColor kUnboundLabelText = HexColor(0xff858483);

/// A number grows while it is typed in, and its row must have room for that too.
int GetWidestExtent(const KXPanelControl& control) {
    // The answer must not depend on whether the user is typing now, or a row could change its
    // layout in the middle of an entry. Other controls count with their present width.
    if (const auto* fields = dynamic_cast<const KXControlMultiFloat*>(&control)) {
        return fields->GetWidthWhileTyping();
    }
    if (const auto* field = dynamic_cast<const KXControlFloat*>(&control)) {
        return std::max(field->GetWidth(/*typing=*/false), field->GetWidth(/*typing=*/true));
    }
    return control.GetSize().x;
}

}  // namespace

// The height is computed from the bands, so bands_ has to stay declared before naturalHeight_. The
// rows are built in the body, when the bands are there to place them.
EditWindowPanel::EditWindowPanel(KXObject* viewport, EditorContext& editor, Listener& listener,
                                 ControlSpan rows)
    : KXPanel(viewport),
      editor_(editor),
      rows_(rows),
      bands_(LayOutRows(rows)),
      stacked_(rows.size(), false),
      tabGroup_(editor.GetTabHandler().AddGroup()),
      naturalHeight_((bands_.empty() ? 0 : bands_.back().next) + kBottomMargin) {
    SetBackgroundColor(kPageBackground);
    for (size_t i = 0; i < rows.size(); ++i) BuildRow(listener, i);
    AddHelpTips();
    SetSize({kInitialWidth, naturalHeight_});
    // The pointer is often over a control, whose moves the panel would not hear of.
    AddGlobalInputHook();
}

void EditWindowPanel::BuildRow(Listener& listener, size_t index) {
    const ControlDescriptor& row = rows_[index];
    const int top = bands_[index].top;
    // A header adds a null here and an empty origin below, which keeps both vectors in step with
    // the rows.
    KXPanelControl* control = controls_.emplace_back(CreateRowControl(this, editor_, row, top));
    // The origin is relative to the row: a control created at (160, 102) in a band that starts at
    // 100 gets (160, 2). FitTo can then put it back beside its label wherever the band has moved.
    origins_.push_back(control ? control->GetPosition() - KXPoint(0, top) : KXPoint());
    if (!control) return;
    control->SetBackgroundColor(kPageBackground);
    control->AddToTabOrder(&editor_.GetTabHandler());
    // The callback holds references to the listener and to the descriptor, so both must outlive
    // the control.
    control->SetNotify([&listener, &row](KXPhase phase) { listener.OnControlChanged(row, phase); });
    if (auto* box = dynamic_cast<KXPathBox*>(control)) {
        box->SetDragEndCallback(std::bind_front(&Listener::DropPathOnChannel, &listener));
    }
}

void EditWindowPanel::AddHelpTips() {
    for (size_t i = 0; i < rows_.size(); ++i) {
        const ControlDescriptor& row = rows_[i];
        if (row.helpTitle.empty()) continue;
        const int top = bands_[i].top;
        // A header is taller than a tip's area, which is therefore aligned with the header's lower
        // edge. For other rows the area begins 3 pixels above the band, one above the highlight.
        const int tipTop = row.IsHeader() ? top + kHeaderHeight - kRowHeight : top - kHoverRise - 1;
        editor_.AddHelpTip(*this, {kTipX, tipTop, kTipWidth, kRowHeight},
                           std::string(row.helpTitle), std::string(row.helpText));
    }
}

// Narrow views

void EditWindowPanel::FitTo(int width) {
    std::vector<bool> stacked(rows_.size(), false);
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (const KXPanelControl* control = controls_[i]) {
            // This measures from the origin beside the label, not from where the control is now,
            // so that a stacked row can return when the view widens. An origin at 160 and an
            // extent of 120 need 160 + 120 + 4 = 284 pixels: a view of 280 stacks the row, one of
            // 284 does not.
            stacked[i] = origins_[i].x + GetWidestExtent(*control) + kRightMargin > width;
        }
    }
    // The same rows are stacked as before, so the bands, the controls and the tips still fit.
    if (stacked == stacked_) return;
    // The row at the top of the view stays there.
    int offset = GetScrollOffset();
    // The first band that ends below the view's top edge is the anchor. At an offset of -100, a
    // band whose next is 80 is passed over and one whose next is 130 is taken.
    const auto top =
        std::ranges::find_if(bands_, [&](const RowBand& band) { return band.next > -offset; });
    const size_t anchor = size_t(top - bands_.begin());
    // This is read before the bands are replaced. There is no anchor when the panel is scrolled
    // past its last row, and the offset then stays as it is.
    const int oldTop = top == bands_.end() ? 0 : top->top;

    stacked_ = std::move(stacked);
    bands_ = LayOutRows(rows_, stacked_);
    hoveredRow_.reset();
    // If the rows above the anchor grew by 40 in all, an offset of -100 becomes -140. The limit of
    // 0 keeps the panel from starting below the view's top.
    if (anchor < bands_.size()) offset = std::min(offset - (bands_[anchor].top - oldTop), 0);

    for (size_t i = 0; i < rows_.size(); ++i) {
        KXPanelControl* control = controls_[i];
        if (!control) continue;
        // A stacked control keeps its small drop within the line, one row height further down.
        const KXPoint place =
            stacked_[i] ? KXPoint(kStackedX, origins_[i].y + kRowHeight) : origins_[i];
        // The children of scrolled content lie where the scrolling has put them.
        control->SetPosition(place + KXPoint(0, bands_[i].top + GetScrollOffset()));
    }
    naturalHeight_ = (bands_.empty() ? 0 : bands_.back().next) + kBottomMargin;
    // The panel must reach the bottom of the view even at this offset: with a parent 500 high, an
    // offset of -140 and a natural height of 600 it becomes 640 high.
    Place({GetSize().x, std::max(naturalHeight_, GetParent()->GetSize().y - offset)}, offset);
    // The tips lie at the old bands' places, so they are all removed and added anew.
    editor_.RemoveHelpTips(*this);
    AddHelpTips();
    Redraw();
}

void EditWindowPanel::Bind(const BoundRecords& records) {
    // One record of any kind is enough. Without one the labels are dimmed and no row is
    // highlighted.
    bound_ = records.model || records.mesh || records.material;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (controls_[i]) BindRowControl(*controls_[i], rows_[i], records);
    }
    Redraw();
}

KXPanelControl* EditWindowPanel::FindControl(std::string_view label) const {
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Headers are passed over, so a section may share its label with a row inside it.
        if (controls_[i] && rows_[i].label == label) return controls_[i];
    }
    return nullptr;
}

int EditWindowPanel::GetContentWidth() const {
    int right = 0;
    for (const KXPanelControl* control : controls_) {
        // Scrolling changes only the vertical position, so these bounds serve at any offset.
        if (control) right = std::max(right, control->GetBounds().x + control->GetSize().x);
    }
    return right + kRightMargin;
}

// The pointer

bool EditWindowPanel::IsCursorInView() const {
    // The panel lies in a strip that may be wider than the view, which is the strip's parent.
    const KXObject& viewport = *GetParent()->GetParent();
    return viewport.GetClientRect().Contains(viewport.GetCursorPosition());
}

std::optional<size_t> EditWindowPanel::FindRowAtCursor() const {
    if (!IsCursorInView()) return std::nullopt;
    const int y = GetContentCursor().y;
    for (size_t i = 0; i < bands_.size(); ++i) {
        // The space between a band's height and its next belongs to no row here, unlike in
        // UpdateHover.
        if (y >= bands_[i].top && y < bands_[i].top + bands_[i].height) return i;
    }
    return std::nullopt;
}

KXPathBox* EditWindowPanel::FindPathBoxAtCursor() const {
    const std::optional<size_t> row = FindRowAtCursor();
    auto* box = row ? dynamic_cast<KXPathBox*>(controls_[*row]) : nullptr;
    return box && box->IsDropTarget() ? box : nullptr;
}

void EditWindowPanel::RevealFocus() const {
    const KXObject* focused = KXObject::GetFocusedObject();
    for (size_t i = 0; focused && i < rows_.size(); ++i) {
        const KXPanelControl* control = controls_[i];
        if (!control || !control->IsVisible()) continue;
        // The focus may be on an object inside the control, so the search climbs through the
        // parents until it meets one of the row controls.
        for (const KXObject* object = focused; object; object = object->GetParent()) {
            if (object == control) {
                // The bounds include the scrolling, which is taken out again: a control seen at 60
                // with an offset of -140 lies at 200 in the content.
                if (reveal_) reveal_(control->GetBounds().Moved(0, -GetScrollOffset()));
                return;
            }
        }
    }
}

void EditWindowPanel::OnGlobalInput(KXInputEvent& event) {
    // Tab moves the focus once the key has been handled.
    if (event.code == KXInput::KeyDown && event.value == key::kTab && IsVisible()) {
        // The panel may be gone when the task runs, hence the reference that is tested first.
        platform::PostTask([panel = KXRef<const EditWindowPanel>(this)] {
            if (panel) panel->RevealFocus();
        });
    }
    const bool moved = event.code == KXInput::Move || event.code == KXInput::Leave;
    // While a window has captured the pointer, as in a drag, the highlight stays where it is.
    if (moved && !platform::CaptureWindow()) UpdateHover();
}

void EditWindowPanel::UpdateHover() {
    std::optional<size_t> hovered;
    if (bound_ && IsCursorInView()) {
        // The shift lets a row react from just above its band. With a top of 100 and a next of
        // 120, the pointer hits it from 99 to 118.
        const int y = GetContentCursor().y + kHoverRise;
        for (size_t i = 0; i < rows_.size() && !hovered; ++i) {
            if (controls_[i] && y > bands_[i].top && y <= bands_[i].next) hovered = i;
        }
    }
    if (hovered == hoveredRow_) return;
    // A control has a background of its own, which must match the band painted behind it. Only
    // rows with a control are ever stored as hovered, so neither lookup needs a null test.
    if (hoveredRow_) controls_[*hoveredRow_]->SetBackgroundColor(kPageBackground);
    if (hovered) controls_[*hovered]->SetBackgroundColor(kHoverBackground);
    hoveredRow_ = hovered;
    Redraw();
}

// Scrolling

void EditWindowPanel::ScrollToSection(size_t header) {
    const int top = bands_[header].top;
    // A header at 900 in a view of 500 needs a height of 1400, even if the rows end at 1000.
    // Otherwise the view would show past the panel's end.
    Place({GetSize().x, std::max(top + GetParent()->GetSize().y, naturalHeight_)}, -top);
}

void EditWindowPanel::ShrinkToContent() {
    // The scroll bar's thumb would jump away from under the pointer.
    if (platform::CaptureWindow()) return;
    const int offset = GetScrollOffset();
    // The view must stay covered at the present offset. With a natural height of 1000 and a view
    // of 500, an offset of -600 still needs 1100, and from -500 upward the natural height is
    // enough.
    const int height = std::max(GetParent()->GetSize().y - offset, naturalHeight_);
    if (height < GetSize().y) Place({GetSize().x, height}, offset);
}

// The offset is passed in because the first step sets the position to zero: callers have to read
// it before they call.
void EditWindowPanel::Place(KXPoint size, int offset) {
    // A change of size forgets the offset, without moving the controls back.
    SetPosition({});
    SetSize(size);
    SetPosition({0, offset});
}

// Painting

void EditWindowPanel::OnPaint(KXPaintContext& context) {
    const KXRect& update = context.GetUpdateRect();
    context.FillRect(update, kPageBackground);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const RowBand& band = bands_[i];
        // The highlight reaches above the band, so a row just below the updated area may still
        // have to be painted.
        if (band.next < update.y || band.top - kHoverRise > update.y + update.height) continue;
        if (rows_[i].IsHeader()) {
            PaintHeader(context, rows_[i], band.top);
        } else {
            PaintLabel(context, i);
        }
    }
}

void EditWindowPanel::PaintHeader(KXPaintContext& context, const ControlDescriptor& row,
                                  int top) const {
    context.FillRect({0, top, GetSize().x, kHeaderHeight}, kHeaderBackground);
    if (row.icon != SectionIcon::None) {
        context.DrawImage(GetArtwork("properties/section_icons"),
                          {kIconX, top + (kHeaderHeight - kIconSize) / 2, kIconSize, kIconSize},
                          {int(row.icon) * kIconSize, 0, kIconSize, kIconSize});
    }
    context.SetFont("Tahoma", kFontSize, KXPaintContext::kBold);
    context.SetTextColor(kHeaderText);
    context.DrawText(row.label, KXPoint(kTitleX, top + 7));
}

void EditWindowPanel::PaintLabel(KXPaintContext& context, size_t index) const {
    const std::string_view label = rows_[index].label;
    const int top = bands_[index].top;
    if (index == hoveredRow_) {
        context.FillRect({0, top - kHoverRise, GetSize().x, bands_[index].height - 1},
                         kHoverBackground);
    }
    context.SetFont("Tahoma", kFontSize);
    // A stacked label has its line to itself and keeps the full size.
    if (const KXPanelControl* control = controls_[index]; control && !stacked_[index]) {
        // The longest labels need smaller letters where the font is a wide one.
        const int room = control->GetPosition().x - kLabelX - 3;
        const int width = context.MeasureText(label).x;
        // A control at 160 leaves 160 - 30 - 3 = 127 pixels. A label 150 wide then gets 11 * 127 /
        // 150 = 9.3, rounded down to size 9 so that it does not run into the control.
        if (width > room) context.SetFont("Tahoma", std::floor(kFontSize * room / width));
    }
    context.SetTextColor(bound_ ? kLabelText : kUnboundLabelText);
    context.DrawText(label, KXPoint(kLabelX, top + 1));
}

}  // namespace voxtrel
