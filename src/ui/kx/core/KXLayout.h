#pragma once

#include <memory>
#include <vector>

#include "ui/kx/core/KXObject.h"

namespace voxtrel {

/// A row or a column of controls, nested layouts and gaps. Each control counts with its present
/// size and fills the cross direction; the stretching items share what is left over, or missing,
/// equally. A layout is a plain value that owns no control:
///
///     SetLayout(KXLayout::Column().AddSpace(30).AddControl(bar).AddControl(panes, true));
class KXLayout {
public:
    explicit KXLayout(bool vertical) : vertical_(vertical) {}
    static KXLayout Row() { return KXLayout(false); }
    static KXLayout Column() { return KXLayout(true); }

    KXLayout& AddControl(KXObject* control, bool stretch = false);
    KXLayout& AddLayout(const KXLayout& layout, bool stretch = false);
    KXLayout& AddSpace(int pixels);
    KXLayout& AddStretch();
    /// A floor for `GetMinSize`.
    KXLayout& SetMinimum(KXPoint minimum);

    KXPoint GetMinSize() const;
    void Apply(KXPoint size, KXPoint origin = {}) const;

private:
    struct Item {
        KXRef<KXObject> control;
        std::shared_ptr<const KXLayout> layout;
        int gap = 0;
        bool stretch = false;
    };

    /// Between (x, y) and (along the axis, across it), either way.
    KXPoint Oriented(KXPoint p) const { return vertical_ ? KXPoint(p.y, p.x) : p; }
    KXPoint OrientedSizeOf(const Item& item) const;

    bool vertical_;
    KXPoint minimum_;
    std::vector<Item> items_;
};

}  // namespace voxtrel
