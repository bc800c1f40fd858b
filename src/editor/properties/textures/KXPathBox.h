#pragma once

#include "foundation/scene/SceneMaterial.h"
#include "ui/kx/controls/KXControl.h"

namespace voxtrel {

class EditorContext;
class KXButton;
class KXControlFloat;

/// Shows the channel's image in the file manager, or tells the artist, over `owner`, that the file
/// is missing: the manager would otherwise not open at all.
void ShowChannelFile(KXObject& owner, EditorContext& editor, const TextureChannel& channel);

/// One texture channel of a material: its map's name, its amount and its switch. A click on the
/// name opens the texture popup, an image file can be dropped on it, and it can be dragged away.
class KXPathBox : public KXPanelControl {
public:
    /// The box may have been bound to others since: compare the two before using them.
    using DragEndCallback = std::function<void(SceneMaterial* material, TextureChannel* channel)>;

    KXPathBox(KXObject* parent, KXPoint position, EditorContext& editor);

    /// Both or neither may be null.
    void Bind(SceneMaterial* material, TextureChannel* channel);
    TextureChannel* GetChannel() const { return channel_; }
    /// For when somebody else has changed the channel.
    void Refresh();

    void SetDragEndCallback(DragEndCallback callback) { onDragEnd_ = std::move(callback); }
    /// Whether it takes a dragged map that is let go where the pointer is.
    bool IsDropTarget() const;
    void ShowInExplorer();

    void SetBackgroundColor(KXColor color) override;
    void AddToTabOrder(KXTabHandler* handler) override;

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    bool OnDropFile(const std::string& path) override;

private:
    void Toggle();
    void BeginDrag();
    void EditChannel();

    EditorContext& editor_;
    SceneMaterial* material_ = nullptr;
    TextureChannel* channel_ = nullptr;
    KXControlFloat* amount_;
    KXButton* switch_;
    DragEndCallback onDragEnd_;
    KXPoint pressPoint_;
    bool hover_ = false;
};

}  // namespace voxtrel
