/*
 * Decides when a help tip appears and when it goes. Tick adds up the time the pointer has rested,
 * and input events reset that time or close the tip. Once the delay is reached, TrackHelpTips
 * compares the hovered entry with the one last shown and opens, keeps or closes the tip.
 */
#include "editor/window/HelpTips.h"

#include <algorithm>

#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {
namespace {

// Reached after 15 ticks of 50 ms.
constexpr int kDelayMs = 750;
constexpr int kGapBelowArea = 5;

}  // namespace

void HelpTips::Remove(const KXObject& panel) {
    std::erase_if(entries_, [&](const HelpTipEntry& entry) {
        const KXObject* owner = entry.panel.Get();
        return !owner || owner == &panel || owner->GetParent() == &panel;
    });
}

void HelpTips::Tick() {
    restingMs_ = std::min(restingMs_ + kTickMs, kDelayMs);
    TrackHelpTips();
}

void HelpTips::OnInput(KXInput code) {
    // With a tip open the time stays at its limit, so the next tick checks whether the pointer has
    // left the area.
    if (code == KXInput::Move && !tip_) restingMs_ = 0;
    if (code == KXInput::LeftDown || code == KXInput::KeyDown) Close();
    if (code == KXInput::Leave) TrackHelpTips();
}

void HelpTips::TrackHelpTips() {
    if (restingMs_ < kDelayMs) return;
    if (MayShowTips()) {
        // IsHovered dereferences the panel, so entries whose panel is gone must be dropped first.
        std::erase_if(entries_, [](const HelpTipEntry& entry) { return !entry.panel; });
        const auto hovered =
            std::ranges::find_if(entries_, [this](const auto& entry) { return IsHovered(entry); });
        if (hovered != entries_.end()) {
            const bool wasShown = shown_ && shown_->panel.Get() == hovered->panel.Get() &&
                                  shown_->area == hovered->area;
            if (wasShown) return;
            // If a tip for another area is still open, it is closed below instead, and the new
            // area has to wait out the full delay.
            if (!tip_) return Show(*hovered);
        }
        shown_.reset();
    }
    restingMs_ = 0;
    Close();
}

bool HelpTips::MayShowTips() const {
    return preferences_.showTooltips && window_.IsEnabled() && window_.IsForeground() &&
           !KXPopupMenu::IsOpen();
}

bool HelpTips::IsHovered(const HelpTipEntry& entry) const {
    if (!entry.area.Touches(entry.panel->GetContentCursor())) return false;
    // The area may be hidden with any panel above it, or scrolled out of one.
    for (const KXObject* panel = entry.panel.Get(); panel && panel != &window_;
         panel = panel->GetParent()) {
        if (!panel->IsVisible() || !panel->GetClientRect().Touches(panel->GetCursorPosition())) {
            return false;
        }
    }
    return true;
}

void HelpTips::Show(const HelpTipEntry& entry) {
    const KXObject& panel = *entry.panel.Get();
    // An area that reaches beyond its panel is cut: y 10 and height 100 in a panel 80 high give
    // 80, not 110.
    const int bottom = std::min(entry.area.y + entry.area.height, panel.GetSize().y);
    // A copy, because entries_ can change while the tip is open.
    shown_ = entry;
    tip_ = CreateChild<KXHelpTip>(&window_);
    tip_->ShowAt(
        panel.ClientToScreen({entry.area.x, bottom + panel.GetScrollOffset() + kGapBelowArea}),
        entry.title, entry.text);
}

void HelpTips::Close() {
    if (tip_) tip_->Delete();
}

}  // namespace voxtrel
