#pragma once

#include <map>
#include <string>

#include "editor/context/EditorContext.h"
#include "editor/context/panes/ModelBrowserPane.h"
#include "editor/library/models/VX3Callback.h"

namespace voxtrel {

class KXBrowserSearch;
class ScrollArea;
class SplitPanel;
class VirtualFolderBrowser;

/// The pane that shows the model library: a search bar, the folders and the models of one of them.
/// Its parent is the pane's frame.
class ModelBrowserWindow : public KXPanel, public ModelBrowserPane {
public:
    ModelBrowserWindow(KXObject* parent, EditorContext& editor);

    KXPanel& GetPanel() override { return *this; }
    void OnWheel(int delta) override;

    void LoadLibrary() override;
    void LayoutItems() override;
    std::string GetCurrentPath() const override;
    BrowserSplit GetSplit() const override;
    void SetSplit(const BrowserSplit& split) override;

    void ShowPaneMenu() override;
    void ImportModels(bool sequence) override;
    std::vector<std::string> ChooseModelFiles(bool sequence) override;
    void SaveVX3(SceneModel* model) override;

    std::string GetSelectedFolder() const override;
    void SelectPath(const std::string& path, const std::string& rootFolder) override;
    int GetListOffset() const override;
    void SetListOffset(int offset) override;

    bool GetShowOriginalModels() const override { return showOriginals_; }
    /// Holds from the next scan on.
    void SetShowOriginalModels(bool show) override { showOriginals_ = show; }
    std::string GetExternalFolders() const override;
    void SetExternalFolders(const std::string& folders) override;

protected:
    void OnSize() override { LayoutItems(); }

private:
    void BuildFolderTree();
    /// Lists the selected folder anew, or with `search` what the filter finds, if there is one.
    void ScanFolder(bool search);
    void OnSearchChanged();
    void OnPresetSaved(const std::string& path);

    EditorContext& editor_;
    KXBrowserSearch* searchBox_;
    SplitPanel* splitPanel_;
    VirtualFolderBrowser* folderTree_;
    ScrollArea* grid_;
    bool showOriginals_ = false;
    /// The folder that the grid lists; empty for a search.
    std::string listedPath_;

    /// Those that wait for their thumbnails, by file.
    std::map<std::string, VX3Callback> pendingSaves_;
};

}  // namespace voxtrel
