#include "render/gpumodel/GpuModel.h"

#include "render/core/Renderer.h"
#include "render/gl/GL.h"
#include "render/gpumodel/PreparedGeometry.h"
#include "render/textures/TextureManager.h"

namespace voxtrel {
namespace {

// Indices go through the array target too: the index binding belongs to whichever vertex array
// happens to be bound, and a buffer does not remember how it was filled.
template <typename T>
GLBuffer UploadBuffer(const std::vector<T>& items) {
    GLBuffer buffer = GLBuffer::Create();
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Name());
    glBufferData(GL_ARRAY_BUFFER, items.size() * sizeof(T), items.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return buffer;
}

}  // namespace

GpuModel::GpuModel(Renderer* renderer) : renderer_(renderer) {}

GpuModel::~GpuModel() {
    if (renderer_ && renderer_->SetContext()) {
        for (auto& [path, texture] : textures) {
            renderer_->GetTextureManager().ReleaseTexture(texture.entry);
        }
        return;
    }

    // The names mean nothing outside their context, which frees the buffers when it goes.
    for (GLBuffer* buffer : {&vertexBuffer, &indexBuffer, &displacementBuffer}) {
        static_cast<void>(buffer->Release());
    }
}

void GpuModel::Build(ModelData data, const GeometrySettings& settings, uint64_t memoryBudget,
                     std::string_view lower) {
    PreparedGeometry prepared = PrepareGeometry(data, settings, memoryBudget, lower);

    geometry = settings;
    bounds = data.Bounds();
    materials = std::move(data.materials);
    hasNodes = data.hasNodes;
    hasAnimation = data.hasAnimation;
    nodes = std::move(data.nodes);
    nodeMap = std::move(data.nodeMap);
    timeInfo = data.timeInfo;

    meshes = std::move(prepared.meshes);
    normalGroups = std::move(prepared.normalGroups);
    vertexCount = uint32_t(prepared.vertices.size());
    triangleCount = uint32_t(prepared.triangles.size());

    if (renderer_ && renderer_->SetContext() && vertexCount > 0) {
        indexBuffer = UploadBuffer(prepared.triangles);
        vertexBuffer = UploadBuffer(prepared.vertices);
        displacementBuffer = UploadBuffer(prepared.displacementDirections);
    }
}

}  // namespace voxtrel
