/*
 * Runs the modal dialog that asks for a preset's name and folder, and turns the answer into an
 * absolute file path. `ChoosePresetDestination` waits for the dialog, joins library path, folder,
 * name and extension, and asks a second question if that file exists. `Accept` fills the name and
 * folder before it ends the modal loop, so they are read only after an accepted result. The texts,
 * roots and extensions come from one table indexed by `SavedPreset`. Writing the file is left to
 * the caller.
 */
#include "editor/library/common/KXSavePreset.h"

#include <utility>

#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/ModelBrowserPane.h"
#include "editor/library/catalog/PresetScan.h"
#include "editor/library/common/BrowserStyle.h"
#include "editor/library/folders/VirtualFolderBrowser.h"
#include "foundation/files/Files.h"
#include "foundation/presets/ModelPreset.h"
#include "foundation/text/Format.h"
#include "foundation/text/Text.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXTextControl.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {
namespace {

struct KindDescription {
    const char* title;
    const char* root;
    const char* extension;
    const char* overwriteQuestion;
};

constexpr char kOverwriteQuestion[] =
    "This preset already exists are you sure you want to overwrite?";

/// By `SavedPreset`.
constexpr KindDescription kKinds[] = {
    {"Save Material Preset", kMaterialsRoot, kMaterialPresetExtension, kOverwriteQuestion},
    {"Save Bevel Preset", kBevelsRoot, kBevelPresetExtension, kOverwriteQuestion},
    {"Save Model Preset", kModelsRoot, kModelPresetExtension, "Preset already exists. Overwrite?"},
};

// The enum's value is the row number, so `kKinds` must keep the order Material, Bevel, Model, and
// a new kind needs its row at the same place.
const KindDescription& Describe(SavedPreset kind) {
    return kKinds[int(kind)];
}

constexpr KXPoint kDialogSize(300, 300);
constexpr int kTreeHeight = 210;
constexpr int kButtonBandHeight = 48;
constexpr KXPoint kButtonSize(141, 35);
constexpr KXRect kNameBox(75, 223, 200, 15);
constexpr int kMaxNameLength = 24;

constexpr char kNameRule[] = "Enter a name without slashes or a leading dot.";
constexpr KXColor kRefusal{226, 92, 86};

}  // namespace

KXSavePreset::KXSavePreset(EditorContext& editor, SavedPreset kind, const std::string& name,
                           const std::string& folder)
    : KXWindow(&editor.GetWindow(), {}, kDialogSize, Describe(kind).title),
      kind_(kind),
      folderTree_(CreateChild<VirtualFolderBrowser>(this, editor.GetRenderer().GetLibrary())),
      nameBox_(CreateChild<KXTextBox>(this, kNameBox.Position(), kNameBox.Size(), name)) {
    nameBox_->SetLengthLimit(kMaxNameLength);
    // Refuses nothing, since it returns true for any character; the length limit above does the
    // limiting. Its work is to set `nameFull_`: with 24 code points in the box a printable
    // character sets it, and a control character clears it. Code points are counted, not bytes, so
    // an accented letter of two bytes counts once.
    nameBox_->SetCharFilter([this](int character) {
        // Typed over a selection, the character may still be taken; the line only explains.
        const bool isFull =
            character >= ' ' && Utf8ToCodePoints(nameBox_->GetText()).size() >= kMaxNameLength;
        // `exchange` stores the new state and yields the old one, so the dialog is repainted only
        // when the line has to appear or vanish.
        if (std::exchange(nameFull_, isFull) != isFull) Redraw();
        return true;
    });
    nameBox_->SelectAll();
    BuildTree(editor, folder);

    CreateChild<KXSystemButton>(this, KXPoint(6, 258), kButtonSize, "OK")->SetClickAction([this] {
        Accept();
    });
    CreateChild<KXSystemButton>(this, KXPoint(153, 258), kButtonSize, "Cancel")
        ->SetClickAction([this] { EndModal(kCancelled); });

    CenterOnParent();
    nameBox_->SetFocus();
    // The focus is in the name box, so Enter, Escape and the wheel have to reach `OnGlobalInput`
    // by this hook.
    AddGlobalInputHook();
}

// Adds the roots first, then builds the tree from them, and selects last, when there are folders
// to select from.
void KXSavePreset::BuildTree(EditorContext& editor, const std::string& folder) {
    FolderTree& tree = folderTree_->GetTree();
    tree.AddRoot(Describe(kind_).root);
    const BrowserPane* browser = &editor.GetMaterialBrowser();
    // Only models have favourites, so only they get a second, virtual root, filled with the model
    // browser's external folders.
    if (kind_ == SavedPreset::Model) {
        browser = &editor.GetModelBrowser();
        tree.AddVirtualRoot(kFavoritesRoot);
        tree.SetExternalFolders(kFavoritesRoot, editor.GetModelBrowser().GetExternalFolders());
    }
    folderTree_->SetSize({kDialogSize.x, kTreeHeight});
    folderTree_->RebuildRoots();
    folderTree_->SelectPath(folder.empty() ? browser->GetCurrentPath() : folder, {});
}

// Reached from the OK button and from Enter. A refused name leaves the modal loop running, with
// the text selected so that typing replaces it, and `OnPaint` shows the rule in red. `name_` holds
// the refused text meanwhile, which does no harm because the getters are read only after
// `kAccepted`.
void KXSavePreset::Accept() {
    name_ = nameBox_->GetText();
    nameRefused_ = !IsValidPresetName(name_);
    if (nameRefused_) {
        nameBox_->SetFocus();
        nameBox_->SelectAll();
        return Redraw();
    }
    folder_ = folderTree_->GetCurrentPath();
    // Nothing would list a file that was saved for a virtual root.
    if (folder_.empty()) folder_ = std::string(Describe(kind_).root) + '/';
    EndModal(kAccepted);
}

// The wheel scrolls the folder tree wherever the pointer is. Input that is handled here is stopped
// by `proceed = false`; the rest returns early and goes on, so that typing still reaches the name
// box.
void KXSavePreset::OnGlobalInput(KXInputEvent& event) {
    const bool isKey = event.code == KXInput::KeyDown;
    if (event.code == KXInput::Wheel) {
        folderTree_->ScrollByWheel(event.value);
    } else if (isKey && event.value == key::kEnter) {
        Accept();
    } else if (isKey && event.value == key::kEscape) {
        EndModal(kCancelled);
    } else {
        return;
    }
    event.proceed = false;
}

void KXSavePreset::OnPaint(KXPaintContext& context) {
    const auto [w, h] = GetSize();
    context.FillRect({0, 0, w, h - kButtonBandHeight}, kGridBackground);
    context.FillRect({0, h - kButtonBandHeight, w, kButtonBandHeight}, kTreeBackground);
    context.DrawLine({0, kTreeHeight}, {w, kTreeHeight}, kBrowserEdge);

    // Two pixels wider than the text box on both sides and taller by six: the box at 75, 223 of
    // 200 by 15 gives a field at 73, 219 of 204 by 21.
    const KXRect field(kNameBox.x - 2, kNameBox.y - 4, kNameBox.width + 4, kNameBox.height + 6);
    context.FillRect(field, kBlack);
    context.DrawFrame(field, nameRefused_ ? kRefusal : HexColor(0xffe1c3a5));
    context.FillRect(kNameBox.Moved(0, -2), kWhite);

    context.SetFont(kBrowserFont, kBrowserFontSize);
    context.SetTextColor(kBrowserText);
    context.DrawText("Name:", KXPoint(kNameBox.x - 50, kNameBox.y - 1));
    // The rest is the line that explains a refusal or a full name. A refusal goes first when both
    // flags are set.
    if (!nameRefused_ && !nameFull_) return;
    context.SetFont(kBrowserFont, kBrowserFontSize - 1);
    context.SetTextColor(kRefusal);
    const std::string rule =
        nameRefused_ ? kNameRule : FormatText("A name has at most %d characters.", kMaxNameLength);
    // The field ends at 240 and the buttons begin at 258, which leaves 18 pixels for this line. A
    // longer text or larger font has to fit there.
    context.DrawText(rule, {0, field.Bottom(), w, 0}, KXPaintContext::kCenter);
}

std::optional<PresetDestination> ChoosePresetDestination(EditorContext& editor, SavedPreset kind,
                                                         const std::string& name,
                                                         const std::string& folder) {
    KXSavePreset dialog(editor, kind, name, folder);
    if (dialog.DoModal() != KXWindow::kAccepted) return std::nullopt;

    // Nothing is put between the parts, so this relies on the folder ending in "/", which `Accept`
    // also sees to when it falls back to the kind's root.
    std::string file = editor.GetRenderer().GetLibrary().GetAbsolutePath(dialog.GetFolder()) +
                       dialog.GetName() + Describe(kind).extension;
    // The library is blind to case, so "chair" is the "Chair" that is there: that one is replaced,
    // and no second file made beside it.
    if (std::string existing = ResolveFileCase(file); !existing.empty()) {
        KXPopupDialog question(&editor.GetWindow(), "Overwrite?", Describe(kind).overwriteQuestion,
                               KXPopupDialog::Buttons::YesNo);
        // A no ends the whole choice and does not lead back to the name dialog.
        if (question.DoModal() != KXWindow::kAccepted) return std::nullopt;
        file = std::move(existing);
    }
    return PresetDestination{dialog.GetFolder(), file};
}

// Blocks until the message is closed. It only reports, so the caller decides what becomes of the
// unsaved preset.
void ReportUnwrittenPreset(EditorContext& editor, SavedPreset kind) {
    KXPopupDialog(&editor.GetWindow(), "Error Writing File",
                  "Unable to write preset file, please check you have\n write permissions to the " +
                      ToLower(Describe(kind).root) + " folder.")
        .DoModal();
}

}  // namespace voxtrel
