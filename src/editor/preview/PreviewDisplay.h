#pragma once

#include <string>

#include "foundation/records/PreviewState.h"
#include "ui/kx/core/KXGLPanel.h"

namespace voxtrel {

class KXButton;
class PreviewComboBox;
class PreviewWindow;

/// The preview's picture, with the view and shading drop-downs and the maximise button on it.
class PreviewDisplay : public KXGLPanel {
public:
    explicit PreviewDisplay(PreviewWindow* pane);

    /// Brings the controls in line with the pane.
    void ShowState(const PreviewSettings& settings, bool maximized);

    /// A line in the corner that says what the picture waits for; empty for none.
    void ShowWaiting(std::string text);

private:
    void OnMouse(KXMouse code) override;
    void PaintOverFrame(KXPaintContext& context) override;

    PreviewWindow& pane_;
    int view_ = 0;
    int shading_ = 0;
    PreviewComboBox* viewBox_;
    PreviewComboBox* shadingBox_;
    KXButton* maximizeButton_;
    std::string waiting_;
};

}  // namespace voxtrel
