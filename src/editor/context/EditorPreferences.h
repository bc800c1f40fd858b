#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/scene/ModelSettings.h"

namespace voxtrel {

/// The keys of the move, rotate and scale tools.
enum class TransformShortcuts : int32_t { WER, ERT };

/// The artist's choices, which the window stores when it closes.
struct EditorPreferences {
    int32_t layoutIndex = 0;
    int64_t lastStoreVisit = 0;  ///< Unix seconds.
    bool showTooltips = true;
    bool showLargeMapWarning = true;
    TransformShortcuts transformShortcuts = TransformShortcuts::WER;
    ImportOptions importOptions;  ///< For the next import.
    std::vector<std::string> relinkSearchFolders;
    float relinkLookupDepth = 5;

    bool operator==(const EditorPreferences&) const = default;
};

}  // namespace voxtrel
