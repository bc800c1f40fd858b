#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/context/EditorPreferences.h"
#include "ui/kx/dialogs/KXHelpTip.h"

namespace voxtrel {

struct HelpTipEntry {
    KXRef<KXObject> panel;
    KXRect area;
    std::string title;
    std::string text;
};

/// Shows the tip of the area on which the pointer rests. Where areas overlap, the first counts.
class HelpTips {
public:
    static constexpr int kTickMs = 50;

    HelpTips(KXWindow& window, const EditorPreferences& preferences)
        : window_(window), preferences_(preferences) {}

    void Add(HelpTipEntry entry) { entries_.push_back(std::move(entry)); }
    /// Those of the panel and of its direct children.
    void Remove(const KXObject& panel);

    /// Every `kTickMs`.
    void Tick();
    void OnInput(KXInput code);

private:
    void TrackHelpTips();
    bool MayShowTips() const;
    bool IsHovered(const HelpTipEntry& entry) const;
    void Show(const HelpTipEntry& entry);
    void Close();

    KXWindow& window_;
    const EditorPreferences& preferences_;
    std::vector<HelpTipEntry> entries_;
    int restingMs_ = 0;
    KXRef<KXHelpTip> tip_;
    /// Outlasts a tip that was dismissed, which so stays away until the pointer has left its area.
    std::optional<HelpTipEntry> shown_;
};

}  // namespace voxtrel
