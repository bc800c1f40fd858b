#pragma once

// The choices of popups that no settings record holds, by the value that the host gives them.

#include <cstdint>

namespace voxtrel {

enum class RenderMode : int32_t { FullRender = 1, Preview, Draft, Unified };
enum class AoMode : int32_t { ScreenSpace = 1, RayTraced };
enum class ShadowMode : int32_t { ShadowMapping = 1, RayTraced };
enum class MotionBlurMode : int32_t { CompSettings = 1, On, Off };
enum class LayerSampling : int32_t { CurrentTime = 1, FirstFrame, RandomTime };

/// The entries of "Show" that its readers tell apart.
enum class ShowChoice : int32_t { Composite = 1, ZDepth = 2, ZDepthNoAa = 3, WorldPosition = 14 };

}  // namespace voxtrel
