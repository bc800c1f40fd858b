#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

#include "render/gl/GLHandle.h"

namespace voxtrel {

/// Everything that decides which targets a frame needs.
struct TargetConfig {
    int32_t width = 1;
    int32_t height = 1;
    int32_t samples = 0;        ///< Of the image and the reflections.
    int32_t normalSamples = 0;  ///< Above 0, ambient occlusion reads multisampled normals.
    int32_t rayTracedShadowLayers = 0;
    int32_t shadowMapSize = 0;
    int32_t shadowMapLayers = 0;
    int32_t cubeShadowCount = 0;
    bool reflections = false;
    int32_t sphericalMapSize = 0;  ///< 0 without spherical reflections.
    bool picking = false;

    /// What the targets take, point lights' shadows included.
    uint64_t CountBytes() const;

    bool operator==(const TargetConfig&) const = default;
};

/// One colour attachment of a framebuffer, and the texture behind it.
struct ColorTarget {
    /// Binds the framebuffer, with this attachment as its draw buffer and its read buffer.
    void Bind() const;

    uint32_t framebuffer = 0;
    uint32_t attachment = 0;
    GLTexture texture;
};

/// Binds the framebuffer that `targets` share, and sends a program's outputs to them in order.
void BindDrawTargets(std::initializer_list<std::reference_wrapper<const ColorTarget>> targets);

/// Copies the rectangle from (0, 0) between two colour attachments, resolving multisamples.
void CopyColor(const ColorTarget& from, const ColorTarget& to, int32_t width, int32_t height);

/// The framebuffers and textures in which a frame is made. They are kept from frame to frame, and
/// replaced as a whole when the configuration changes. A default one holds nothing.
struct FrameTargets {
    /// Holds nothing when the driver refuses any of it; `ranOutOfMemory` then tells whether it
    /// said that it had no memory for them.
    static FrameTargets Create(const TargetConfig& config);

    bool Exist() const { return bool(pixelBuffer_); }

    /// Empties the targets for a new frame. False after an OpenGL error.
    bool Clear() const;

    /// Makes the cube that point lights' shadows are drawn into, which few frames need and which
    /// can take gigabytes, and room to keep `count` of them.
    void EnsureCubeShadows(int32_t count);
    /// Keeps what the cube holds as the shadow of point light `index`.
    void StoreCubeShadow(int32_t index) const;

    /// Reads a target through the pixel buffer, and hands its floats, four a pixel, to `use`. That
    /// is skipped when the buffer cannot be mapped. The target stays bound.
    void ReadPixels(const ColorTarget& target, const std::function<void(const float*)>& use) const;

    /// Writes a frame of four floats a pixel into level 0 of a 2D texture, or into one layer of an
    /// array texture.
    void WritePixels(const GLTexture& texture, const float* pixels,
                     std::optional<int32_t> layer = {}) const;

    size_t PixelCount() const { return size_t(config.width) * config.height; }
    void Copy(const ColorTarget& from, const ColorTarget& to) const {
        CopyColor(from, to, config.width, config.height);
    }

    TargetConfig config;

    // What the scene is drawn into. These two have renderbuffers in place of textures.
    ColorTarget image;
    ColorTarget reflection;

    // The property pass. The glow overwrites the first two.
    ColorTarget normals;        ///< The normal, and 1 / distance from the eye (0: nothing there).
    ColorTarget idAndPosition;  ///< The picking id, and the position in eye space.
    ColorTarget glowValues;     ///< The glow amount, and the illumination.
    ColorTarget multisampleNormals;

    ColorTarget sample;  ///< The resolved image; free for other use once it has been copied.
    ColorTarget secondSample;
    ColorTarget scratchA;
    ColorTarget scratchB;
    ColorTarget occlusion;  ///< 1 is unoccluded.
    ColorTarget blurredOcclusion;
    ColorTarget accumulatedColor;
    ColorTarget accumulatedGlow;

    GLTexture rayTracedShadows;  ///< An array, with a layer for each traced light.
    GLTexture shadowMaps;        ///< A depth array, with a layer for each spot or parallel light.
    GLTexture shadowCube;        ///< Drawn into, for one point light at a time.
    GLTexture cubeShadows;       ///< A depth array, with the six faces of each point light's cube.
    int32_t cubeShadowCapacity = 0;
    GLFramebuffer shadowFramebuffer;
    GLFramebuffer cubeShadowFramebuffer;
    bool ranOutOfMemory = false;

private:
    bool BuildImage();
    bool BuildProperties();
    bool BuildMultisampleNormals();
    bool BuildPostTargets();
    bool BuildRayTracedShadows();
    bool BuildShadowMaps();
    bool BuildReflection();
    bool BuildPixelBuffer();

    GLFramebuffer imageFramebuffer_;
    GLFramebuffer reflectionFramebuffer_;
    GLFramebuffer propertyFramebuffer_;
    GLFramebuffer multisampleNormalFramebuffer_;
    GLFramebuffer resolveFramebuffer_;
    GLFramebuffer scratchFramebuffer_;
    GLFramebuffer occlusionFramebuffer_;
    GLFramebuffer accumulationFramebuffer_;
    GLRenderbuffer imageColor_;
    GLRenderbuffer imageDepth_;
    GLRenderbuffer reflectionColor_;
    GLRenderbuffer reflectionDepth_;
    GLRenderbuffer propertyDepth_;
    GLBuffer pixelBuffer_;
    uint32_t buildError_ = 0;  ///< The last OpenGL error that building found.
};

}  // namespace voxtrel
