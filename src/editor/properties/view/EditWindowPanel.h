#pragma once

#include <optional>

#include "editor/properties/view/RowLayout.h"
#include "ui/kx/controls/KXControl.h"

namespace voxtrel {

class EditorContext;
class KXPathBox;

/// The rows of one page, scrolled inside its parent. It owns their controls and paints the rest.
class EditWindowPanel : public KXPanel {
public:
    class Listener {
    public:
        virtual void OnControlChanged(const ControlDescriptor& row, KXPhase phase) = 0;
        /// A map was dragged out of its box, and let go at the pointer.
        virtual void DropPathOnChannel(SceneMaterial* material, TextureChannel* channel) = 0;

    protected:
        ~Listener() = default;
    };

    /// Its controls make a new group of the editor's tab order.
    EditWindowPanel(KXObject* viewport, EditorContext& editor, Listener& listener,
                    ControlSpan rows);

    /// Also shows every value anew. Controls without a record let go of the one that they had.
    void Bind(const BoundRecords& records);

    ControlSpan GetRows() const { return rows_; }
    size_t GetTabGroup() const { return tabGroup_; }
    /// Null for a header.
    KXPanelControl* GetControl(size_t row) const { return controls_[row]; }
    /// Of the first row with this label that has one; null when there is none.
    KXPanelControl* FindControl(std::string_view label) const;

    std::optional<size_t> FindRowAtCursor() const;
    /// The box that takes a map which is dropped now; null when there is none.
    KXPathBox* FindPathBoxAtCursor() const;

    /// Brings a header to the top of the view. The panel grows if it is too short for that.
    void ScrollToSection(size_t header);
    /// Gives up as much of that growth as has been scrolled out of view.
    void ShrinkToContent();
    void SetWidth(int width) { Place({width, GetSize().y}, GetScrollOffset()); }

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnGlobalInput(KXInputEvent& event) override;

private:
    void BuildRow(EditorContext& editor, Listener& listener, size_t index);
    void Place(KXPoint size, int offset);
    bool IsCursorInView() const;
    void UpdateHover();
    void PaintHeader(KXPaintContext& context, const ControlDescriptor& row, int top) const;
    void PaintLabel(KXPaintContext& context, size_t index) const;

    ControlSpan rows_;
    std::vector<RowBand> bands_;
    std::vector<KXPanelControl*> controls_;
    size_t tabGroup_;
    int naturalHeight_;
    std::optional<size_t> hoveredRow_;
    bool bound_ = false;
};

}  // namespace voxtrel
