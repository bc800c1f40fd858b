/*
 * Copies what a loaded FileModel answers through its getters into one ModelData value, so that a
 * test can compare a reader's whole result with a single equality. Control runs from the vertices
 * through the rig, the materials and the meshes, with their groups and animation layers, to the
 * time info. Counts are asked before items, so no index runs past what the reader reports.
 */
#pragma once

#include "geometry/FileModel.h"
#include "geometry/ModelData.h"

namespace voxtrel::test {

/// What a loaded reader says, as it says it: in the file's units, with texture paths as written and
/// groups unmerged, without bounds or tangents.
inline ModelData FileModelContents(const FileModel& file) {
    ModelData model;
    model.vertices.assign(file.GetVertices(), file.GetVertices() + file.GetVertexCount());
    model.hasNodes = file.HasNodes();
    model.hasAnimation = file.HasAnimation();
    // The base reader answers null for both pointers when a model has no rig, so they are
    // dereferenced only once HasNodes has said yes.
    if (model.hasNodes) {
        model.nodes = *file.GetNodes();
        model.nodeMap = *file.GetNodeMap();
    }
    for (uint32_t i = 0; i < file.GetMaterialCount(); ++i) {
        const FileMaterial& from = *file.GetMaterial(i);
        ModelMaterial& material = model.materials.emplace_back();
        // This assigns the whole material, which resets the members not named here. The channels
        // are therefore filled after it; filled before, they would be lost.
        material = {.name = from.GetName(),
                    .diffuseColor = from.GetDiffuseColor(),
                    .specularColor = from.GetSpecularColor(),
                    .emissiveColor = from.GetEmissiveColor(),
                    .reflectionColor = from.GetColor4(),
                    .refractionColor = from.GetColor5(),
                    .diffuseAmount = from.GetScalar1(),
                    .specularExponent = from.GetSpecularExponent(),
                    .ambientAmount = from.GetScalar3(),
                    .reflectionAmount = from.GetScalar4(),
                    .refractionAmount = from.GetScalar5(),
                    .emissiveAmount = from.GetScalar6(),
                    .opacity = from.GetOpacity(),
                    .shininess = from.GetScalar8()};
        for (int c = 0; c < ModelMaterial::kChannelCount; ++c) {
            const TextureTransform transform = from.GetTextureTransform(c);
            material.channels[c] = {from.GetTextureGamma(c), from.GetTextureContrast(c),
                                    transform.offset, transform.scale, from.GetTexturePath(c)};
        }
    }
    for (uint32_t i = 0; i < file.GetMeshCount(); ++i) {
        const FileMesh& from = *file.GetMesh(i);
        ModelMesh& mesh = model.meshes.emplace_back();
        mesh.name = from.GetName();
        for (uint32_t j = 0; j < from.GetGroupCount(); ++j) {
            const FileGroup& group = *from.GetGroup(j);
            // Pointer and count make an iterator pair from which the triangles are copied. A group
            // without triangles still gets its empty entry, so group indexes stay those of the
            // reader.
            mesh.groups.push_back(
                {group.GetMaterialIndex(),
                 {group.GetTriangles(), group.GetTriangles() + group.GetTriangleCount()}});
        }
        for (uint32_t j = 0; j < from.GetAnimationLayerCount(); ++j) {
            const FileAnimationLayer& layer = *from.GetAnimationLayer(j);
            ModelAnimationLayer& to = mesh.animationLayers.emplace_back();
            // As with the materials, the assignment replaces the whole layer, so the keyframes
            // have to be appended after it.
            to = {.defaultPosition = layer.GetPosition(),
                  .defaultRotation = layer.GetRotation(),
                  .defaultScale = layer.GetScale(),
                  .rotationOrder = layer.GetRotationMode()};
            for (uint32_t k = 0; k < layer.GetKeyframeCount(); ++k) {
                ModelKeyframe& key = to.keyframes.emplace_back();
                key.frame = layer.GetKeyframe(k)->GetFrame();
                layer.GetKeyframe(k)->GetValue(key.value);
            }
        }
    }
    model.timeInfo = file.GetTimeInfo();
    return model;
}

}  // namespace voxtrel::test
