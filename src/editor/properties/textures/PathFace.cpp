/*
 * Turns a texture channel into a small button face, in two steps: Of works out the text and state
 * once, and Paint draws from those alone, without looking at the channel or the disk again.
 */
#include "editor/properties/textures/PathFace.h"

#include "editor/context/EditorContext.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/core/KXArtwork.h"

namespace voxtrel {
namespace {

constexpr int kTextInset = 4;
constexpr KXRect kTextBox(2, 3, PathFace::kSize.x - 4, PathFace::kSize.y - 4);
constexpr KXColor kEmptyText = HexColor(0xff909090);
constexpr KXColor kMissingText{220, 0, 0};

}  // namespace

PathFace PathFace::Of(const TextureChannel* channel, EditorContext& editor) {
    if (!channel || channel->path.empty()) return {.text = "None Set"};
    const LibraryPaths& library = editor.GetRenderer().GetLibrary();
    // A channel with a host layer, 0 or above, is not looked up on disk, so it is not marked
    // missing whatever its path says.
    return {
        .text = GetPathStem(channel->path),
        .filled = true,
        .missing = channel->hostLayer < 0 && !FileExists(library.GetAbsolutePath(channel->path))};
}

void PathFace::Paint(KXPaintContext& context, int top, bool hover) const {
    const KXRect area(0, top, kSize.x, kSize.y);
    // The artwork holds two pictures side by side: the filled face from x = 0, the empty one from
    // x = 102.
    context.DrawImage(GetArtwork("properties/path_face"), area,
                      {filled ? 0 : kSize.x, 0, kSize.x, kSize.y});
    if (hover) context.DrawFrame(area, kWhite);

    context.SetFont("Tahoma", 10, KXPaintContext::kBold);
    context.SetTextColor(!filled ? kEmptyText : missing ? kMissingText : kBlack);
    // Laid out in the box as every boxed text is: of a long name, what fits one line, centred.
    context.SetClip({kTextInset, top, kSize.x - kTextInset, kSize.y});
    context.DrawText(text, kTextBox.Moved(0, top),
                     KXPaintContext::kCenter | KXPaintContext::kMiddle);
    context.ResetClip();
}

}  // namespace voxtrel
