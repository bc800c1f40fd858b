/*
 * Shows one texture channel of a material and turns clicks, drags and dropped files on it into
 * edits. Bind points the amount control straight at the channel's own number, and Refresh brings
 * the child controls into line after any other change. Edits are reported through Notify in
 * phases, with Begin sent before the material is touched. The box only borrows the material and
 * channel, and both may be null.
 */
#include "editor/properties/textures/KXPathBox.h"

#include "editor/context/EditorContext.h"
#include "editor/context/FileManager.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/properties/edits/ChannelEdits.h"
#include "editor/properties/textures/PathDragWindow.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXControlFloat.h"

namespace voxtrel {
namespace {

constexpr KXPoint kBoxSize(195, 18);
constexpr KXPoint kAmountPosition(110, 1), kSwitchPosition(160, 1);
constexpr int kDragThreshold = 15;

constexpr KXNumberFormat kOpacityFormat{0, 1, KXDisplayMode::Fraction};
constexpr KXNumberFormat kReliefFormat{-5, 5, KXDisplayMode::Fraction};

bool IsRelief(const TextureChannel* channel) {
    return channel &&
           (channel->id == ChannelId::NormalBump || channel->id == ChannelId::Displacement);
}

}  // namespace

KXPathBox::KXPathBox(KXObject* parent, KXPoint position, EditorContext& editor)
    : KXPanelControl(parent, position, kBoxSize),
      editor_(editor),
      amount_(CreateChild<KXControlFloat>(this, kAmountPosition, nullptr, kOpacityFormat)),
      switch_(CreateChild<KXButton>(this, kSwitchPosition, "properties/map_switch", true)) {
    amount_->SetNotify([this](KXPhase phase) {
        if (channel_) Notify(phase);
    });
    switch_->SetClickAction([this] { Toggle(); });
    AcceptDroppedFiles();
}

void KXPathBox::Bind(SceneMaterial* material, TextureChannel* channel) {
    material_ = material;
    channel_ = channel;
    hover_ = hover_ && channel;
    // The control writes into the channel directly, so the box must be bound to something else
    // before the channel goes away.
    amount_->Bind(channel ? &channel->amount : nullptr);
    amount_->SetFormat(IsRelief(channel) ? kReliefFormat : kOpacityFormat);
    Refresh();
}

void KXPathBox::Refresh() {
    amount_->UpdateSize();
    switch_->SetActive(channel_ && channel_->enabled);
    Redraw();
}

bool KXPathBox::IsDropTarget() const {
    const KXRect zone(0, 0, kBoxSize.x - PathFace::kSize.x, kBoxSize.y);
    return channel_ && zone.Touches(GetCursorPosition());
}

void ShowChannelFile(KXObject& owner, EditorContext& editor, const TextureChannel& channel) {
    ShowFileInManager(owner, editor.GetRenderer().GetLibrary().GetAbsolutePath(channel.path));
}

void KXPathBox::ShowInExplorer() {
    if (channel_) ShowChannelFile(*this, editor_, *channel_);
}

void KXPathBox::SetBackgroundColor(KXColor color) {
    KXPanelControl::SetBackgroundColor(color);
    amount_->SetBackgroundColor(color);
    switch_->SetBackgroundColor(color);
}

void KXPathBox::AddToTabOrder(KXTabHandler* handler) {
    amount_->AddToTabOrder(handler);
}

void KXPathBox::OnPaint(KXPaintContext& context) {
    KXPanelControl::OnPaint(context);
    PathFace::Of(channel_, editor_).Paint(context, 1, hover_);
}

void KXPathBox::OnMouse(KXMouse code) {
    // Comes before the null test so that a box unbound during a press still gives the mouse back.
    if (code == KXMouse::LeftUp) ReleaseMouseCapture();
    if (!channel_) return;
    const KXPoint cursor = GetCursorPosition();
    const bool onFace = code != KXMouse::Leave && cursor.x < PathFace::kSize.x;
    if (std::exchange(hover_, onFace) != onFace) Redraw();

    if (code == KXMouse::LeftDown && onFace) {
        pressPoint_ = cursor;
        CaptureMouse();
    } else if (code == KXMouse::Move && HasMouseCapture()) {
        const KXPoint travel = cursor - pressPoint_;
        // Sideways and vertical travel are added: 9 and 6 make 15 and still count as a click, 10
        // and 6 start a drag.
        if (std::abs(travel.x) + std::abs(travel.y) > kDragThreshold) BeginDrag();
    } else if (code == KXMouse::LeftUp && onFace) {
        EditChannel();
    }
}

void KXPathBox::Toggle() {
    if (!channel_) return;
    Notify(KXPhase::Begin);
    channel_->enabled = !channel_->enabled;
    Refresh();
    Notify(KXPhase::End);
}

void KXPathBox::BeginDrag() {
    ReleaseMouseCapture();
    CreateChild<PathDragWindow>(this, PathFace::Of(channel_, editor_), pressPoint_,
                                [callback = onDragEnd_, material = material_, channel = channel_] {
                                    if (callback) callback(material, channel);
                                });
}

void KXPathBox::EditChannel() {
    // The box may be bound anew while the popup runs.
    const std::shared_ptr<SceneMaterial> material = material_->Retain();
    const MaterialSettings before = *material;
    Notify(KXPhase::Begin);
    const auto forward = [this](KXPhase phase) {
        Refresh();
        Notify(phase);
    };
    if (!editor_.GetPropertyEditor().RunTexturePopup(material.get(), *channel_, forward)) {
        // Puts back all of the material's settings, not just this channel's, then reports a change
        // so that listeners drop the preview.
        material->CopyFrom(before);
        forward(KXPhase::Change);
    }
}

bool KXPathBox::OnDropFile(const std::string& path) {
    if (!channel_) return false;
    Notify(KXPhase::Begin);
    if (!AssignTextureFile(editor_, *channel_, path)) return false;
    Refresh();
    Notify(KXPhase::End);
    // Done once the edit is closed; the file stays assigned whatever the check finds.
    editor_.CheckTextureSize(editor_.GetWindow(), path);
    return true;
}

}  // namespace voxtrel
