#include "editor/properties/view/EditWindowPanel.h"

#include "editor/context/EditorContext.h"
#include "editor/properties/textures/KXPathBox.h"
#include "editor/properties/view/PageStyle.h"
#include "editor/properties/view/RowControls.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kInitialWidth = 400;
constexpr int kBottomMargin = 12;
constexpr int kIconX = 19, kIconSize = 20, kTitleX = 47, kLabelX = 30;
constexpr int kTipX = 20, kTipWidth = 300;
/// A row's highlight begins this far above its controls.
constexpr int kHoverRise = 2;
constexpr float kFontSize = 11;

constexpr KXColor kHeaderBackground = HexColor(0xff1c1918);
constexpr KXColor kHeaderText = HexColor(0xffededec);
constexpr KXColor kHoverBackground = HexColor(0xff2c2928);
constexpr KXColor kLabelText = HexColor(0xffb1b1b0);
constexpr KXColor kUnboundLabelText = HexColor(0xff858483);

}  // namespace

EditWindowPanel::EditWindowPanel(KXObject* viewport, EditorContext& editor, Listener& listener,
                                 ControlSpan rows)
    : KXPanel(viewport),
      rows_(rows),
      bands_(LayOutRows(rows)),
      tabGroup_(editor.GetTabHandler().AddGroup()),
      naturalHeight_((bands_.empty() ? 0 : bands_.back().next) + kBottomMargin) {
    SetBackgroundColor(kPageBackground);
    for (size_t i = 0; i < rows.size(); ++i) BuildRow(editor, listener, i);
    SetSize({kInitialWidth, naturalHeight_});
    // The pointer is often over a control, whose moves the panel would not hear of.
    AddGlobalInputHook();
}

void EditWindowPanel::BuildRow(EditorContext& editor, Listener& listener, size_t index) {
    const ControlDescriptor& row = rows_[index];
    const int top = bands_[index].top;
    if (!row.helpTitle.empty()) {
        const int tipTop = row.IsHeader() ? top + kHeaderHeight - kRowHeight : top - kHoverRise - 1;
        editor.AddHelpTip(*this, {kTipX, tipTop, kTipWidth, kRowHeight}, std::string(row.helpTitle),
                          std::string(row.helpText));
    }

    KXPanelControl* control = controls_.emplace_back(CreateRowControl(this, editor, row, top));
    if (!control) return;
    control->SetBackgroundColor(kPageBackground);
    control->AddToTabOrder(&editor.GetTabHandler());
    control->SetNotify([&listener, &row](KXPhase phase) { listener.OnControlChanged(row, phase); });
    if (auto* box = dynamic_cast<KXPathBox*>(control)) {
        box->SetDragEndCallback(std::bind_front(&Listener::DropPathOnChannel, &listener));
    }
}

void EditWindowPanel::Bind(const BoundRecords& records) {
    bound_ = records.model || records.mesh || records.material;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (controls_[i]) BindRowControl(*controls_[i], rows_[i], records);
    }
    Redraw();
}

KXPanelControl* EditWindowPanel::FindControl(std::string_view label) const {
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (controls_[i] && rows_[i].label == label) return controls_[i];
    }
    return nullptr;
}

// The pointer

bool EditWindowPanel::IsCursorInView() const {
    const KXObject& viewport = *GetParent();
    return viewport.GetClientRect().Contains(viewport.GetCursorPosition());
}

std::optional<size_t> EditWindowPanel::FindRowAtCursor() const {
    if (!IsCursorInView()) return std::nullopt;
    const int y = GetContentCursor().y;
    for (size_t i = 0; i < bands_.size(); ++i) {
        if (y >= bands_[i].top && y < bands_[i].top + bands_[i].height) return i;
    }
    return std::nullopt;
}

KXPathBox* EditWindowPanel::FindPathBoxAtCursor() const {
    const std::optional<size_t> row = FindRowAtCursor();
    auto* box = row ? dynamic_cast<KXPathBox*>(controls_[*row]) : nullptr;
    return box && box->IsDropTarget() ? box : nullptr;
}

void EditWindowPanel::OnGlobalInput(KXInputEvent& event) {
    const bool moved = event.code == KXInput::Move || event.code == KXInput::Leave;
    if (moved && !platform::CaptureWindow()) UpdateHover();
}

void EditWindowPanel::UpdateHover() {
    std::optional<size_t> hovered;
    if (bound_ && IsCursorInView()) {
        const int y = GetContentCursor().y + kHoverRise;
        for (size_t i = 0; i < rows_.size() && !hovered; ++i) {
            if (controls_[i] && y > bands_[i].top && y <= bands_[i].next) hovered = i;
        }
    }
    if (hovered == hoveredRow_) return;
    if (hoveredRow_) controls_[*hoveredRow_]->SetBackgroundColor(kPageBackground);
    if (hovered) controls_[*hovered]->SetBackgroundColor(kHoverBackground);
    hoveredRow_ = hovered;
    Redraw();
}

// Scrolling

void EditWindowPanel::ScrollToSection(size_t header) {
    const int top = bands_[header].top;
    Place({GetSize().x, std::max(top + GetParent()->GetSize().y, naturalHeight_)}, -top);
}

void EditWindowPanel::ShrinkToContent() {
    // The scroll bar's thumb would jump away from under the pointer.
    if (platform::CaptureWindow()) return;
    const int offset = GetScrollOffset();
    const int height = std::max(GetParent()->GetSize().y - offset, naturalHeight_);
    if (height < GetSize().y) Place({GetSize().x, height}, offset);
}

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
        context.FillRect({0, top - kHoverRise, GetSize().x, kRowHeight - 1}, kHoverBackground);
    }
    context.SetFont("Tahoma", kFontSize);
    if (const KXPanelControl* control = controls_[index]) {
        // The longest labels need smaller letters where the font is a wide one.
        const int room = control->GetPosition().x - kLabelX - 3;
        const int width = context.MeasureText(label).x;
        if (width > room) context.SetFont("Tahoma", std::floor(kFontSize * room / width));
    }
    context.SetTextColor(bound_ ? kLabelText : kUnboundLabelText);
    context.DrawText(label, KXPoint(kLabelX, top + 1));
}

}  // namespace voxtrel
