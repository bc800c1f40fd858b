#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "editor/properties/textures/TextureThumbnail.h"
#include "ui/kx/controls/KXControlFloat.h"
#include "ui/kx/core/KXTimer.h"
#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

/// The "Texture Channel" dialog. It edits the channel, and the material's switches that concern it,
/// in place: it reports Change for every edit and End for "OK". After any other result than
/// kAccepted its caller puts back what there was.
class TexturePopup final : public KXWindow, public KXControl {
public:
    /// A null material stands for the scene, whose environment the channel then is.
    TexturePopup(EditorContext& editor, SceneMaterial* material, TextureChannel& channel);
    ~TexturePopup() override;

    /// For "Copy Environment Map".
    void SetCopyEnvironmentAction(std::function<void()> action) {
        copyEnvironment_ = std::move(action);
    }

private:
    struct Row {
        std::string_view label;
        int top;
        KXPanelControl* control;
    };

    void OnFirstActivate() override;
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    bool OnDropFile(const std::string& path) override;
    void OnGlobalInput(KXInputEvent& event) override;
    void OnTimer(int id) override;

    void AddButtons();
    void AddToneRows();
    void AddMaterialRows();
    void AddLevelRows();
    void AddNumber(std::string_view label, float& value, const KXNumberFormat& format);
    void AddCheckBox(std::string_view label, bool& value, int x);
    void AddNumbers(std::string_view label, int top, std::span<float> values, float min, float max);
    void Connect(KXPanelControl* control);
    int GetNextRowTop() const;

    void OnChannelChanged();
    void RenderThumbnail();
    /// Shows, once a picture has been awaited for a while, that it is coming.
    void ShowWaiting(bool waiting);
    void ShowLoadMenu();
    void ShowPathMenu();
    void SelectTextureFile(bool fromEnvironments);
    bool IsPhysical() const;
    std::string_view GetChannelTitle() const;
    void PaintPathBox(KXPaintContext& context) const;

    EditorContext& editor_;
    SceneMaterial* material_;
    TextureChannel& channel_;
    TextureThumbnail thumbnail_;
    KXTabHandler tabHandler_;
    std::vector<Row> rows_;
    std::function<void()> copyEnvironment_;
    bool pathBoxHover_ = false;
    bool showsWaiting_ = false;
    KXTimer waitTimer_{this, 0};
};

}  // namespace voxtrel
