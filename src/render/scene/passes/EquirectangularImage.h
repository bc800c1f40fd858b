#pragma once

#include "render/gl/GLHandle.h"

namespace voxtrel {

class ImagePass;
struct SampleContext;

/// Takes the image pass's place for a 360-degree picture: draws the scene into a cube map around
/// the camera, and unwraps that into the sample.
void RenderEquirectangularImage(const SampleContext& sample, const ImagePass& imagePass,
                                const GLProgram& equirectProgram);

}  // namespace voxtrel
