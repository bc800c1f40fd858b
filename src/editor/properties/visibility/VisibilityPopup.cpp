/*
 * Shows a searchable list of mesh names with check boxes and writes each click straight into the
 * caller's flags. A slot keeps its own checked state and the index of its mesh; its notification
 * leads the dialog to copy that state into the flags and report a Change. A new search text
 * destroys the slots and builds them again from the flags, so the flags, not the slots, carry the
 * state from one search to the next.
 */
#include "editor/properties/visibility/VisibilityPopup.h"

#include "foundation/text/Text.h"
#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/controls/KXBrowserSearch.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/panes/KXScrollBar.h"

namespace voxtrel {
namespace {

constexpr KXPoint kWindowSize(300, 400);
constexpr KXPoint kSlotSize(kWindowSize.x - KXScrollBar::kWidth, 30);
constexpr int kSearchHeight = 30, kButtonStripHeight = 41;
// 400 - 30 - 41 - 2 leaves 327 pixels for the list.
constexpr int kListHeight = kWindowSize.y - kSearchHeight - kButtonStripHeight - 2;
constexpr KXPoint kButtonSize(80, 30);
constexpr KXColor kListBackground = HexColor(0xff0f0f0f);

}  // namespace

VisibilitySlot::VisibilitySlot(KXObject* parent, size_t mesh, std::string label, bool checked)
    : KXPanelControl(parent, {}, kSlotSize),
      mesh_(mesh),
      label_(std::move(label)),
      checked_(checked) {
    // The box works on checked_ through this pointer, so the slot must stay where it is in memory
    // while the box exists.
    auto* box = CreateChild<KXCheckBox>(this, KXPoint(250, 8), &checked_);
    box->SetBackgroundColor(kNoBackground);
    box->SetNotify([this](KXPhase phase) {
        // Only the box's End goes on, as a Change; its other phases stop here.
        if (phase == KXPhase::End) Notify(KXPhase::Change);
    });
}

void VisibilitySlot::SetChecked(bool checked) {
    checked_ = checked;
    Redraw();
}

void VisibilitySlot::OnPaint(KXPaintContext& context) {
    const auto [width, height] = GetSize();
    context.FillRect({0, 2, width, height - 2}, HexColor(hover_ ? 0xff363534 : 0xff2a2827));
    context.DrawLine({0, 0}, {width, 0}, kListBackground);
    context.DrawLine({0, 1}, {width, 1}, HexColor(0xff302f2e));
    context.SetFont("Tahoma", 12);
    context.SetTextColor(HexColor(0xff959493));
    // Cuts off a long name before it reaches the check box.
    context.SetClip({5, 0, width - 50, height});
    context.DrawText(label_, KXPoint(10, 9));
}

void VisibilitySlot::OnMouse(KXMouse code) {
    TrackHover(*this, code, hover_);
}

VisibilityPopup::VisibilityPopup(KXObject* owner, std::vector<std::string> names,
                                 std::vector<uint8_t>& enabled)
    : KXWindow(owner, {}, kWindowSize, "Mesh Visibility"),
      names_(std::move(names)),
      enabled_(enabled),
      search_(
          CreateChild<KXBrowserSearch>(this, KXPoint(), KXPoint(kWindowSize.x, kSearchHeight))) {
    // RebuildList reads names and flags by the same index, so the two must be equally long first.
    // With three flags and five names, the last two meshes start switched on.
    enabled_.resize(names_.size(), true);
    search_->SetNotify([this](KXPhase) { OnSearchChanged(); });

    auto* frame =
        CreateChild<KXPanel>(this, KXPoint(0, kSearchHeight), KXPoint(kWindowSize.x, kListHeight));
    frame->SetBackgroundColor(kListBackground);
    list_ = CreateChild<KXPanel>(frame);
    list_->SetBackgroundColor(kListBackground);
    scrollBar_ = CreateChild<KXScrollBar>(frame, list_, KXPoint(kSlotSize.x, 0));

    CreateChild<KXSystemButton>(this, KXPoint(110, 365), kButtonSize, "Cancel")
        ->SetClickAction([this] { EndModal(kCancelled); });
    CreateChild<KXSystemButton>(this, KXPoint(200, 365), kButtonSize, "OK")->SetClickAction([this] {
        EndModal(kAccepted);
    });
    // Needs the list and the scroll bar, so it follows their creation.
    RebuildList();
    // Brings wheel turns and typed characters to OnGlobalInput, so that they work without the list
    // or the search box having the focus.
    AddGlobalInputHook();
    CenterOnParent();
}

void VisibilityPopup::OnSearchChanged() {
    const std::string filter = ToLower(search_->GetQuery());
    // Rebuilds only when the text differs in lower case, since a rebuild also scrolls back to the
    // top.
    if (std::exchange(filter_, filter) != filter) RebuildList();
}

void VisibilityPopup::RebuildList() {
    const KXRedrawFreeze freeze(*this);
    list_->DeleteChildren();
    // These pointers went stale with the children deleted above.
    slots_.clear();
    scrollBar_->ScrollTo(0);
    for (size_t mesh = 0; mesh < names_.size(); ++mesh) {
        // Both sides are in lower case, and an empty filter is found in every name, so it shows
        // all meshes.
        if (ToLower(names_[mesh]).find(filter_) == std::string::npos) continue;
        // The slot remembers the index among all the names, because its place in a filtered list
        // is a different number.
        auto* slot = CreateChild<VisibilitySlot>(list_, mesh, names_[mesh], enabled_[mesh] != 0);
        slot->SetPosition({0, int(slots_.size()) * kSlotSize.y});
        slot->SetNotify([this, slot](KXPhase) { OnSlotToggled(*slot); });
        slots_.push_back(slot);
    }
    list_->SetSize({kSlotSize.x, int(slots_.size()) * kSlotSize.y});
}

void VisibilityPopup::OnSlotToggled(const VisibilitySlot& toggled) {
    // The slot is already switched by now; this brings the flag into line with it.
    enabled_[toggled.GetMesh()] = toggled.IsChecked();
    if (IsKeyDown(key::kAlt)) {
        // Shows this mesh alone; if it was alone already, all of them.
        const bool wasAlone =
            std::ranges::count_if(enabled_, [](uint8_t on) { return on != 0; }) < 2;
        // Covers meshes hidden by the search too, not just those with a slot.
        std::ranges::fill(enabled_, wasAlone);
        enabled_[toggled.GetMesh()] = true;
        // The slots hold copies of the flags and must be told. SetChecked sends no notification,
        // so this does not lead back here, and one Change is reported for the whole edit.
        for (VisibilitySlot* slot : slots_) slot->SetChecked(enabled_[slot->GetMesh()]);
    }
    Notify(KXPhase::Change);
}

void VisibilityPopup::OnGlobalInput(KXInputEvent& event) {
    KXBrowserSearchBox& box = search_->GetBox();
    if (event.code == KXInput::Wheel) {
        event.proceed = false;
        scrollBar_->ScrollByWheel(event.value);
    } else if (event.code == KXInput::Character && !box.HasFocus()) {
        // Typing anywhere searches.
        event.proceed = false;
        box.SetFocus();
        // Control characters, such as backspace (8), are edits rather than text, so the box
        // handles them itself.
        if (event.value < ' ') {
            box.OnChar(event.value);
            return;
        }
        std::string text = box.GetText();
        // One character may add several bytes: U+00E9 adds two.
        AppendUtf8(text, char32_t(event.value));
        box.SetText(text);
        box.MoveCaretToEnd();
    }
}

void VisibilityPopup::OnPaint(KXPaintContext& context) {
    constexpr KXColor kLine = HexColor(0xff4d4c4c);
    const auto [width, height] = GetSize();
    const int stripTop = height - kButtonStripHeight;
    context.FillRect({0, 0, width, stripTop}, HexColor(0xff211f1f));
    context.FillRect({0, stripTop, width, kButtonStripHeight}, HexColor(0xff191818));
    context.DrawLine({15, kSearchHeight}, {width - 15, kSearchHeight}, kLine);
    context.DrawLine({0, stripTop}, {width, stripTop}, kLine);
}

}  // namespace voxtrel
