#pragma once

#include <functional>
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

    /// From the left edge to the right of the widest row's control, with a margin.
    int GetContentWidth() const;
    /// Lays the rows out for a view of this width: a row whose control would not fit beside its
    /// label has the control on a line of its own under it.
    void FitTo(int width);
    const RowBand& GetBand(size_t row) const { return bands_[row]; }
    /// Of the rows as they are laid out, without the room that scrolling to a section adds.
    int GetNaturalHeight() const { return naturalHeight_; }
    /// Called with a control's bounds, in content coordinates, when Tab has brought the focus to
    /// it: the view should show it.
    void SetRevealCallback(std::function<void(const KXRect&)> reveal) {
        reveal_ = std::move(reveal);
    }

    /// Brings a header to the top of the view. The panel grows if it is too short for that.
    void ScrollToSection(size_t header);
    /// Gives up as much of that growth as has been scrolled out of view.
    void ShrinkToContent();
    void SetWidth(int width) {
        if (width != GetSize().x) Place({width, GetSize().y}, GetScrollOffset());
    }

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnGlobalInput(KXInputEvent& event) override;

private:
    void BuildRow(Listener& listener, size_t index);
    void AddHelpTips();
    void Place(KXPoint size, int offset);
    bool IsCursorInView() const;
    void RevealFocus() const;
    void UpdateHover();
    void PaintHeader(KXPaintContext& context, const ControlDescriptor& row, int top) const;
    void PaintLabel(KXPaintContext& context, size_t index) const;

    EditorContext& editor_;
    ControlSpan rows_;
    std::vector<RowBand> bands_;
    std::vector<KXPanelControl*> controls_;
    /// Of each control, from the top of its row, where it lies beside its label.
    std::vector<KXPoint> origins_;
    std::vector<bool> stacked_;
    size_t tabGroup_;
    int naturalHeight_;
    std::optional<size_t> hoveredRow_;
    bool bound_ = false;
    std::function<void(const KXRect&)> reveal_;
};

}  // namespace voxtrel
