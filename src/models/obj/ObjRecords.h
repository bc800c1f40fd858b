#pragma once

/// The records through which `ModelObj` answers the model-file interface. The parser fills them;
/// afterwards they are only read.

#include <string>
#include <vector>

#include "geometry/FileModel.h"
#include "geometry/ModelMaterial.h"

namespace voxtrel {

/// A material that the OBJ file uses, with what its material library says of it. The answers
/// that MTL statements cannot change are constants.
class MaterialObj final : public FileMaterial {
public:
    explicit MaterialObj(std::string name) { values.name = std::move(name); }

    const char* GetName() const override { return values.name.c_str(); }
    Float3 GetDiffuseColor() const override { return values.diffuseColor; }
    Float3 GetSpecularColor() const override { return values.specularColor; }
    Float3 GetEmissiveColor() const override { return values.emissiveColor; }
    Float3 GetColor4() const override { return {1, 1, 1}; }
    Float3 GetColor5() const override { return {1, 1, 1}; }
    float GetScalar1() const override { return 1; }
    float GetSpecularExponent() const override { return values.specularExponent; }
    float GetScalar3() const override { return 1; }
    float GetScalar4() const override { return 0; }
    float GetScalar5() const override { return 0; }
    float GetScalar6() const override { return 0; }
    float GetOpacity() const override { return values.opacity; }
    float GetScalar8() const override { return kShininess; }
    const char* GetTexturePath(int channel) const override;
    float GetTextureGamma(int channel) const override;
    float GetTextureContrast(int channel) const override;
    TextureTransform GetTextureTransform(int channel) const override;

    /// The name, the colours, specular exponent and opacity, and the texture channels are read
    /// from the material library; the rest of it is not used.
    ModelMaterial values;

private:
    static constexpr float kShininess = 0.5f;

    const ModelMaterialChannel* Channel(int channel) const;
};

class GroupObj final : public FileGroup {
public:
    explicit GroupObj(int32_t material) : material_(material) {}

    uint32_t GetTriangleCount() const override { return uint32_t(triangles.size()); }
    const Triangle* GetTriangles() const override { return triangles.data(); }
    int32_t GetMaterialIndex() const override { return material_; }

    TriangleList triangles;  ///< Into the model's vertices; made after parsing.

private:
    int32_t material_;
};

/// The faces after a "g" statement, or after a block of vertices. It has no animation.
class MeshObj final : public FileMesh {
public:
    explicit MeshObj(std::string name) : name_(std::move(name)) {}

    const char* GetName() const override { return name_.c_str(); }
    uint32_t GetGroupCount() const override { return uint32_t(groups.size()); }
    const FileGroup* GetGroup(uint32_t index) const override { return &groups[index]; }

    std::vector<GroupObj> groups;

private:
    std::string name_;
};

}  // namespace voxtrel
