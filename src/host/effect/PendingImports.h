#pragma once

/// Scene Setup gives an imported model its mesh records, its materials and its range of frames. A
/// scene that was written without it can name a file and nothing more. Such a model is drawn as
/// the editor would have imported it.

#include "host/replicator/setup/GroupCopies.h"

namespace voxtrel {

class LibraryPaths;

bool HasPendingImports(const Scene& scene);

/// Completes those of the scene's models that some copy shows.
void CompletePendingImports(Scene& scene, const ModelAssignment& groups,
                            const LibraryPaths& library);

}  // namespace voxtrel
