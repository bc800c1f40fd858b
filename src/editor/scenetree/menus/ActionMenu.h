#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {

/// A popup menu whose items carry what they do.
class ActionMenu {
public:
    struct Choice {
        std::string text;
        int value;
    };

    explicit ActionMenu(KXObject& owner) : menu_(&owner) {}

    void Add(std::string text, std::function<void()> action, bool enabled = true);
    void AddSeparator() { menu_.AddSeparator(); }
    /// A submenu of values, of which `current` is ticked.
    void AddChoices(std::string text, std::span<const Choice> choices, std::optional<int> current,
                    const std::function<void(int)>& choose);

    /// `point` is in the owner's client coordinates.
    void Run(KXPoint point) const { RunItem(menu_.Show(point)); }
    void RunAtCursor() const { RunItem(menu_.ShowAtCursor()); }

private:
    void RunItem(int id) const;

    KXPopupMenu menu_;
    std::vector<std::function<void()>> actions_;  ///< By id, less one.
};

}  // namespace voxtrel
