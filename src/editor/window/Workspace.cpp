/*
 * Builds the editor's panes inside frames that a panel manager arranges, and turns that
 * arrangement into saved preferences and back. Build() must run first, since the other methods use
 * the pane pointers and frames it sets up. Frames, contents and titles share one pane numbering,
 * which is also what the stored tree of splits refers to. Built-in and saved layouts both go
 * through ApplyLayout(), while saving samples the live geometry and writes the tree out again.
 */
#include "editor/window/Workspace.h"

#include "editor/editing/UIPrefsFile.h"
#include "editor/scenetree/SceneWindow.h"
#include "editor/window/TopBar.h"
#include "foundation/files/Files.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/core/KXWindow.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel {
namespace {

// What a pane's frame needs before its content exists. The table of these is indexed by pane
// number, so its order must match GetContents() and the menus in Build().
struct PaneDescription {
    const char* title;
    KXPoint smallestSize;
    const char* tipTitle;
    const char* tipText;
};

// The least sizes keep what stands in a row from overlapping: the preview's view and shading boxes
// and its maximise button, the material browser's two tabs and its menu button; and they leave the
// preview's picture some height between its two bars.
constexpr PaneDescription kPanes[kPaneCount] = {
    {"Preview", KXPoint(260, 170),
     "PREVIEW:", "View selected 3D models. Use the mouse buttons to zoom pan and rotate."},
    {"Scene", KXPoint(200, 100), "SCENE:", "List of objects in your scene with material channels."},
    {"Edit", KXPoint(200, 100), "EDIT:", "Adjust options for selected objects or materials."},
    {"Material and Bevel Browser", KXPoint(275, 160), "MATERIAL AND BEVEL BROWSER:",
     "Browse materials used in your scene or presets in your library. Drag materials onto "
     "material slots to apply them."},
    {"Model Browser", KXPoint(210, 160), "MODEL BROWSER:",
     "View image thumbnails for available models in the Voxtrel Library located in your "
     "Documents folder. Documents/Quillfen/Models/"},
};

constexpr KXRect kTitleArea(5, 0, 175, 29);

// The callback keeps the bare pane pointer, so the pane must live as long as the frame may call
// it. It acts on the release of the left button and ignores other mouse codes.
template <class Pane>
KXObject::ClickCallback PaneMenuOf(Pane* pane) {
    return [pane](KXMouse code) {
        if (code == KXMouse::LeftUp) pane->ShowPaneMenu();
    };
}

// Writes a split as its mark, its first part, its second part and its direction, and a pane as its
// number alone. Pane 0 beside a stack of 1 and 2 becomes: mark, 0, mark, 1, 2, 0, 1. A split costs
// two bytes and a pane one, so five panes with their four splits need room for 13. ReadPanelTree()
// depends on this order.
void WritePanelTree(const KXPanelNode& node, uint8_t*& cursor) {
    *cursor++ = kSplitMark;
    for (const KXPanelEntry* part : {&node.first, &node.second}) {
        if (part->node) {
            WritePanelTree(*part->node, cursor);
        } else {
            *cursor++ = uint8_t(part->pane->GetIndex());
        }
    }
    *cursor++ = node.sideBySide;
}

}  // namespace

Workspace::Workspace(EditorContext& editor) : editor_(editor), manager_(&editor.GetWindow()) {}

// The order matters: the frames are parents to the panes, the menus and contents need the panes,
// and the window's layout needs the tool bar that CreatePanes() makes. The built-in layout is
// applied last, when everything it touches exists.
void Workspace::Build() {
    for (int i = 0; i < kPaneCount; ++i) {
        frames_[i] = CreateChild<KXUIPanel>(&manager_, i, kPanes[i].title);
        frames_[i]->SetSmallestSize(kPanes[i].smallestSize);
    }
    CreatePanes();

    // In pane order; null stands for the scene and material panes, which get no menu callback
    // here. The pane pointers are copied into the callbacks, so this must follow CreatePanes().
    const KXObject::ClickCallback menus[kPaneCount] = {PaneMenuOf(preview), nullptr,
                                                       PaneMenuOf(propertyEditor), nullptr,
                                                       PaneMenuOf(modelBrowser)};
    for (int i = 0; i < kPaneCount; ++i) {
        frames_[i]->SetContent(&GetContents()[i]->GetPanel(), menus[i]);
        editor_.AddHelpTip(*frames_[i], kTitleArea, kPanes[i].tipTitle, kPanes[i].tipText);
    }
    // The scene's keeps one row in view between its menus and its footer.
    KXUIPanel& sceneFrame = *frames_[kScenePane];
    // Measured after SetContent(), with the content in its frame. If the frame took 30 pixels and
    // the list needed 90, the least height would be 120 rather than the table's 100.
    const KXPoint leastScene =
        sceneFrame.GetFrameSize() + KXPoint(0, SceneWindow::GetLeastHeight());
    sceneFrame.SetSmallestSize({kPanes[kScenePane].smallestSize.x,
                                std::max(kPanes[kScenePane].smallestSize.y, leastScene.y)});
    manager_.SetLayoutChangedCallback([this] { preview->RequestRender(/*draft=*/false); });

    editor_.GetWindow().SetLayout(KXLayout::Column()
                                      .AddSpace(kTopBarSpace)
                                      .AddControl(toolBarPanel_.get())
                                      .AddControl(&manager_, /*stretch=*/true));
    ApplyPanelLayout();
}

// The order is that of the pane numbers, because callers use one index for this array and for
// frames_.
std::array<DockedPane*, kPaneCount> Workspace::GetContents() const {
    return {preview, sceneTree, propertyEditor, materialBrowser, modelBrowser};
}

// Returns null when the cursor is over no visible frame. Hidden frames are skipped whatever their
// bounds.
DockedPane* Workspace::FindPaneAtCursor() const {
    const KXPoint cursor = manager_.GetCursorPosition();
    for (int i = 0; i < kPaneCount; ++i) {
        if (frames_[i]->IsVisible() && frames_[i]->GetBounds().Contains(cursor)) {
            return GetContents()[i];
        }
    }
    return nullptr;
}

// Layouts

void Workspace::ApplyPanelLayout() {
    ApplyLayout(GetBuiltInLayout(editor_.GetPreferences().layoutIndex));
}

// Replaces the whole arrangement. A maximised preview is restored before the old tree goes, and
// the frames outlive that tree, since the new one is built from them. Sizes and tree must both be
// in place before Relayout(), and the browsers' inner splits are set after it.
void Workspace::ApplyLayout(const PaneLayout& layout) {
    preview->SetMaximized(false);
    manager_.DeleteTree();
    for (int i = 0; i < kPaneCount; ++i) {
        frames_[i]->Show(true);
        frames_[i]->SetMinSize(layout.sizes[i]);
    }
    const uint8_t* cursor = layout.tree.data();
    manager_.SetRoot(ReadPanelTree(cursor).node);
    manager_.Relayout();

    modelBrowser->SetSplit(layout.modelBrowser);
    materialBrowser->SetSplit(layout.materialBrowser);
    editor_.GetWindow().Redraw();
}

// Reads one part and leaves the cursor just behind it. The bytes must form a complete tree, and a
// byte other than the split mark must be a pane number below kPaneCount, because it indexes
// frames_ directly.
KXPanelEntry Workspace::ReadPanelTree(const uint8_t*& cursor) const {
    if (const uint8_t mark = *cursor++; mark != kSplitMark) return frames_[mark];
    // The parts are read in separate statements because both move the cursor, and C++ does not fix
    // the order in which function arguments are evaluated.
    KXPanelEntry first = ReadPanelTree(cursor);
    KXPanelEntry second = ReadPanelTree(cursor);
    return NewSplit(std::move(first), std::move(second), /*sideBySide=*/*cursor++ != 0);
}

// The preference file

void Workspace::SampleGeometry() {
    const KXWindow& window = editor_.GetWindow();
    if (!window.IsMaximized()) windowRect_ = window.GetBounds();
    // With a pane maximised, the sizes from the last sampling stand. The window's bounds do not
    // depend on that, so they are taken first.
    if (manager_.GetMaximizedPanel()) return;
    for (int i = 0; i < kPaneCount; ++i) paneSizes_[i] = frames_[i]->GetSize();
}

// Needs a panel tree, as it dereferences the manager's root. The tree is written straight into the
// finished struct, after the other fields.
UIPrefs Workspace::CollectUIPrefs() {
    SampleGeometry();
    UIPrefs prefs{
        .window = windowRect_,
        .maximized = editor_.GetWindow().IsMaximized(),
        .layout = {.sizes = paneSizes_,
                   .modelBrowser = modelBrowser->GetSplit(),
                   .materialBrowser = materialBrowser->GetSplit()},
        .showOriginalModels = modelBrowser->GetShowOriginalModels(),
        .favoriteFolders = modelBrowser->GetExternalFolders(),
        .editor = editor_.GetPreferences(),
    };
    uint8_t* cursor = prefs.layout.tree.data();
    WritePanelTree(*manager_.GetRoot(), cursor);
    return prefs;
}

void Workspace::SaveUIPrefs() {
    static_cast<void>(SaveFile(GetUIPrefsPath(), WriteUIPrefs(CollectUIPrefs())));
}

void Workspace::LoadUIPrefs() {
    const auto bytes = ReadFile(GetUIPrefsPath());
    // The current state serves as the default, so a field that ReadUIPrefs() leaves alone keeps
    // its present value. Reading into a local copy also means that a failed read applies nothing.
    UIPrefs prefs = CollectUIPrefs();
    if (!bytes || !ReadUIPrefs(*bytes, prefs)) return;

    editor_.GetPreferences() = prefs.editor;
    editor_.ApplyTransformShortcuts();
    modelBrowser->SetShowOriginalModels(prefs.showOriginalModels);
    modelBrowser->SetExternalFolders(prefs.favoriteFolders);

    KXWindow& window = editor_.GetWindow();
    // Set by hand because SampleGeometry() skips a maximised window, and the saved normal bounds
    // would otherwise be lost at the next save. For the same reason the window gets its normal
    // position and size before it is maximised.
    windowRect_ = prefs.window;
    window.SetPosition(prefs.window.Position());
    window.SetSize(prefs.window.Size());
    if (prefs.maximized) window.Maximize();
    // Comes last, so that the panes are laid out in a window that already has its restored size.
    ApplyLayout(prefs.layout);
}

Workspace::ScrollPositions Workspace::GetScrollPositions() const {
    return {sceneTree->GetListOffset(), materialBrowser->GetListOffset(MaterialTab::SceneMaterials),
            materialBrowser->GetListOffset(MaterialTab::Presets), modelBrowser->GetListOffset(),
            propertyEditor->GetListOffset()};
}

void Workspace::RestoreScrollPositions(const ScrollPositions& positions) {
    // The names follow the order in which GetScrollPositions() fills the array; a change to one
    // needs the same change to the other.
    const auto [tree, sceneMaterials, presets, models, page] = positions;
    sceneTree->SetListOffset(tree);
    materialBrowser->SetListOffset(MaterialTab::SceneMaterials, sceneMaterials);
    materialBrowser->SetListOffset(MaterialTab::Presets, presets);
    modelBrowser->SetListOffset(models);
    propertyEditor->SetListOffset(page);
}

}  // namespace voxtrel
