#pragma once

#include "foundation/records/RenderRequest.h"
#include "host/command/CommandContext.h"

namespace voxtrel {

/// The lights and every setting that belongs to no group, at the command's current time. The camera
/// and what follows from it change within a frame, and are left to `ReadCameraAndComp` and
/// `PrepareSampleSettings`.
RenderRequest BuildRenderRequest(CommandContext& context);

}  // namespace voxtrel
