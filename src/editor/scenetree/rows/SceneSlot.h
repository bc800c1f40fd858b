#pragma once

#include <memory>
#include <string_view>

#include "editor/scenetree/edits/RowList.h"
#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

class EditorContext;
class KXButton;
class SceneWindow;

/// A cell of a picture, and the size to draw it in. The picture is good for one use.
struct RowImage {
    const platform::Bitmap* picture = nullptr;  ///< May be null.
    KXRect cell;
    KXPoint size;

    void Draw(KXPaintContext& context, KXPoint position) const;
};

/// A row of the scene tree, with its enable button. It keeps its item alive.
class SceneSlot : public KXPanel {
public:
    const RowKey& GetKey() const { return key_; }

    /// After a change of the scene.
    virtual void UpdateLayout();
    /// The row's icon or thumbnail.
    virtual RowImage GetDragImage() const = 0;
    virtual void Rename() = 0;

    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected);
    /// Marks the row as the target of what is being dragged.
    void SetDropHighlight(bool highlight);

protected:
    /// The columns of the background picture.
    enum class Look { Folder, Model, Mesh, Material };

    static constexpr int kButtonsWidth = 63;
    static constexpr int kNameClipMargin = 65;
    static constexpr KXPoint kIconSize{32, 22};

    /// As wide as its parent.
    SceneSlot(KXObject* parent, SceneWindow& tree, const RowKey& key);

    /// Whether what the row stands for is enabled.
    virtual bool IsSwitchedOn() const = 0;
    bool OnChar(int character) override;
    void OnMouse(KXMouse code) override;

    static RowImage GetTypeIcon(int index);
    void PaintBackground(KXPaintContext& context, Look look) const;
    void PaintArrow(KXPaintContext& context, bool expanded) const;
    void PaintDropHighlight(KXPaintContext& context) const;
    /// `x` counts from the indent, and `margin` from the right edge.
    void PaintName(KXPaintContext& context, std::string_view name, int x, int margin,
                   KXColor color) const;
    /// For meshes and materials.
    KXColor GetPartColor() const;

    bool IsCursorOnArrow() const;
    bool IsCursorOnName(int margin) const;
    /// Whether a click is to add to the selection, or take from it.
    bool ExtendsSelection(const SelectionSet& selection) const;

    SceneWindow& tree_;
    EditorContext& editor_;
    const RowKey key_;
    KXButton* const enableButton_;

private:
    void OnEnableClicked();

    const std::shared_ptr<SceneModel> model_;
    bool selected_ = false;
    bool hovered_ = false;
    bool dropHighlight_ = false;
};

}  // namespace voxtrel
