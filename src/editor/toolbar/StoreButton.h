#pragma once

#include <cstdint>

#include "ui/kx/controls/KXButton.h"
#include "ui/kx/core/KXTimer.h"

namespace voxtrel {

struct EditorPreferences;

/// The badge that tells how many packs are new. It looks at the count once a second.
class StoreButtonNews : public KXPanel {
public:
    /// It shows only while `button` does.
    StoreButtonNews(KXObject* toolBar, const KXObject& button);

    /// Takes over the count, and shows or hides itself.
    void Update();

private:
    void OnPaint(KXPaintContext& context) override;
    void OnTimer(int) override { Update(); }

    const KXObject& button_;
    int32_t shownCount_ = 0;
    KXTimer timer_{this, 0};
};

/// Opens the store of content packs, and notes the time of the visit. Its badge juts out over its
/// corner, and so is its sibling.
class StoreButton : public KXButton {
public:
    StoreButton(KXObject* toolBar, EditorPreferences& preferences);

    /// After the button was moved, shown or hidden.
    void PlaceBadge();

private:
    void VisitStore();

    EditorPreferences& preferences_;
    StoreButtonNews* badge_;
};

}  // namespace voxtrel
