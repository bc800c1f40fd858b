#pragma once

#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

/// The content of one of the window's five panes, which gets the wheel while the pointer is over
/// it. Its class derives from `KXPanel` and from one of the interfaces beside this one.
class DockedPane : public KXScroll {
public:
    virtual KXPanel& GetPanel() = 0;

protected:
    ~DockedPane() = default;
};

/// The divider between a browser's folder tree and its items.
struct BrowserSplit {
    bool vertical = true;
    KXPoint firstPartSize;

    bool operator==(const BrowserSplit&) const = default;
};

/// What the two library browsers have in common.
class BrowserPane : public DockedPane {
public:
    /// Reads the library's folders and shows the current one. Once, before the window opens.
    virtual void LoadLibrary() = 0;
    virtual void LayoutItems() = 0;
    /// The library path of the selected folder.
    virtual std::string GetCurrentPath() const = 0;

    virtual BrowserSplit GetSplit() const = 0;
    virtual void SetSplit(const BrowserSplit& split) = 0;

protected:
    ~BrowserPane() = default;
};

}  // namespace voxtrel
