/*
 * Paints the canvas beneath the items, with a notice when the presets tab has none, and opens a
 * menu on a right click in the scene materials tab.
 */
#include "editor/library/materials/PresetsPanel.h"

#include "editor/library/common/BrowserStyle.h"
#include "editor/library/materials/MaterialCommands.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {

void PresetsPanel::OnPaint(KXPaintContext& context) {
    KXPanel::OnPaint(context);
    // Items count here as children of this panel; one created under another parent would not keep
    // the notice away.
    if (tab_ != MaterialTab::Presets || !GetChildren().empty()) return;
    context.SetFont(kBrowserFont, kBrowserFontSize);
    context.SetTextColor(kBrowserText);
    context.DrawText("This folder is empty.", {0, 15, GetSize().x, 100}, KXPaintContext::kCenter);
}

void PresetsPanel::OnMouse(KXMouse code) {
    if (tab_ != MaterialTab::SceneMaterials || code != KXMouse::RightUp) return;
    enum { kNewMaterial = 1, kRemoveUnused };
    KXPopupMenu menu(this);
    menu.AddItem(kNewMaterial, "New Material");
    menu.AddSeparator();
    menu.AddItem(kRemoveUnused, "Remove Unused Materials");
    switch (menu.ShowAtCursor()) {
        case kNewMaterial: return MaterialCommands(editor_).NewMaterial();
        case kRemoveUnused: return editor_.RemoveUnusedMaterials();
    }
}

}  // namespace voxtrel
