/*
 * Takes the host's events for a custom parameter, draws its row of buttons, and turns a click and
 * the end of its drag into an action. Click records the parameter and the button and asks for
 * drags; Draw outlines the button that this state names; the last drag clears the parameter, asks
 * for a redraw and runs the action. That action's control comes from the drag event's own
 * parameter index, but its button comes from the earlier click. The copied group stays in this
 * object between events, so a later paste can use it.
 */
#include "host/controls/CustomControls.h"

#include "host/controls/ControlTable.h"
#include "host/controls/GroupNull.h"
#include "host/controls/ObjExportBridge.h"
#include "host/controls/PickedNull.h"
#include "host/controls/SceneSetupBridge.h"
#include "host/params/ParamChanges.h"

namespace voxtrel {
namespace {

using namespace hostapi;

constexpr DrawColor kHeldColor{0.6784f, 0.6784f, 0.6784f, 1.0f};

DrawPoint ButtonOrigin(const EventExtra& event, int32_t button) {
    // Button 2 starts 160 pixels right of the frame's left edge, the same pitch that ButtonAt
    // divides by, so drawing and hit testing agree.
    return {static_cast<float>(event.frame.left + button * kButtonPitch),
            static_cast<float>(event.frame.top)};
}

/// Draws over a face's border, through the centres of its pixels.
void OutlineButton(CommandContext& context, SupplierRef supplier, SurfaceRef surface,
                   DrawPoint origin, Size size) {
    auto& suppliers = context.Suite<SupplierSuite>();
    auto& surfaces = context.Suite<SurfaceSuite>();
    auto& paths = context.Suite<DrawPathSuite>();

    const DrawPathRef path = suppliers.NewPath(supplier);
    const PenRef pen = suppliers.NewPen(supplier, kHeldColor, 1.0f);
    // For a face 70 pixels wide at 0, the line runs from 0.5 to 69.5, and a pen one pixel wide
    // covers just the outermost columns.
    paths.AddRect(path, {origin.x + 0.5f, origin.y + 0.5f, size.width - 1.0f, size.height - 1.0f});
    surfaces.SetAntiAliasPolicy(surface, AntiAliasPolicy::None);
    surfaces.StrokePath(surface, pen, path);
    suppliers.Release(pen);
    suppliers.Release(path);
}

int32_t MouseOffset(const EventExtra& event) {
    return event.mouse.x - event.frame.left;
}

void RedrawNow(CommandContext& context) {
    auto& event = context.Extra<EventExtra>();
    context.Suite<AppSuite>().InvalidateRect(event.context, event.frame);
    // Added to the flags already there, as Event later adds kEventHandled.
    event.outFlags |= kEventUpdateNow;
}

void AdjustCursor(EventExtra& event, const Control& control) {
    const bool live = event.area == EffectArea::Control && control.IsLiveAt(MouseOffset(event));
    event.cursor = live ? Cursor::PointingFinger : Cursor::Arrow;
}

void ResetSettings(const ButtonAction& action, std::string_view undoName, ParamId first,
                   ParamId last) {
    const UndoGroup undo(action.context, undoName);
    ResetParamRange(action.context, first, last, action.uiFacts);
}

}  // namespace

void CustomControls::Event(CommandContext& context, Voxtrel* voxtrel, const ParamUiFacts& uiFacts) {
    auto& event = context.Extra<EventExtra>();
    const std::optional<Control> control = FindControl(event.paramIndex);
    // Returns without kEventHandled, as an event type not listed below does too.
    if (!control) return;

    switch (event.type) {
        case EventType::Draw: Draw(context, *control); break;
        case EventType::Click: Click(context, *control); break;
        case EventType::AdjustCursor: AdjustCursor(event, *control); break;
        case EventType::Drag:
            // Earlier drags of the gesture do nothing, but still count as handled.
            if (!event.lastTime) break;
            // Cleared before the redraw is requested, so that Draw finds no held button.
            // pressedButton_ is left alone, because RunAction still needs it.
            pressedParamIndex_ = 0;
            RedrawNow(context);
            RunAction({context, voxtrel, uiFacts}, *control);
            break;
        default: return;
    }
    event.outFlags |= kEventHandled;
}

void CustomControls::Draw(CommandContext& context, const Control& control) {
    const auto& event = context.Extra<EventExtra>();
    const DrawingRef drawing = context.Suite<CustomUiSuite>().DrawingReference(event.context);
    if (!drawing) return;
    const SupplierRef supplier = context.Suite<DrawSuite>().Supplier(drawing);
    const SurfaceRef surface = context.Suite<DrawSuite>().Surface(drawing);

    // Must come before the loop, which looks up the images that this fills in.
    buttonImages_.CreateMissing(context, supplier);
    const std::span<const ControlButtonImage> faces = control.Faces();
    for (int32_t button = 0; button < std::ssize(faces); ++button) {
        context.Suite<SurfaceSuite>().DrawImage(surface, buttonImages_[faces[button]],
                                                ButtonOrigin(event, button), 1.0f);
    }
    if (event.paramIndex == pressedParamIndex_) {
        OutlineButton(context, supplier, surface, ButtonOrigin(event, pressedButton_),
                      ButtonImages::SizeOf(faces.front()));
    }
}

void CustomControls::Click(CommandContext& context, const Control& control) {
    auto& event = context.Extra<EventExtra>();
    // Controls that accept any click have a single face, so 0 is right for them even if the last
    // press left 2 here.
    pressedButton_ = 0;
    if (!control.AcceptsAnyClick()) {
        const std::optional<int32_t> button = ButtonAt(MouseOffset(event));
        // A click in a gap or outside the control area starts no press and requests no drags,
        // though Event still marks it handled.
        if (event.area != EffectArea::Control || !button) return;
        pressedButton_ = *button;
    }
    pressedParamIndex_ = event.paramIndex;
    RedrawNow(context);
    // The action waits for the gesture's last drag, so drags have to be requested here.
    event.sendDrag = true;
}

void CustomControls::RunAction(const ButtonAction& action, const Control& control) {
    switch (control.kind) {
        case ControlKind::SceneInterface: return OpenSceneSetupFromControl(action);
        case ControlKind::Create3DNull: return CreatePickedNull(action);
        case ControlKind::ExportObj: return ExportObjFromControl(action);
        case ControlKind::ResetRenderSettings:
            return ResetSettings(action, "Reset Render Settings", ParamId::RenderSettingsTopic,
                                 ParamId::RenderOrder);
        case ControlKind::ResetOutputSettings:
            return ResetSettings(action, "Reset Output Settings", ParamId::OutputTopic,
                                 ParamId::MixerSss);
        case ControlKind::ResetDeforms: return ResetDeforms(action, control.slot);
        case ControlKind::ResetAuxChannels: return ResetAuxChannels(action, control.slot);
        case ControlKind::CopyPasteGroup:
        case ControlKind::NullLink:
            // The position picks a face and the face picks the action, so reordering a row in
            // Faces moves picture and action together. Button 1 is Paste for CopyPasteGroup and
            // Delete for NullLink. Both rows have three faces, which covers the 0 to 2 that
            // ButtonAt can give.
            return RunRowAction(action, control.Faces()[pressedButton_], control.slot);
    }
}

void CustomControls::RunRowAction(const ButtonAction& action, ControlButtonImage face, int slot) {
    using enum ControlButtonImage;
    switch (face) {
        // Replaces the earlier copy whole.
        case Copy: groupClipboard_ = CopyGroup(action, slot); return;
        case Paste: return PasteGroup(action, slot, groupClipboard_);
        case Reset: return ResetGroup(action, slot);
        case Create: return CreateGroupNull(action, slot);
        case Delete: return ReleaseGroupNull(action, slot, /*deleteLayer=*/true);
        case Unlink: return ReleaseGroupNull(action, slot, /*deleteLayer=*/false);
        // SceneSetup and Generate are in neither of the rows that lead here.
        default: return;
    }
}

}  // namespace voxtrel
