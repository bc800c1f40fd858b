/*
 * Builds the tool bar and turns its buttons into calls on the editor. The constructor creates the
 * buttons and lays them out in one row, with a stretch that separates the tools on the left from
 * the web and closing buttons on the right. OnSize then decides whether the web buttons fit, using
 * widths taken from the buttons themselves. The shape chooser and the environment popup are the
 * two actions with logic of their own: one has to tell opening from closing, the other has to undo
 * a cancelled edit.
 */
#include "editor/toolbar/ToolsBar.h"

#include "editor/context/EditorContext.h"
#include "editor/context/WebPages.h"
#include "editor/context/panes/ModelBrowserPane.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/toolbar/PackQuery.h"
#include "editor/toolbar/ParametricDropdownWindow.h"
#include "editor/toolbar/StoreButton.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXPoint kInitialSize(50, 46);
constexpr int kDividerMargin = 189;

/// The gaps of the row: between buttons of one kind, between kinds, and before the buttons that
/// end the editor, which stand clear of the divider.
constexpr int kButtonGap = 5, kGroupGap = 20, kWebGap = 10, kDividerGap = 43;

constexpr KXColor kBackground{15, 16, 18};
constexpr KXColor kTopEdge{31, 32, 34};
constexpr KXColor kBottomEdge{13, 13, 15};
constexpr KXColor kDividerDark{11, 11, 12};
constexpr KXColor kDividerLight{50, 50, 51};

}  // namespace

ToolsBar::ToolsBar(KXObject* parent, EditorContext& editor)
    : KXPanel(parent, {}, kInitialSize), editor_(editor) {
    // These come first, so that the tools lie on top of them where a narrow bar makes them overlap.
    help_ = AddButton("toolbar/help", [this] { OpenWebPage(this, WebPage::Help); });
    store_ = CreateChild<StoreButton>(this, editor.GetPreferences());

    KXButton* importModel = AddButton(
        "toolbar/import_model", [&] { editor.GetModelBrowser().ImportModels(/*sequence=*/false); },
        {"IMPORT:", "Import 3D object. [OBJ, C4D or VX3]"});
    undo_ = AddButton("toolbar/undo", [&] { editor.UndoRedo(/*redo=*/false); },
                      {"UNDO:", "Undo last operation."});
    redo_ = AddButton("toolbar/redo", [&] { editor.UndoRedo(/*redo=*/true); },
                      {"REDO:", "Redo last operation."});
    KXButton* environment =
        AddButton("toolbar/environment", [this] { EditEnvironment(); },
                  {"ENVIRONMENT MAP:", "Select or load a scene environment map."});
    KXButton* extrude = AddButton(
        "toolbar/extrude", [&] { editor.AddExtrusionModel(); },
        {"EXTRUDE:",
         "Create extruded object from a mask or text layer. You must assign a layer containing "
         "masks or a text layer from the Custom Layers rollout inside of Voxtrel."});
    create_ = AddButton("toolbar/create", [this] { ToggleShapeChooser(); },
                        {"CREATE:", "Create simple parametric models."});
    KXButton* cancel = AddButton("toolbar/cancel", [&] { editor.GetWindow().Close(); });
    KXButton* ok =
        AddButton("toolbar/ok", [&] { editor.GetWindow().EndModal(KXWindow::kAccepted); });
    // The three gaps are those before cancel, between the two, and after OK, as in the row below.
    // With buttons 60 and 70 wide this is 5 + 60 + 5 + 70 + 5 = 145.
    endButtonsWidth_ = kButtonGap + cancel->GetSize().x + kButtonGap + ok->GetSize().x + kButtonGap;

    KXLayout row = KXLayout::Row();
    row.AddSpace(kButtonGap).AddControl(importModel).AddSpace(kButtonGap).AddControl(undo_);
    row.AddSpace(kButtonGap).AddControl(redo_).AddSpace(kGroupGap).AddControl(environment);
    row.AddSpace(kGroupGap).AddControl(extrude).AddSpace(kGroupGap).AddControl(create_);
    // Takes up the spare width, which holds the tools at the left edge and the rest at the right.
    row.AddStretch();
    row.AddSpace(kGroupGap).AddControl(help_).AddSpace(kWebGap).AddControl(store_);
    row.AddSpace(kDividerGap).AddControl(cancel).AddSpace(kButtonGap).AddControl(ok);
    row.AddSpace(kButtonGap);
    SetLayout(KXLayout::Column().AddStretch().AddLayout(row).AddStretch());
    SetUndoRedoEnabled(false, false);
}

KXButton* ToolsBar::AddButton(std::string_view artwork, std::function<void()> action, Tip tip) {
    auto* button = CreateChild<KXButton>(this, KXPoint(), artwork);
    button->SetRepeatedClickAction(std::move(action));
    // A default Tip has a null title, so such a button gets no help tip.
    if (tip.title) editor_.AddHelpTip(*button, button->GetClientRect(), tip.title, tip.text);
    return button;
}

void ToolsBar::SetUndoRedoEnabled(bool undo, bool redo) {
    undo_->SetDimmed(!undo);
    redo_->SetDimmed(!redo);
}

void ToolsBar::StartPackThread() {
    StartPackQuery(editor_.GetPreferences().lastStoreVisit);
}

void ToolsBar::EditEnvironment() {
    TextureChannel& environment = editor_.GetScene().environment;
    // The popup edits the scene's channel in place, so a copy is needed to go back to if the user
    // cancels.
    const TextureChannel saved = environment;
    const auto onChange = [this](KXPhase phase) {
        // The state is captured before the first change of a gesture and pushed after its last, so
        // a whole drag makes one undo step. Nothing has changed yet at Begin, so it asks for no
        // render.
        if (phase == KXPhase::Begin) return editor_.CaptureUndoState();
        if (phase == KXPhase::End) editor_.PushUndoState();
        editor_.GetPreview().RequestRender(/*draft=*/false);
    };
    if (editor_.GetPropertyEditor().RunTexturePopup(nullptr, environment, onChange)) return;
    environment = saved;
    // The preview may still show a value that was tried in the popup.
    editor_.GetPreview().RequestRender(/*draft=*/false);
}

void ToolsBar::ToggleShapeChooser() {
    // A click on the create button while the chooser is open must close it. The press alone may
    // have dismissed it, so visibility is not enough: without the second test the same click would
    // open it again.
    if (shapeChooser_) {
        // The press that began this click has usually hidden the chooser already.
        const bool wasOpen = shapeChooser_->IsVisible() || shapeChooser_->WasDismissedOn(*create_);
        shapeChooser_->Delete();
        if (wasOpen) return;
    }
    // A new chooser is made for each opening, so it drops from the button's present place on the
    // screen. It hangs from the button's lower left corner.
    shapeChooser_ = CreateChild<ParametricDropdownWindow>(
        &editor_.GetWindow(), editor_, create_->ClientToScreen({0, create_->GetSize().y}));
    shapeChooser_->Open();
}

int ToolsBar::GetLeastWidth(bool withWebButtons) const {
    // The tools keep their places from the left, and the buttons that end the editor theirs from
    // the right; the web buttons need their own room between.
    const int webButtons = kGroupGap + help_->GetSize().x + kWebGap + store_->GetSize().x;
    // If create ends at 400, help and store are 40 wide each and the end buttons take 145, the web
    // buttons need 20 + 40 + 10 + 40 = 110, and the result is 400 + 110 + 43 + 145 = 698. Without
    // them it is 588.
    return create_->GetBounds().Right() + (withWebButtons ? webButtons : 0) + kDividerGap +
           endButtonsWidth_;
}

void ToolsBar::OnSize() {
    const bool wide = GetSize().x >= GetLeastWidth(/*withWebButtons=*/true);
    help_->Show(wide);
    store_->Show(wide);
    // Comes after Show, because the badge is not a child of the button and takes both its place
    // and its visibility from it.
    store_->PlaceBadge();
}

void ToolsBar::OnPaint(KXPaintContext& context) {
    const KXPoint size = GetSize();
    context.FillRect(GetClientRect(), kBackground);
    context.DrawLine({0, 0}, {size.x, 0}, kTopEdge);
    context.DrawLine({0, size.y - 1}, {size.x, size.y - 1}, kBottomEdge);

    const int divider = size.x - kDividerMargin;
    // The divider is a pair of lines that keeps its distance from the right edge: in a bar 1000
    // wide the dark one is at 811 and the light one at 810.
    context.DrawLine({divider, 0}, {divider, size.y}, kDividerDark);
    context.DrawLine({divider - 1, 0}, {divider - 1, size.y}, kDividerLight);
}

}  // namespace voxtrel
