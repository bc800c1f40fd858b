/*
 * Builds the framebuffers, textures and pixel buffer of a frame from one TargetConfig, estimates
 * their size, and clears, copies, reads and writes them. Create runs the builders in a fixed order
 * and hands back either a complete set or an empty one. Point lights' shadows are the exception:
 * EnsureCubeShadows makes their storage later, and it has to run before StoreCubeShadow can keep
 * anything. One pixel buffer serves both ReadPixels and WritePixels, so each binds it only for its
 * own transfer. The methods need the OpenGL context current on the calling thread.
 */
#include "render/core/FrameTargets.h"

#include <algorithm>
#include <array>

#include "render/gl/GL.h"
#include "render/gl/GLDevice.h"
#include "render/gl/GLError.h"
#include "render/gl/GLTextures.h"

namespace voxtrel {
namespace {

constexpr const char* kBuildPlace = "Renderer::CreateFrameBuffer";
constexpr const char* kClearPlace = "Renderer::SetupRender";
constexpr size_t kBytesPerPixel = 4 * sizeof(float);
constexpr size_t kMaxDrawTargets = 3;

// Holds a reference, so that CreateTextureFramebuffer can fill the caller's own ColorTarget.
struct TextureAttachment {
    ColorTarget& target;
    GLenum format;
};

/// `error`, when given, receives the error found, if any.
bool BoundFramebufferIsReady(const char* place, int line, uint32_t* error = nullptr) {
    // The status is asked before the error, so that an error raised by the asking is found too. A
    // framebuffer that is merely incomplete returns false but leaves `error` untouched.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    const uint32_t found = CheckGLError(place, line);
    if (error && found != GL_NO_ERROR) *error = found;
    return found == GL_NO_ERROR && status == GL_FRAMEBUFFER_COMPLETE;
}

// For textures and buffers that are attached to no framebuffer, where the error flag is the only
// sign of failure.
bool IsBuiltWithoutError(int line, uint32_t& error) {
    const uint32_t found = CheckGLError(kBuildPlace, line);
    if (found != GL_NO_ERROR) error = found;
    return found == GL_NO_ERROR;
}

GLFramebuffer CreateBoundFramebuffer() {
    GLFramebuffer framebuffer = GLFramebuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    return framebuffer;
}

GLFramebuffer CreateDepthOnlyFramebuffer() {
    GLFramebuffer framebuffer = CreateBoundFramebuffer();
    // With no colour attachment, a draw or read buffer that still named one could make the
    // framebuffer incomplete.
    glReadBuffer(GL_NONE);
    glDrawBuffer(GL_NONE);
    return framebuffer;
}

/// A bound framebuffer with a new texture for each target, attached in order.
GLFramebuffer CreateTextureFramebuffer(const TargetConfig& config,
                                       std::initializer_list<TextureAttachment> attachments) {
    GLFramebuffer framebuffer = CreateBoundFramebuffer();
    GLenum point = GL_COLOR_ATTACHMENT0;
    for (const auto& [target, format] : attachments) {
        // The target keeps only the framebuffer's number. The returned handle owns it, and must
        // live as long as the target is used.
        target = {framebuffer.Name(), point, CreateTexture2D(format, config.width, config.height)};
        glFramebufferTexture(GL_FRAMEBUFFER, point++, target.texture.Name(), 0);
    }
    return framebuffer;
}

// Works on the framebuffer bound at the time. The attachment point decides the format: 24-bit
// depth, or half-float colour for any other point. With `samples` 0 the storage is single-sampled.
GLRenderbuffer AttachRenderbuffer(GLenum point, int samples, int width, int height) {
    const GLenum format = point == GL_DEPTH_ATTACHMENT ? GL_DEPTH_COMPONENT24 : GL_RGBA16F;
    GLRenderbuffer renderbuffer = GLRenderbuffer::Create();
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, renderbuffer.Name());
    return renderbuffer;
}

// The texture stays bound to `target`, so that the caller can give it storage next; the caller
// also unbinds it.
GLTexture CreateBoundTexture(GLenum target, GLenum filter) {
    GLTexture texture = GLTexture::Create();
    glBindTexture(target, texture.Name());
    SetClampedSampling(target, filter);
    return texture;
}

/// Half floats of four, two and one channels; full floats of four and two; depth.
constexpr uint64_t kRgbaHalf = 8;
constexpr uint64_t kRgHalf = 4;
constexpr uint64_t kRHalf = 2;
constexpr uint64_t kRgbaFull = 16;
constexpr uint64_t kRgFull = 8;
// A 24-bit depth value is counted as four bytes.
constexpr uint64_t kDepth = 4;

}  // namespace

// At 1920x1080 with 4 samples, and no multisampled normals, shadows or reflections, a pixel takes
// 48 bytes for the image, 24 for the properties, 60 for the post targets and 16 for the pixel
// buffer. That is 148 bytes a pixel, or 306,892,800 in all.
uint64_t TargetConfig::CountBytes() const {
    // The sides widen to 64 bits before they are multiplied, so a large frame does not overflow,
    // and a negative product counts as 0.
    const auto area = [](int64_t w, int64_t h) { return uint64_t(std::max<int64_t>(w * h, 0)); };
    const uint64_t pixels = area(width, height);
    // 0 samples still store one value in each pixel.
    const uint64_t imageSamples = std::max(samples, 1);

    uint64_t perPixel = imageSamples * (kRgbaHalf + kDepth);      // The image.
    perPixel += kRgbaHalf + kRgbaHalf + kRgHalf + kDepth;         // The properties.
    if (normalSamples > 0) perPixel += imageSamples * kRgbaHalf;  // Multisampled normals.
    // In order: the two resolved samples, occlusion, accumulated colour, accumulated glow, blurred
    // occlusion and the two scratch targets. This sum has to follow BuildPostTargets.
    perPixel += 2 * kRgbaHalf + kRHalf + kRgbaFull + kRgFull + kRHalf + 2 * kRgbaHalf;
    perPixel += uint64_t(std::max(rayTracedShadowLayers, 0)) * kRgbaHalf;
    perPixel += kRgbaFull;  // The pixel buffer.

    uint64_t bytes = pixels * perPixel;
    if (reflections) {
        // The same sides as in BuildReflection: a spherical map of 2048 in a 1920x1080 frame gives
        // 2048x2048, and one of 0 gives the frame's own size.
        const uint64_t side = area(std::max(sphericalMapSize, width), 1) *
                              uint64_t(std::max(sphericalMapSize, height));
        bytes += side * imageSamples * (kRgbaHalf + kDepth);
    }
    const uint64_t shadowMap = area(shadowMapSize, shadowMapSize) * kDepth;
    bytes += shadowMap * uint64_t(std::max(shadowMapLayers, 0));
    // The one added is the cube that is drawn into, beside the kept copies. Two lights at a map
    // size of 1024 take 4 MiB x 6 x 3, or 72 MiB.
    if (cubeShadowCount > 0) bytes += shadowMap * kCubeFaceCount * (uint64_t(cubeShadowCount) + 1);
    return bytes;
}

// The choice of draw buffer stays with the framebuffer. Targets that share it receive several
// outputs again only after BindDrawTargets.
void ColorTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDrawBuffer(attachment);
    glReadBuffer(attachment);
}

// The first target names the framebuffer, so the list must not be empty, and a fourth target makes
// at() throw. The read buffer is left as it was.
void BindDrawTargets(std::initializer_list<std::reference_wrapper<const ColorTarget>> targets) {
    std::array<GLenum, kMaxDrawTargets> buffers{};
    GLsizei count = 0;
    for (const ColorTarget& target : targets) buffers.at(count++) = target.attachment;
    glBindFramebuffer(GL_FRAMEBUFFER, targets.begin()->get().framebuffer);
    glDrawBuffers(count, buffers.data());
}

// Both rectangles are equal, as resolving multisamples requires. Framebuffer 0 is bound
// afterwards, so a caller must bind its target again before it draws.
void CopyColor(const ColorTarget& from, const ColorTarget& to, int32_t width, int32_t height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
    glReadBuffer(from.attachment);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
    glDrawBuffer(to.attachment);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

FrameTargets FrameTargets::Create(const TargetConfig& config) {
    // A bound unpack buffer would be taken for the contents of the new textures.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    // The builders bind textures on the active unit, so choosing unit 0 first leaves the other
    // units' bindings alone.
    glActiveTexture(GL_TEXTURE0);

    FrameTargets targets;
    targets.config = config;
    // The chain stops at the first failure, and its order matters: the multisampled normals borrow
    // the depth buffer that BuildImage makes, and the pixel buffer comes last because Exist()
    // tests it.
    const bool built = targets.BuildImage() && targets.BuildProperties() &&
                       targets.BuildMultisampleNormals() && targets.BuildPostTargets() &&
                       targets.BuildRayTracedShadows() && targets.BuildShadowMaps() &&
                       targets.BuildReflection() && targets.BuildPixelBuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (built) return targets;

    // What is left of this failure must not turn the next frame away.
    const bool ranOutOfMemory =
        targets.buildError_ == GL_OUT_OF_MEMORY || glGetError() == GL_OUT_OF_MEMORY;
    DrainGLErrors();
    // A fresh object is returned in place of the partly built one, so that Exist() is false and no
    // half-made target is used.
    FrameTargets none;
    none.ranOutOfMemory = ranOutOfMemory;
    return none;
}

bool FrameTargets::BuildImage() {
    imageFramebuffer_ = CreateBoundFramebuffer();
    const auto attach = [&](GLenum point) {
        return AttachRenderbuffer(point, config.samples, config.width, config.height);
    };
    imageDepth_ = attach(GL_DEPTH_ATTACHMENT);
    imageColor_ = attach(GL_COLOR_ATTACHMENT0);
    // The texture stays empty: a renderbuffer cannot be sampled, so programs can read the image
    // only after a copy into a texture target.
    image = {imageFramebuffer_.Name(), GL_COLOR_ATTACHMENT0};
    return BoundFramebufferIsReady(kBuildPlace, 1251, &buildError_);
}

bool FrameTargets::BuildProperties() {
    propertyFramebuffer_ = CreateTextureFramebuffer(
        config, {{normals, GL_RGBA16F}, {idAndPosition, GL_RGBA16F}, {glowValues, GL_RG16F}});
    // The property pass has its own single-sampled depth, since the image's may be multisampled,
    // and the attachments of one framebuffer must agree in their sample counts.
    propertyDepth_ = AttachRenderbuffer(GL_DEPTH_ATTACHMENT, 0, config.width, config.height);
    return BoundFramebufferIsReady(kBuildPlace, 1282, &buildError_);
}

bool FrameTargets::BuildMultisampleNormals() {
    // Having nothing to build counts as success, here and in the other optional builders, so that
    // the chain in Create goes on.
    if (config.normalSamples == 0) return true;

    // It borrows the image's depth buffer, and so needs as many samples as the image.
    multisampleNormalFramebuffer_ = CreateBoundFramebuffer();
    multisampleNormals = {multisampleNormalFramebuffer_.Name(), GL_COLOR_ATTACHMENT0,
                          GLTexture::Create()};
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, multisampleNormals.texture.Name());
    // normalSamples only switches this target on; the count comes from the image. Fixed sample
    // locations are required where a multisampled texture shares a framebuffer with a
    // renderbuffer.
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, config.samples, GL_RGBA16F, config.width,
                            config.height, /*fixedsamplelocations=*/GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, multisampleNormals.texture.Name(),
                         0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              imageDepth_.Name());
    return BoundFramebufferIsReady(kBuildPlace, 1301, &buildError_);
}

// Targets written by one draw must share a framebuffer, since BindDrawTargets binds only one. The
// order within each list sets the attachment points.
bool FrameTargets::BuildPostTargets() {
    const auto build = [&](GLFramebuffer& framebuffer, int line,
                           std::initializer_list<TextureAttachment> attachments) {
        framebuffer = CreateTextureFramebuffer(config, attachments);
        return BoundFramebufferIsReady(kBuildPlace, line, &buildError_);
    };
    // The averages need full floats: with halves, the rounding of a few hundred samples darkens a
    // frame by several percent.
    return build(resolveFramebuffer_, 1325, {{sample, GL_RGBA16F}, {secondSample, GL_RGBA16F}}) &&
           build(occlusionFramebuffer_, 1345, {{occlusion, GL_R16F}}) &&
           build(accumulationFramebuffer_, 1404,
                 {{accumulatedColor, GL_RGBA32F},
                  {accumulatedGlow, GL_RG32F},
                  {blurredOcclusion, GL_R16F}}) &&
           build(scratchFramebuffer_, 1426, {{scratchA, GL_RGBA16F}, {scratchB, GL_RGBA16F}});
}

bool FrameTargets::BuildRayTracedShadows() {
    if (config.rayTracedShadowLayers <= 0) return true;

    rayTracedShadows = CreateBoundTexture(GL_TEXTURE_2D_ARRAY, GL_LINEAR);
    // The null pointer reserves storage without contents; WritePixels can fill one layer at a
    // time.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA16F, config.width, config.height,
                 config.rayTracedShadowLayers, 0, GL_RGBA, GL_FLOAT, nullptr);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return IsBuiltWithoutError(1470, buildError_);
}

bool FrameTargets::BuildShadowMaps() {
    if (config.shadowMapLayers <= 0) return true;

    shadowMaps = CreateBoundTexture(GL_TEXTURE_2D_ARRAY, GL_NEAREST);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, config.shadowMapSize,
                 config.shadowMapSize, config.shadowMapLayers, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    shadowFramebuffer = CreateDepthOnlyFramebuffer();
    // Layer 0 is attached so that the check for completeness has an image to test. Drawing into
    // another layer needs that layer attached first.
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowMaps.Name(), 0, 0);
    return BoundFramebufferIsReady(kBuildPlace, 1470, &buildError_);
}

bool FrameTargets::BuildReflection() {
    if (!config.reflections) return true;

    // A mirror's map is as large as the frame; a spherical one can be larger.
    reflectionFramebuffer_ = CreateBoundFramebuffer();
    const auto attach = [&](GLenum point) {
        return AttachRenderbuffer(point, config.samples,
                                  std::max(config.sphericalMapSize, config.width),
                                  std::max(config.sphericalMapSize, config.height));
    };
    reflectionDepth_ = attach(GL_DEPTH_ATTACHMENT);
    reflectionColor_ = attach(GL_COLOR_ATTACHMENT0);
    reflection = {reflectionFramebuffer_.Name(), GL_COLOR_ATTACHMENT0};
    return BoundFramebufferIsReady(kBuildPlace, 1519, &buildError_);
}

bool FrameTargets::BuildPixelBuffer() {
    pixelBuffer_ = GLBuffer::Create();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, pixelBuffer_.Name());
    // Four floats a pixel, whatever the target's own format: 33,177,600 bytes at 1920x1080.
    // PixelCount works in size_t, so the product does not overflow 32 bits.
    glBufferData(GL_PIXEL_PACK_BUFFER, PixelCount() * kBytesPerPixel, nullptr, GL_STREAM_READ);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return IsBuiltWithoutError(1534, buildError_);
}

// Every point light is drawn into the one cube, whose faces are then copied aside: the material
// programs find a light's faces among the layers of one array, where separate cubes would each
// need a sampler of their own.
void FrameTargets::EnsureCubeShadows(int32_t count) {
    const int32_t size = config.shadowMapSize;
    if (!shadowCube) {
        // Unlike the builders, this puts the previous texture binding back, so a caller's texture
        // on the active unit survives.
        const int previous = GetGLInteger(GL_TEXTURE_BINDING_CUBE_MAP);
        shadowCube = CreateBoundTexture(GL_TEXTURE_CUBE_MAP, GL_NEAREST);
        for (int face = 0; face < kCubeFaceCount; ++face) {
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_DEPTH_COMPONENT24, size, size,
                         0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        }
        glBindTexture(GL_TEXTURE_CUBE_MAP, previous);
        cubeShadowFramebuffer = CreateDepthOnlyFramebuffer();
        // Attaching the whole cube makes the framebuffer layered, so a geometry shader can choose
        // the face. This framebuffer stays bound on return.
        glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowCube.Name(), 0);
    }
    // A smaller count keeps the larger array.
    if (count <= cubeShadowCapacity) return;

    const int previous = GetGLInteger(GL_TEXTURE_BINDING_2D_ARRAY);
    // Growing replaces the array and loses the shadows stored in it, so each light has to be
    // stored again. Three lights take 18 layers.
    cubeShadows = CreateBoundTexture(GL_TEXTURE_2D_ARRAY, GL_NEAREST);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, size, size, count * kCubeFaceCount,
                 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glBindTexture(GL_TEXTURE_2D_ARRAY, previous);
    cubeShadowCapacity = count;
}

void FrameTargets::StoreCubeShadow(int32_t index) const {
    // An index without room is ignored, as is any index before EnsureCubeShadows has run. Light 2
    // fills layers 12 to 17.
    if (index < 0 || index >= cubeShadowCapacity) return;
    CopyCubeDepthToLayers(shadowCube.Name(), cubeShadows.Name(), index * kCubeFaceCount,
                          config.shadowMapSize);
}

bool FrameTargets::Clear() const {
    // glClear obeys the write masks, so a mask left by an earlier pass would keep old contents in
    // the targets.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClearColor(0, 0, 0, 0);

    // Only the image has its depth cleared here. The depth of the property pass, the reflection
    // and the shadow maps is left alone.
    image.Bind();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    occlusion.Bind();
    glClear(GL_COLOR_BUFFER_BIT);
    BindDrawTargets({scratchA, scratchB});
    glClear(GL_COLOR_BUFFER_BIT);
    BindDrawTargets({accumulatedColor, accumulatedGlow, blurredOcclusion});
    glClear(GL_COLOR_BUFFER_BIT);
    BindDrawTargets({sample, secondSample});
    glClear(GL_COLOR_BUFFER_BIT);
    // The error check covers all the clears above, but completeness is tested only for the
    // framebuffer bound last.
    if (!BoundFramebufferIsReady(kClearPlace, 1670)) return false;

    BindDrawTargets({normals, idAndPosition, glowValues});
    glClear(GL_COLOR_BUFFER_BIT);
    if (!BoundFramebufferIsReady(kClearPlace, 1677)) return false;

    if (config.normalSamples == 0) return true;
    // Its depth buffer is the image's, which is already cleared, so colour is enough.
    multisampleNormals.Bind();
    glClear(GL_COLOR_BUFFER_BIT);
    return BoundFramebufferIsReady(kClearPlace, 1685);
}

void FrameTargets::ReadPixels(const ColorTarget& target,
                              const std::function<void(const float*)>& use) const {
    if (!Exist()) return;

    // glReadPixels refuses a multisampled framebuffer, so a multisampled image must first be
    // resolved into a texture target, as Copy does.
    target.Bind();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, pixelBuffer_.Name());
    // With a pack buffer bound, the null pointer means offset 0 in that buffer.
    glReadPixels(0, 0, config.width, config.height, GL_RGBA, GL_FLOAT, nullptr);
    if (const void* pixels = glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY)) {
        // The floats are valid only during this call, since the buffer is unmapped right after;
        // `use` must copy what it wants to keep.
        use(static_cast<const float*>(pixels));
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

void FrameTargets::WritePixels(const GLTexture& texture, const float* pixels,
                               std::optional<int32_t> layer) const {
    if (!Exist() || !pixels) return;

    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, pixelBuffer_.Name());
    // The pixels are copied here, so the caller may free them on return. They must hold a whole
    // frame of the configured size.
    glBufferSubData(GL_PIXEL_UNPACK_BUFFER, 0, PixelCount() * kBytesPerPixel, pixels);
    const GLenum kind = layer ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    BindTexture(0, kind, texture.Name());
    if (layer) {
        // The null pointer is again an offset into the bound buffer, and a depth of 1 confines the
        // write to the chosen layer.
        glTexSubImage3D(kind, 0, 0, 0, *layer, config.width, config.height, 1, GL_RGBA, GL_FLOAT,
                        nullptr);
    } else {
        glTexSubImage2D(kind, 0, 0, 0, config.width, config.height, GL_RGBA, GL_FLOAT, nullptr);
    }
    glBindTexture(kind, 0);
    // Left bound, the buffer would turn the pointer of a later texture upload into an offset.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
}

}  // namespace voxtrel
