#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "c4d/base/Budget.h"
#include "models/FileModel.h"
#include "models/c4d/C4DStoreInterface.h"

namespace voxtrel {

class C4DFileKeyframe final : public FileKeyframe {
public:
    C4DFileKeyframe(int32_t frame, const KeyframeValue& value) : frame_(frame), value_(value) {}

    int32_t GetFrame() const override { return frame_; }
    void GetValue(KeyframeValue& value) const override { value = value_; }

private:
    int32_t frame_;
    KeyframeValue value_;
};

class C4DFileAnimationLayer final : public FileAnimationLayer {
public:
    uint32_t GetKeyframeCount() const override { return uint32_t(keyframes.size()); }
    const FileKeyframe* GetKeyframe(uint32_t index) const override { return &keyframes[index]; }
    Float3 GetPosition() const override { return position; }
    Float3 GetRotation() const override { return rotation; }
    Float3 GetScale() const override { return scale; }
    /// Heading, pitch and bank, the order of the document's objects.
    int32_t GetRotationMode() const override { return ModelAnimationLayer::kHeadingPitchBank; }

    std::vector<C4DFileKeyframe> keyframes;
    Float3 position{0, 0, 0};
    Float3 rotation{0, 0, 0};  ///< Radians.
    Float3 scale{1, 1, 1};
};

class C4DFileGroup final : public FileGroup {
public:
    uint32_t GetTriangleCount() const override { return uint32_t(triangles.size()); }
    const Triangle* GetTriangles() const override { return triangles.data(); }
    int32_t GetMaterialIndex() const override { return material; }

    TriangleList triangles;
    int32_t material = -1;
};

class C4DFileMesh final : public FileMesh {
public:
    explicit C4DFileMesh(std::string name) : name_(std::move(name)) {}

    const char* GetName() const override { return name_.c_str(); }
    uint32_t GetGroupCount() const override { return uint32_t(groups.size()); }
    const FileGroup* GetGroup(uint32_t index) const override { return &groups[index]; }
    uint32_t GetAnimationLayerCount() const override { return uint32_t(layers.size()); }
    const FileAnimationLayer* GetAnimationLayer(uint32_t index) const override {
        return &layers[index];
    }

    std::vector<C4DFileGroup> groups;
    std::vector<C4DFileAnimationLayer> layers;

private:
    std::string name_;
};

/// A material of the document, as the model's material wants it.
class C4DFileMaterial final : public FileMaterial {
public:
    explicit C4DFileMaterial(std::string name) : name_(std::move(name)) {}

    /// Takes the values, and those texture paths that name readable images.
    void Describe(const C4DMaterialDesc& description);

    const char* GetName() const override { return name_.c_str(); }
    Float3 GetDiffuseColor() const override { return values_.diffuseColor; }
    Float3 GetSpecularColor() const override { return values_.specularColor; }
    Float3 GetEmissiveColor() const override { return values_.emissiveColor; }
    Float3 GetColor4() const override { return values_.colorC; }
    Float3 GetColor5() const override { return {1, 1, 1}; }
    float GetScalar1() const override { return values_.scalarA; }
    float GetSpecularExponent() const override { return values_.specularExponent; }
    float GetScalar3() const override { return 1; }
    float GetScalar4() const override { return values_.scalarC; }
    float GetScalar5() const override { return 0; }
    float GetScalar6() const override { return values_.scalarD; }
    float GetOpacity() const override { return 1; }
    float GetScalar8() const override { return values_.scalarB; }
    /// Empty for the occlusion channel, which documents do not fill.
    const char* GetTexturePath(int channel) const override;
    float GetTextureGamma(int /*channel*/) const override { return 1; }
    float GetTextureContrast(int /*channel*/) const override { return 0; }
    TextureTransform GetTextureTransform(int /*channel*/) const override { return {}; }

private:
    std::string name_;
    C4DMaterialDesc values_;  ///< Its texture paths only those that were accepted.
};

/// Thrown when a document asks for more than its size can justify.
struct C4DOverBudget : std::runtime_error {
    C4DOverBudget() : runtime_error("its model is out of all proportion to its size") {}
};

/// Reads the polygon objects of a C4D document, with their materials and keyframes, through the
/// document's scene walk, which fills it by its second face. Generators count as far as the
/// document has stored their geometry. Loads share no state, so several may run at once.
class C4DFileModel final : public FileModel, public C4DStoreInterface {
public:
    bool Load(const std::string& path, bool importMaterials, bool importAnimation) override;

    const char* GetPath() const override { return path_.c_str(); }
    uint32_t GetMaterialCount() const override { return uint32_t(materials_.size()); }
    /// Null out of range.
    const FileMaterial* GetMaterial(uint32_t index) const override;
    uint32_t GetMeshCount() const override { return uint32_t(meshes_.size()); }
    const FileMesh* GetMesh(uint32_t index) const override { return &meshes_[index]; }
    uint32_t GetVertexCount() const override { return uint32_t(vertices_.size()); }
    const ModelVertex* GetVertices() const override { return vertices_.data(); }
    bool HasNodes() const override { return false; }
    bool HasAnimation() const override { return hasAnimation_; }
    ModelTimeInfo GetTimeInfo() const override { return timeInfo_; }
    std::string GetRefusal() const override;

    uint32_t AddMesh(const std::string& name) override;
    bool SetGroupCount(uint32_t mesh, uint32_t count) override;
    bool AddAnimation(const C4DNodeRecord& record,
                      std::span<const C4DNodeRecord* const> ancestors) override;
    void SetTimeInfo(const ModelTimeInfo& timeInfo) override { timeInfo_ = timeInfo; }
    uint32_t AddMaterial(const std::string& name, const C4DMaterialDesc& description) override;
    uint32_t AddDistinctMaterial(const std::string& name,
                                 const C4DMaterialDesc& description) override;
    bool AssignMaterial(const std::string& name, uint32_t mesh, uint32_t group) override;
    bool AssignMaterialIndex(uint32_t material, uint32_t mesh, uint32_t group) override;
    void AddVertex(uint32_t mesh, uint32_t group, Float3 position, Float3 normal, Float2 uv,
                   bool reuse) override;
    void AddTriangles(uint32_t mesh, uint32_t group, std::span<const int32_t> indices,
                      bool offset) override;
    void AddLooseVertex(Float3 position, Float3 normal, Float2 uv) override;
    bool SkipMaterials() const override { return !importMaterials_; }
    bool SkipAnimation() const override { return !importAnimation_; }
    void LeaveOut(const std::string& objectName, LeftOut why,
                  const std::string& reference) override;
    void Spend(size_t bytes) override;

private:
    /// The objects left out for one reason: how many, and the names of the first few.
    struct LeftOutObjects {
        size_t count = 0;
        std::vector<std::string> names;
    };

    C4DFileGroup* FindGroup(uint32_t mesh, uint32_t group);
    std::string FreeMaterialName(const std::string& name);
    int32_t AppendVertex(Float3 position, Float3 normal, Float2 uv);
    void Clear();

    std::string path_;
    std::vector<C4DFileMaterial> materials_;
    std::unordered_map<std::string, uint32_t> materialIndices_;  ///< By name, which occurs once.
    /// For each name given twice, the suffix after which the next free one is sought.
    std::unordered_map<std::string, uint32_t> lastSuffixes_;
    std::vector<C4DFileMesh> meshes_;
    VertexArray vertices_;
    bool hasAnimation_ = false;
    bool importMaterials_ = false;
    bool importAnimation_ = false;
    ModelTimeInfo timeInfo_;
    std::array<LeftOutObjects, kLeftOutReasons> leftOut_;

    c4d::Budget budget_;
    int cornerCounter_ = 0;  ///< Of the triangle that `AddVertex` is building.
};

/// 1 when bit 0 of `mode` asks for reading, and the file begins with one of the magics of C4D
/// documents followed by the document ident; else 0.
int32_t ProbeC4DDocument(const std::string& path, int32_t mode);

}  // namespace voxtrel
