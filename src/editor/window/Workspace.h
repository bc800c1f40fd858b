#pragma once

#include <array>

#include "editor/context/EditorContext.h"
#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/ModelBrowserPane.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/context/panes/SceneTreePane.h"
#include "editor/context/panes/ToolBarPane.h"
#include "editor/editing/PaneLayouts.h"
#include "ui/kx/panes/KXPanelManager.h"

namespace voxtrel {

struct UIPrefs;

/// The tool bar and the five panes of Scene Setup, their arrangement, and the preference file that
/// keeps it. It owns them, and alone knows their classes.
class Workspace {
public:
    using ScrollPositions = std::array<int32_t, 5>;

    explicit Workspace(EditorContext& editor);

    /// Makes the panes, and lays the window out.
    void Build();

    KXPanelManager& GetManager() { return manager_; }
    DockedPane* FindPaneAtCursor() const;

    /// The built-in layout that the preferences name.
    void ApplyPanelLayout();

    /// Notes the sizes that are to be saved, which a maximised window or pane would hide.
    void SampleGeometry();
    /// A missing file changes nothing.
    void LoadUIPrefs();
    /// A failure is silent: the next opening uses the older file.
    void SaveUIPrefs();

    ScrollPositions GetScrollPositions() const;
    void RestoreScrollPositions(const ScrollPositions& positions);

    PreviewPane* preview = nullptr;
    SceneTreePane* sceneTree = nullptr;
    PropertyPane* propertyEditor = nullptr;
    MaterialBrowserPane* materialBrowser = nullptr;
    ModelBrowserPane* modelBrowser = nullptr;
    ToolBarPane* toolBar = nullptr;

private:
    void CreatePanes();
    std::array<DockedPane*, kPaneCount> GetContents() const;
    void ApplyLayout(const PaneLayout& layout);
    KXPanelEntry ReadPanelTree(const uint8_t*& cursor) const;
    UIPrefs CollectUIPrefs();

    EditorContext& editor_;
    KXPanelManager manager_;
    std::array<KXUIPanel*, kPaneCount> frames_{};
    std::unique_ptr<KXPanel> toolBarPanel_;

    KXRect windowRect_;
    std::array<KXPoint, kPaneCount> paneSizes_;
};

}  // namespace voxtrel
