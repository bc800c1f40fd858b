/*
 * Builds a modal dialog whose controls write straight into the channel and material it was given.
 * The rows depend on the channel's id and the shader type, and Connect wires each control to
 * OnChannelChanged, where Reset, Reload and a newly chosen source arrive too. That method updates
 * the number fields, notifies the caller and asks for a new thumbnail, which comes back later
 * through a callback; a timer puts up a notice if it is slow. Most rows are placed by counting
 * those before them, so the order in which they are added is also their layout.
 */
#include "editor/properties/textures/TexturePopup.h"

#include "editor/context/EditorContext.h"
#include "editor/properties/edits/ChannelEdits.h"
#include "editor/properties/textures/KXPathBox.h"
#include "editor/properties/textures/LevelControls.h"
#include "foundation/files/Paths.h"
#include "foundation/text/Format.h"
#include "platform/window/Desktop.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/controls/KXControlMultiFloat.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/dialogs/KXFileDialogs.h"
#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {
namespace {

constexpr KXPoint kWindowSize(590, 411);
constexpr int kTitleBarHeight = 33, kButtonBarHeight = 43, kButtonTop = 374;
constexpr int kLabelX = 16, kControlX = 100, kWideLabelControlX = 116;
constexpr int kFirstRowTop = 38, kRowHeight = 22, kLabelDrop = 2;
constexpr KXPoint kLoadButton(220, 40), kReloadButton(547, 40);
constexpr KXRect kPathBox(254, 41, 280, 26);
constexpr KXRect kThumbnailFrame(220, 75, 354, 220);
constexpr KXRect kInputBar(215, 304, 364, 14), kOutputBar(215, 319, 364, 23);
constexpr KXPoint kResolutionText(221, 345);
/// A wait longer than this is shown.
constexpr int kWaitNoticeMs = 500;

constexpr KXColor kBackground = HexColor(0xff211f1f);
constexpr KXColor kText = HexColor(0xffd3d2d2);

constexpr char kImageFilter[] =
    "Image Files (*.png;*.jpg;*.exr;*.hdr;*.pic;*.dds)|*.png;*.jpg;*.exr;*.hdr;*.pic;*.dds";

}  // namespace

TexturePopup::TexturePopup(EditorContext& editor, SceneMaterial* material, TextureChannel& channel)
    : KXWindow(&editor.GetWindow(), {}, kWindowSize, "Texture Channel"),
      editor_(editor),
      material_(material),
      channel_(channel),
      thumbnail_(editor, channel, [this] {
          // The render that has just finished may not be the newest one asked for, so the notice
          // goes only when nothing more is awaited.
          if (!thumbnail_.IsWaiting()) ShowWaiting(false);
          Redraw();
      }) {
    AddGlobalInputHook();
    tabHandler_.AddGroup();
    AddButtons();
    AddToneRows();
    if (material) AddMaterialRows();
    // Must follow the other rows: these have fixed tops but still count in rows_, so added earlier
    // they would push the rest down. The fullest case, the specular channel of a material that is
    // not physical, has eight rows before them, the last at 38 + 7 * 22 = 192, clear of the 236
    // where these begin.
    AddLevelRows();
    tabHandler_.SetCurrentControl(KXTabHandler::kNoControl);
    CenterOnParent();
    AcceptDroppedFiles();
    RenderThumbnail();
}

TexturePopup::~TexturePopup() {
    // Otherwise the wait cursor would outlast a dialog closed while its picture is still awaited.
    if (showsWaiting_) SetCursorShape(KXCursor::Arrow);
}

// The controls

void TexturePopup::AddButtons() {
    const auto addButton = [this](const char* label, int x, int width,
                                  std::function<void()> action) {
        CreateChild<KXSystemButton>(this, KXPoint(x, kButtonTop), KXPoint(width, 30), label)
            ->SetClickAction(std::move(action));
    };
    addButton("Reset", 6, 80, [this] {
        ResetChannelSettings(channel_);
        OnChannelChanged();
    });
    addButton("Cancel", 338, 120, [this] { EndModal(kCancelled); });
    addButton("OK", 464, 120, [this] {
        // The one place that sends End; drags and typing that finish in a control reach the caller
        // as Change.
        Notify(KXPhase::End);
        EndModal(kAccepted);
    });

    CreateChild<KXButton>(this, kLoadButton, "properties/load_texture")->SetClickAction([this] {
        ShowLoadMenu();
    });
    CreateChild<KXButton>(this, kReloadButton, "properties/reload_texture")->SetClickAction([this] {
        // Reload only marks the texture and queues no render, so OnChannelChanged has to come
        // after it.
        thumbnail_.Reload();
        OnChannelChanged();
    });
}

void TexturePopup::AddToneRows() {
    constexpr KXDisplayMode kPercent = KXDisplayMode::Fraction;
    if (channel_.id == ChannelId::Displacement) return;
    // A normal map takes a signed amount and none of the colour corrections below.
    if (channel_.id == ChannelId::NormalBump) {
        return AddNumber("Amount:", channel_.amount, {-5, 5, kPercent});
    }
    // The scene's environment has no material, and so no opacity row.
    if (material_) AddNumber("Opacity:", channel_.amount, {0, 1, kPercent});
    AddNumber("Gamma:", channel_.gamma, {0.05f, 10, KXDisplayMode::TwoDecimals});
    AddCheckBox("Invert:", channel_.invert, kControlX);
    AddNumber("Contrast:", channel_.contrast, {-1, 1, kPercent});
    AddNumber("Brightness:", channel_.brightness, {-1, 5, kPercent});
    AddNumber("Saturation:", channel_.saturation, {-1, 1, kPercent});
}

void TexturePopup::AddMaterialRows() {
    if (channel_.id == ChannelId::NormalBump) {
        MaterialSettings::NormalMap& map = material_->normalMap;
        AddCheckBox("Invert Depth:", map.invertDepth, kControlX);
        AddCheckBox("Swap XY:", map.swapXY, kControlX);
        AddCheckBox("Invert X:", map.invertX, kControlX);
        AddCheckBox("Invert Y:", map.invertY, kControlX);
        AddCheckBox("Convert Bump:", map.convertBump, kControlX);
    } else if (channel_.id == ChannelId::Specular && !IsPhysical()) {
        // For a physical material the specular channel gets no switches; the one for refraction
        // appears on its reflection channel instead.
        AddCheckBox("Affect Reflection:", material_->reflection.affectedBySpecularMap,
                    kWideLabelControlX);
        AddCheckBox("Affect Refraction:", material_->refraction.affectedBySpecularMap,
                    kWideLabelControlX);
    } else if (channel_.id == ChannelId::Reflection && IsPhysical()) {
        AddCheckBox("Affect Refraction:", material_->physical.reflectivityMapAffectsRefraction,
                    kWideLabelControlX);
    }
}

void TexturePopup::AddLevelRows() {
    // Each span starts at the named member and runs on over its neighbours: two floats for repeat,
    // offset and output levels, three for input levels. These members must stay adjacent and in
    // the order of the fields, or a field would edit the wrong value.
    AddNumbers("UV Repeat:", 236, {&channel_.uv.repeat.x, 2}, -100, 100);
    AddNumbers("UV Offset:", 258, {&channel_.uv.offset.x, 2}, -100, 100);
    AddNumbers("Input Levels:", 299, {&channel_.inputLevels.black, 3}, 0, 1);
    AddNumbers("Output Levels:", 321, {&channel_.outputLevels.black, 2}, 0, 1);
    // Normal maps keep the number fields for levels but get no bars.
    if (channel_.id == ChannelId::NormalBump) return;
    // The bars and the number fields above edit the same levels, and neither knows of the other;
    // OnChannelChanged brings them together.
    Connect(CreateChild<InputLevelControl>(this, kInputBar.Position(), kInputBar.Size(),
                                           channel_.inputLevels));
    Connect(CreateChild<OutputLevelControl>(this, kOutputBar.Position(), kOutputBar.Size(),
                                            channel_.outputLevels));
}

// With three rows present the next top is 38 + 22 * 3 = 104. It has to be read before the new row
// is pushed.
int TexturePopup::GetNextRowTop() const {
    return kFirstRowTop + kRowHeight * int(rows_.size());
}

// The row keeps only a view of the label and the control a pointer to the value, so both must
// outlive the window. The callers pass literals and members of the channel or material.
void TexturePopup::AddNumber(std::string_view label, float& value, const KXNumberFormat& format) {
    const int top = GetNextRowTop();
    rows_.push_back(
        {label, top, CreateChild<KXControlFloat>(this, KXPoint(kControlX, top), &value, format)});
    Connect(rows_.back().control);
}

void TexturePopup::AddCheckBox(std::string_view label, bool& value, int x) {
    const int top = GetNextRowTop();
    rows_.push_back(
        {label, top, CreateChild<KXCheckBox>(this, KXPoint(x, top + kLabelDrop), &value)});
    Connect(rows_.back().control);
}

void TexturePopup::AddNumbers(std::string_view label, int top, std::span<float> values, float min,
                              float max) {
    const KXNumberFormat format{min, max, KXDisplayMode::TwoDecimals};
    rows_.push_back({label, top,
                     CreateChild<KXControlMultiFloat>(this, KXPoint(kControlX, top),
                                                      int(values.size()), values.data(), format)});
    Connect(rows_.back().control);
}

void TexturePopup::Connect(KXPanelControl* control) {
    control->SetBackgroundColor(kBackground);
    control->AddToTabOrder(&tabHandler_);
    // Begin comes before a value has moved, so it is passed over. End is handled like Change, so
    // the last state of a drag is rendered too.
    control->SetNotify([this](KXPhase phase) {
        if (phase != KXPhase::Begin) OnChannelChanged();
    });
}

void TexturePopup::OnChannelChanged() {
    for (const Row& row : rows_) {
        // A level bar, Reset or a new file may have changed the values without the number fields
        // taking part, so all of them are prompted, whichever control the edit came from. Check
        // boxes match neither cast.
        if (auto* field = dynamic_cast<KXControlFloat*>(row.control)) field->UpdateSize();
        if (auto* fields = dynamic_cast<KXControlMultiFloat*>(row.control)) fields->Refresh();
    }
    Notify(KXPhase::Change);
    RenderThumbnail();
    Redraw();
}

void TexturePopup::RenderThumbnail() {
    thumbnail_.Render();
    // Each request starts the wait afresh: while edits come less than 500 ms apart, the notice
    // does not appear. A notice already up stays until the callback finds nothing awaited.
    waitTimer_.Stop();
    waitTimer_.Start(kWaitNoticeMs, /*oneShot=*/true);
}

void TexturePopup::OnTimer(int /*id*/) {
    // The timer is not stopped when a picture arrives, so it may fire with nothing left to wait
    // for.
    if (thumbnail_.IsWaiting()) ShowWaiting(true);
}

void TexturePopup::ShowWaiting(bool waiting) {
    // Without a change of state the cursor is left alone and no redraw is asked for.
    if (std::exchange(showsWaiting_, waiting) == waiting) return;
    SetCursorShape(waiting ? KXCursor::Wait : KXCursor::Arrow);
    Redraw();
}

// Where the picture comes from

void TexturePopup::ShowLoadMenu() {
    // Layers take the ids from 1 up, since 0 counts as no choice below: layer 3 is listed as 4 and
    // comes back as 4 - 1. This id must stay above kTextureLayerCount, or a layer would be taken
    // for the file command.
    constexpr int kLoadFile = 200;
    KXPopupMenu menu(this);
    menu.AddItem(kLoadFile, "Load from file...");
    menu.AddSeparator();
    for (int layer = 0; layer < kTextureLayerCount; ++layer) {
        const std::string name = editor_.GetRenderer().GetCustomTextureName(layer);
        menu.AddItem(layer + 1, HostLayerLabel(layer) + (name.empty() ? "" : " [" + name + "]"));
    }

    const int command = menu.ShowAtCursor();
    if (command == kLoadFile) {
        // Without a material the channel is the environment, so the dialog opens in the folder for
        // those.
        SelectTextureFile(/*fromEnvironments=*/!material_);
    } else if (command > 0) {
        AssignHostLayer(channel_, command - 1);
        OnChannelChanged();
    }
}

void TexturePopup::ShowPathMenu() {
    enum { kShowFile = 1, kClear, kCopyEnvironment };
    KXPopupMenu menu(this);
    if (!material_ && copyEnvironment_) menu.AddItem(kCopyEnvironment, "Copy Environment Map");
    menu.AddItem(kClear, "Clear");
    menu.AddSeparator();
    menu.AddItem(kShowFile, "Show in Explorer", false, !channel_.path.empty());

    switch (menu.ShowAtCursor()) {
        case kCopyEnvironment: return copyEnvironment_();
        case kClear:
            // The source is the path and the host layer together, so both are cleared; the other
            // settings of the channel stay.
            channel_.path.clear();
            channel_.hostLayer = kNoHostLayer;
            return OnChannelChanged();
        case kShowFile: ShowChannelFile(*this, editor_, channel_);
    }
}

void TexturePopup::SelectTextureFile(bool fromEnvironments) {
    // A channel bound to a host layer does not count as having a file, even if its path is filled;
    // the dialog then starts in the texture folder.
    const bool hasFile = !channel_.path.empty() && channel_.hostLayer == kNoHostLayer;
    const std::string start = fromEnvironments ? editor_.GetLibraryRoot() + "Materials/Environment/"
                              : hasFile        ? channel_.path
                                               : editor_.GetTextureFolder();
    const std::vector<std::string> files =
        OpenFileDialog(this, "Select Texture",
                       editor_.GetRenderer().GetLibrary().GetAbsolutePath(start), kImageFilter);
    // A cancelled dialog gives an empty list and changes nothing. A chosen file takes the same way
    // as a dropped one.
    if (!files.empty()) OnDropFile(files.front());
}

bool TexturePopup::OnDropFile(const std::string& path) {
    // A file that is not accepted ends here, with no Change sent and no new render.
    if (!AssignTextureFile(editor_, channel_, path)) return false;
    OnChannelChanged();
    editor_.CheckTextureSize(*this, path);
    return true;
}

// Input

void TexturePopup::OnFirstActivate() {
    // Holding Alt while the dialog opens leads straight on to the file dialog.
    if (IsKeyDown(key::kAlt)) SelectTextureFile(/*fromEnvironments=*/false);
}

void TexturePopup::OnMouse(KXMouse code) {
    // Leave counts as off the box wherever the cursor is, so the highlight cannot stick.
    const bool onBox = code != KXMouse::Leave && kPathBox.Touches(GetCursorPosition());
    if (std::exchange(pathBoxHover_, onBox) != onBox) Redraw();
    if (onBox && code == KXMouse::LeftUp) SelectTextureFile(/*fromEnvironments=*/false);
    if (onBox && code == KXMouse::RightUp) ShowPathMenu();
}

void TexturePopup::OnGlobalInput(KXInputEvent& event) {
    // Other keys go on to the field that is being typed in. The editor's shortcuts are deaf anyway.
    if (event.code != KXInput::KeyDown || event.value != key::kTab) return;
    // Keeps Tab from also reaching the field being typed in.
    event.proceed = false;
    tabHandler_.Advance(IsKeyDown(key::kShift));
}

// Painting

bool TexturePopup::IsPhysical() const {
    // False without a material, so the scene's channel gets the titles and rows of the
    // non-physical case.
    return material_ && material_->shaderType == ShaderType::Physical;
}

std::string_view TexturePopup::GetChannelTitle() const {
    switch (channel_.id) {
        case ChannelId::Diffuse: return "DIFFUSE";
        case ChannelId::Specular: return IsPhysical() ? "GLOSSINESS" : "SPECULAR";
        case ChannelId::Occlusion: return "OCCLUSION";
        case ChannelId::Illumination: return "ILLUMINATION";
        case ChannelId::NormalBump: return "NORMAL BUMP";
        case ChannelId::Environment: return "ENVIRONMENT";
        case ChannelId::Reflection: return IsPhysical() ? "REFLECTIVITY" : "REFLECTION/REFRACTION";
        case ChannelId::Displacement: return "DISPLACEMENT";
    }
    return {};
}

void TexturePopup::OnPaint(KXPaintContext& context) {
    const auto [width, height] = GetSize();
    context.FillRect(GetClientRect(), kBackground);
    context.FillRect({0, 0, width, kTitleBarHeight}, HexColor(0xff1c1918));
    context.FillRect({0, height - kButtonBarHeight, width, kButtonBarHeight}, HexColor(0xff0b0b0a));

    context.SetTextColor(kText);
    context.SetFont("Tahoma", 11, KXPaintContext::kBold);
    context.DrawText(GetChannelTitle(), KXPoint(kLabelX, 10));
    context.SetFont("Tahoma", 11);
    for (const Row& row : rows_)
        context.DrawText(row.label, KXPoint(kLabelX, row.top + kLabelDrop));

    context.FillRect(kThumbnailFrame, kBlack);
    // The offset leaves the black frame visible as a one-pixel edge at the top and left.
    context.DrawImage(thumbnail_.GetPicture(), kThumbnailFrame.Position() + KXPoint(1, 1));
    const Int2 resolution = thumbnail_.GetResolution();
    context.SetTextColor(HexColor(0xff9c9b9b));
    context.DrawText(FormatText("Resolution: %d, %d", resolution.x, resolution.y), kResolutionText);
    if (showsWaiting_) {
        // Shares the line of the resolution text, set against its right end.
        context.DrawText("Loading texture...",
                         {kResolutionText.x, kResolutionText.y, kThumbnailFrame.width - 2, 14},
                         KXPaintContext::kRight);
    }
    // Comes last because PaintPathBox leaves its clip set, which would cut off whatever was drawn
    // after it.
    PaintPathBox(context);
}

void TexturePopup::PaintPathBox(KXPaintContext& context) const {
    context.DrawImage(GetArtwork("properties/path_box"), kPathBox.Position());
    if (pathBoxHover_) context.DrawFrame(kPathBox, kWhite);
    context.SetFont("Tahoma", 11, KXPaintContext::kBold);
    context.SetTextColor(kBlack);
    context.SetClip(kPathBox);
    context.DrawText(channel_.path.empty() ? "Load Texture" : GetPathLeaf(channel_.path),
                     kPathBox.Position() + KXPoint(8, 7));
}

}  // namespace voxtrel
