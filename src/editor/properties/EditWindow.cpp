/*
 * Shows one model, mesh or material as a page of controls and turns edits into undo steps and
 * renders. A call that shows a record ends in Edit, which stores it, has ShowPage bind the page,
 * and only then swaps the retained owners. Pages are created at first use and kept by page number,
 * so `page_` decides which container the row panel, the scrolling and the sizing refer to. Changes
 * made in the controls return through OnControlChanged, which opens the undo step at Begin and
 * pushes it at End.
 */
#include "editor/properties/EditWindow.h"

#include "editor/context/UIModel.h"
#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/editing/SceneEdits.h"
#include "editor/properties/edits/ChannelEdits.h"
#include "editor/properties/edits/ControlClipboard.h"
#include "editor/properties/edits/Pivot.h"
#include "editor/properties/textures/KXPathBox.h"
#include "editor/properties/textures/TexturePopup.h"
#include "editor/properties/view/EditWindowContainer.h"
#include "editor/properties/view/PageStyle.h"
#include "editor/properties/view/PaneHeader.h"
#include "ui/kx/controls/KXControlMultiFloat.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/panes/KXScrollBar.h"
#include "ui/kx/panes/SidewaysScrollBar.h"

namespace voxtrel {
namespace {

constexpr KXPoint kInitialSize(480, 300);
constexpr int kShrinkIntervalMs = 5000;
/// Turns a wheel's value into pixels, as the vertical scroll bar does.
constexpr int kWheelStepDivisor = 12;

// RefreshControl looks rows up by these texts, so they must match the labels of the page's rows. A
// label that is not found refreshes nothing and raises no error.
constexpr std::string_view kPositionLabel = "Position XYZ";
constexpr std::string_view kOrientationLabel = "Orientation";
constexpr std::string_view kScaleLabel = "Scale";
constexpr std::string_view kAnchorLabel = "Anchor Point XYZ";
constexpr size_t kNoTabGroup = size_t(-1);

// A record that no shared_ptr owns yields null here, because its weak pointer is empty.
// shared_from_this would throw instead.
template <class Record>
std::shared_ptr<Record> RetainIfShared(Record* record) {
    return record ? record->weak_from_this().lock() : nullptr;
}

}  // namespace

// `environment_` points at a member of the scene, so its deleter does nothing. Weak pointers taken
// from it expire once this window and any other holder let go.
EditWindow::EditWindow(KXObject* parent, EditorContext& editor)
    : KXPanel(parent, {}, kInitialSize),
      editor_(editor),
      environment_(&editor.GetScene().environment, [](const TextureChannel*) {}),
      inner_(CreateChild<KXPanel>(this)) {
    SetBackgroundColor(kPageSeam);
    inner_->SetBackgroundColor(kPageBackground);
    // The single units of space at the sides and the bottom leave the seam colour visible as a
    // thin border round the inner panel.
    const KXLayout body = KXLayout::Row().AddSpace(1).AddControl(inner_, true).AddSpace(1);
    SetLayout(KXLayout::Column().AddSpace(kPaneHeaderHeight).AddLayout(body, true).AddSpace(1));
    shrinkTimer_.Start(kShrinkIntervalMs);
}

// What is shown

void EditWindow::ShowModel(SceneModel* model, bool force) {
    // A null model always passes, and so clears the page even if a mesh or a material is shown.
    // `force` binds the same model again.
    if (force || !model || model != edited_.model) Edit({.model = model});
}

void EditWindow::ShowMesh(SceneMesh* mesh, SceneModel* owner) {
    // A mesh is shown only together with its owner. If either is missing, the page becomes empty.
    if (!mesh || !owner) return Edit({});
    if (mesh != edited_.mesh || owner != edited_.meshOwner)
        Edit({.mesh = mesh, .meshOwner = owner});
}

void EditWindow::ShowMaterial(SceneModel* model, SceneMaterial* material, int slot,
                              MaterialShowing showing) {
    if (!material) return Edit({});
    // The slot and the model count as well: the same material in another bevel slot is another
    // thing to show.
    const bool isShown =
        material == edited_.material && model == edited_.bevelModel && slot == edited_.bevelSlot;
    if (isShown && !showing.force) return;
    Edit({.material = material,
          .bevelModel = model,
          .bevelSlot = slot,
          .materialIndex = showing.lookUp ? editor_.GetScene().IndexOfMaterial(material) : -1});
}

// Replaces the edited object as a whole, so fields that the caller leaves out fall back to their
// defaults and nothing of the former object lingers.
void EditWindow::Edit(const EditedObject& edited) {
    edited_ = edited;
    ShowPage();
    // Only now, because the controls have pointed into the former records until here.
    retainedModel_ = RetainIfShared(edited.model       ? edited.model
                                    : edited.meshOwner ? edited.meshOwner
                                                       : edited.bevelModel);
    retainedMaterial_ = RetainIfShared(edited.material);

    const EditWindowPanel* panel = GetRowPanel();
    editor_.GetTabHandler().SetCurrentGroup(panel ? panel->GetTabGroup() : kNoTabGroup);
    // The control that had the focus belonged to the former object, so tabbing starts afresh.
    editor_.GetTabHandler().SetCurrentControl(KXTabHandler::kNoControl);
}

// Also called after a command has changed the record in place, since binding again brings the new
// values into the controls.
void EditWindow::ShowPage() {
    Redraw();
    const Page page = ChoosePage(edited_);
    // `page_` still names the old page here, so GetContainer and GetRowPanel reach the one that is
    // being left.
    if (page != page_ && GetContainer()) {
        // In this order: hiding a field that is being typed in would commit it.
        GetRowPanel()->Bind({});
        GetContainer()->Hide();
    }
    page_ = page;
    if (page == Page::Empty) return;

    // A reference into the array, so a container created below is found again the next time this
    // page is shown.
    EditWindowContainer*& container = containers_[size_t(page)];
    if (!container) {
        EditWindowPanel::Listener& listener = *this;
        container = CreateChild<EditWindowContainer>(inner_, editor_, listener, GetPageRows(page));
    }
    // OnSize resizes only the visible container, so one that was hidden meanwhile catches up here.
    container->SetSize(inner_->GetSize());
    container->GetRowPanel().Bind(GetBoundRecords(edited_));
    container->FitWidth();
    container->Show(true);
    editor_.GetTabHandler().SetCurrentGroup(container->GetRowPanel().GetTabGroup());
    // The exchange clears the offset, so it is applied to one page only. An empty page returns
    // earlier and leaves it waiting.
    if (offsetForNextPage_ != 0) SetListOffset(std::exchange(offsetForNextPage_, 0));
}

EditWindowPanel* EditWindow::GetRowPanel() const {
    return GetContainer() ? &GetContainer()->GetRowPanel() : nullptr;
}

void EditWindow::RefreshTransformControls(TransformTool tool, bool anchorToo) {
    if (editor_.GetSelection().CountSelected() > 1) return;
    switch (tool) {
        case TransformTool::Move:
            if (anchorToo) RefreshControl(kAnchorLabel);
            return RefreshControl(kPositionLabel);
        case TransformTool::Rotate: return RefreshControl(kOrientationLabel);
        case TransformTool::Scale: return RefreshControl(kScaleLabel);
        case TransformTool::None: return;
    }
}

// Does nothing if no page is shown, if the page lacks the row, or if its control is of another
// class.
void EditWindow::RefreshControl(std::string_view label) {
    const EditWindowPanel* panel = GetRowPanel();
    if (auto* fields =
            panel ? dynamic_cast<KXControlMultiFloat*>(panel->FindControl(label)) : nullptr) {
        fields->Refresh();
        fields->SnapshotLinkedValues();
    }
}

// Edits

void EditWindow::OnControlChanged(const ControlDescriptor& row, KXPhase phase) {
    // A drag may end after its record has gone.
    if (page_ == Page::Empty) return;
    // Both run before the undo step is pushed, so what they alter at End belongs to the same step
    // as the edit. At Begin they only note the old value.
    if (row.id == ControlId::ShaderType && edited_.material) FollowShaderType(phase);
    if (row.id == ControlId::AnchorPoint && !edited_.material) FollowAnchor(phase);

    // Nothing has changed yet at Begin, so there is nothing to announce.
    if (phase == KXPhase::Begin) return editor_.CaptureUndoState();
    if (phase == KXPhase::End) {
        editor_.PushUndoState();
        // A longer value makes its field wider.
        if (GetContainer()) GetContainer()->FitWidth();
    }
    AnnounceChange(row.rebuild);
}

void EditWindow::FollowShaderType(KXPhase phase) {
    SceneMaterial& material = *edited_.material;
    if (phase == KXPhase::Begin) savedShaderType_ = material.shaderType;
    // Only the type at the end counts: going from Standard to Physical and back within one edit
    // converts nothing.
    if (phase != KXPhase::End || material.shaderType == savedShaderType_) return;
    ConvertShaderType(material, /*toPhysical=*/material.shaderType == ShaderType::Physical);
    ShowPage();
}

void EditWindow::FollowAnchor(KXPhase phase) {
    const PlacedItem item = PlaceEditedItem(edited_, editor_.GetCurrentModel());
    if (phase != KXPhase::Begin) {
        CompensateAnchor(item, savedAnchor_);
        RefreshControl(kAnchorLabel);
        RefreshControl(kPositionLabel);
    }
    // Each step is compensated from the anchor of the step before. If x goes from 0 to 2 and then
    // to 5, the second call starts at 2; starting at 0 again would count the first 2 twice.
    savedAnchor_ = item.GetPlacement().anchor;
}

// `rebuild` marks the editor's current model as well as the edited one, and `draft` is passed on
// to the render request.
void EditWindow::AnnounceChange(bool rebuild, bool draft) {
    if (UIModel* current = editor_.GetCurrentModel(); current && rebuild) current->changed = true;
    if (edited_.model) edited_.model->changed = true;
    if (edited_.material) {
        edited_.material->changed = true;
        editor_.GetMaterialBrowser().UpdateMaterialThumbnail(edited_.material);
    }
    editor_.GetPreview().GetPanel().Redraw();
    editor_.GetPreview().RequestRender(draft);
}

// Textures

bool EditWindow::RunTexturePopup(SceneMaterial* material, TextureChannel& channel,
                                 KXControl::NotifyFunction notify) {
    TexturePopup popup(editor_, material, channel);
    popup.SetNotify(std::move(notify));
    popup.SetCopyEnvironmentAction(
        [this] { ControlClipboard::Get().CopyEnvironment(environment_); });
    // The popup lives on the stack and runs modally, so the captured `this` and the channel need
    // to last only until DoModal returns.
    return popup.DoModal() == KXWindow::kAccepted;
}

// Dropping on another path box moves the settings there, or copies them while Alt is held.
// Dropping outside any box clears the source, with or without Alt.
void EditWindow::DropPathOnChannel(SceneMaterial* material, TextureChannel* channel) {
    if (material != edited_.material) return;
    const KXPathBox* box = GetRowPanel()->FindPathBoxAtCursor();
    TextureChannel* target = box ? box->GetChannel() : nullptr;
    if (target == channel) return;

    const MaterialSettings before = *material;
    editor_.CaptureUndoState();
    // The copy must come first, because the next step may overwrite the source with defaults.
    if (target) CopyChannelSettings(*channel, *target);
    if (!target || !IsKeyDown(key::kAlt)) {
        CopyChannelSettings(TextureChannel::Default(channel->id), *channel);
    }
    // If the material ends up as it was, for example when a default channel is dropped on nothing,
    // the captured state is not pushed and no empty step arises.
    if (*material == before) return;
    editor_.PushUndoState();
    ShowPage();
    AnnounceChange(/*rebuild=*/false, /*draft=*/false);
}

// The pane

void EditWindow::OnPaint(KXPaintContext& context) {
    KXPanel::OnPaint(context);
    PaintPaneHeader(context, GetSize().x, editor_, edited_);
}

void EditWindow::OnMouse(KXMouse code) {
    if (code == KXMouse::LeftDoubleClick) Rename();
}

void EditWindow::OnSize() {
    if (GetContainer()) GetContainer()->SetSize(inner_->GetSize());
}

void EditWindow::OnTimer(int /*id*/) {
    if (!GetContainer()) return;
    // Fields widen as soon as an edit ends but shrink only on this timer. The width is fitted
    // afterwards, to the shrunken rows.
    GetRowPanel()->ShrinkToContent();
    GetContainer()->FitWidth();
}

void EditWindow::OnWheel(int delta) {
    if (!GetContainer()) return;
    // With Shift the wheel turns sideways, by as much as it scrolls down.
    if (IsKeyDown(key::kShift)) {
        // A delta of 120 scrolls by 10. The division is whole, so a delta smaller than 12 does not
        // move the bar.
        GetContainer()->GetSidewaysScrollBar().ScrollBy(delta / kWheelStepDivisor);
    } else {
        GetContainer()->GetScrollBar().ScrollByWheel(delta);
    }
}

int EditWindow::GetListOffset() const {
    return GetContainer() ? GetRowPanel()->GetScrollOffset() : 0;
}

void EditWindow::SetListOffset(int offset) {
    // As the editor opens, the selection is shown only once it has been loaded.
    if (GetContainer()) {
        GetContainer()->GetScrollBar().ScrollTo(offset);
    } else {
        // Held for ShowPage, where 0 means that nothing is waiting.
        offsetForNextPage_ = offset;
    }
}

}  // namespace voxtrel
