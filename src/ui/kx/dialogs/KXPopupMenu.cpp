/*
 * Collects entries, then turns them and their submenus into the platform's nested item list each
 * time the menu is shown. Both ways of showing it end in `Track`, which works in screen
 * coordinates. Two variables are shared by all menus: a count of those showing, and the menu bar
 * that the next one shown will take.
 */
#include "ui/kx/dialogs/KXPopupMenu.h"

#include <utility>

#include "foundation/ScopeExit.h"

namespace voxtrel {
namespace {

// A count rather than a flag, so that when one of two overlapping menus closes, `IsOpen` still
// sees the other.
int openMenus = 0;
platform::MenuBarTitles* nextMenuBar = nullptr;

}  // namespace

void KXPopupMenu::AddItem(int id, std::string text, bool ticked, bool enabled) {
    entries_.push_back(
        {{.id = id, .text = std::move(text), .checked = ticked && enabled, .enabled = enabled}});
}

void KXPopupMenu::AddSeparator() {
    entries_.push_back({{.separator = true}});
}

KXPopupMenu& KXPopupMenu::AddSubmenu(std::string text, bool enabled) {
    entries_.push_back(
        {{.text = std::move(text), .enabled = enabled}, std::make_unique<KXPopupMenu>(owner_)});
    // Still valid when `entries_` grows, since the submenu itself is on the heap.
    return *entries_.back().submenu;
}

std::vector<platform::MenuItem> KXPopupMenu::Items() const {
    std::vector<platform::MenuItem> items;
    for (const Entry& entry : entries_) {
        items.push_back(entry.item);
        if (entry.submenu) items.back().children = entry.submenu->Items();
    }
    return items;
}

int KXPopupMenu::Show(KXPoint clientPoint) const {
    return Track(owner_->ClientToScreen(clientPoint + KXPoint(0, owner_->GetScrollOffset())));
}

int KXPopupMenu::ShowAtCursor() const {
    return Track(GetScreenCursor());
}

int KXPopupMenu::Track(KXPoint screenPoint) const {
    ++openMenus;
    const ScopeExit close([] { --openMenus; });
    // The exchange hands the bar to this menu alone: one shown while it is open finds null.
    return platform::ShowMenu(owner_->GetNativeWindow(), {screenPoint.x, screenPoint.y}, Items(),
                              std::exchange(nextMenuBar, nullptr));
}

bool KXPopupMenu::IsOpen() {
    return openMenus > 0;
}

void KXPopupMenu::SetNextMenuBar(platform::MenuBarTitles* bar) {
    nextMenuBar = bar;
}

}  // namespace voxtrel
