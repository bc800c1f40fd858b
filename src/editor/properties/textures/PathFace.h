#pragma once

/// The light button that stands for a texture channel, or for a model's list of meshes.

#include "foundation/scene/TextureChannel.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {

class EditorContext;

struct PathFace {
    static constexpr KXPoint kSize{102, 17};

    /// The name of the channel's file, in red if that is missing. `channel` may be null.
    static PathFace Of(const TextureChannel* channel, EditorContext& editor);

    void Paint(KXPaintContext& context, int top, bool hover) const;

    std::string text;
    bool filled = false;
    bool missing = false;
};

}  // namespace voxtrel
