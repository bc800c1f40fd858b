#pragma once

#include "host/controls/ButtonAction.h"

namespace voxtrel {

/// Runs Scene Setup on the instance's scene, and stores the scene and the editor's state if the
/// user saves. Nothing else renders in this process meanwhile.
void OpenSceneSetupFromControl(const ButtonAction& action);

}  // namespace voxtrel
