/*
 * Measures and places items along one axis, using Oriented to swap coordinates so that rows and
 * columns share the same arithmetic. Apply first finds what the minimum size leaves over, then
 * walks the items in order, handing nested layouts their cell to divide in turn.
 */
#include "ui/kx/core/KXLayout.h"

#include <algorithm>

namespace voxtrel {

KXLayout& KXLayout::AddControl(KXObject* control, bool stretch) {
    items_.push_back({.control = control, .stretch = stretch});
    return *this;
}

KXLayout& KXLayout::AddLayout(const KXLayout& layout, bool stretch) {
    // Stores a copy, so later changes to the layout passed in do not show here.
    items_.push_back({.layout = std::make_shared<const KXLayout>(layout), .stretch = stretch});
    return *this;
}

KXLayout& KXLayout::AddSpace(int pixels) {
    items_.push_back({.gap = pixels});
    return *this;
}

KXLayout& KXLayout::AddStretch() {
    items_.push_back({.stretch = true});
    return *this;
}

KXLayout& KXLayout::SetMinimum(KXPoint minimum) {
    minimum_ = minimum;
    return *this;
}

KXPoint KXLayout::OrientedSizeOf(const Item& item) const {
    if (item.control) return Oriented(item.control->GetSize());
    if (item.layout) return Oriented(item.layout->GetMinSize());
    // A control that has since been deleted ends up here too and takes no room, as its gap is 0.
    return {item.gap, 0};
}

KXPoint KXLayout::GetMinSize() const {
    KXPoint total;
    for (const Item& item : items_) {
        const KXPoint size = OrientedSizeOf(item);
        total = {total.x + size.x, std::max(total.y, size.y)};
    }
    total = Oriented(total);
    return {std::max(total.x, minimum_.x), std::max(total.y, minimum_.y)};
}

void KXLayout::Apply(KXPoint size, KXPoint origin) const {
    int extra = Oriented(size - GetMinSize()).x;
    int stretching = int(std::ranges::count_if(items_, &Item::stretch));
    KXPoint position = origin;
    for (const Item& item : items_) {
        int length = OrientedSizeOf(item).x;
        if (item.stretch) {
            // Dividing what remains by the items still to come loses no pixel: 10 among three
            // gives 3, 3 and 4, and -10 gives -3, -3 and -4.
            const int share = extra / stretching--;
            length += share;
            extra -= share;
        }
        const KXPoint cell = Oriented({length, Oriented(size).y});
        if (item.control) item.control->SetPosition(position);
        if (item.control) item.control->SetSize(cell);
        if (item.layout) item.layout->Apply(cell, position);
        position += Oriented({length, 0});
    }
}

}  // namespace voxtrel
