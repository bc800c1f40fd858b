#pragma once

#include <string>
#include <vector>

#include "foundation/math/Color8.h"
#include "ui/kx/controls/KXControl.h"
#include "ui/kx/core/KXWindow.h"
#include "ui/kx/panes/KXMenuBar.h"

namespace voxtrel {

class KXHelpTip;
class KXPanelManager;
class KXTextBox;
class KXUIPanel;

namespace test {

/// Every control of the toolkit in one window, each bound to a value of its own: a menu bar, a
/// labelled column of controls, and docked panes with a scrolled list. What was last done shows at
/// the bottom, and `Describe` tells the values.
///
/// Labels and their help tips are painted by the window itself. UI thread only.
class ControlGallery : public KXWindow, public KXMenuBarDelegate {
public:
    static constexpr KXPoint kSize{760, 500};

    explicit ControlGallery(KXObject* owner = nullptr);

    void OnMenu(int menuIndex, const KXRect& title) override;

    /// One line a value, "name = value".
    std::string Describe() const;
    const std::string& GetLastAction() const { return lastAction_; }
    KXPanelManager& GetPanes() const { return *panes_; }
    KXUIPanel& GetListPane() const { return *listPane_; }
    KXTextBox& GetNameBox() const { return *nameBox_; }
    /// Where the labels' letters are.
    std::vector<KXRect> GetLabelAreas() const;

    // The bound values.
    bool shadows = true;
    bool axes[3] = {true, false, true};
    int quality = 1;
    int mapping = 0;
    Color8 color{200, 60, 40, 255};
    float angle = 45;
    float opacity = 0.75f;
    float scale[3] = {1, 2, 4};
    bool scaleLinked = true;
    std::string name = "Gallery";

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnGlobalInput(KXInputEvent& event) override;

private:
    struct Row {
        std::string label;
        std::string tip;
        int y;
    };

    void AddRow(const std::string& label, const std::string& tip);
    void BuildControls();
    void BuildPanes();
    void Note(std::string action);
    /// Tells of every edit that ends.
    void Watch(KXControl& control, const std::string& what);
    const Row* RowAt(KXPoint point) const;

    std::vector<Row> rows_;
    std::string lastAction_ = "Nothing yet";
    KXTextBox* nameBox_ = nullptr;
    KXPanelManager* panes_ = nullptr;
    KXUIPanel* listPane_ = nullptr;
    KXHelpTip* tip_ = nullptr;
    const Row* tipRow_ = nullptr;
};

}  // namespace test
}  // namespace voxtrel
