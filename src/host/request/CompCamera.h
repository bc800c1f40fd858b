#pragma once

#include "foundation/records/RenderBlocks.h"
#include "host/command/CommandContext.h"

namespace voxtrel {

/// The camera that the effect sees the composition through, at the command's current time.
CameraBlock ReadCameraAndComp(CommandContext& context, float nearPlane, float farPlane);

/// The render's resolution: a half in each direction at half resolution.
Float2 GetDownsample(const CommandContext& context);

Matrix4 ToMatrix4(const hostapi::Matrix& matrix);

}  // namespace voxtrel
