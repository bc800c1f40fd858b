#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "foundation/log/Losses.h"
#include "foundation/records/AuxChannel.h"
#include "foundation/records/RenderRequest.h"
#include "foundation/scene/TextureChannel.h"
#include "models/LibraryPaths.h"
#include "models/ModelLoader.h"
#include "render/core/Renderer.h"
#include "render/gpumodel/GpuModelCache.h"
#include "render/scene/DrawItem.h"
#include "render/scene/LightPresets.h"
#include "render/scene/export/ObjExport.h"
#include "render/scene/overlays/GizmoLayout.h"

namespace voxtrel {

class DrawList;
class MaterialTextures;

/// What the last sample showed at a pixel.
struct PickedModel {
    int32_t pickingId = 0;   ///< Of its `MeshDrawState`.
    int32_t groupIndex = 0;  ///< The material group, within its mesh.
    Float3 position;         ///< In world space.
    Float3 normal;
};

/// Draws models. The process has one, made after the `Renderer` and destroyed before it, which the
/// effect, the render server and Scene Setup share.
///
/// A sample, between `Renderer::SetupRender` and `Renderer::BlendToFinal`:
///
///     SetEnvironmentChannel(); SetCustomTexture() for the host's layers
///     for each instance: BuildMirrorCopies(AddDrawItem(item), ...); RegisterReflectionSource()
///     Render()
///
/// Unless a function says otherwise, it is called under the render lock with the context current.
class VoxtrelRenderer {
public:
    explicit VoxtrelRenderer(Renderer& renderer);
    ~VoxtrelRenderer();
    VoxtrelRenderer(const VoxtrelRenderer&) = delete;
    VoxtrelRenderer& operator=(const VoxtrelRenderer&) = delete;

    /// Makes the context current, and builds what drawing needs. 0 on success, and at once when it
    /// has succeeded before; 1 when OpenGL is unusable.
    int Init(const std::string& libraryRoot);

    /// Makes the context current, and frees what `Init` and the frames made. `Init` may follow.
    void ReleaseGL();

    Renderer& GetRenderer() const { return renderer_; }

    /// Their headers say which threads may use them. The loader takes the host's outlines.
    LibraryPaths& GetLibrary() { return library_; }
    ModelLoader& GetModelLoader() { return loader_; }
    GpuModelCache& GetModelCache() { return modelCache_; }

    /// The scene's environment, for the renders that follow. It is copied.
    void SetEnvironmentChannel(const TextureChannel& channel);

    /// A host layer that takes the place of the environment's picture; 0 for none. The caller keeps
    /// the texture.
    void SetEnvironmentHostTexture(uint32_t texture);

    /// One of an effect instance's `kTextureLayerCount` texture-map layers. The caller keeps the
    /// texture, which may be 0.
    void SetCustomTexture(int64_t ownerTag, int layer, const TextureSlot& texture,
                          const std::string& layerName);

    /// The name of one of the first instance's layers, as Scene Setup shows it. Needs no context.
    std::string GetCustomTextureName(int layer) const;

    /// Of a channel's file or host layer; 0 x 0 when it has none. Needs no context.
    Int2 GetTextureSize(const TextureChannel& channel) const;

    /// A line for each texture file that gave no picture since the last call, and why. Needs no
    /// context.
    LossList TakeLeftOutPictures();

    /// The item stays where it is, and may be read, until the list is emptied.
    const DrawItem& AddDrawItem(DrawItem item);

    /// Adds a copy of `item` for each mirror image that its folders' symmetry asks for.
    /// `parentTransform` follows the folders' own matrices.
    void BuildMirrorCopies(const DrawItem& item, const Matrix4& parentTransform,
                           std::span<const AuxChannel> auxChannels);

    /// For a model or folder that is a mirror surface or spherical. Its first matrix counts.
    void RegisterReflectionSource(const SceneModel& model, const Matrix4& world);

    /// Drops the items and the reflection sources.
    void ClearDrawList();
    bool IsDrawListEmpty() const;

    /// Whether a material of the draw list scatters light, and so needs the shadow maps.
    bool UsesSubsurfaceScattering() const;

    /// Draws the list into the `Renderer`'s targets as one sample, and empties it. False, having
    /// drawn nothing, where the first sample of a frame would take more of the driver than the
    /// limits leave (`Renderer::FrameFits`).
    [[nodiscard]] bool Render(const RenderRequest& request, bool firstSample);

    /// Nothing unless the last sample was blended with `Renderer::picking` on and a surface lies at
    /// that pixel of the framebuffer. Needs no context.
    std::optional<PickedModel> PickModelAt(Float2 pixel) const;

    /// A tool's gizmo, and the one that the last preview drew. Any thread may ask for them.
    std::optional<GizmoLayout> GetGizmo(TransformTool tool) const;
    std::optional<GizmoLayout> GetActiveGizmo() const;

    /// Makes the context current, writes the draw list as an OBJ file with its MTL file and model
    /// preset beside it, and empties the list. A list that gives no triangle touches no file and
    /// is `Empty`, for the caller to say why. Every end but a cancel is reported as 100 percent. A
    /// file that its disk has no room for is not begun, and `failure` then says why; it says the
    /// system's reason, too, when a file cannot be written.
    ExportResult ExportObj(const std::string& path, const RenderRequest& request,
                           const ExportProgress& progress, std::string* failure = nullptr);

    /// Writes the geometry of an extruded outline, without materials. False for any other model, or
    /// when the file cannot be written, which `failure` then tells in the system's words. Needs no
    /// context.
    bool ExportExtrusionObj(const SceneModel& model, const std::string& path,
                            std::string* failure = nullptr) const;

private:
    /// All that exists from `Init` to `ReleaseGL`.
    struct Resources;

    bool BeginSample(const RenderRequest& request, bool firstSample);
    void UploadPropertyBlocks(const RenderRequest& request);
    void RenderPasses(const RenderRequest& request, bool firstSample);
    void FinishSample();

    Renderer& renderer_;
    LibraryPaths library_;
    ModelLoader loader_{library_};
    GpuModelCache modelCache_{renderer_, loader_};
    std::unique_ptr<DrawList> drawList_;
    std::unique_ptr<MaterialTextures> textures_;
    std::unique_ptr<Resources> gl_;
};

}  // namespace voxtrel
