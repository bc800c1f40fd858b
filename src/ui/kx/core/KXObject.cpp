/*
 * Links objects into a tree and forwards geometry, focus, capture and painting to a platform
 * window, with a neutral result when there is none. Those calls take effect only after
 * `AttachWindow`. Freeze counts and the destroyed mark pass from parent to children, at
 * construction and later. Teardown marks the whole subtree first and then destroys the windows,
 * children before parents.
 */
#include "ui/kx/core/KXObject.h"

#include <algorithm>

#include "platform/window/Window.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

KXPoint ToKX(platform::Point p) {
    return {p.x, p.y};
}

}  // namespace

KXObject::KXObject(KXObject* parent) : parent_(parent) {
    if (!parent) return;
    parent->children_.push_back(this);
    // Starts level with the parent, whose later unfreeze also counts down here: under a parent
    // frozen twice a new child starts at 2 and paints after two unfreezes.
    freezeCount_ = parent->freezeCount_;
    destroyed_ = parent->destroyed_;
}

KXObject::~KXObject() {
    Expire();
    MarkDestroyed();
    DestroyWindows();
    // The oldest first, and one at a time: a destructor may look at its younger siblings.
    for (size_t i = 0; i < owned_.size(); ++i) owned_[i].reset();
    // Owned children have already taken themselves out of the list in their own destructors. Those
    // left belong to other holders and must not reach for this parent when they die later.
    for (KXObject* child : children_) child->parent_ = nullptr;
    if (parent_) std::erase(parent_->children_, this);
}

void KXObject::AttachWindow(std::unique_ptr<platform::Window> window) {
    window_ = std::move(window);
    port_ = window_->Port();
    // A child window counts as shown from the start, a top-level one as hidden until `Show`.
    visible_ = window_->Parent() != nullptr;
    if (freezeCount_ > 0) window_->SetPainting(false);
}

void KXObject::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // `OnDestroy` and the handlers that `Show` sets off may delete this object, so no member may
    // be touched after either without asking `self`. The flag set above turns a nested `Destroy`
    // into a no-op.
    const KXRef<KXObject> self = this;
    OnDestroy();
    if (!self) return;

    // Hands the focus on while the windows are still there to take it from, and before the
    // children are marked: the one that loses it may have something to finish, such as a number
    // being typed.
    if (window_) window_->Show(false);
    if (!self) return;
    MarkDestroyed();
    DestroyWindows();
}

void KXObject::MarkDestroyed() {
    destroyed_ = true;
    for (KXObject* child : children_) child->MarkDestroyed();
}

void KXObject::DestroyWindows() {
    for (KXObject* child : children_) child->DestroyWindows();
    window_.reset();
    visible_ = false;
}

void KXObject::DeleteChildren() {
    while (!children_.empty()) children_.back()->Delete();
}

KXPoint KXObject::GetPosition() const {
    return window_ ? ToKX(window_->Position()) : KXPoint();
}

void KXObject::SetPosition(KXPoint position) {
    if (window_) window_->SetPosition({position.x, position.y});
}

KXPoint KXObject::GetSize() const {
    if (!window_) return {};
    const platform::Size size = window_->ClientSize();
    return {size.width, size.height};
}

void KXObject::SetSize(KXPoint size) {
    if (window_ && size != GetSize()) window_->SetClientSize({size.x, size.y});
}

KXRect KXObject::GetClientRect() const {
    const KXPoint size = GetSize();
    return {0, 0, size.x, size.y};
}

KXRect KXObject::GetBounds() const {
    const KXPoint position = GetPosition();
    return GetClientRect().Moved(position.x, position.y);
}

KXPoint KXObject::GetChildPosition(const KXObject& child) const {
    // Going through screen coordinates works at any depth. A child at (10, 20) that is scrolled by
    // -30 gives (10, -10).
    return ScreenToClient(child.ClientToScreen({0, child.scrollOffset_}));
}

KXPoint KXObject::ClientToScreen(KXPoint client) const {
    return window_ ? ToKX(window_->ToScreen({client.x, client.y})) : client;
}

KXPoint KXObject::ScreenToClient(KXPoint screen) const {
    // The two systems differ only by a shift, so subtracting the screen position of the client
    // origin is enough. Without a window that origin is (0, 0) and the point comes back unchanged.
    return screen - ClientToScreen({});
}

KXPoint KXObject::GetCursorPosition() const {
    return ScreenToClient(GetScreenCursor());
}

KXPoint KXObject::GetContentCursor() const {
    // With an offset of -30, a pointer at y 10 is over content y 40.
    return GetCursorPosition() - KXPoint(0, scrollOffset_);
}

void KXObject::SetLayout(const KXLayout& layout) {
    // The local pointer keeps the layout alive through `Apply`, even if a handler that runs
    // meanwhile replaces or clears `layout_`.
    const auto installed = layout_ = std::make_shared<const KXLayout>(layout);
    installed->Apply(GetSize());
}

void KXObject::AddAnchor(KXObject* child, KXEdge edge, int margin) {
    anchors_.push_back({child, edge, margin});
}

void KXObject::ApplyAnchors(KXPoint size) {
    for (const Anchor& anchor : anchors_) {
        if (!anchor.child) continue;
        const KXRect child = anchor.child->GetBounds();
        // Only one axis moves, so a child may have an anchor for each edge. In a height of 300, a
        // margin of 10 and a child 40 high give y = 250.
        anchor.child->SetPosition(anchor.edge == KXEdge::Bottom
                                      ? KXPoint(child.x, size.y - anchor.margin - child.height)
                                      : KXPoint(size.x - anchor.margin - child.width, child.y));
    }
}

void KXObject::Show(bool visible) {
    if (!window_) return;
    visible_ = visible;
    window_->Show(visible);
}

void KXObject::Enable(bool enabled) {
    greyed_ = !enabled;
    Redraw();
    if (window_) window_->Enable(enabled);
}

bool KXObject::IsEnabled() const {
    return window_ && window_->IsEnabled();
}

void KXObject::Raise() {
    if (window_) window_->Raise();
}

void KXObject::SetFocus() {
    if (window_) window_->SetFocus();
}

bool KXObject::HasFocus() const {
    return window_ && window_->HasFocus();
}

KXObject* KXObject::GetFocusedObject() {
    platform::Window* focus = platform::FocusWindow();
    return focus ? dynamic_cast<KXObject*>(&focus->Sink()) : nullptr;
}

void KXObject::CaptureMouse() {
    if (window_) window_->SetCapture();
}

bool KXObject::HasMouseCapture() const {
    return window_ && window_->HasCapture();
}

void KXObject::ReleaseMouseCapture() {
    // The platform call names no window, so without the check it could end another object's
    // capture.
    if (HasMouseCapture()) platform::ReleaseCapture();
}

void KXObject::Redraw() {
    if (window_) window_->Invalidate();
}

void KXObject::RedrawNow() {
    if (window_) window_->PaintNow();
}

void KXObject::FreezeRedraw(bool freeze) {
    // An unfreeze without a matching freeze is dropped, which keeps the count from going below 0.
    if (!freeze && freezeCount_ == 0) return;
    for (KXObject* child : children_) child->FreezeRedraw(freeze);
    freezeCount_ += freeze ? 1 : -1;
    // Painting resumes only at 0: after two freezes, the first unfreeze leaves 1 and the window
    // stays frozen.
    if (window_) window_->SetPainting(freezeCount_ == 0);
}

platform::Bitmap KXObject::CaptureToBitmap() const {
    return window_ ? window_->Snapshot() : platform::Bitmap();
}

void KXObject::SetClickAction(std::function<void()> action) {
    // Takes the place of any earlier click callback. `action` must not be empty, since calling an
    // empty std::function throws.
    SetClickCallback([action = std::move(action)](KXMouse code) {
        if (code == KXMouse::LeftUp) action();
    });
}

void KXObject::SetRepeatedClickAction(std::function<void()> action) {
    SetClickCallback([action = std::move(action)](KXMouse code) {
        if (code == KXMouse::LeftUp || code == KXMouse::LeftDoubleClick) action();
    });
}

void KXObject::AcceptDroppedFiles() {
    if (window_) window_->AcceptDrops();
}

void KXObject::OnPaint(KXPaintContext& context) {
    // Leaves the alpha out of the comparison, while the fill itself still uses it.
    const KXColor opaque{background_.r, background_.g, background_.b};
    if (opaque != kNoBackground) context.FillRect(context.GetUpdateRect(), background_);
}

}  // namespace voxtrel
