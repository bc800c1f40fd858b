#pragma once

#include <array>
#include <functional>
#include <optional>

#include "editor/context/EditorContext.h"
#include "editor/context/panes/MaterialBrowserPane.h"

namespace voxtrel {

/// The material browser's two tabs and its menu button, in the place of the pane's header.
class MaterialTabBar : public KXPanel {
public:
    struct Listener {
        std::function<void(MaterialTab tab)> onTabClicked;
        std::function<void()> onMenuClicked;
        ClickCallback onHeaderMouse;  ///< Hears every event, so that the pane can be dragged.
    };

    MaterialTabBar(KXObject* parent, EditorContext& editor, Listener listener);

    MaterialTab GetTab() const { return current_; }
    void SetTab(MaterialTab tab);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

private:
    std::optional<MaterialTab> FindTabAtCursor() const;
    void PaintTab(KXPaintContext& context, MaterialTab tab) const;

    Listener listener_;
    std::array<KXRect, 2> areas_;  ///< By `MaterialTab`.
    KXPanel* menuButton_;
    MaterialTab current_ = MaterialTab::SceneMaterials;
    std::optional<MaterialTab> hovered_;
};

}  // namespace voxtrel
