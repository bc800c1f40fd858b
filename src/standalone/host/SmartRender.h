#pragma once

#include "standalone/host/Session.h"

namespace voxtrel::standalone {

/// Renders a layer's source, and then each of its active effects on what the one before gave.
Frame RenderLayerWithEffects(Session& session, const Layer& layer, const RenderOptions& options);

}  // namespace voxtrel::standalone
