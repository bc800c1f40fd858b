#pragma once

#include "foundation/scene/SceneModel.h"
#include "ui/kx/controls/KXControl.h"

namespace voxtrel {

class EditorContext;

/// A button that opens the list of a model's meshes, to switch them on and off. It reports Begin,
/// Change for every switch, and then End after "OK", or one more Change once the list is put back.
class KXVisibilityControl : public KXPanelControl {
public:
    KXVisibilityControl(KXObject* parent, KXPoint position, EditorContext& editor);

    void Bind(SceneModel* model);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

private:
    void RunPopup();

    EditorContext& editor_;
    SceneModel* model_ = nullptr;
    bool hover_ = false;
};

}  // namespace voxtrel
