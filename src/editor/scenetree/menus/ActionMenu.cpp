/*
 * Gives menu items consecutive ids from 1, submenus included, so that the id of a chosen item
 * leads straight to its action, and any id below 1 runs nothing.
 */
#include "editor/scenetree/menus/ActionMenu.h"

namespace voxtrel {

void ActionMenu::Add(std::string text, std::function<void()> action, bool enabled) {
    actions_.push_back(std::move(action));
    menu_.AddItem(int(actions_.size()), std::move(text), /*ticked=*/false, enabled);
}

void ActionMenu::AddChoices(std::string text, std::span<const Choice> choices,
                            std::optional<int> current, const std::function<void(int)>& choose) {
    KXPopupMenu& submenu = menu_.AddSubmenu(std::move(text));
    for (const Choice& choice : choices) {
        // Binds a copy of the value, so the choices need not outlive this call.
        actions_.push_back(std::bind_front(choose, choice.value));
        submenu.AddItem(int(actions_.size()), choice.text, choice.value == current);
    }
}

void ActionMenu::RunItem(int id) const {
    if (id > 0) actions_[id - 1]();
}

}  // namespace voxtrel
