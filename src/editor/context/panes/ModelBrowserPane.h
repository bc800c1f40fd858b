#pragma once

#include <string>
#include <vector>

#include "editor/context/panes/DockedPane.h"

namespace voxtrel {

class SceneModel;

/// The library's models and model presets.
class ModelBrowserPane : public BrowserPane {
public:
    virtual void ShowPaneMenu() = 0;

    /// Asks for files and for the import options, and adds the models to the scene.
    virtual void ImportModels(bool sequence) = 0;
    /// Only asks for the files; none when cancelled.
    virtual std::vector<std::string> ChooseModelFiles(bool sequence) = 0;
    virtual void SaveVX3(SceneModel* model) = 0;

    /// The name of the top-level folder that holds `GetCurrentPath`.
    virtual std::string GetSelectedFolder() const = 0;
    virtual void SelectPath(const std::string& path, const std::string& rootFolder) = 0;
    /// 0 or less.
    virtual int GetListOffset() const = 0;
    virtual void SetListOffset(int offset) = 0;

    virtual bool GetShowOriginalModels() const = 0;
    virtual void SetShowOriginalModels(bool show) = 0;
    /// The folders under "Favorites", joined by "|". They are set before `LoadLibrary`.
    virtual std::string GetExternalFolders() const = 0;
    virtual void SetExternalFolders(const std::string& folders) = 0;

protected:
    ~ModelBrowserPane() = default;
};

}  // namespace voxtrel
