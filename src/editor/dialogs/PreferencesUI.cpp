/*
 * Edits the editor's preferences through copies held by the dialog, which OnAccept writes back.
 * The buttons beside the caches and the import options bypass those copies and act on the editor
 * directly. Rows are laid out by fixed heights shared between the constructor, which places the
 * controls, and OnPaint, which draws their labels. The cache sizes are read anew at each paint, so
 * a redraw is enough to show a change.
 */
#include "editor/dialogs/PreferencesUI.h"

#include "editor/context/EditorContext.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/dialogs/ImportOptionsUI.h"
#include "foundation/files/CacheFile.h"
#include "foundation/text/Format.h"
#include "render/core/Renderer.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/controls/KXComboBox.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXPoint kClientSize(400, 366);
constexpr int kControlsX = 160;
constexpr int kLabelHeight = 15;
constexpr KXColor kSizeColor = HexColor(0xffbebebf);

// The rows, from the top.
constexpr int kThumbnailsY = 35;
constexpr int kModelsY = 52;
constexpr int kTooltipsY = 98;
constexpr int kLargeMapWarningY = 142;
constexpr int kMapSizeY = 164;
constexpr int kShortcutsY = 196;
constexpr int kLayerOverrideY = 247;
constexpr int kImportOptionsY = 293;

/// The labels end where the controls begin; the cache's own, shorter, before its sizes.
constexpr int kLabelWidth = 140;
constexpr int kCacheLabelWidth = 80, kCacheSizeX = 82;
constexpr KXPoint kSmallButtonSize(70, 16);
constexpr double kBytesPerKilobyte = 1024;

struct Caption {
    const char* text;
    int y;
};

constexpr Caption kSections[] = {
    {"Cache", 12}, {"General", 75}, {"Renderer", 224}, {"Import", 270}};
constexpr Caption kLabels[] = {
    {"Show Tooltips:", kTooltipsY},
    {"Show Large Map Warning:", kLargeMapWarningY},
    {"Map Size Limit:", kMapSizeY},
    {"Transform Shortcuts:", kShortcutsY},
    {"Custom Layer Override:", kLayerOverrideY},
    {"Import Options:", kImportOptionsY},
};

KXRect SmallButtonAt(int y) {
    return {kControlsX, y, kSmallButtonSize.x, kSmallButtonSize.y};
}

// Right-aligns the label so that it ends at 80, just before the size, which starts at 82. Leaves
// the size's colour set in the context.
void PaintCacheRow(KXPaintContext& context, const Caption& label, KXColor color, CacheFile& cache) {
    context.SetTextColor(color);
    context.DrawText(label.text, {0, label.y, kCacheLabelWidth, kLabelHeight},
                     KXPaintContext::kRight);
    context.SetTextColor(kSizeColor);
    // The shift gives whole kilobytes and the division gives megabytes: 1572864 bytes become 1536,
    // then "1.5 MB". The remainder below a kilobyte is dropped.
    context.DrawText(FormatText("%.1f MB", double(cache.GetFileSize() >> 10) / kBytesPerKilobyte),
                     {kCacheSizeX, label.y});
}

}  // namespace

// The texture size level serves directly as the index in the combo box, so level 0 stands for
// "1024" and level 2 for "4096". Reordering the entries would change what a stored level means.
PreferencesUI::PreferencesUI(KXObject* owner, EditorContext& editor)
    : OptionsDialog(owner, kClientSize, "Preferences"),
      editor_(editor),
      showTooltips_(editor.GetPreferences().showTooltips),
      showLargeMapWarning_(editor.GetPreferences().showLargeMapWarning),
      mapSizeIndex_(editor.GetRenderer().GetRenderer().GetPrefs().textureSizeLevel),
      shortcutsIndex_(int(editor.GetPreferences().transformShortcuts)) {
    AddButton(SmallButtonAt(kThumbnailsY), "Clear", [this] { ClearCache(editor_.GetUICache()); });
    AddButton(SmallButtonAt(kModelsY), "Clear", [this] { ClearCache(GlobalModelCache()); });
    CreateChild<KXCheckBox>(this, KXPoint(kControlsX, kTooltipsY), &showTooltips_);
    CreateChild<KXCheckBox>(this, KXPoint(kControlsX, kLargeMapWarningY), &showLargeMapWarning_);
    // Combo boxes sit one pixel above their row to line up with its label.
    CreateChild<KXComboBox>(this, KXPoint(kControlsX, kMapSizeY - 1), "1024|2048|4096|8192",
                            &mapSizeIndex_);
    CreateChild<KXComboBox>(this, KXPoint(kControlsX, kShortcutsY - 1), "WER|ERT",
                            &shortcutsIndex_);
    CreateChild<KXCheckBox>(this, KXPoint(kControlsX, kLayerOverrideY - 1), &customLayerOverride_);
    AddButton(SmallButtonAt(kImportOptionsY), "Set", [this] { EditImportOptions(); });
}

void PreferencesUI::OnAccept() {
    Renderer& renderer = editor_.GetRenderer().GetRenderer();
    // Sets the level and asks for a full render only when the choice differs, so pressing OK with
    // the same map size doesn't render the preview again.
    if (mapSizeIndex_ != renderer.GetPrefs().textureSizeLevel) {
        renderer.SetTextureSizeLevel(mapSizeIndex_);
        editor_.GetPreview().RequestRender(/*draft=*/false);
    }
    // Comes after the level is set, so that the renderer's current preferences are the ones saved.
    SaveRenderPrefs(renderer.GetPrefs());

    EditorPreferences& preferences = editor_.GetPreferences();
    preferences.showTooltips = showTooltips_;
    preferences.showLargeMapWarning = showLargeMapWarning_;
    preferences.transformShortcuts = TransformShortcuts(shortcutsIndex_);
    // Runs after the new scheme is stored in the preferences.
    editor_.ApplyTransformShortcuts();
}

void PreferencesUI::ClearCache(CacheFile& cache) {
    cache.Clear();
    // OnPaint asks the cache for its file size, so this brings the figure beside the button up to
    // date.
    Redraw();
}

void PreferencesUI::EditImportOptions() {
    // The empty path is neither .obj nor .c4d, so the material switches stay available and the
    // animation section is left out.
    ImportOptionsUI dialog(this, editor_, "Import Preferences", {}, /*noAnimation=*/true);
    if (dialog.DoModal() != kAccepted) return;
    editor_.GetPreferences().importOptions = dialog.GetOptions();
    // Saves here because OnAccept doesn't handle the import options.
    editor_.SaveUIPrefs();
}

void PreferencesUI::OnPaint(KXPaintContext& context) {
    OptionsDialog::OnPaint(context);
    // Sections go first, as the last PaintSection leaves the regular font and the colour that the
    // labels below are drawn with.
    for (const Caption& section : kSections) PaintSection(context, section.text, section.y);
    for (const Caption& label : kLabels) {
        context.DrawText(label.text, {0, label.y, kLabelWidth, kLabelHeight},
                         KXPaintContext::kRight);
    }
    // The cache rows come last because they change the text colour.
    PaintCacheRow(context, {"Thumbnails:", kThumbnailsY}, kLabelColor, editor_.GetUICache());
    PaintCacheRow(context, {"Models:", kModelsY}, kLabelColor, GlobalModelCache());
}

}  // namespace voxtrel
