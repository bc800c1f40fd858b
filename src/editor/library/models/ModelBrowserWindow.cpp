/*
 * Joins a search box, a folder tree and a grid of models into one pane. Choosing a folder,
 * changing the query, toggling the originals and finishing a save all end in ScanFolder, which
 * empties the grid and fills it again. The tree holds the selection and the filter that ScanFolder
 * reads, so these must be set before the call. A save can outlast SaveVX3: pendingSaves_ owns it,
 * by destination file, until OnPresetSaved removes it.
 */
#include "editor/library/models/ModelBrowserWindow.h"

#include "editor/library/common/BrowserMenu.h"
#include "editor/library/common/BrowserStyle.h"
#include "editor/library/common/KXSavePreset.h"
#include "editor/library/folders/VirtualFolderBrowser.h"
#include "editor/library/models/ModelImport.h"
#include "editor/library/models/ModelObject.h"
#include "foundation/text/Text.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/controls/KXBrowserSearch.h"
#include "ui/kx/core/KXLayout.h"

namespace voxtrel {
namespace {

constexpr KXPoint kInitialSize(400, 600);
constexpr int kSearchBarHeight = 30;
constexpr int kGridMargin = 10;
constexpr int kMenuTop = -22;  ///< Over the button in the frame's header.
constexpr size_t kShortestQuery = 3;

}  // namespace

ModelBrowserWindow::ModelBrowserWindow(KXObject* parent, EditorContext& editor)
    : KXPanel(parent, {}, kInitialSize),
      editor_(editor),
      searchBox_(
          CreateChild<KXBrowserSearch>(this, KXPoint(), KXPoint(kInitialSize.x, kSearchBarHeight))),
      splitPanel_(CreateChild<SplitPanel>(this, [this] { LayoutItems(); })),
      folderTree_(
          CreateChild<VirtualFolderBrowser>(splitPanel_, editor.GetRenderer().GetLibrary())),
      grid_(CreateChild<ScrollArea>(splitPanel_, kGridBackground)) {
    SetBackgroundColor(kBrowserEdge);
    searchBox_->SetNotify([this](KXPhase) { OnSearchChanged(); });
    BuildFolderTree();
    grid_->CreateCanvas();
    splitPanel_->SetPanes(folderTree_, grid_);

    const KXLayout column = KXLayout::Column()
                                .AddSpace(1)
                                .AddControl(searchBox_)
                                .AddControl(splitPanel_, /*stretch=*/true)
                                .AddSpace(1);
    // One pixel is left free on each side, where the background color set above shows as a border.
    SetLayout(KXLayout::Row().AddSpace(1).AddLayout(column, /*stretch=*/true).AddSpace(1));
}

void ModelBrowserWindow::BuildFolderTree() {
    FolderTree& tree = folderTree_->GetTree();
    tree.AddRoot(kModelsRoot);
    tree.AddVirtualRoot(kFavoritesRoot);
    for (const char* extension : kModelExtensions) tree.AddFileFilter(extension);
    folderTree_->SetSearchBar(searchBox_);
    folderTree_->SetNotify([this](KXPhase phase) {
        // A notice of phase Begin is passed over. The others list the selected folder, even if
        // search results were on view.
        if (phase != KXPhase::Begin) ScanFolder(/*search=*/false);
    });
}

// The folders

void ModelBrowserWindow::LoadLibrary() {
    // The roots are rebuilt first, because the scan reads the tree's selection.
    folderTree_->RebuildRoots();
    ScanFolder(/*search=*/false);
}

std::string ModelBrowserWindow::GetCurrentPath() const {
    return folderTree_->GetCurrentPath();
}

std::string ModelBrowserWindow::GetSelectedFolder() const {
    const FolderNode* selected = folderTree_->GetTree().GetSelected();
    return selected ? selected->GetRoot().name : std::string();
}

void ModelBrowserWindow::SelectPath(const std::string& path, const std::string& rootFolder) {
    folderTree_->SelectPath(path, rootFolder);
}

std::string ModelBrowserWindow::GetExternalFolders() const {
    return folderTree_->GetTree().GetExternalFolders(kFavoritesRoot);
}

void ModelBrowserWindow::SetExternalFolders(const std::string& folders) {
    folderTree_->GetTree().SetExternalFolders(kFavoritesRoot, folders);
}

// The items

void ModelBrowserWindow::ScanFolder(bool search) {
    // Keeps the emptied and half-filled grid from being painted; it lasts until the function
    // returns.
    const KXRedrawFreeze freeze(*this);
    // The same folder listed anew, as when files have come or gone, keeps the place in it.
    const std::string listed = search ? std::string() : GetCurrentPath();
    // Read before the grid is scrolled to 0 below. At offset 240, a rescan of the same folder
    // returns to 240, while another folder or a search starts at 0. A search also empties
    // listedPath_, so the folder listed after it starts at the top.
    const int offset = !listed.empty() && listed == listedPath_ ? grid_->GetOffset() : 0;
    listedPath_ = listed;
    grid_->ScrollTo(0);
    grid_->GetCanvas()->DeleteChildren();

    const LibraryPaths& library = editor_.GetRenderer().GetLibrary();
    const FolderTree& tree = folderTree_->GetTree();
    std::vector<LibraryModel> models;
    // With the filter cleared, a search falls back to the selected folder. With nothing selected
    // either, the grid stays empty.
    if (search && !tree.GetFilter().empty()) {
        models = SearchModels(library, tree, showOriginals_);
    } else if (tree.GetSelected()) {
        models = ScanModelFolder(library, *tree.GetSelected(), showOriginals_);
    }
    for (LibraryModel& model : models) {
        CreateChild<ModelObject>(grid_->GetCanvas(), editor_, std::move(model));
    }
    LayoutItems();
    grid_->ScrollTo(offset);
}

void ModelBrowserWindow::OnSearchChanged() {
    FolderTree& tree = folderTree_->GetTree();
    std::string query = ToLower(searchBox_->GetQuery());
    // Counts code points, not bytes: "éé" takes four bytes in UTF-8 but is still too short.
    if (Utf8ToCodePoints(query).size() < kShortestQuery) {
        // Without a filter, a short query changes nothing, so no scan is needed. Otherwise the
        // filter is cleared: going back from "cha" to "ch" brings the selected folder back.
        if (tree.GetFilter().empty()) return;
        query.clear();
    }
    tree.SetFilter(std::move(query));
    folderTree_->RebuildRows();
    ScanFolder(/*search=*/true);
}

// The layout

void ModelBrowserWindow::LayoutItems() {
    grid_->ArrangeGrid(kGridMargin, kGridMargin);
}

BrowserSplit ModelBrowserWindow::GetSplit() const {
    return splitPanel_->GetSplit();
}

void ModelBrowserWindow::SetSplit(const BrowserSplit& split) {
    splitPanel_->SetSplit(split);
}

int ModelBrowserWindow::GetListOffset() const {
    return grid_->GetOffset();
}

void ModelBrowserWindow::SetListOffset(int offset) {
    grid_->ScrollTo(offset);
}

void ModelBrowserWindow::OnWheel(int delta) {
    (splitPanel_->IsCursorOverFirstPane() ? *folderTree_ : *grid_).ScrollByWheel(delta);
}

// Commands

void ModelBrowserWindow::ShowPaneMenu() {
    enum { kImportObject = 1, kImportSequence, kShowOriginals };
    KXPopupMenu menu(this);
    menu.AddItem(kImportObject, "Import 3D Object");
    menu.AddItem(kImportSequence, "Import 3D Sequence");
    menu.AddSeparator();
    menu.AddItem(kShowOriginals, "Show Original Models", showOriginals_);
    switch (ShowBrowserMenu(menu, *this, kMenuTop, *splitPanel_, editor_)) {
        case kImportObject: return ImportModels(/*sequence=*/false);
        case kImportSequence: return ImportModels(/*sequence=*/true);
        // The flag is flipped before the scan, which passes it on to the listing.
        case kShowOriginals: showOriginals_ = !showOriginals_; return ScanFolder(/*search=*/false);
    }
}

void ModelBrowserWindow::ImportModels(bool sequence) {
    ImportModelFiles(editor_, sequence);
}

std::vector<std::string> ModelBrowserWindow::ChooseModelFiles(bool sequence) {
    return ShowImportModelDialog(editor_.GetWindow(),
                                 sequence ? ImportedFiles::Sequence : ImportedFiles::OneModel);
}

void ModelBrowserWindow::SaveVX3(SceneModel* model) {
    const std::optional<PresetDestination> destination =
        ChoosePresetDestination(editor_, SavedPreset::Model, model->name, model->path);
    if (!destination) return;

    // An earlier saving must not complete itself over this one.
    const std::string& path = destination->file;
    pendingSaves_.erase(path);
    // Without the erase above, try_emplace would keep the entry already there, and with it the
    // callback made for the earlier save.
    VX3Callback& save = pendingSaves_.try_emplace(path, editor_, *model, path).first->second;
    // On true, the entry must stay until OnPresetSaved; on false, it is dropped and the failure
    // reported. The lambda holds a copy of the path, because the destination ends with this
    // function.
    if (save.Save([this, path] { OnPresetSaved(path); })) return;
    pendingSaves_.erase(path);
    ReportUnwrittenPreset(editor_, SavedPreset::Model);
}

void ModelBrowserWindow::OnPresetSaved(const std::string& path) {
    pendingSaves_.erase(path);
    // The saved file may lie in the folder on view, so the tree and the grid are both refreshed.
    folderTree_->RebuildRows();
    ScanFolder(/*search=*/false);
}

}  // namespace voxtrel
