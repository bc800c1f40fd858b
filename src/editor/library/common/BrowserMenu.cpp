/*
 * Appends the divider and panel-size entries to a menu that the caller has begun, shows it, and
 * either carries out the choice or hands its id back.
 */
#include "editor/library/common/BrowserMenu.h"

#include "ui/kx/panes/KXPanelManager.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel {
namespace {

enum { kTurnDivider = 100, kMaximize, kRestore };

constexpr int kMenuInset = 22;

}  // namespace

int ShowBrowserMenu(KXPopupMenu& menu, KXPanel& browser, int y, SplitPanel& split,
                    EditorContext& editor) {
    // The browser must sit directly in a `KXUIPanel`: a cast to a reference throws `std::bad_cast`
    // for a parent of another class.
    auto& frame = dynamic_cast<KXUIPanel&>(*browser.GetParent());
    menu.AddItem(kTurnDivider, "Vertical Browser Divider", split.IsVertical());
    if (frame.IsMaximized()) {
        menu.AddItem(kRestore, "Restore Panel Size");
    } else {
        menu.AddItem(kMaximize, "Maximize Panel");
    }

    switch (const int choice = menu.Show({browser.GetSize().x - kMenuInset, y})) {
        case kTurnDivider: split.SetVertical(!split.IsVertical()); break;
        case kMaximize: editor.GetPanelManager().MaximizePanel(&frame); break;
        case kRestore: editor.GetPanelManager().RestorePanels(); break;
        default: return choice;
    }
    // Tells the caller that the choice was dealt with here.
    return 0;
}

}  // namespace voxtrel
