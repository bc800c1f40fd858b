#pragma once

#include <string>
#include <vector>

#include "editor/context/EditorPreferences.h"
#include "editor/editing/PaneLayouts.h"
#include "foundation/files/Bytes.h"

namespace voxtrel {

/// All that the window keeps from one opening to the next, whatever the scene.
struct UIPrefs {
    KXRect window;  ///< When it was last not maximised.
    bool maximized = false;
    PaneLayout layout;
    bool showOriginalModels = false;
    std::string favoriteFolders;
    EditorPreferences editor;
};

std::string GetUIPrefsPath();

std::vector<uint8_t> WriteUIPrefs(const UIPrefs& prefs);

/// Values that the bytes lack, or hold in a damaged form, stay as they are. False when the header
/// is refused.
bool ReadUIPrefs(ByteView bytes, UIPrefs& prefs);

}  // namespace voxtrel
