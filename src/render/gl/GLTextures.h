#pragma once

#include <cstdint>

#include "render/gl/GLHandle.h"

namespace voxtrel {

inline constexpr int kCubeFaceCount = 6;

/// Binds `texture` to `target` of a texture unit, which stays the active one.
void BindTexture(int unit, uint32_t target, uint32_t texture);

/// Gives the texture bound to `target` one filter for both directions and clamps it to its edges.
void SetClampedSampling(uint32_t target, uint32_t filter);

/// A 2D texture with one level, linear filtering and clamped edges, left bound to the active unit.
/// `rgbaPixels` holds four floats a pixel; when it is null they come from the bound unpack buffer,
/// or stay undefined.
GLTexture CreateTexture2D(uint32_t internalFormat, int width, int height,
                          const float* rgbaPixels = nullptr);

/// The same for a cube map, whose six faces all get `rgbaPixels`.
GLTexture CreateCubeTexture(uint32_t internalFormat, int faceSize,
                            const float* rgbaPixels = nullptr);

/// Copies the depth of a cube map's six faces, in their order, into six layers of a 2D array of
/// the same format and face size, starting at `firstLayer`. Leaves no framebuffer bound.
void CopyCubeDepthToLayers(uint32_t cube, uint32_t array, int firstLayer, int faceSize);

}  // namespace voxtrel
