/*
 * Builds, lays out and paints the controls around the preview picture, and links them to the
 * pane's PreviewState. Controls edit the settings in place or through small handlers, then tell
 * the pane, which renders; ShowState carries the state back to the buttons and fields. Width
 * decides what is visible: OnSize hides the left controls that do not fit, and Paint applies the
 * same limit to the separator and labels. The controls are children of the pane, so this class
 * keeps plain pointers to them.
 */
#include "editor/preview/PreviewBars.h"

#include "editor/context/EditorContext.h"
#include "editor/preview/PreviewControls.h"
#include "editor/preview/PreviewOptionsWindow.h"
#include "editor/preview/PreviewWindow.h"
#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/controls/KXColorPicker.h"
#include "ui/kx/controls/KXControlFloat.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/core/KXPalette.h"

namespace voxtrel {
namespace {

struct ButtonSpec {
    int x;  ///< When negative, the margin at the right edge.
    const char* artwork;
    const char* help;
};

// Indexed by the Button enum, both for creating the buttons and for their help tips, so the two
// orders must agree.
constexpr ButtonSpec kButtons[] = {
    {12, "preview/camera_tool", "Camera Tool"},
    {56, "preview/selection_tool", "Selection Tool"},
    {106, "preview/move_tool", "Movement Tool"},
    {150, "preview/rotate_tool", "Rotation Tool"},
    {194, "preview/scale_tool", "Scale Tool"},
    {244, "preview/axis_lock", "Axis Lock"},
    {-12, "preview/view_options", "View Options"},
    {-56, "preview/center_camera", "Center Camera on Object"},
};
constexpr int kButtonMargin = 5;

constexpr const char* kLightPresets =
    "Single Light|Clean Blue|Warm|Spot|Spot Blue|Sun|Sun Set|Basic|Dramatic|Cinema|Stylized|360|"
    "Product|Aqua|Underwater|Natural|Dark|Red|100 Ambient|SSS";

/// Kept free for the two buttons on the right.
constexpr int kRightReserve = 104;
constexpr int kSeparatorX = 306;
// Compared with GetLimit(), which is the pane's width less 104: the label is painted from a width
// of 687 up, and the rig control needs at least 903.
constexpr int kEnvironmentLabelEnd = 582;
constexpr int kRigControlEnd = 798;

// The bottom bar's settings, from the left, and how far each stands above the pane's bottom
// edge, so that all sit on one line whatever their heights.
constexpr int kLightsX = 330;
constexpr int kBrightnessX = 447;
constexpr int kEnvironmentLabelX = 520, kEnvironmentX = 590;
constexpr int kBackgroundX = 627;
constexpr int kRigLabelX = 702, kRigControlX = 762;
constexpr int kFieldFromBottom = 11, kCheckBoxFromBottom = 13, kComboFromBottom = 12;
constexpr int kLabelFromBottom = 27;
constexpr float kMaxBrightness = 1000, kBrightnessDragSpeed = 2;
constexpr float kMaxRigControl = 100, kRigControlDragSpeed = 20;

/// The draft textures switch at the top right, its label before it.
constexpr int kDraftTop = 9, kDraftFromRight = 115;
constexpr int kDraftLabelFromRight = 140;
constexpr KXPoint kDraftLabelSize(105, 14);
constexpr float kLabelFontSize = 11;

constexpr KXColor kShadowLine{18, 19, 21};
constexpr KXColor kTopStripColor{38, 35, 34};
constexpr KXColor kBottomBarColor{34, 31, 30};

}  // namespace

// The controls must exist before ShowState and OnSize, which use the pointers without testing
// them.
PreviewBars::PreviewBars(PreviewWindow& pane, EditorContext& editor)
    : pane_(pane), editor_(editor), state_(pane.GetPreviewState()) {
    CreateButtons();
    CreateSettings();
    ShowState();
    OnSize();
}

void PreviewBars::CreateButtons() {
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonSpec& spec = kButtons[i];
        auto* button = buttons_[i] =
            CreateChild<PreviewButton>(&pane_, KXPoint(spec.x, 0), spec.artwork);
        button->SetClickAction([this, i] { OnButtonClick(Button(i)); });
        pane_.AddAnchor(button, KXEdge::Bottom, kButtonMargin);
        // A negative x becomes a distance from the right edge: -56 anchors the button 56 from it.
        // Those buttons follow the edge when the pane is resized, so they stay out of
        // leftControls_ and OnSize does not hide them.
        if (spec.x < 0) {
            pane_.AddAnchor(button, KXEdge::Right, -spec.x);
        } else {
            leftControls_.push_back(button);
        }
    }
}

void PreviewBars::CreateSettings() {
    PreviewSettings& settings = state_.settings;
    // Gives a control the plain handler, which only passes the phase on. The light presets and the
    // background colour set their own handler afterwards, because they have state to update before
    // the pane is told.
    const auto place = [this](KXPanelControl* control, KXEdge edge, int margin) {
        control->SetNotify([this](KXPhase phase) { pane_.OnSettingChanged(phase); });
        pane_.AddAnchor(control, edge, margin);
    };
    // The field gets a pointer into the pane's settings, so an edit lands there directly and the
    // state must outlive the controls.
    const auto addPercent = [&](int x, float* value, float max, float dragSpeed) {
        auto* field =
            CreateChild<KXControlFloat>(&pane_, KXPoint(x, 0), value,
                                        KXNumberFormat{0, max, KXDisplayMode::Percent, dragSpeed});
        field->SetBackgroundColor(kControlBackground);
        place(field, KXEdge::Bottom, kFieldFromBottom);
        return field;
    };

    brightness_ =
        addPercent(kBrightnessX, &settings.brightness, kMaxBrightness, kBrightnessDragSpeed);
    rigControl_ =
        addPercent(kRigControlX, &settings.rigControl, kMaxRigControl, kRigControlDragSpeed);
    // Starts hidden and is not one of leftControls_, since its visibility depends on the selection
    // as well as the width. UpdateRigControl decides on both.
    rigControl_->Hide();

    auto* environment =
        CreateChild<KXCheckBox>(&pane_, KXPoint(kEnvironmentX, 0), &settings.environmentBackground);
    place(environment, KXEdge::Bottom, kCheckBoxFromBottom);
    auto* draftTextures =
        CreateChild<KXCheckBox>(&pane_, KXPoint(0, kDraftTop), &settings.draftTextures);
    place(draftTextures, KXEdge::Right, kDraftFromRight);

    auto* lights = CreateChild<KXComboBox>(&pane_, KXPoint(kLightsX, 0), kLightPresets,
                                           &settings.lightPreset, true);
    place(lights, KXEdge::Bottom, kComboFromBottom);
    lights->SetNotify([this](KXPhase phase) {
        // The rig is reset before the pane hears of the change, so that a render started from
        // there sees the new lights. At Begin nothing is reset, and the pane is told while the old
        // rig is still in place.
        if (phase != KXPhase::Begin) ResetLightRig(state_);
        pane_.OnSettingChanged(phase);
    });

    auto* background = CreateChild<KXColorPicker>(&pane_, KXPoint(kBackgroundX, 0), &background_);
    place(background, KXEdge::Bottom, kComboFromBottom);
    background->SetNotify([this](KXPhase phase) {
        // The picker edits background_, while the settings hold a packed ARGB value. It is
        // converted here on each change, and ShowState converts the other way.
        state_.settings.backgroundColor = ToArgb(background_);
        pane_.OnSettingChanged(phase);
    });

    leftControls_.insert(leftControls_.end(), {lights, brightness_, environment, background});
    lights_ = lights;
    environment_ = environment;
    backgroundPicker_ = background;
    draftTextures_ = draftTextures;
}

// Copies state to controls and does not write to the settings, so it can be called after any
// change of state or selection.
void PreviewBars::ShowState() {
    const PreviewSettings& settings = state_.settings;
    buttons_[kCameraTool]->SetActive(settings.navigationMode == NavigationMode::Camera);
    buttons_[kSelectionTool]->SetActive(settings.navigationMode == NavigationMode::Selection);
    buttons_[kMoveTool]->SetActive(settings.tool == TransformTool::Move);
    buttons_[kRotateTool]->SetActive(settings.tool == TransformTool::Rotate);
    buttons_[kScaleTool]->SetActive(settings.tool == TransformTool::Scale);

    // The pane may have no model, which counts as nothing selected.
    const UIModel* model = pane_.GetUIModel();
    const bool several = model && model->GetSelection().CountSelected() > 1;
    buttons_[kAxisLock]->SetActive(settings.axisLock);
    // Axis lock applies to moving a single item. Dimming does not clear the setting, so the button
    // can be both active and dimmed, and the lock is there again when the move tool returns.
    buttons_[kAxisLock]->SetDimmed(several || settings.tool != TransformTool::Move);

    background_ = FromArgb(settings.backgroundColor);
    for (KXControlFloat* field : {brightness_, rigControl_}) {
        // A field in which the user is typing is left alone, so that the refresh does not disturb
        // the entry.
        if (!field->IsTyping()) field->UpdateSize();
    }
    UpdateRigControl();
    pane_.Redraw();
}

// For a pane 800 wide this is 696.
int PreviewBars::GetLimit() const {
    return pane_.GetSize().x - kRightReserve;
}

void PreviewBars::OnSize() {
    for (KXObject* control : leftControls_) {
        // A control is shown only if it fits entirely: one that is 30 wide at x 627 ends at 657,
        // so it shows in a pane 800 wide (limit 696) but not in one 750 wide (limit 646).
        control->Show(control->GetPosition().x + control->GetSize().x <= GetLimit());
    }
    UpdateRigControl();
    // Comes last, as tips are registered only for controls that are visible by now.
    RegisterHelpTips();
}

void PreviewBars::UpdateRigControl() {
    const UIModel* model = pane_.GetUIModel();
    const auto entries =
        model ? model->GetSelection().GetModelSelection() : std::vector<SceneEntry>();
    // The size test comes first because entries[0] does not exist in an empty selection. The
    // control needs exactly one selected model, one with nodes, and enough width.
    const bool shown =
        entries.size() == 1 && entries[0].item->hasNodes && GetLimit() > kRigControlEnd;
    if (shown != rigControl_->IsVisible()) rigControl_->Show(shown);
}

void PreviewBars::RegisterHelpTips() {
    // The areas are fixed rectangles measured from the pane's current size, so they are stale
    // after a resize until this runs again. The rig control has no tip, which is why ShowState can
    // show or hide it without coming here.
    const auto [w, h] = pane_.GetSize();
    const struct {
        const KXObject* control;
        KXRect area;
        const char* title;
        const char* text;
    } tips[] = {
        {brightness_,
         {446, h - 30, 40, 20},
         "BRIGHTNESS:",
         "Adjust brightness of preview lighting."},
        {environment_,
         {530, h - 30, 94, 20},
         "ENVIRONMENT:",
         "View environment map as background. Right click + drag to rotate scene around the model "
         "preview."},
        {lights_, {330, h - 30, 110, 20}, "LIGHT PRESETS:", "Adjust preview lighting presets."},
        {backgroundPicker_,
         {625, h - 30, 36, 20},
         "BACKGROUND COLOR:",
         "Adjust preview background color."},
        {draftTextures_,
         {w - 130, 8, 98, 20},
         "DRAFT TEXTURES:",
         "Shows lower resolution textures for faster loading."},
    };

    // A control that the width hides has no tip, which would otherwise cover what lies there.
    editor_.RemoveHelpTips(pane_);
    for (const auto& [control, area, title, text] : tips) {
        if (control->IsVisible()) editor_.AddHelpTip(pane_, area, title, text);
    }
    for (int i = 0; i < kButtonCount; ++i) {
        if (buttons_[i]->IsVisible()) {
            editor_.AddHelpTip(pane_, buttons_[i]->GetBounds(), "", kButtons[i].help);
        }
    }
}

void PreviewBars::OnButtonClick(Button button) {
    PreviewSettings& settings = state_.settings;
    // Choosing the tool that is already on turns it off: Move on Move gives None, while Rotate on
    // Move gives Rotate.
    const auto toggleTool = [&](TransformTool tool) {
        settings.tool = settings.tool == tool ? TransformTool::None : tool;
    };
    switch (button) {
        case kCameraTool: settings.navigationMode = NavigationMode::Camera; break;
        case kSelectionTool: settings.navigationMode = NavigationMode::Selection; break;
        case kMoveTool: toggleTool(TransformTool::Move); break;
        case kRotateTool: toggleTool(TransformTool::Rotate); break;
        case kScaleTool: toggleTool(TransformTool::Scale); break;
        case kAxisLock:
            // A dimmed button still delivers clicks, so the condition is tested here.
            if (!buttons_[kAxisLock]->IsDimmed()) settings.axisLock = !settings.axisLock;
            break;
        case kViewOptions: ToggleOptions(); break;
        case kCenterCamera: pane_.FrameSelection(); break;
        case kButtonCount: break;
    }
    pane_.RequestRender(false);
}

// Each opening makes a new popup, so one left from before is deleted whether or not it was still
// showing. If it was open until this click, the click only closes it.
void PreviewBars::ToggleOptions() {
    const PreviewButton& button = *buttons_[kViewOptions];
    if (options_) {
        // The press of this very click has already hidden a popup that was open.
        const bool wasOpen = options_->IsVisible() || options_->WasDismissedOn(button);
        options_->Delete();
        if (wasOpen) return;
    }
    const KXPoint corner = button.ClientToScreen({button.GetSize().x, 0});
    // Places the popup's bottom right corner on the button's top right corner, in screen
    // coordinates. With a corner at (900, 700) and a popup of 200 by 300, say, it would open at
    // (700, 400).
    options_ = CreateChild<PreviewOptionsWindow>(&pane_, corner - PreviewOptionsWindow::kSize);
    options_->Open();
}

void PreviewBars::Paint(KXPaintContext& context) const {
    const auto [w, h] = pane_.GetSize();
    // One pixel is left free at the bottom as a border: with a height of 600 the bar starts at 559
    // and fills the rows up to 598.
    const int barTop = h - kBottomHeight - 1;
    // Fills the whole pane first; the strips and lines that follow leave its outer pixel uncovered
    // as the frame.
    context.FillRect(pane_.GetClientRect(), kBandShadow);
    context.DrawLine({1, 1}, {w - 2, 1}, kBandHighlight);
    context.FillRect({1, 2, w - 2, kTopHeight - 1}, kTopStripColor);
    context.FillRect({1, barTop, w - 2, kBottomHeight}, kBottomBarColor);
    context.DrawLine({1, barTop}, {w - 2, barTop}, kBandHighlight);
    // A light line with a dark one right beside it gives a groove. Both need room, hence the extra
    // pixel in the test.
    if (GetLimit() > kSeparatorX + 1) {
        context.DrawLine({kSeparatorX, barTop}, {kSeparatorX, h - 2}, kBandHighlight);
        context.DrawLine({kSeparatorX + 1, barTop}, {kSeparatorX + 1, h - 2}, kShadowLine);
    }

    context.SetFont("Tahoma", kLabelFontSize);
    context.SetTextColor(kWhite);
    context.DrawText("Draft Textures",
                     {w - kDraftLabelFromRight, kDraftTop, kDraftLabelSize.x, kDraftLabelSize.y},
                     KXPaintContext::kRight);
    const int labelY = h - kLabelFromBottom;
    if (GetLimit() > kEnvironmentLabelEnd) {
        context.DrawText("Environment", KXPoint(kEnvironmentLabelX, labelY));
    }
    // The label follows the field itself, so the two cannot disagree about the selection.
    if (rigControl_->IsVisible()) context.DrawText("Rig Control", KXPoint(kRigLabelX, labelY));
}

}  // namespace voxtrel
