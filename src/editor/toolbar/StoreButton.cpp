/*
 * Keeps a badge with the number of new packs at the corner of the store button. The badge polls
 * the process-wide count by timer, while a visit to the store clears that count and records the
 * time from which the next query starts.
 */
#include "editor/toolbar/StoreButton.h"

#include "editor/context/EditorPreferences.h"
#include "editor/context/WebPages.h"
#include "editor/toolbar/PackQuery.h"
#include "platform/system/Clock.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXPoint kBadgeSize(22, 22);
constexpr int kUpdateIntervalMs = 1000;
constexpr float kFontSize = 11;
/// Where the badge stands from the button's top right corner, over it.
constexpr KXPoint kBadgeOffset(-10, -3);

}  // namespace

StoreButtonNews::StoreButtonNews(KXObject* toolBar, const KXObject& button)
    : KXPanel(toolBar, {}, kBadgeSize), button_(button) {
    Hide();
    // The timer runs while the badge is hidden too, since Update is what brings it into view.
    timer_.Start(kUpdateIntervalMs);
}

void StoreButtonNews::Update() {
    const int32_t count = GetNewPackCount();
    // Redraws only when the number differs from the one last painted.
    if (std::exchange(shownCount_, count) != count) Redraw();
    const bool visible = count > 0 && button_.IsVisible();
    if (visible != IsVisible()) Show(visible);
}

void StoreButtonNews::OnPaint(KXPaintContext& context) {
    context.DrawImage(GetArtwork("toolbar/badge"), KXPoint());
    context.SetFont("Tahoma", kFontSize, KXPaintContext::kBold);
    context.SetTextColor(kWhite);
    context.DrawText(std::to_string(shownCount_), GetClientRect(),
                     KXPaintContext::kCenter | KXPaintContext::kMiddle);
}

StoreButton::StoreButton(KXObject* toolBar, EditorPreferences& preferences)
    : KXButton(toolBar, {}, "toolbar/store"),
      preferences_(preferences),
      badge_(CreateChild<StoreButtonNews>(toolBar, *this)) {
    SetClickAction([this] { VisitStore(); });
}

void StoreButton::PlaceBadge() {
    // Both positions are in the tool bar's coordinates. A button 40 wide at (800, 5) puts the
    // badge at (830, 2).
    badge_->SetPosition(GetPosition() + KXPoint(GetSize().x, 0) + kBadgeOffset);
    badge_->Update();
}

void StoreButton::VisitStore() {
    OpenWebPage(this, WebPage::Store);
    preferences_.lastStoreVisit = platform::GetUnixTime();
    ResetNewPackCount();
    // Hides the badge at once instead of at the next tick.
    badge_->Update();
}

}  // namespace voxtrel
