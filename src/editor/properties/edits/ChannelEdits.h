#pragma once

/// Changes to texture channels. They know of no undo and no window.

#include <string>

#include "foundation/scene/TextureChannel.h"

namespace voxtrel {

class EditorContext;

/// The target keeps its id. A normal map also keeps its tone settings, which would bend its
/// vectors.
void CopyChannelSettings(const TextureChannel& source, TextureChannel& target);

/// All but where the picture comes from, and whether it is on.
void ResetChannelSettings(TextureChannel& channel);

/// Switches the channel on with an image file. False, and no change, for any other kind of file.
bool AssignTextureFile(const EditorContext& editor, TextureChannel& channel,
                       const std::string& path);

/// Switches the channel on with one of the host's layers, counted from 0.
void AssignHostLayer(TextureChannel& channel, int layer);

}  // namespace voxtrel
