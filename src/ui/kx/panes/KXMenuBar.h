#pragma once

#include <string>
#include <vector>

#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

class KXMenuBarDelegate {
public:
    /// Runs the menu, and returns when it has closed. `title` is in the coordinates of the bar's
    /// parent.
    virtual void OnMenu(int menuIndex, const KXRect& title) = 0;

protected:
    ~KXMenuBarDelegate() = default;
};

/// A strip of menu titles, as wide as they are. The menus are its delegate's business.
class KXMenuBar : public KXPanel {
public:
    KXMenuBar(KXObject* parent, KXMenuBarDelegate* delegate);

    void AddMenu(int menuIndex, std::string title);

protected:
    struct Item {
        int menuIndex;
        KXRect area;
        std::string title;
    };

    KXMenuBar(KXObject* parent, KXMenuBarDelegate* delegate, KXPoint position, const char* fontName,
              int itemHeight);

    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    /// Draws the titles `offset` pixels down.
    void PaintItems(KXPaintContext& context, int offset, KXColor highlight,
                    KXColor highlightedText) const;

private:
    static constexpr int kNoItem = -1;

    int ItemAt(KXPoint point) const;
    /// Runs the item's menu, and those of the titles that the pointer passes to meanwhile.
    void RunMenus(int item);

    KXMenuBarDelegate* delegate_;
    const char* fontName_;
    int itemHeight_;
    std::vector<Item> items_;
    int highlighted_ = kNoItem;
    bool popupOpen_ = false;
};

/// The menu bar in the header of a pane.
class KXPanelMenuBar : public KXMenuBar {
public:
    /// Only the height of `size` counts.
    KXPanelMenuBar(KXObject* parent, KXMenuBarDelegate* delegate, KXPoint position, KXPoint size);

protected:
    void OnPaint(KXPaintContext& context) override;
};

}  // namespace voxtrel
