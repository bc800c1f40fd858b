#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editor/library/common/LibraryDragWindow.h"
#include "ui/kx/core/KXPanel.h"
#include "ui/kx/core/KXTimer.h"
#include "ui/kx/dialogs/KXHelpTip.h"

namespace voxtrel {

/// One cell of a browser's grid: a thumbnail with a name. This is what the four kinds share: the
/// tip that shows the whole name, telling a click from a drag, and asking before a deletion.
class LibraryItem : public KXPanel {
public:
    virtual const std::string& GetName() const = 0;
    /// Empty while there is none.
    virtual const platform::Bitmap& GetThumbnail() const = 0;

protected:
    enum class Deletion { Preset, Material };

    LibraryItem(KXObject* parent, EditorContext& editor, KXPoint size);

    /// Nothing for an item that stays in its place.
    virtual std::optional<DraggedItem> GetDraggedItem() const { return std::nullopt; }
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    virtual void ShowMenu() {}

    /// Asks once the menu has closed, and on a yes calls `remove`, which may delete the item.
    void ConfirmDeletion(Deletion what, std::function<void()> remove);
    /// After a thumbnail was ordered: an item that is still without one half a second later says
    /// that it is coming.
    void AwaitThumbnail();
    /// Also when the render gave nothing: the item no longer says that one is coming.
    void OnThumbnailArrived();

    bool IsHovered() const { return hovered_; }
    /// The look of bevels and models: a black picture under a line, and the name at the left.
    void PaintFramed(KXPaintContext& context, int pictureHeight, KXColor topLine) const;
    /// The look of materials and environments: a picture that fills its place, over the name.
    void PaintCaptioned(KXPaintContext& context, KXPoint pictureSize) const;

    void OnMouse(KXMouse code) final;
    void OnTimer(int id) final;

    static constexpr int kCaptionHeight = 20;

    EditorContext& editor_;

private:
    enum { kTipTimer, kDeleteTimer, kWaitTimer };

    void SetHovered(bool hovered);
    void OnMove();
    void TickTip();
    void CloseTip();
    void AskAndDelete();
    void PaintWaiting(KXPaintContext& context, const KXRect& picture) const;

    bool hovered_ = false;
    KXPoint pressPoint_;

    KXTimer tipTimer_{this, kTipTimer};
    KXRef<KXHelpTip> tip_;
    bool tipArmed_ = true;
    int restingMs_ = 0;

    KXTimer waitTimer_{this, kWaitTimer};
    bool showsWaiting_ = false;

    KXTimer deleteTimer_{this, kDeleteTimer};
    Deletion deletion_ = Deletion::Preset;
    std::function<void()> remove_;
};

}  // namespace voxtrel
