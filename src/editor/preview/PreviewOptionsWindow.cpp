#include "editor/preview/PreviewOptionsWindow.h"

#include "editor/preview/PreviewWindow.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kLeftColumn = 116, kRightColumn = 170;

struct Option {
    KXPoint position;
    const char* label;
    bool PreviewSettings::*flag;  ///< Null for the one that the state holds itself.
};

constexpr Option kOptions[] = {
    {{kLeftColumn, 45}, "Show Info", nullptr},
    {{kLeftColumn, 67}, "Show AO", &PreviewSettings::showAmbientOcclusion},
    {{kLeftColumn, 89}, "Reflections", &PreviewSettings::reflections},
    {{kRightColumn, 45}, "Bounding Boxes", &PreviewSettings::boundingBoxes},
    {{kRightColumn, 67}, "Grid", &PreviewSettings::grid},
    {{kRightColumn, 89}, "Gizmos", &PreviewSettings::gizmos},
};

constexpr KXColor kBackground{22, 23, 24};
constexpr KXColor kFrame{88, 88, 88};
constexpr KXColor kDivider{70, 69, 69};

}  // namespace

PreviewOptionsWindow::PreviewOptionsWindow(PreviewWindow* pane, KXPoint screenPosition)
    : KXWindow(pane, screenPosition, kSize, "", kPopup | kTopmost) {
    PreviewState& state = pane->GetPreviewState();
    for (const Option& option : kOptions) {
        bool* value = option.flag ? &(state.settings.*option.flag) : &state.showInfo;
        CreateChild<KXCheckBox>(this, option.position, value)->SetNotify([pane](KXPhase phase) {
            pane->OnSettingChanged(phase);
        });
    }
}

void PreviewOptionsWindow::OnKillFocus() {
    for (const KXObject* focus = GetFocusedObject(); focus; focus = focus->GetParent()) {
        // Taken back from a check box, so that the popup hears when it leaves for good.
        if (focus == this) return SetFocus();
    }
    dismissalPoint_ = GetScreenCursor();
    Hide();
}

void PreviewOptionsWindow::OnPaint(KXPaintContext& context) {
    context.FillRect(GetClientRect(), kBackground);
    context.DrawFrame({1, 1, kSize.x - 2, kSize.y - 2}, kFrame);
    context.DrawLine({150, 40}, {150, 108}, kDivider);

    context.SetTextColor(kWhite);
    context.SetFont("Tahoma", 13, KXPaintContext::kBold);
    context.DrawText("View Options:", {0, 15, kSize.x, 20}, KXPaintContext::kCenter);

    context.SetFont("Tahoma", 11);
    for (const auto& [position, label, flag] : kOptions) {
        if (position.x == kLeftColumn) {
            context.DrawText(label, {0, position.y, 105, 14}, KXPaintContext::kRight);
        } else {
            context.DrawText(label, {195, position.y, 105, 14});
        }
    }
}

}  // namespace voxtrel
