/*
 * Runs a search strip: a text box that swaps a placeholder in and out as the focus moves, and a
 * panel that lays it out, paints the field around it and owns a clear button. The box's Change
 * stops at the panel, which only moves its children and repaints. Its End goes on to the panel's
 * owner, after the clear button has been shown or hidden to match the text. The owner then reads
 * the query, where the placeholder counts as no text.
 */
#include "ui/kx/controls/KXBrowserSearch.h"

#include "ui/kx/controls/KXButton.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/core/KXPalette.h"

namespace voxtrel {
namespace {

constexpr int kBoxTop = 7, kBoxHeight = 16;
constexpr int kBoxLeft = 26, kFocusedBoxLeft = 6;
constexpr int kClearButtonInset = 23;
constexpr KXColor kField{10, 11, 11};
constexpr KXColor kTextColor{158, 158, 158}, kBackground{54, 55, 58};
/// The sunken field around the box, inset from the strip's edges, and the magnifier in it.
constexpr int kFieldInset = 5, kFieldHeight = 19;
constexpr KXPoint kMagnifier(7, 6);

}  // namespace

KXBrowserSearchBox::KXBrowserSearchBox(KXObject* parent, KXPoint position, KXPoint size)
    : KXTextControl(parent, position, size, kPlaceholder) {
    SetBackgroundColor(kField);
    SetTextColor(kTextColor);
    // The key releases that OnGlobalInput turns into End come through this hook.
    AddGlobalInputHook();
}

void KXBrowserSearchBox::Clear() {
    // Focus comes first, so the box is already in its focused state when the text goes and stays
    // empty instead of getting the placeholder back.
    SetFocus();
    SetText("");
    // A click on the clear button involves no key release in the box, so End has to be sent from
    // here.
    Notify(KXPhase::End);
    // The owner may have moved the focus while it searched.
    SetFocus();
}

bool KXBrowserSearchBox::OnChar(int character) {
    if (character == key::kEscape) Clear();
    return character != key::kEscape;
}

void KXBrowserSearchBox::OnSetFocus() {
    if (GetText() == kPlaceholder) SetText("");
    Notify(KXPhase::Change);
}

void KXBrowserSearchBox::OnKillFocus() {
    if (GetText().empty()) SetText(kPlaceholder);
    Notify(KXPhase::Change);
}

void KXBrowserSearchBox::OnGlobalInput(KXInputEvent& event) {
    // Tab and Enter do not edit, and Escape has already reported End through Clear, so its release
    // must not report a second one.
    const bool edits =
        event.value != key::kTab && event.value != key::kEnter && event.value != key::kEscape;
    if (event.code == KXInput::KeyUp && edits && HasFocus()) Notify(KXPhase::End);
}

KXBrowserSearch::KXBrowserSearch(KXObject* parent, KXPoint position, KXPoint size)
    : KXPanelControl(parent, position, size),
      box_(CreateChild<KXBrowserSearchBox>(this, KXPoint(), KXPoint())),
      clearButton_(CreateChild<KXButton>(this, KXPoint(), "toolkit/search_clear")) {
    box_->SetNotify([this](KXPhase phase) { OnBoxNotify(phase); });
    clearButton_->SetClickAction([this] { box_->Clear(); });
    clearButton_->Hide();
    SetBackgroundColor(kBackground);
    // Both children were created without a place or size; this first layout gives them one.
    KXBrowserSearch::OnSize();
}

std::string KXBrowserSearch::GetQuery() const {
    const std::string text = GetText();
    // The focus decides, so someone who types the placeholder's own words still searches for them
    // while the box is focused.
    return text == KXBrowserSearchBox::kPlaceholder && !box_->HasFocus() ? std::string() : text;
}

void KXBrowserSearch::OnBoxNotify(KXPhase phase) {
    if (phase == KXPhase::Change) {
        OnSize();
        return Redraw();
    }
    clearButton_->Show(!GetText().empty());
    Notify(phase);
}

void KXBrowserSearch::OnSize() {
    // The focused box also takes the magnifier's place.
    const KXPoint size = GetSize();
    const int left = box_->HasFocus() ? kFocusedBoxLeft : kBoxLeft;
    box_->SetPosition({left, kBoxTop});
    // Subtracting `left` keeps the right edge still while the left one moves. In a strip of 200 by
    // 29 the box is 146 wide from 26, or 166 wide from 6 with the focus, and ends at 172 both
    // times.
    box_->SetSize({size.x - size.y + 1 - left, kBoxHeight});
    clearButton_->SetPosition({size.x - kClearButtonInset, kBoxTop});
}

void KXBrowserSearch::OnSetFocus() {
    box_->SetFocus();
}

void KXBrowserSearch::OnPaint(KXPaintContext& context) {
    const auto [w, h] = GetSize();
    context.DrawLine({0, 0}, {w, 0}, kBandHighlight);
    context.FillRect({0, 1, w, h - 2}, kStripFace);
    context.DrawLine({0, h - 1}, {w, h - 1}, kBandShadow);

    const KXRect field(kFieldInset, kFieldInset, w - 2 * kFieldInset, kFieldHeight);
    context.FillRect(field, kField);
    context.DrawFrame(field, kBlack);
    context.DrawLine(field.Position(), {field.Right() - 1, field.y}, kBandShadow);
    context.DrawLine({field.x, field.Bottom()}, {field.Right() - 1, field.Bottom()},
                     kBandHighlight);
    if (!box_->HasFocus()) context.DrawImage(GetArtwork("toolkit/search"), kMagnifier);
}

}  // namespace voxtrel
