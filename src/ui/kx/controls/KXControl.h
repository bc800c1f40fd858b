#pragma once

#include <functional>
#include <vector>

#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

class KXTabHandler;

/// How far an edit has come. Owners record the old state at Begin and commit at End; an edit that
/// changed nothing may have no End.
enum class KXPhase {
    Begin,   ///< the bound value still holds the old value
    Change,  ///< an intermediate value was stored
    End,
};

/// The side of a control that tells its owner about edits.
///
/// Value-bound controls write straight through a pointer that the owner gives them with `Bind`, and
/// may replace at any time; null leaves the control grey and deaf.
class KXControl {
public:
    using NotifyFunction = std::function<void(KXPhase phase)>;

    void SetNotify(NotifyFunction function) { notify_ = std::move(function); }

    /// Controls that take text entry join the handler's current group, unless it is null.
    virtual void AddToTabOrder(KXTabHandler* /*handler*/) {}
    virtual bool ActivateByTab() { return false; }

protected:
    ~KXControl() = default;

    void Notify(KXPhase phase) const {
        // A copy, because the function may replace itself.
        if (const NotifyFunction notify = notify_) notify(phase);
    }

private:
    NotifyFunction notify_;
};

class KXPanelControl : public KXPanel, public KXControl {
public:
    using KXPanel::KXPanel;
};

/// The order in which Tab takes text entry through a window's controls: one group a page.
class KXTabHandler {
public:
    /// As the current control: Tab goes to the first of the group, and Shift+Tab to the last.
    static constexpr size_t kNoControl = size_t(-1);

    /// The new group becomes the current one.
    size_t AddGroup();
    /// Returns the control's index in the current group.
    size_t AddControl(KXPanelControl* control);
    void SetCurrentGroup(size_t group) { currentGroup_ = group; }
    void SetCurrentControl(size_t index) { currentIndex_ = index; }

    /// Activates the next or the previous control of the current group, wrapping round.
    void Advance(bool backwards);

private:
    std::vector<std::vector<KXRef<KXPanelControl>>> groups_;
    size_t currentIndex_ = 0;
    size_t currentGroup_ = 0;
};

}  // namespace voxtrel
