/*
 * Changes the settings of a texture channel in place: copying, resetting, or giving it a new
 * picture. A picture comes either from a file or from a host layer, and `hostLayer` tells which,
 * so both assigning functions set it along with the path.
 */
#include "editor/properties/edits/ChannelEdits.h"

#include <algorithm>

#include "editor/context/EditorContext.h"
#include "foundation/files/Paths.h"

namespace voxtrel {
namespace {

constexpr std::string_view kImageExtensions[] = {".png", ".jpg", ".exr", ".hdr", ".pic", ".dds"};

}  // namespace

void CopyChannelSettings(const TextureChannel& source, TextureChannel& target) {
    target.path = source.path;
    target.amount = source.amount;
    target.uv = source.uv;
    target.hostLayer = source.hostLayer;
    target.enabled = source.enabled;
    if (target.id == ChannelId::NormalBump) return;

    target.gamma = source.gamma;
    target.invert = source.invert;
    target.contrast = source.contrast;
    target.saturation = source.saturation;
    target.brightness = source.brightness;
    target.inputLevels = source.inputLevels;
    target.outputLevels = source.outputLevels;
}

void ResetChannelSettings(TextureChannel& channel) {
    // Fields not named here take the defaults of the struct.
    TextureChannel reset{.id = channel.id,
                         .path = channel.path,
                         .hostLayer = channel.hostLayer,
                         .enabled = channel.enabled};
    // These two channels reset to a gamma of 1 instead of the struct's default.
    if (channel.id == ChannelId::Specular || channel.id == ChannelId::NormalBump) reset.gamma = 1;
    channel = reset;
}

bool AssignTextureFile(const EditorContext& editor, TextureChannel& channel,
                       const std::string& path) {
    // The extension is compared in lower case, so "Wood.PNG" is accepted.
    if (std::ranges::count(kImageExtensions, GetExtensionLower(path)) == 0) return false;
    channel.path = editor.MakeLibraryRelative(NormalizePath(path));
    channel.enabled = true;
    channel.hostLayer = kNoHostLayer;
    return true;
}

void AssignHostLayer(TextureChannel& channel, int layer) {
    // The path holds a label for display here, not the name of a file.
    channel.path = HostLayerLabel(layer);
    channel.enabled = true;
    channel.hostLayer = layer;
}

}  // namespace voxtrel
