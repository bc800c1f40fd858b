#pragma once

#include "dof/FilterInputs.h"
#include "dof/blur/Chunk.h"

namespace voxtrel::dof {

/// Blurs one tile into its rectangle of the output. It allocates nothing, and writes only that
/// rectangle and the chunk's buffers, so any number of tiles can be rendered at once.
template <typename Channel>
void RenderChunk(Chunk& chunk, const FilterInputs<Channel>& inputs, const RenderTables& tables);

}  // namespace voxtrel::dof
