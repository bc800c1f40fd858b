#pragma once

/// The interface through which every model file reader hands its result to
/// `ModelData::BuildFromFileModel`. A reader is made for one file, loaded once, read by the builder
/// on the loading thread, and destroyed. After a successful `FileModel::Load` its counts and
/// pointers stay valid and unchanged for as long as the reader lives.
///
/// The readers promise that every index they are asked for is below its count, that every triangle
/// index is below the vertex count, and that every group's material is below the material count.
/// The builder checks the last two anyway, since both come from files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/animation/AnimationData.h"
#include "geometry/ModelVertex.h"

namespace voxtrel {

/// Where one texture channel's repeat starts, and its scale. Identity is (0, 0, 1, 1).
struct TextureTransform {
    Float2 offset{0, 0};
    Float2 scale{1, 1};
};

/// The material of faces for which the file names none.
inline constexpr std::string_view kDefaultMaterialName = "Default";
/// What a channel without a texture answers.
inline constexpr const char* kNoTexturePath = "";

/// One material. The five colours and eight scalars land in the model's material in this order;
/// channels are numbered as in `ModelMaterial`.
class FileMaterial {
public:
    virtual ~FileMaterial() = default;

    virtual const char* GetName() const = 0;
    virtual Float3 GetDiffuseColor() const = 0;
    virtual Float3 GetSpecularColor() const = 0;
    virtual Float3 GetEmissiveColor() const = 0;
    virtual Float3 GetColor4() const = 0;
    virtual Float3 GetColor5() const = 0;
    virtual float GetScalar1() const = 0;
    virtual float GetSpecularExponent() const = 0;
    virtual float GetScalar3() const = 0;
    virtual float GetScalar4() const = 0;
    virtual float GetScalar5() const = 0;
    virtual float GetScalar6() const = 0;
    virtual float GetOpacity() const = 0;
    virtual float GetScalar8() const = 0;
    /// As written in the file, never null; the builder resolves it against the model's path.
    virtual const char* GetTexturePath(int channel) const = 0;
    virtual float GetTextureGamma(int channel) const = 0;
    virtual float GetTextureContrast(int channel) const = 0;
    virtual TextureTransform GetTextureTransform(int channel) const = 0;
};

/// The triangles of one mesh that share a material. Their indices address the model's one vertex
/// array.
class FileGroup {
public:
    virtual ~FileGroup() = default;

    virtual uint32_t GetTriangleCount() const = 0;
    virtual const Triangle* GetTriangles() const = 0;
    virtual int32_t GetMaterialIndex() const = 0;
};

class FileKeyframe {
public:
    virtual ~FileKeyframe() = default;

    virtual int32_t GetFrame() const = 0;
    virtual void GetValue(KeyframeValue& value) const = 0;
};

/// The keys of one level of a mesh's hierarchy. The base answers as a layer without keys.
class FileAnimationLayer {
public:
    virtual ~FileAnimationLayer() = default;

    virtual uint32_t GetKeyframeCount() const { return 0; }
    virtual const FileKeyframe* GetKeyframe(uint32_t /*index*/) const { return nullptr; }
    virtual Float3 GetPosition() const { return {0, 0, 0}; }
    /// Radians, in the order that `GetRotationMode` names.
    virtual Float3 GetRotation() const { return {0, 0, 0}; }
    virtual Float3 GetScale() const { return {1, 1, 1}; }
    virtual int32_t GetRotationMode() const { return 0; }
};

/// One named mesh: its groups, and the layers of its animation.
class FileMesh {
public:
    virtual ~FileMesh() = default;

    virtual const char* GetName() const = 0;
    virtual uint32_t GetGroupCount() const = 0;
    virtual const FileGroup* GetGroup(uint32_t index) const = 0;
    virtual uint32_t GetAnimationLayerCount() const { return 0; }
    virtual const FileAnimationLayer* GetAnimationLayer(uint32_t /*index*/) const {
        return nullptr;
    }
};

/// A reader of one model file format.
class FileModel {
public:
    virtual ~FileModel() = default;

    /// False when the file cannot be read at all; the reader may also throw, which means the same.
    /// A file without geometry is a success. Without `importMaterials` every material keeps its
    /// defaults, and without `importAnimation` no mesh has animation.
    virtual bool Load(const std::string& path, bool importMaterials, bool importAnimation) = 0;

    /// The path given to `Load`.
    virtual const char* GetPath() const = 0;
    virtual uint32_t GetMaterialCount() const = 0;
    virtual const FileMaterial* GetMaterial(uint32_t index) const = 0;
    virtual uint32_t GetMeshCount() const = 0;
    virtual const FileMesh* GetMesh(uint32_t index) const = 0;
    virtual uint32_t GetVertexCount() const = 0;
    /// Position, texture coordinate and normal; the builder computes the tangents.
    virtual const ModelVertex* GetVertices() const = 0;
    /// Whether the model has a rig: a node list and a node map.
    virtual bool HasNodes() const = 0;
    virtual const std::vector<ModelNode>* GetNodes() const { return nullptr; }
    virtual const ModelNodeMap* GetNodeMap() const { return nullptr; }
    virtual bool HasAnimation() const { return false; }
    virtual ModelTimeInfo GetTimeInfo() const { return {}; }
    /// After a load that gave no geometry: why, in a line for the log that names the file. Empty
    /// when the reader has nothing to say.
    virtual std::string GetRefusal() const { return {}; }
    /// Whether the file names another that is not there, such as a material library. Its model
    /// would change once that file is there, so the disk cache does not keep it.
    virtual bool NamesMissingFiles() const { return false; }
    /// The other files that shaped the model, read or only looked for, such as a material library
    /// or a rig file beside it: a model kept of the file is stale once one of them changes, goes
    /// or comes. Each in the spelling under which it was found, or else looked for.
    virtual std::vector<std::string> GetSideFiles() const { return {}; }

    /// What the built model may take, in bytes. A reader that can count its vertices before it
    /// makes them refuses a larger model with ModelTooLargeError (geometry/ModelBudget.h).
    void SetMemoryBudget(uint64_t bytes) { memoryBudget_ = bytes; }

protected:
    uint64_t memoryBudget_ = UINT64_MAX;
};

}  // namespace voxtrel
