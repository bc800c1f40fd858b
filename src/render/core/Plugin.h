#pragma once

#include <string>

#include "foundation/records/OutputBufferDesc.h"
#include "render/core/Renderer.h"

namespace voxtrel {

/// The base of the effect object: the process's renderer, and what is known of the host.
class Plugin {
public:
    virtual ~Plugin() = default;

    /// Follows `renderer.Startup()`. False when the effect cannot render.
    virtual bool Init() = 0;
    virtual void Shutdown() = 0;

    std::string pluginFolder;
    Renderer renderer;
    void* hostWindow = nullptr;
    bool isRenderEngine = false;

    /// The layers of the local render in progress.
    OutputBufferDesc input;
    OutputBufferDesc output;
};

}  // namespace voxtrel
