/*
 * Builds a window with a column of bound controls on the left and docked panes on the right. Most
 * edits and commands end in `Note`, which stores a line of text and asks for a redraw, and
 * `OnPaint` then shows that line in the status strip. The rows that `AddRow` collects serve three
 * times: to place controls, to paint labels and to find the help tip under the pointer.
 * Construction order matters, since the input hook and the menu commands rely on the panes that
 * `BuildPanes` makes.
 */
#include "ControlGallery.h"

#include "foundation/text/Format.h"
#include "ui/kx/controls/KXBrowserSearch.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/controls/KXColorPicker.h"
#include "ui/kx/controls/KXComboBox.h"
#include "ui/kx/controls/KXControlFloat.h"
#include "ui/kx/controls/KXControlMultiFloat.h"
#include "ui/kx/controls/KXTextControl.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/dialogs/KXHelpTip.h"
#include "ui/kx/dialogs/KXInputDialog.h"
#include "ui/kx/dialogs/KXPopupDialog.h"
#include "ui/kx/dialogs/KXPopupMenu.h"
#include "ui/kx/panes/KXPanelManager.h"
#include "ui/kx/panes/KXPanelNode.h"
#include "ui/kx/panes/KXScrollBar.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel::test {
namespace {

constexpr KXColor kBackground{17, 18, 20};
constexpr KXColor kLabel{150, 150, 150};
constexpr KXColor kStatus{116, 200, 243};
/// Behind the menu bar, which is only as wide as its titles.
constexpr KXColor kMenuStrip{27, 28, 31};
constexpr int kMenuBarHeight = 28;
constexpr int kLabelX = 16, kControlX = 130;
constexpr int kFirstRowY = 48, kRowPitch = 34, kRowHeight = 18;
constexpr int kPanesX = 420, kPanesY = 34;
constexpr int kStatusHeight = 28;
constexpr KXPoint kTipOffset{14, 20};
constexpr KXPoint kCloseSize{70, 24};

// Handed to the menu bar with each title, and handed back to `OnMenu` when that title is opened.
enum MenuIndex { kFileMenu, kViewMenu, kHelpMenu };
// Starts at 1 because a menu that is dismissed returns 0. Submenu items share the numbering, since
// their choice comes back through the outer menu.
enum MenuCommand { kOpen = 1, kSave, kRecentScene, kRecentModel, kMaximize, kRestore, kAbout };

constexpr const char* kAboutRtf =
    R"({\rtf1\ansi{\fonttbl{\f0 Verdana;}}{\colortbl;\red200\green200\blue200;})"
    R"(\f0\fs20\cf1 {\b Rich text} wraps at the width of its control, and takes the height )"
    R"(that its words need.\par})";

/// A tall list of rows that scrolls under a bar, and takes the wheel from the window.
class ScrolledList : public KXPanel, public KXScroll {
public:
    static constexpr int kRows = 40, kRowHeight = 20;

    // The rows come first, because the bar is given them as the content that it scrolls.
    explicit ScrolledList(KXObject* parent) : KXPanel(parent) {
        SetBackgroundColor({27, 28, 31});
        content_ = CreateChild<Rows>(this);
        bar_ = CreateChild<KXScrollBar>(this, content_);
    }

    void OnWheel(int delta) override { bar_->ScrollByWheel(delta); }

protected:
    // The content is as tall as its rows, 40 * 20 = 800, whatever the height of the list. The
    // width of the bar is taken off it, so that no row runs beneath the bar.
    void OnSize() override {
        const auto [w, h] = GetSize();
        content_->SetSize({w - KXScrollBar::kWidth, kRows * kRowHeight});
        bar_->SetPosition({w - KXScrollBar::kWidth, 0});
        bar_->SetSize({KXScrollBar::kWidth, h});
    }

private:
    struct Rows : KXPanel {
        using KXPanel::KXPanel;

        void OnPaint(KXPaintContext& context) override {
            context.SetFont("Verdana", 11);
            context.SetTextColor({200, 200, 200});
            const int width = GetSize().x;
            for (int i = 0; i < kRows; ++i) {
                const int y = i * kRowHeight;
                context.FillRect({0, y, width, kRowHeight},
                                 i % 2 ? KXColor{30, 31, 34} : KXColor{36, 37, 41});
                // The third number is a width, so the 8 pixels of indent come off it to keep the
                // text inside the row.
                context.DrawText(FormatText("Item %d", i + 1), {8, y, width - 8, kRowHeight},
                                 KXPaintContext::kMiddle);
            }
        }
    };

    Rows* content_;
    KXScrollBar* bar_;
};

}  // namespace

// Builds the window from its menu bar down to its help tip, and hooks the input last.
ControlGallery::ControlGallery(KXObject* owner)
    : KXWindow(owner, {40, 40}, kSize, "Control Gallery") {
    SetBackgroundColor(kBackground);
    auto* bar = CreateChild<KXMenuBar>(this, this);
    for (const auto& [index, title] :
         {std::pair{kFileMenu, "File"}, {kViewMenu, "View"}, {kHelpMenu, "Help"}}) {
        bar->AddMenu(index, title);
    }
    BuildControls();
    BuildPanes();
    // The corner lands at (760 - 76, 500 - 26) = (684, 474), which leaves 6 pixels on the right
    // and 2 below. The anchors further down repeat these two margins, so change them together.
    auto* close = CreateChild<KXSystemButton>(
        this, kSize - KXPoint(kCloseSize.x + 6, kCloseSize.y + 2), kCloseSize, "Close");
    close->SetClickAction([this] { Close(); });
    AddAnchor(close, KXEdge::Right, 6);
    AddAnchor(close, KXEdge::Bottom, 2);
    tip_ = CreateChild<KXHelpTip>(this);
    // Follows `BuildPanes`, because `OnGlobalInput` uses `listPane_` without a check for null.
    AddGlobalInputHook();
}

// The position comes from the number of rows so far: the first is at 48, the second at 82.
// `tipRow_` points into `rows_`, so a row added once the window is in use could leave it dangling.
void ControlGallery::AddRow(const std::string& label, const std::string& tip) {
    rows_.push_back({label, tip, kFirstRowY + int(rows_.size()) * kRowPitch});
}

void ControlGallery::BuildControls() {
    // Places a control on the newest row, so `AddRow` has to come before the first use. `at(130)`
    // gives x = 260 on that row.
    const auto at = [&](int dx = 0) { return KXPoint(kControlX + dx, rows_.back().y); };

    AddRow("Check box", "Toggles one switch, on the release of the button.");
    auto* box = CreateChild<KXCheckBox>(this, at(), &shadows, "Cast shadows");
    box->SetBackgroundColor(kBackground);
    Watch(*box, "Check box");

    AddRow("Axes", "Three switches for X, Y and Z.");
    auto* axes = CreateChild<KXMultiCheckBox>(this, at());
    // `this->` is needed, as the local `axes` hides the member of that name.
    axes->Bind(this->axes);
    Watch(*axes, "Axes");

    AddRow("Choices", "A light and a dark drop-down list.");
    // Items without a number take their position, so choosing "Best" stores 2.
    Watch(*CreateChild<KXComboBox>(this, at(), "Draft|Good|Best", &quality), "Quality");
    // The number before the slash is what a choice stores: 3 for "Box (Preserve Aspect)" and 2 for
    // "Box", whatever their order in the list.
    Watch(*CreateChild<KXComboBox>(this, at(130), "0/UV|3/Box (Preserve Aspect)|2/Box", &mapping,
                                   /*alternateStyle=*/true),
          "Mapping");

    AddRow("Colour", "Opens the colour dialog.");
    Watch(*CreateChild<KXColorPicker>(this, at(), &color), "Colour");

    AddRow("Numbers", "Drag to change them, or click and type.");
    Watch(*CreateChild<KXControlFloat>(this, at(), &angle,
                                       KXNumberFormat{.mode = KXDisplayMode::WrappedAngle}),
          "Angle");
    // Stored from 0 to 1 but shown as a percentage: 0.75 reads "75.0%", and typing 50 stores 0.5.
    Watch(*CreateChild<KXControlFloat>(
              this, at(100), &opacity,
              KXNumberFormat{.min = 0, .max = 1, .mode = KXDisplayMode::Fraction}),
          "Opacity");

    AddRow("Vector", "Three numbers; the link keeps their proportions.");
    auto* vector = CreateChild<KXControlMultiFloat>(this, at(), 3, nullptr, KXNumberFormat{},
                                                    /*withLink=*/true);
    // Gives the control both its three numbers and its link flag, in place of the null passed
    // above.
    vector->Bind(scale, &scaleLinked);
    Watch(*vector, "Scale");

    AddRow("Text", "One line of text.");
    nameBox_ = CreateChild<KXTextBox>(this, at(), KXPoint(200, kRowHeight), name);
    // `name` follows the box when the focus leaves it, not at each key, so until then `Describe`
    // tells the earlier name.
    nameBox_->SetKillFocusCallback([this] { name = nameBox_->GetText(); });

    AddRow("Search", "Every key that is let go searches again.");
    // The bar is 30 high in a row of 18, so moving it up by (30 - 18) / 2 = 6 centres it on its
    // label.
    auto* search = CreateChild<KXBrowserSearch>(this, at() - KXPoint(0, 6), KXPoint(220, 30));
    // Takes notice of any phase, unlike `Watch`, so the status keeps up with the typing.
    search->SetNotify([this, search](KXPhase) { Note("Search: " + search->GetQuery()); });

    AddRow("Buttons", "A picture with two frames, and two that open dialogs.");
    auto* toggle = CreateChild<KXButton>(this, at() - KXPoint(0, 5), "toolkit/pane_menu", true);
    toggle->SetClickAction([this, toggle] {
        toggle->SetActive(!toggle->IsActive());
        Note(toggle->IsActive() ? "Picture button: on" : "Picture button: off");
    });
    auto* message =
        CreateChild<KXSystemButton>(this, at(40) - KXPoint(0, 8), KXPoint(100, 30), "Message");
    message->SetClickAction([this] {
        // Lives on the stack, because `DoModal` does not return until the dialog has closed.
        KXPopupDialog dialog(this, "Gallery", "Keep these settings?\nThey apply to every control.",
                             KXPopupDialog::Buttons::YesNo, /*offerDontShowAgain=*/true);
        Note(dialog.DoModal() == kAccepted ? "Message: YES" : "Message: NO");
    });
    auto* rename =
        CreateChild<KXSystemButton>(this, at(150) - KXPoint(0, 8), KXPoint(100, 30), "Rename");
    rename->SetClickAction([this] {
        KXInputDialog dialog(this, "Rename", name);
        if (dialog.DoModal() != kAccepted) return Note("Rename: cancelled");
        name = dialog.GetText();
        // The box has to follow `name`. Otherwise its old text would be written back the next time
        // it loses the focus.
        nameBox_->SetText(name);
        Note("Renamed: " + name);
    });

    AddRow("Rich text", "Read-only RTF.");
    // The height of 0 is a placeholder, since rich text takes the height that its words need at
    // this width.
    CreateChild<KXTextControl>(this, at(), KXPoint(260, 0), kAboutRtf, KXTextControl::kRich)
        ->SetBackgroundColor(kBackground);
}

void ControlGallery::BuildPanes() {
    panes_ = CreateChild<KXPanelManager>(this);
    panes_->SetPosition({kPanesX, kPanesY});
    // The second argument is a null pointer that only carries the type of the content, from which
    // the template parameter is deduced.
    const auto addPane = [this]<class Content>(const char* title, Content*) {
        auto* pane = CreateChild<KXUIPanel>(panes_, 0, title);
        auto* content = CreateChild<Content>(pane);
        content->SetBackgroundColor({27, 28, 31});
        // Acts on the release of the left button alone, and turns the pane between maximized and
        // restored.
        pane->SetContent(content, [this, pane](KXMouse code) {
            if (code != KXMouse::LeftUp) return;
            pane->IsMaximized() ? panes_->RestorePanels() : panes_->MaximizePanel(pane);
        });
        pane->SetSmallestSize({120, 90});
        return pane;
    };
    // The content must stay a `ScrolledList`, because `OnGlobalInput` casts it to one unchecked.
    listPane_ = addPane("List", static_cast<ScrolledList*>(nullptr));
    KXUIPanel* notes = addPane("Notes", static_cast<KXPanel*>(nullptr));
    KXUIPanel* more = addPane("More", static_cast<KXPanel*>(nullptr));
    panes_->SetRoot(NewSplit(NewSplit(listPane_, notes, /*sideBySide=*/false), more,
                             /*sideBySide=*/false));
    // Comes to 330 by 432, so the panes end at y = 466, 6 pixels above the status strip at 472.
    panes_->SetSize({kSize.x - kPanesX - 10, kSize.y - kPanesY - kStatusHeight - 6});
}

// Notes the end of an edit and ignores the earlier phases, so a long drag is told once. `what` is
// captured by copy, as the callback outlives this call.
void ControlGallery::Watch(KXControl& control, const std::string& what) {
    control.SetNotify([this, what](KXPhase phase) {
        if (phase == KXPhase::End) Note(what + " changed");
    });
}

void ControlGallery::Note(std::string action) {
    lastAction_ = std::move(action);
    Redraw();
}

// The arguments have to keep the order and types of the format string. The switches print as 0 or
// 1.
std::string ControlGallery::Describe() const {
    return FormatText(
        "shadows = %d\naxes = %d %d %d\nquality = %d\nmapping = %d\ncolor = %d %d %d\n"
        "angle = %.1f\nopacity = %.2f\nscale = %.2f %.2f %.2f\nname = %s\nlast = %s\n",
        shadows, axes[0], axes[1], axes[2], quality, mapping, color.r, color.g, color.b, angle,
        opacity, scale[0], scale[1], scale[2], name.c_str(), lastAction_.c_str());
}

// Builds the popup anew at each opening, so its ticks show the state of that moment. `Show` waits
// for the choice and returns its command.
void ControlGallery::OnMenu(int menuIndex, const KXRect& title) {
    KXPopupMenu menu(this);
    if (menuIndex == kFileMenu) {
        menu.AddItem(kOpen, "Open...");
        menu.AddItem(kSave, "Save", /*ticked=*/false, /*enabled=*/false);
        KXPopupMenu& recent = menu.AddSubmenu("Recent");
        recent.AddItem(kRecentScene, "Scene & Lights.vxs");
        recent.AddItem(kRecentModel, "Ship.obj");
    } else if (menuIndex == kViewMenu) {
        menu.AddItem(kMaximize, "Maximize List", panes_->GetMaximizedPanel() != nullptr);
        menu.AddItem(kRestore, "Restore Panes");
    } else {
        menu.AddItem(kAbout, "About the Gallery");
    }
    // The pane commands break out to the shared note below; the others return with their own.
    // "Ship.obj" is command 4 and so gives "Menu: item 4".
    switch (const int chosen = menu.Show({title.x, title.Bottom()})) {
        case 0: return Note("Menu: dismissed");
        case kMaximize: panes_->MaximizePanel(listPane_); break;
        case kRestore: panes_->RestorePanels(); break;
        default: Note(FormatText("Menu: item %d", chosen)); return;
    }
    Note("Menu: panes");
}

void ControlGallery::OnPaint(KXPaintContext& context) {
    // Comes first, so that the strips and labels are painted over what the base class draws.
    KXWindow::OnPaint(context);
    const auto [w, h] = GetSize();
    context.FillRect({0, 0, w, kMenuBarHeight}, kMenuStrip);
    context.SetFont("Verdana", 11);
    context.SetTextColor(kLabel);
    for (const Row& row : rows_) {
        context.DrawText(row.label, {kLabelX, row.y, kControlX - kLabelX, kRowHeight},
                         KXPaintContext::kMiddle);
    }
    // Measured from the current height and not from `kSize`, so the strip stays at the bottom when
    // the window is resized.
    const KXRect status{0, h - kStatusHeight, w, kStatusHeight};
    context.FillRect(status, kMenuStrip);
    context.DrawLine({0, status.y}, {w, status.y}, {44, 46, 49});
    context.SetTextColor(kStatus);
    context.DrawText(lastAction_, {kLabelX, status.y, w - 2 * kLabelX, kStatusHeight},
                     KXPaintContext::kMiddle);
}

// Measures with the font that `OnPaint` uses, and the two must change together. Text 14 high in a
// row of 18 starts 2 pixels below the top of the row.
std::vector<KXRect> ControlGallery::GetLabelAreas() const {
    std::vector<KXRect> areas;
    for (const Row& row : rows_) {
        const KXPoint size = MeasureText(row.label, "Verdana", 11);
        areas.push_back({kLabelX, row.y + (kRowHeight - size.y) / 2, size.x, size.y});
    }
    return areas;
}

// The sensitive area is 130 - 16 - 10 = 104 pixels wide and 18 high, so the 16 pixels between two
// rows belong to none. The pointer returned is one into `rows_`.
const ControlGallery::Row* ControlGallery::RowAt(KXPoint point) const {
    for (const Row& row : rows_) {
        if (KXRect(kLabelX, row.y, kControlX - kLabelX - 10, kRowHeight).Contains(point))
            return &row;
    }
    return nullptr;
}

void ControlGallery::OnGlobalInput(KXInputEvent& event) {
    // As Scene Setup does: the wheel goes to the pane under the pointer, wherever the focus is.
    if (event.code != KXInput::Wheel) return;
    auto* list = static_cast<ScrolledList*>(listPane_->GetContent());
    // A hidden list, or a pointer elsewhere, leaves the event as it is for others to handle.
    if (!list->IsVisible() || !list->GetClientRect().Contains(list->GetCursorPosition())) return;
    list->OnWheel(event.value);
    // Stops the event here, so that the control with the focus does not act on the same turn of
    // the wheel.
    event.proceed = false;
}

void ControlGallery::OnMouse(KXMouse code) {
    const Row* row = code == KXMouse::Leave ? nullptr : RowAt(GetCursorPosition());
    // Moves within one label, or outside all of them, end here, so the tip is neither shown again
    // nor moved at each event.
    if (row == tipRow_) return;
    tipRow_ = row;
    if (!row) return tip_->Hide();
    tip_->ShowAt(GetScreenCursor() + kTipOffset, row->label, row->tip);
}

}  // namespace voxtrel::test
