#pragma once

#include <string>

#include "foundation/files/FolderListings.h"
#include "render/textures/TextureOptions.h"
#include "render/textures/TextureUpload.h"

namespace voxtrel {

/// Reads an image file, by the type that its extension names, into a 2D texture. It needs a current
/// context. A failure gives an empty texture and says why; a picture that is drawn though its file
/// is damaged says what it lacks.
///
/// A name whose case is wrong, or that names no file, is looked up in `folders`, so that the many
/// textures of a frame list each folder once between them: the listings are the caller's to keep
/// as long as it takes the disk to stay as it is.
LoadedTexture LoadByExtension(const std::string& path, TextureFlags flags,
                              const TextureOptions& options, FolderListings& folders);

}  // namespace voxtrel
