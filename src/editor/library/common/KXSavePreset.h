#pragma once

#include <optional>
#include <string>

#include "editor/context/EditorContext.h"
#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

class KXTextBox;
class VirtualFolderBrowser;

enum class SavedPreset { Material, Bevel, Model };

/// Asks for the name of a new preset and for its folder. It accepts only a name that keeps the file
/// in that folder.
class KXSavePreset : public KXWindow {
public:
    /// An empty `folder` stands for the one that the kind's browser shows.
    KXSavePreset(EditorContext& editor, SavedPreset kind, const std::string& name,
                 const std::string& folder);

    /// Once the dialog was accepted.
    const std::string& GetName() const { return name_; }
    /// Ends in "/". Relative to the library, unless it is a favourite outside it.
    const std::string& GetFolder() const { return folder_; }

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnGlobalInput(KXInputEvent& event) override;

private:
    void BuildTree(EditorContext& editor, const std::string& folder);
    void Accept();

    SavedPreset kind_;
    VirtualFolderBrowser* folderTree_;
    KXTextBox* nameBox_;
    bool nameRefused_ = false;
    bool nameFull_ = false;  ///< A character was typed while the name had its greatest length.
    std::string name_;
    std::string folder_;
};

struct PresetDestination {
    std::string folder;  ///< As `KXSavePreset` gives it.
    std::string file;    ///< Absolute.
};

/// Runs the dialog, and asks before a file is replaced. Nothing when the artist backs out.
std::optional<PresetDestination> ChoosePresetDestination(EditorContext& editor, SavedPreset kind,
                                                         const std::string& name,
                                                         const std::string& folder = {});

void ReportUnwrittenPreset(EditorContext& editor, SavedPreset kind);

}  // namespace voxtrel
