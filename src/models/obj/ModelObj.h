#pragma once

#include <span>
#include <string>
#include <vector>

#include "models/FileModel.h"
#include "models/obj/ObjRecords.h"

namespace voxtrel {

/// Reads a Wavefront OBJ file, the material library that it names, and the rig file beside it
/// (the same path ending in "vrd"). Only an unreadable or empty OBJ file is a failure; a file that
/// gives no geometry says why. A material library that is missing is named, and leaves the
/// materials at their defaults. It never has animation.
class ModelObj final : public FileModel {
public:
    bool Load(const std::string& path, bool importMaterials, bool importAnimation) override;

    const char* GetPath() const override { return path_.c_str(); }
    uint32_t GetMaterialCount() const override { return uint32_t(materials_.size()); }
    const FileMaterial* GetMaterial(uint32_t index) const override { return &materials_[index]; }
    uint32_t GetMeshCount() const override { return uint32_t(meshes_.size()); }
    const FileMesh* GetMesh(uint32_t index) const override { return &meshes_[index]; }
    uint32_t GetVertexCount() const override { return uint32_t(vertices_.size()); }
    const ModelVertex* GetVertices() const override { return vertices_.data(); }
    bool HasNodes() const override { return hasNodes_; }
    const std::vector<ModelNode>* GetNodes() const override { return &nodes_; }
    const ModelNodeMap* GetNodeMap() const override { return &nodeMap_; }
    std::string GetRefusal() const override;
    bool NamesMissingFiles() const override { return namesMissingFiles_; }
    std::vector<std::string> GetSideFiles() const override { return sideFiles_; }

private:
    void ReadMaterialLibraries(std::span<const std::string> names);
    /// `named` is where a library that was not `found` should have been.
    void ReadMaterialLibrary(const std::string& found, const std::string& named);

    std::string path_;
    std::string refusal_;  ///< Why the file gave no geometry.
    bool namesMissingFiles_ = false;
    std::vector<std::string> sideFiles_;  ///< The rig file, then the material libraries read.
    std::vector<MaterialObj> materials_;
    std::vector<MeshObj> meshes_;
    VertexArray vertices_;
    bool hasNodes_ = false;
    std::vector<ModelNode> nodes_;
    ModelNodeMap nodeMap_;
};

}  // namespace voxtrel
