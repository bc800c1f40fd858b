// How a model file reader's answers become a model.

#include <algorithm>

#include "foundation/files/ReferencedFiles.h"
#include "geometry/FileModel.h"
#include "geometry/ModelData.h"

namespace voxtrel {
namespace {

// Gives the reader's numbered answers their meaning: colours 4 and 5 become reflection and
// refraction, and the numbered scalars become amounts. The types are alike, so the compiler would
// not notice two of them swapped here.
void CopyMaterial(const FileMaterial& source, ReferencedFiles& textures, ModelMaterial& material) {
    material.name = source.GetName();
    material.diffuseColor = source.GetDiffuseColor();
    material.specularColor = source.GetSpecularColor();
    material.emissiveColor = source.GetEmissiveColor();
    material.reflectionColor = source.GetColor4();
    material.refractionColor = source.GetColor5();

    material.diffuseAmount = source.GetScalar1();
    material.specularExponent = source.GetSpecularExponent();
    material.ambientAmount = source.GetScalar3();
    material.reflectionAmount = source.GetScalar4();
    material.refractionAmount = source.GetScalar5();
    material.emissiveAmount = source.GetScalar6();
    material.opacity = source.GetOpacity();
    material.shininess = source.GetScalar8();

    for (int c = 0; c < ModelMaterial::kChannelCount; ++c) {
        ModelMaterialChannel& channel = material.channels[c];
        channel.gamma = source.GetTextureGamma(c);
        channel.contrast = source.GetTextureContrast(c);
        const TextureTransform transform = source.GetTextureTransform(c);
        channel.uvOffset = transform.offset;
        channel.uvScale = transform.scale;
        // The reader hands over the path as the file has it, so it is resolved before the model
        // keeps it.
        channel.path = textures.Resolve(source.GetTexturePath(c));
    }
}

// A mesh whose reader keeps the base's answers has a count of zero, so the null that the base
// returns for a layer or a keyframe is never dereferenced.
void CopyAnimation(const FileMesh& source, ModelMesh& mesh) {
    mesh.animationLayers.resize(source.GetAnimationLayerCount());
    for (uint32_t j = 0; j < mesh.animationLayers.size(); ++j) {
        const FileAnimationLayer& from = *source.GetAnimationLayer(j);
        ModelAnimationLayer& layer = mesh.animationLayers[j];
        layer.keyframes.resize(from.GetKeyframeCount());
        layer.defaultPosition = from.GetPosition();
        layer.defaultRotation = from.GetRotation();
        layer.defaultScale = from.GetScale();
        layer.rotationOrder = from.GetRotationMode();
        for (uint32_t k = 0; k < layer.keyframes.size(); ++k) {
            const FileKeyframe& key = *from.GetKeyframe(k);
            layer.keyframes[k].frame = key.GetFrame();
            key.GetValue(layer.keyframes[k].value);
        }
    }
}

/// A triangle that names a missing vertex is left out, and a missing material is the default.
void CopyGroups(const FileMesh& source, uint32_t vertexCount, uint32_t materialCount,
                ModelMesh& mesh) {
    // The cast folds two checks into one: -1 becomes 4294967295, so a negative index fails the
    // same comparison as one past the end.
    const auto isOutside = [vertexCount](int32_t index) { return uint32_t(index) >= vertexCount; };

    mesh.name = source.GetName();
    mesh.groups.resize(source.GetGroupCount());
    for (uint32_t j = 0; j < mesh.groups.size(); ++j) {
        const FileGroup& from = *source.GetGroup(j);
        ModelMaterialGroup& group = mesh.groups[j];
        group.material = from.GetMaterialIndex();
        // With three materials, 2 stays, while 3 and -1 both become the default; with none, every
        // group gets the default.
        if (uint32_t(group.material) >= materialCount) {
            group.material = ModelMaterialGroup::kDefaultMaterial;
        }
        const std::span triangles(from.GetTriangles(), from.GetTriangleCount());
        // Room for all of them, an upper bound, since the copy below may leave some out.
        group.triangles.reserve(triangles.size());
        // One bad corner drops the whole triangle: with four vertices, (1, 2, 3) stays and (0, 1,
        // 4) goes. The rest keep their order.
        std::ranges::copy_if(triangles, std::back_inserter(group.triangles),
                             [&](const Triangle& t) { return std::ranges::none_of(t, isOutside); });
    }
}

}  // namespace

ModelData ModelData::BuildFromFileModel(const FileModel& file) {
    ModelData model;
    const uint32_t vertexCount = file.GetVertexCount();
    // Without vertices the model stays wholly empty: materials, meshes and time info are not read
    // either.
    if (vertexCount == 0) return model;
    model.vertices.assign(file.GetVertices(), file.GetVertices() + vertexCount);

    model.hasNodes = file.HasNodes();
    model.hasAnimation = file.HasAnimation();
    if (model.hasNodes) {
        // A reader may say that it has nodes and still return null for either part, as the base
        // does; that part then stays as the model was made with it.
        if (const std::vector<ModelNode>* nodes = file.GetNodes()) model.nodes = *nodes;
        if (const ModelNodeMap* nodeMap = file.GetNodeMap()) model.nodeMap = *nodeMap;
    }

    model.materials.resize(file.GetMaterialCount());
    // One resolver, made from the path given to `Load`, serves all the materials.
    ReferencedFiles textures(file.GetPath());
    for (uint32_t i = 0; i < model.materials.size(); ++i) {
        CopyMaterial(*file.GetMaterial(i), textures, model.materials[i]);
    }

    model.meshes.resize(file.GetMeshCount());
    for (uint32_t i = 0; i < model.meshes.size(); ++i) {
        CopyAnimation(*file.GetMesh(i), model.meshes[i]);
    }
    // At this point the meshes hold their animation layers but no names or groups, which the loop
    // below fills in.
    model.Normalize();

    for (uint32_t i = 0; i < model.meshes.size(); ++i) {
        ModelMesh& mesh = model.meshes[i];
        CopyGroups(*file.GetMesh(i), vertexCount, uint32_t(model.materials.size()), mesh);
        // Needs the groups that `CopyGroups` has just filled, whose indices are by now all below
        // the vertex count.
        mesh.ComputeBounds(model.vertices);
        mesh.MergeGroups();
    }

    model.timeInfo = file.GetTimeInfo();
    // The reader's vertices come without tangents. They are computed last, when the triangles have
    // been filtered and the groups merged.
    model.ComputeTangents();
    return model;
}

}  // namespace voxtrel
