/*
 * Lays out six check boxes that work directly on the pane's preview state, and paints the frame,
 * title, divider and labels around them. The constructor and OnPaint both walk kOptions, so one
 * row there gives a box and its label. A change goes through the pane's OnSettingChanged, which
 * asks for the new frame.
 */
#include "editor/preview/PreviewOptionsWindow.h"

#include "editor/preview/PreviewWindow.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

/// The check boxes stand in two columns, with the labels of the left one before them and those
/// of the right one after them.
constexpr int kLeftColumn = 116, kRightColumn = 170;
constexpr int kFirstRow = 45, kRowPitch = 22;
// The rows stand at y = 45, 67 and 89.
constexpr int kSecondRow = kFirstRow + kRowPitch, kThirdRow = kFirstRow + 2 * kRowPitch;
constexpr KXPoint kLabelSize(105, 14);
constexpr int kRightLabelsX = 195;
constexpr int kDividerX = 150, kDividerTop = 40, kDividerBottom = 108;
// The width is left at 0 because OnPaint centres the title over the whole window instead.
constexpr KXRect kTitle(0, 15, 0, 20);
constexpr float kTitleFontSize = 13, kLabelFontSize = 11;

struct Option {
    KXPoint position;
    const char* label;
    bool PreviewSettings::*flag;  ///< Null for the one that the state holds itself.
};

constexpr Option kOptions[] = {
    {{kLeftColumn, kFirstRow}, "Show Info", nullptr},
    {{kLeftColumn, kSecondRow}, "Show AO", &PreviewSettings::showAmbientOcclusion},
    {{kLeftColumn, kThirdRow}, "Reflections", &PreviewSettings::reflections},
    {{kRightColumn, kFirstRow}, "Bounding Boxes", &PreviewSettings::boundingBoxes},
    {{kRightColumn, kSecondRow}, "Grid", &PreviewSettings::grid},
    {{kRightColumn, kThirdRow}, "Gizmos", &PreviewSettings::gizmos},
};

constexpr KXColor kBackground{22, 23, 24};
constexpr KXColor kFrame{88, 88, 88};
constexpr KXColor kDivider{70, 69, 69};

}  // namespace

PreviewOptionsWindow::PreviewOptionsWindow(PreviewWindow* pane, KXPoint screenPosition)
    : KXDropdownWindow(pane, screenPosition, kSize) {
    PreviewState& state = pane->GetPreviewState();
    for (const Option& option : kOptions) {
        // The box keeps the address of a flag inside the pane's state. It stays valid when the
        // pane resets or replaces that state, since this assigns to the same object.
        bool* value = option.flag ? &(state.settings.*option.flag) : &state.showInfo;
        CreateChild<KXCheckBox>(this, option.position, value)->SetNotify([pane](KXPhase phase) {
            pane->OnSettingChanged(phase);
        });
    }
}

void PreviewOptionsWindow::OnPaint(KXPaintContext& context) {
    context.FillRect(GetClientRect(), kBackground);
    // One pixel in from each edge: 298 by 123 in a window of 300 by 125.
    context.DrawFrame({1, 1, kSize.x - 2, kSize.y - 2}, kFrame);
    context.DrawLine({kDividerX, kDividerTop}, {kDividerX, kDividerBottom}, kDivider);

    context.SetTextColor(kWhite);
    context.SetFont("Tahoma", kTitleFontSize, KXPaintContext::kBold);
    context.DrawText("View Options:", {kTitle.x, kTitle.y, kSize.x, kTitle.height},
                     KXPaintContext::kCenter);

    context.SetFont("Tahoma", kLabelFontSize);
    for (const auto& [position, label, flag] : kOptions) {
        // The column is told by x alone. Left labels end at 105, before their boxes at 116; an
        // option with another x would get its label on the right.
        if (position.x == kLeftColumn) {
            context.DrawText(label, {0, position.y, kLabelSize.x, kLabelSize.y},
                             KXPaintContext::kRight);
        } else {
            context.DrawText(label, {kRightLabelsX, position.y, kLabelSize.x, kLabelSize.y});
        }
    }
}

}  // namespace voxtrel
