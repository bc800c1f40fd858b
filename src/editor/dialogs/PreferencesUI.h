#pragma once

#include <cstdint>

#include "editor/dialogs/OptionsDialog.h"

namespace voxtrel {

class CacheFile;
class EditorContext;

/// The "Preferences" dialog. Run it with `DoModal`. Its settings take effect at "OK"; clearing a
/// cache and setting the import options do so at once, and "Cancel" does not take them back.
class PreferencesUI : public OptionsDialog {
public:
    PreferencesUI(KXObject* owner, EditorContext& editor);

private:
    void OnAccept() override;
    void OnPaint(KXPaintContext& context) override;

    void ClearCache(CacheFile& cache);
    void EditImportOptions();

    EditorContext& editor_;
    bool showTooltips_;
    bool showLargeMapWarning_;
    int mapSizeIndex_;
    int shortcutsIndex_;
    bool customLayerOverride_ = false;  ///< Kept only while the dialog is open.
};

}  // namespace voxtrel
