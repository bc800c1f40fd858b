#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/Dialogs.h"
#include "ui/kx/core/KXObject.h"

namespace voxtrel {

/// A menu that is built, shown once and dropped. Ids are above 0.
class KXPopupMenu {
public:
    explicit KXPopupMenu(KXObject* owner) : owner_(owner) {}

    /// A disabled item shows no tick.
    void AddItem(int id, std::string text, bool ticked = false, bool enabled = true);
    void AddSeparator();
    /// Returns the submenu, to be filled. It lives as long as this menu.
    KXPopupMenu& AddSubmenu(std::string text, bool enabled = true);

    /// Shows the menu at a point in the coordinates that the owner paints in, and returns the id
    /// chosen, or 0.
    int Show(KXPoint clientPoint) const;
    int ShowAtCursor() const;

    /// Whether any menu is showing.
    static bool IsOpen();

    /// Makes the next menu shown that of a menu bar's title, which closes when the pointer goes
    /// onto another of the bar's titles, and then says which in `bar`. Null undoes it.
    static void SetNextMenuBar(platform::MenuBarTitles* bar);

private:
    struct Entry {
        platform::MenuItem item;
        std::unique_ptr<KXPopupMenu> submenu;
    };

    std::vector<platform::MenuItem> Items() const;
    int Track(KXPoint screenPoint) const;

    KXObject* owner_;
    std::vector<Entry> entries_;
};

}  // namespace voxtrel
