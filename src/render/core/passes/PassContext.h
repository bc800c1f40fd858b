#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "render/core/FrameParameters.h"
#include "render/core/FrameTargets.h"
#include "render/core/PostPrograms.h"
#include "render/gl/FullScreenQuad.h"

namespace voxtrel {

/// What a full-screen pass works with. While it lives, the state that the scene's drawing leaves
/// behind (polygon mode, colour mask, culling, depth test) is set aside. Blending is off when it
/// begins and when it ends.
///
/// Every draw covers its whole target, so the passes do not clear first.
class PassContext {
public:
    PassContext(const FrameParameters& frame, const FrameTargets& targets,
                const PostPrograms& programs, const FullScreenQuad& quad);
    ~PassContext();
    PassContext(const PassContext&) = delete;
    PassContext& operator=(const PassContext&) = delete;

    using Inputs = std::initializer_list<std::reference_wrapper<const GLTexture>>;

    /// Runs the current program into what is bound, with 2D `inputs` on the units 0, 1, ...
    void Draw(Inputs inputs) const;
    void DrawInto(const ColorTarget& target, Inputs inputs) const;

    /// Turns blending on, so that a draw gives weight * new + (1 - weight) * old.
    void BlendWithWeight(float weight) const;

    Float2 Size() const { return {float(targets.config.width), float(targets.config.height)}; }
    Float2 TexelSize() const { return {1.0f / Size().x, 1.0f / Size().y}; }

    /// Takes a colour as the user chose it into the linear space of the frame.
    Float4 ToLinear(const Float4& color) const;

    const FrameParameters& frame;
    const FrameTargets& targets;
    const PostPrograms& programs;

private:
    const FullScreenQuad& quad_;
    std::array<int32_t, 2> polygonMode_{};
    std::array<uint8_t, 4> colorMask_{};
    bool culling_;
    bool depthTest_;
};

/// A count of turns for a shader's loop. Some drivers silently end the loops of a shader after
/// 65535 turns in all; this leaves room for a few loops side by side.
int LimitLoopCount(float count);

}  // namespace voxtrel
