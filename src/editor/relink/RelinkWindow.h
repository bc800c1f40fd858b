#pragma once

#include "editor/relink/RelinkSearch.h"
#include "platform/window/IdleReport.h"
#include "ui/kxsdk/controls/CheckBox.h"
#include "ui/kxsdk/controls/FloatControl.h"
#include "ui/kxsdk/controls/GenericButton.h"
#include "ui/kxsdk/controls/MultiColumnList.h"
#include "ui/kxsdk/core/window.h"

namespace voxtrel {

/// The "Relink Assets" dialog: shows a search's entries, and lets the artist steer the search and
/// pick files by hand. Applying the result is the caller's.
class RelinkWindow : public kxsdk::ui::window {
public:
    RelinkWindow(platform::Window* owner, RelinkSearch& search);

    /// Runs modally, centred on the owner. True after "OK".
    bool Run();

private:
    void CreateLists();
    void CreateOptions();
    void CreateButtons();
    void Layout();
    void OnPaint();
    void OnTimer();

    void Regather();
    void FillFileList();
    void FillFolderList();

    void AddPath();
    void RemovePath();
    void Locate();
    void End(bool accepted);

    RelinkSearch& search_;
    kxsdk::ui::image checkIcon_;
    kxsdk::ui::MultiColumnList fileList_, folderList_;
    kxsdk::ui::CheckBox relinkModelsBox_, relinkMaterialsBox_, relinkMissingOnlyBox_;
    kxsdk::ui::FloatControl lookupDepthControl_;
    kxsdk::ui::GenericButton locateButton_{"Locate"};
    kxsdk::ui::GenericButton addPathButton_{"Add Path"};
    kxsdk::ui::GenericButton removePathButton_{"X"};
    kxsdk::ui::GenericButton cancelButton_{"Cancel"};
    kxsdk::ui::GenericButton okButton_{"OK"};

    // Work that waits for the timer, so that dragging the depth does not walk the disk at each
    // step.
    bool rescanPending_ = false;
    bool reindexPending_ = false;
    platform::BusySign busy_{[this] { return rescanPending_ || reindexPending_; }};
    bool accepted_ = false;
};

}  // namespace voxtrel
