/*
 * Shows a search as two lists with options and buttons, and edits that search directly. Check
 * boxes gather again at once, while a new depth or an added folder raises flags that a one-second
 * timer serves, reindexing before it gathers. File rows are laid out as all models followed by all
 * textures, and the code that picks a file by hand relies on that order to get from a row to its
 * entry. Closing by a button records the choice that `Run` returns.
 */
#include "editor/relink/RelinkWindow.h"

#include <algorithm>
#include <utility>

#include "foundation/files/Paths.h"
#include "foundation/images/PictureKinds.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kxsdk/core/Dialogs.h"

namespace voxtrel {
namespace {

using namespace kxsdk::ui;

// Also the smallest size allowed. At this height the lists end at 35 + 150 + 15 + 120 = 320, which
// leaves 42 for the bottom buttons, 30 high with a margin of 6.
constexpr Size kClientSize{600, 362};
constexpr int kHeadingHeight = 35;
constexpr int kListGap = 15;
constexpr int kOptionSpacing = 30;
// As at first. The two lists share in this proportion whatever height the window gains.
constexpr int kFileListHeight = 150;
constexpr int kFolderListHeight = 120;
constexpr int kListsHeight = kFileListHeight + kFolderListHeight;
constexpr Size kWideButton{120, 30};
constexpr Size kOptionSize{150, 20};
constexpr Size kDepthSize{50, 20};
constexpr int kOptionsFromRight = 270;
constexpr int kDepthLabelWidth = 80;
constexpr int kTickMs = 1000;

/// Everything keeps this far from the window's edges; Cancel stands a button and a gap above OK.
constexpr int kEdgeMargin = 6;
// OK covers 6 to 36 from the bottom, so this leaves a gap of 10.
constexpr int kCancelFromBottom = 46;
constexpr Size kAddPathButton{60, 30}, kRemovePathButton{30, 30};
// Add Path covers 6 to 66 from the left, so the gap is 6.
constexpr int kRemovePathLeft = 72;
/// The lists keep this far from the window's sides; the folder list leaves room for the options.
constexpr int kListMargin = 5;
constexpr int kOptionsRoom = 300;

/// The heading, and the summary after it.
constexpr int kHeadingX = 10, kHeadingWidth = 100;
constexpr int kSummaryX = 120;
constexpr float kHeadingFontSize = 12, kFontSize = 11;

constexpr Color kBackground{0.122f, 0.122f, 0.129f};
constexpr Color kListBackground{0.039f, 0.043f, 0.043f};
constexpr Color kFileCell{0.09f, 0.098f, 0.11f};
constexpr Color kHeadingColor{0.659f, 0.663f, 0.675f};
constexpr Color kSummary{0.506f, 0.545f, 0.522f};
constexpr Color kOptionLabel{0.443f, 0.439f, 0.447f};

// The order must match the cells in `FillFileList`; the untitled column holds the check icon.
constexpr std::pair<const char*, int> kFileColumns[] = {
    {"", 35}, {"File Type", 70}, {"File Name", 150}, {"File Path", 250}, {"Found Path", 250},
};
constexpr int kFolderColumnWidth = 285;

constexpr std::string_view kModelExtensions[] = {".c4d", ".obj"};

// The noun brings its own leading space: 1 gives "1 texture", 3 gives "3 textures", and 0 gives an
// empty string.
std::string CountOf(size_t count, const char* noun) {
    if (count == 0) return {};
    return std::to_string(count) + noun + (count > 1 ? "s" : "");
}

// Two textures and one model give "2 textures & 1 model are missing"; the "&" is dropped when
// either kind has no entries.
std::string Summarize(const RelinkSearch& search) {
    if (!search.HasEntries()) return {};
    const std::string textures = CountOf(search.textureEntries.size(), " texture");
    const std::string models = CountOf(search.modelEntries.size(), " model");
    return textures + (textures.empty() || models.empty() ? "" : " & ") + models + " are missing";
}

}  // namespace

// Keeps a reference to the search, which must outlive the window. The controls have to exist
// before `Layout` places them, and the columns are added before the lists are filled.
RelinkWindow::RelinkWindow(platform::Window* owner, RelinkSearch& search)
    : window(owner, "Relink Assets", {0, 0, kClientSize.width, kClientSize.height}),
      search_(search) {
    GetNative().GetSurface().SetMinClientSize(kClientSize);
    GetRoot().Subscribe(event_id::paint, this, &RelinkWindow::OnPaint);
    GetRoot().Subscribe(event_id::timer, this, &RelinkWindow::OnTimer);
    GetRoot().Subscribe(event_id::resized, this, &RelinkWindow::Layout);
    GetRoot().StartTimer(kTickMs);
    checkIcon_.LoadFromMemory(FindArtworkFile("relink/found.png"));

    CreateLists();
    CreateOptions();
    CreateButtons();
    Layout();
    FillFileList();
    FillFolderList();
}

bool RelinkWindow::Run() {
    // Cleared first, so a window that closes without going through `End` counts as cancelled.
    accepted_ = false;
    GetNative().CenterOnOwner();
    GetNative().RunModal();
    return accepted_;
}

// The controls. They are created with their sizes, and `Layout` places them.

void RelinkWindow::CreateLists() {
    for (MultiColumnList* list : {&fileList_, &folderList_}) {
        list->Create(GetRoot(), {0, 0, kClientSize.width, kListsHeight});
        list->SetColor(kListBackground);
    }
    fileList_.SetCellColor(kFileCell);
    for (const auto& [title, width] : kFileColumns) fileList_.GetHeader().AddColumn(title, width);
    folderList_.SetCellColor(kListBackground);
    folderList_.GetHeader().AddColumn("Path", kFolderColumnWidth);
}

void RelinkWindow::CreateOptions() {
    const auto createBox = [this](CheckBox& box, const char* label, bool& value) {
        box.Create(GetRoot(), {0, 0, kOptionSize.width, kOptionSize.height});
        box.SetColor(kTransparent);
        box.labelColor = kOptionLabel;
        box.SetFont("Tahoma");
        box.SetLabel(label);
        box.Layout(CheckBox::Arrangement::BoxFirstLeft);
        // The box is bound to the search's own switch, so nothing has to be copied back on OK.
        box.BindValue(&value);
        box.Subscribe(event_id::value_changed, this, &RelinkWindow::Regather);
    };
    createBox(relinkModelsBox_, "Relink Models", search_.relinkModels);
    createBox(relinkMaterialsBox_, "Relink Materials", search_.relinkMaterials);
    createBox(relinkMissingOnlyBox_, "Relink Missing Only", search_.relinkMissingOnly);

    lookupDepthControl_.Create(GetRoot(), {0, 0, kDepthSize.width, kDepthSize.height});
    lookupDepthControl_.decimals = 0;
    lookupDepthControl_.minimum = 0;
    lookupDepthControl_.maximum = RelinkSearch::kMaxLookupDepth;
    lookupDepthControl_.BindValue(&search_.lookupDepth);
    // The index depends on the depth, so both steps are needed. Setting flags lets many changes
    // within one tick cost a single rebuild.
    lookupDepthControl_.Subscribe(event_id::value_changed,
                                  [this] { rescanPending_ = reindexPending_ = true; });
}

void RelinkWindow::CreateButtons() {
    const auto create = [this](GenericButton& button, Size size, Anchors anchors, auto action) {
        button.Create(GetRoot(), {0, 0, size.width, size.height});
        button.anchors = anchors;
        button.ApplyAnchors(kClientSize);
        button.Subscribe(event_id::clicked, action);
    };
    // Anchored to the right only, because `Layout` sets its height beside the folder list.
    create(locateButton_, kWideButton, {.right = kEdgeMargin}, [this] { Locate(); });
    create(addPathButton_, kAddPathButton, {.bottom = kEdgeMargin, .left = kEdgeMargin},
           [this] { AddPath(); });
    create(removePathButton_, kRemovePathButton, {.bottom = kEdgeMargin, .left = kRemovePathLeft},
           [this] { RemovePath(); });
    create(cancelButton_, kWideButton, {.bottom = kCancelFromBottom, .right = kEdgeMargin},
           [this] { End(false); });
    create(okButton_, kWideButton, {.bottom = kEdgeMargin, .right = kEdgeMargin},
           [this] { End(true); });
}

// Height gained by the window goes to the lists, 5 to 4. At a height of 452 they share 270 + 90 =
// 360: the file list gets 200, the folder list 160, starting at 35 + 200 + 15 = 250. Multiplying
// before dividing matters, as the integer ratio alone would be 0.
void RelinkWindow::Layout() {
    const int width = GetRoot().Width();
    const int listsHeight = kListsHeight + GetRoot().Height() - kClientSize.height;
    const int filesHeight = listsHeight * kFileListHeight / kListsHeight;
    const int foldersHeight = listsHeight * kFolderListHeight / kListsHeight;
    const int optionsX = width - kOptionsFromRight;
    int y = kHeadingHeight + filesHeight + kListGap;

    fileList_.SetRect({kListMargin, kHeadingHeight, width - 2 * kListMargin, filesHeight});
    folderList_.SetRect({kListMargin, y, width - kOptionsRoom, foldersHeight});
    // Keeps the x that the right anchor gave it.
    locateButton_.SetPosition({locateButton_.GetRect().x, y});
    for (CheckBox* box : {&relinkModelsBox_, &relinkMaterialsBox_, &relinkMissingOnlyBox_}) {
        box->SetPosition({optionsX, y});
        y += kOptionSpacing;
    }
    // After three boxes y is 90 below the top of the folder list. The space to the left is for the
    // label that `OnPaint` draws.
    lookupDepthControl_.SetPosition({optionsX + kDepthLabelWidth, y});
}

void RelinkWindow::OnPaint() {
    painter& painter = GetPainter();
    const int width = GetRoot().Width();
    painter.FillRect(GetRoot().LocalRect(), kBackground);
    painter.SetAlignment(TextAlign::Near, TextAlign::Center);

    painter.SetFont({.family = "Arial", .pixelSize = kHeadingFontSize});
    painter.DrawText({kHeadingX, 0, kHeadingWidth, kHeadingHeight}, "Missing Files", kHeadingColor);
    painter.SetFont({.family = "Arial", .pixelSize = kFontSize});
    painter.DrawText({kSummaryX, 0, width - kSummaryX, kHeadingHeight}, Summarize(search_),
                     kSummary);
    painter.SetFont({.family = "Tahoma", .pixelSize = kFontSize});
    // Taken from the control's current position, so the painted label follows it when the window
    // is resized.
    const Rect label{width - kOptionsFromRight, lookupDepthControl_.GetRect().y, kDepthLabelWidth,
                     kDepthSize.height};
    painter.DrawText(label, "Lookup Depth", kOptionLabel);
}

// The lists

void RelinkWindow::OnTimer() {
    // The rebuild must come first, or the gathering below would search the old index.
    if (std::exchange(reindexPending_, false)) search_.RebuildFolderIndex();
    if (rescanPending_) Regather();
}

void RelinkWindow::Regather() {
    // A new depth that is not indexed yet still needs a search of its own.
    rescanPending_ = reindexPending_;
    search_.GatherEntries();
    FillFileList();
    // The summary is painted by the window itself, so refilling the list would not bring its
    // counts up to date.
    GetRoot().Invalidate();
}

// Entries of a kind that is switched off still get a row, merely disabled. Leaving them out would
// shift the rows that `Locate` turns into indices. A file that exists is likewise disabled once
// "Relink Missing Only" is on again.
void RelinkWindow::FillFileList() {
    const auto append = [this](const std::vector<RelinkEntry>& entries, const char* type, bool on) {
        for (const RelinkEntry& entry : entries) {
            const MultiColumnCell tick =
                entry.foundPath.empty() ? MultiColumnCell(" ") : std::cref(checkIcon_);
            fileList_.rows.push_back({
                .cells = {tick, type, GetPathLeaf(entry.scenePath), entry.scenePath,
                          entry.foundPath},
                .enabled = on && (entry.missing || !search_.relinkMissingOnly),
            });
        }
    };
    fileList_.Clear();
    append(search_.modelEntries, "Model", search_.relinkModels);
    append(search_.textureEntries, "Texture", search_.relinkMaterials);
    fileList_.Rebuild();
}

void RelinkWindow::FillFolderList() {
    folderList_.Clear();
    for (const std::string& folder : search_.GetSearchFolders()) {
        folderList_.rows.push_back({.cells = {folder}});
    }
    folderList_.Rebuild();
}

// The buttons

void RelinkWindow::AddPath() {
    const std::string folder = ShowFolderDialog(*this, "Select Folder");
    if (folder.empty()) return;
    search_.AddSearchFolder(folder);
    FillFolderList();
    // The folder has been indexed by now, so a gathering is enough and no rebuild is requested.
    rescanPending_ = true;
}

void RelinkWindow::RemovePath() {
    const std::optional<size_t> row = folderList_.GetSelectedRow();
    if (!row) return;
    // Rows stand in the order of the search folders, so the row is the index. Paths already found
    // in that folder stay in their entries.
    search_.RemoveSearchFolder(*row);
    FillFolderList();
}

void RelinkWindow::Locate() {
    const std::optional<size_t> row = fileList_.GetSelectedRow();
    if (!row) return;
    // By index: the timer may add entries while the file dialog is open.
    const bool isModel = *row < search_.modelEntries.size();
    // With two models listed, row 3 is texture 1.
    const size_t index = isModel ? *row : *row - search_.modelEntries.size();
    std::vector<RelinkEntry>& entries = isModel ? search_.modelEntries : search_.textureEntries;

    const std::string extension = GetExtensionLower(entries[index].scenePath);
    // The extension is in lower case here, so a path that spells it with capitals goes no further.
    if (!entries[index].scenePath.ends_with(extension)) return;
    if (isModel ? std::ranges::count(kModelExtensions, extension) == 0
                : !IsTextureFileName(extension)) {
        return;
    }

    const std::string kind = isModel ? "3D Objects" : "Image Files";
    // The filter offers files of the same extension only: for ".obj" it reads "3D Objects
    // (*.obj)".
    const std::string path = ShowOpenFileDialog(
        *this, "Locate a file", {{kind + " (*" + extension + ")", "*" + extension}});
    if (path.empty()) return;
    // Replaces an earlier result, and later gatherings keep it because it is not empty. The
    // scene's record is untouched until the paths are applied.
    entries[index].foundPath = path;
    FillFileList();
}

void RelinkWindow::End(bool accepted) {
    accepted_ = accepted;
    GetNative().EndModal();
}

}  // namespace voxtrel
