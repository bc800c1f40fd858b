/*
 * Keeps groups of control references and steps through the current group in either direction,
 * activating the control it lands on.
 */
#include "ui/kx/controls/KXControl.h"

#include <algorithm>

namespace voxtrel {

size_t KXTabHandler::AddGroup() {
    groups_.emplace_back();
    return currentGroup_ = groups_.size() - 1;
}

size_t KXTabHandler::AddControl(KXPanelControl* control) {
    // Creates a group when the current index names none, so controls can be added without calling
    // AddGroup first.
    if (currentGroup_ >= groups_.size()) AddGroup();
    groups_[currentGroup_].emplace_back(control);
    return groups_[currentGroup_].size() - 1;
}

void KXTabHandler::Advance(bool backwards) {
    if (currentGroup_ >= groups_.size() || groups_[currentGroup_].empty()) return;
    const size_t last = groups_[currentGroup_].size() - 1;
    // The index may be left over from a larger group.
    if (backwards) {
        // With three controls, index 0 wraps to 2, and a leftover 7 also lands on 2.
        currentIndex_ = currentIndex_ == 0 ? last : std::min(currentIndex_ - 1, last);
    } else {
        currentIndex_ = currentIndex_ < last ? currentIndex_ + 1 : 0;
    }
    if (KXPanelControl* control = groups_[currentGroup_][currentIndex_].Get())
        control->ActivateByTab();
}

}  // namespace voxtrel
