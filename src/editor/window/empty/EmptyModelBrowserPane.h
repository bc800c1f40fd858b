/*
 * Stands in for the model browser as a bare panel that meets the whole ModelBrowserPane interface.
 * Imports, saves and selections have no effect, and getters return value-initialised results
 * whatever was set before: after SetListOffset(40), GetListOffset still gives 0.
 */
#pragma once

#include "editor/context/EditorContext.h"
#include "editor/context/panes/ModelBrowserPane.h"
#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

/// An empty place in the window.
class EmptyModelBrowserPane : public KXPanel, public ModelBrowserPane {
public:
    EmptyModelBrowserPane(KXObject* parent, EditorContext&) : KXPanel(parent, {}, {50, 46}) {}

    void ShowPaneMenu() override {}
    void ImportModels(bool) override {}
    // The empty list reads as no file chosen, and no dialog is opened.
    std::vector<std::string> ChooseModelFiles(bool) override { return {}; }
    void SaveVX3(SceneModel*) override {}
    std::string GetSelectedFolder() const override { return {}; }
    void SelectPath(const std::string&, const std::string&) override {}
    int GetListOffset() const override { return {}; }
    void SetListOffset(int) override {}
    // The braces mean false for a bool, even after SetShowOriginalModels(true).
    bool GetShowOriginalModels() const override { return {}; }
    void SetShowOriginalModels(bool) override {}
    std::string GetExternalFolders() const override { return {}; }
    void SetExternalFolders(const std::string&) override {}
    void LoadLibrary() override {}
    void LayoutItems() override {}
    std::string GetCurrentPath() const override { return {}; }
    BrowserSplit GetSplit() const override { return {}; }
    void SetSplit(const BrowserSplit&) override {}
    KXPanel& GetPanel() override { return *this; }
    void OnWheel(int) override {}
};

}  // namespace voxtrel
