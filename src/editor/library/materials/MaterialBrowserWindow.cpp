/*
 * Runs the material browser's two pages, of which one shows at a time. On the presets page the
 * folder tree drives the grid: its notifications lead to `RefreshPresets`, which scans the
 * selected folder and makes new items. The scene page is instead matched against the scene's
 * material list, so items of materials that remain are kept. Saving or deleting a preset goes
 * through the tree first, for its counts, and then the grid. A timer looks for scene materials
 * whose thumbnails have become stale.
 */
#include "editor/library/materials/MaterialBrowserWindow.h"

#include <unordered_set>

#include "editor/library/common/BrowserMenu.h"
#include "editor/library/common/BrowserStyle.h"
#include "editor/library/common/KXSavePreset.h"
#include "editor/library/folders/FolderBrowser.h"
#include "editor/library/materials/BevelObject.h"
#include "editor/library/materials/EnvironmentObject.h"
#include "editor/library/materials/MaterialCommands.h"
#include "editor/library/materials/MaterialObject.h"
#include "editor/library/materials/MaterialTabBar.h"
#include "editor/library/materials/PresetWriting.h"
#include "editor/library/materials/PresetsPanel.h"
#include "foundation/presets/ModelPreset.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel {
namespace {

constexpr char kEnvironmentRoot[] = "Environment";
constexpr int kGridTopMargin = 20;
constexpr int kMenuTop = 2;
/// How often the scene's texture files are looked at: a file copied into place shows soon.
constexpr int kFileCheckIntervalMs = 2000;

}  // namespace

// The parent has to be a `KXUIPanel`, or the cast to a reference throws; mouse events on the tab
// bar's header are passed on to it. The split panel's callback lays out both grids, which are
// created after it, so it must not run before they exist.
MaterialBrowserWindow::MaterialBrowserWindow(KXObject* parent, EditorContext& editor)
    : KXPanel(parent, {}, {200, 200}),
      editor_(editor),
      thumbnailCache_(editor.GetUICache()),
      defaultThumbnail_(editor, thumbnailCache_, std::make_shared<SceneMaterial>(),
                        [this] { editor_.GetSceneTree().GetPanel().Redraw(); }),
      tabBar_(CreateChild<MaterialTabBar>(
          this, editor,
          MaterialTabBar::Listener{.onTabClicked = [this](MaterialTab tab) { SetTab(tab); },
                                   .onMenuClicked = [this] { ShowPaneMenu(); },
                                   .onHeaderMouse = [&frame = dynamic_cast<KXUIPanel&>(*parent)](
                                                        KXMouse code) { frame.OnMouse(code); }})),
      presetsPage_(CreateChild<SplitPanel>(this, [this] { LayoutItems(); })),
      folderTree_(CreateChild<FolderBrowser>(presetsPage_, editor.GetRenderer().GetLibrary())),
      presetGrid_(CreateChild<ScrollArea>(presetsPage_, kGridBackground)),
      sceneGrid_(CreateChild<ScrollArea>(this, kGridBackground)) {
    SetBackgroundColor(kBrowserEdge);
    sceneGrid_->CreateCanvas<PresetsPanel>(editor, MaterialTab::SceneMaterials);
    BuildPresetsPage();
    SetLayout(KXLayout::Column().AddControl(tabBar_));
    // Needs the tab bar, whose height places the pages. Naming the class shows that no subclass's
    // override runs from a constructor.
    MaterialBrowserWindow::OnSize();
    MaterialBrowserWindow::SetTab(MaterialTab::SceneMaterials);
    fileCheckTimer_.Start(kFileCheckIntervalMs);
}

void MaterialBrowserWindow::OnTimer(int) {
    RefreshStaleThumbnails();
}

// Looks at the scene's items alone; those in the presets grid are not checked.
void MaterialBrowserWindow::RefreshStaleThumbnails() {
    for (MaterialObject* item : sceneGrid_->GetItems<MaterialObject>()) {
        if (item->IsThumbnailStale()) item->RequestThumbnail();
    }
}

void MaterialBrowserWindow::BuildPresetsPage() {
    FolderTree& tree = folderTree_->GetTree();
    tree.AddRoot(kBevelsRoot);
    tree.AddRoot(kEnvironmentRoot, kEnvironmentFolder);
    tree.AddRoot(kMaterialsRoot);
    for (const char* extension : kEnvironmentExtensions) {
        tree.AddFileFilter(extension, kEnvironmentRoot);
    }
    tree.AddFileFilter(kMaterialPresetExtension);
    tree.AddFileFilter(kBevelPresetExtension);
    folderTree_->SetNotify([this](KXPhase phase) {
        // At Begin the tree still has the old selection. End and Change come after the new one is
        // set.
        if (phase == KXPhase::Begin) return;
        // The same folder listed anew, as when files have come or gone, keeps the place in it.
        const int offset = GetCurrentPath() == listedPath_ ? presetGrid_->GetOffset() : 0;
        // Must follow the comparison above, which needs the path of the previous listing.
        listedPath_ = GetCurrentPath();
        RefreshPresets();
        // Comes after the refresh, when the new items have been laid out.
        presetGrid_->ScrollTo(offset);
    });

    presetGrid_->CreateCanvas<PresetsPanel>(editor_, MaterialTab::Presets);
    presetsPage_->SetPanes(folderTree_, presetGrid_);
}

void MaterialBrowserWindow::LoadLibrary() {
    // The default picture is rendered only if it cannot be loaded.
    if (!defaultThumbnail_.Load()) defaultThumbnail_.RequestRender();
    folderTree_->RebuildRoots();
    // `RebuildRoots` sends no notification, so the grid has to be filled here.
    RefreshPresets();
}

// Empties the canvases but keeps them, so that later refreshes can put new items in.
void MaterialBrowserWindow::DeleteAllItems() {
    presetGrid_->GetCanvas()->DeleteChildren();
    sceneGrid_->GetCanvas()->DeleteChildren();
}

// The tabs and their layout

MaterialTab MaterialBrowserWindow::GetTab() const {
    return tabBar_->GetTab();
}

void MaterialBrowserWindow::SetTab(MaterialTab tab) {
    // The number comes from a stored project.
    if (tab != MaterialTab::Presets) tab = MaterialTab::SceneMaterials;
    // From here the tab is one of the two known values, so exactly one page is shown below.
    tabBar_->SetTab(tab);
    presetsPage_->Show(tab == MaterialTab::Presets);
    sceneGrid_->Show(tab == MaterialTab::SceneMaterials);
}

ScrollArea& MaterialBrowserWindow::GetGrid(MaterialTab tab) const {
    return tab == MaterialTab::Presets ? *presetGrid_ : *sceneGrid_;
}

void MaterialBrowserWindow::OnSize() {
    // Leaves one pixel at the left, right and bottom, where the window's edge color shows. In a
    // window of 200 by 200 with a tab bar 24 high, a page sits at (1, 24) and measures 198 by 175.
    const KXPoint corner(1, tabBar_->GetSize().y);
    for (KXPanel* page : std::initializer_list<KXPanel*>{presetsPage_, sceneGrid_}) {
        page->SetPosition(corner);
        page->SetSize(GetSize() - corner - KXPoint(1, 1));
    }
    LayoutItems();
}

void MaterialBrowserWindow::LayoutItems() {
    // The hidden one too: a stored scroll position comes before the stored tab.
    presetGrid_->ArrangeGrid(kGridTopMargin, 0);
    sceneGrid_->ArrangeGrid(kGridTopMargin, 0);
}

BrowserSplit MaterialBrowserWindow::GetSplit() const {
    return presetsPage_->GetSplit();
}

void MaterialBrowserWindow::SetSplit(const BrowserSplit& split) {
    presetsPage_->SetSplit(split);
}

int MaterialBrowserWindow::GetListOffset(MaterialTab tab) const {
    return GetGrid(tab).GetOffset();
}

void MaterialBrowserWindow::SetListOffset(MaterialTab tab, int offset) {
    GetGrid(tab).ScrollTo(offset);
}

void MaterialBrowserWindow::OnWheel(int delta) {
    // The tab is checked first, because the tree is hidden while the scene's materials show.
    const bool overTree = GetTab() == MaterialTab::Presets && presetsPage_->IsCursorOverFirstPane();
    (overTree ? *folderTree_ : GetGrid(GetTab())).ScrollByWheel(delta);
}

void MaterialBrowserWindow::ShowPaneMenu() {
    enum { kNewMaterial = 1, kRemoveUnused };
    KXPopupMenu menu(this);
    menu.AddItem(kNewMaterial, "New Material");
    menu.AddItem(kRemoveUnused, "Remove Unused Materials");
    menu.AddSeparator();
    switch (ShowBrowserMenu(menu, *this, kMenuTop, *presetsPage_, editor_)) {
        case kNewMaterial: return MaterialCommands(editor_).NewMaterial();
        case kRemoveUnused: return editor_.RemoveUnusedMaterials();
    }
}

// The scene's materials

void MaterialBrowserWindow::RefreshSceneMaterials() {
    const KXRedrawFreeze freeze(*this);
    const auto& materials = editor_.GetScene().materials;
    // Starts as the set of all the scene's materials and shrinks as items are matched. With
    // materials A, B, C and items for B and D, the first loop takes out B and deletes D's item;
    // the second makes items for A and C.
    std::unordered_set<const SceneMaterial*> withoutItem;
    for (const auto& material : materials) withoutItem.insert(material.get());

    for (MaterialObject* item : sceneGrid_->GetItems<MaterialObject>()) {
        // `erase` returns 0 for a material that has left the scene.
        if (!withoutItem.erase(&item->GetMaterial())) item->Delete();
    }
    for (const auto& material : materials) {
        // Nothing left to erase means that the material has its item already; a material listed
        // twice also gets just one.
        if (!withoutItem.erase(material.get())) continue;
        CreateChild<MaterialObject>(sceneGrid_->GetCanvas(), editor_, thumbnailCache_, material);
    }
    LayoutItems();
}

// Compares addresses, not names, so materials of the same name stay distinct. Returns null when
// the material has no item.
MaterialObject* MaterialBrowserWindow::FindSceneItem(const SceneMaterial* material) const {
    for (MaterialObject* item : sceneGrid_->GetItems<MaterialObject>()) {
        if (&item->GetMaterial() == material) return item;
    }
    return nullptr;
}

void MaterialBrowserWindow::UpdateMaterialThumbnail(SceneMaterial* material) {
    if (MaterialObject* item = FindSceneItem(material)) item->RequestThumbnail();
}

// No material gives the default picture, whereas a material without an item gives null, which
// callers have to handle.
const Bitmap* MaterialBrowserWindow::GetMaterialThumbnail(const SceneMaterial* material) {
    if (!material) return &defaultThumbnail_.GetPicture();
    const MaterialObject* item = FindSceneItem(material);
    return item ? &item->GetThumbnail() : nullptr;
}

void MaterialBrowserWindow::RenameMaterial(SceneMaterial* material) {
    if (material) MaterialCommands(editor_).Rename(*material);
}

// The presets

std::string MaterialBrowserWindow::GetCurrentPath() const {
    return folderTree_->GetCurrentPath();
}

void MaterialBrowserWindow::SelectPresetFolder(const std::string& path) {
    // An empty path stands for the materials root. Selecting notifies Change, which fills the
    // grid.
    folderTree_->SelectPath(path.empty() ? std::string(kMaterialsRoot) + '/' : path, {});
}

void MaterialBrowserWindow::RefreshPresets() {
    const KXRedrawFreeze freeze(*this);
    KXPanel* canvas = presetGrid_->GetCanvas();
    canvas->DeleteChildren();

    const FolderNode* folder = folderTree_->GetTree().GetSelected();
    // The old items are gone by now, so without a selected folder the grid stays empty.
    if (!folder) return;
    for (const PresetFile& file : ScanPresetFolder(editor_.GetRenderer().GetLibrary(), *folder)) {
        const DeletablePreset preset{file, [this] { OnPresetDeleted(); }};
        // The kind comes from the folder, not from the file, so one listing has items of a single
        // type.
        switch (GetPresetKind(*folder)) {
            case PresetKind::Material:
                CreateChild<MaterialObject>(canvas, editor_, thumbnailCache_, file.material,
                                            preset);
                break;
            case PresetKind::Bevel: CreateChild<BevelObject>(canvas, editor_, preset); break;
            case PresetKind::Environment:
                // Gets the file without the deletion callback that the other two kinds receive.
                CreateChild<EnvironmentObject>(canvas, editor_, file);
                break;
        }
    }
    LayoutItems();
}

void MaterialBrowserWindow::OnPresetDeleted() {
    // Updates the folder's count. This sends no notification, hence the explicit refresh after it.
    folderTree_->RebuildRows();
    RefreshPresets();
}

// The material must not be null, as its name is read at once. The writer may capture by reference
// because `SavePreset` calls it before returning and does not store it.
void MaterialBrowserWindow::SaveMaterialPreset(SceneMaterial* material) {
    SavePreset(SavedPreset::Material, material->name, [&](const std::string& path) {
        return WriteMaterialPreset(editor_, *material, path);
    });
}

void MaterialBrowserWindow::SaveBevelPreset(SceneModel* model) {
    SavePreset(SavedPreset::Bevel, model->name,
               [&](const std::string& path) { return WriteBevelPreset(editor_, *model, path); });
}

// Asks for a destination, writes the file, then updates the tree and grid. A cancelled choice
// changes nothing, and a failed write is reported without touching either view.
void MaterialBrowserWindow::SavePreset(SavedPreset kind, const std::string& name,
                                       const PresetWriter& write) {
    const std::optional<PresetDestination> destination =
        ChoosePresetDestination(editor_, kind, name);
    if (!destination) return;
    if (!write(destination->file)) return ReportUnwrittenPreset(editor_, kind);
    // The window can be destroyed while the choice or the write is under way; the tree and grid
    // must not be used after that.
    if (IsDestroyed()) return;

    // A folder that was empty had no row.
    folderTree_->RebuildRows();
    // A preset saved to another folder does not alter the listing, so the grid is left alone.
    if (destination->folder == GetCurrentPath()) RefreshPresets();
}

}  // namespace voxtrel
