/*
 * Filters into `scratch` and copies back, because GL leaves reading a texture while drawing into
 * it undefined; the two targets must differ.
 */
#include "render/core/passes/Fxaa.h"

#include "render/gl/ActiveProgram.h"

namespace voxtrel {

void ApplyFxaa(const PassContext& pass, const ColorTarget& picture, const ColorTarget& scratch) {
    const ActiveProgram program(pass.programs.fxaa);
    program.Set("texelSize", pass.TexelSize());
    pass.DrawInto(scratch, {picture.texture});
    pass.targets.Copy(scratch, picture);
}

}  // namespace voxtrel
