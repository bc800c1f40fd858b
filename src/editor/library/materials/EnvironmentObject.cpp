/*
 * Shows an environment picture with its caption and, on a click, puts its path into the scene as
 * an undoable change. The preview is then asked for a new render and the texture's size is
 * checked.
 */
#include "editor/library/materials/EnvironmentObject.h"

#include "editor/context/panes/PreviewPane.h"
#include "editor/library/catalog/FileThumbnails.h"
#include "foundation/files/Paths.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXPoint kCell = kEnvironmentThumbnailSize;

/// Pictures of a high dynamic range take too long to decode while the grid is built.
Bitmap LoadThumbnail(CacheFile& cache, const std::string& path) {
    const std::string extension = GetExtensionLower(path);
    if (extension == ".hdr") return GetArtwork("library/hdr");
    if (extension == ".exr") return GetArtwork("library/exr");
    return LoadEnvironmentThumbnail(cache, path);
}

}  // namespace

// The thumbnail is loaded from `file_`, since the parameter `file` has been moved from by then.
EnvironmentObject::EnvironmentObject(KXObject* parent, EditorContext& editor, PresetFile file)
    : LibraryItem(parent, editor, {kCell.x, kCell.y + kCaptionHeight}),
      file_(std::move(file)),
      thumbnail_(LoadThumbnail(editor.GetUICache(), file_.path)) {}

void EnvironmentObject::OnPaint(KXPaintContext& context) {
    PaintCaptioned(context, kCell);
    // Drawn last, so that the frame lies over the picture.
    if (IsHovered()) context.DrawFrame({0, 0, kCell.x, kCell.y}, kWhite);
}

void EnvironmentObject::OnClick() {
    // The capture precedes both writes and the push follows them, which makes path and host layer
    // one undo step.
    editor_.CaptureUndoState();
    TextureChannel& environment = editor_.GetScene().environment;
    environment.path = file_.path;
    environment.hostLayer = kNoHostLayer;
    editor_.PushUndoState();
    editor_.GetPreview().RequestRender(/*draft=*/false);
    editor_.CheckTextureSize(editor_.GetWindow(), file_.path);
}

}  // namespace voxtrel
