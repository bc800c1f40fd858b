#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/animation/AnimationData.h"
#include "geometry/ModelMaterial.h"
#include "geometry/ModelVertex.h"

namespace voxtrel {

class FileModel;

/// The triangles of one mesh that share a material.
struct ModelMaterialGroup {
    static constexpr int32_t kDefaultMaterial = -1;

    int32_t material = 0;  ///< An index into the model's materials, or kDefaultMaterial.
    TriangleList triangles;
    bool keepUVs = false;  ///< Exempt from UV projection. Not stored in the record.

    bool operator==(const ModelMaterialGroup&) const = default;
};

struct ModelMesh {
    std::string name;
    std::vector<ModelMaterialGroup> groups;
    Float3 centre;
    Float3 boundsMax;
    Float3 boundsMin;
    std::vector<ModelAnimationLayer> animationLayers;

    /// Sets the bounds and the centre from the vertices that the triangles use. Without groups
    /// they are zero; groups without triangles leave an inverted box around the origin.
    void ComputeBounds(std::span<const ModelVertex> vertices);

    /// Leaves one group per material, in the order of first appearance.
    void MergeGroups();

    bool operator==(const ModelMesh&) const = default;
};

/// The geometry of one model, whatever its source. A plain value.
///
/// In a finished model the positions are centred on the bounding box and span -1 to 1 along its
/// longest axis. `centre` and the bounds are scaled likewise but not re-centred, so the positions
/// lie between `boundsMin - centre` and `boundsMax - centre`.
struct ModelData {
    /// The version that Serialize writes. It changes too when a reader comes to make something else
    /// of the same file, so that the disk cache gives up what the earlier reader made: a test keeps
    /// a digest of what the readers make beside the version (ModelRecordDigestTest).
    static constexpr uint32_t kRecordVersion = 22;

    /// The first two words of a record, by which the model cache judges it.
    struct RecordStamp {
        uint32_t version = 0;
        uint32_t sourceSize = 0;
    };

    VertexArray vertices;
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    float halfExtent = 0;  ///< What the source's positions were divided by.
    Float3 centre;
    Float3 boundsMax;
    Float3 boundsMin;
    bool hasNodes = false;
    bool hasAnimation = false;
    std::vector<ModelNode> nodes;
    ModelNodeMap nodeMap;
    ModelTimeInfo timeInfo;

    ModelBounds Bounds() const { return {halfExtent, centre, boundsMax, boundsMin}; }

    /// Computes the bounds and scales vertices, mesh bounds, rig and animation into the unit cube.
    void Normalize();

    /// Reads a loaded reader in the order that the family asks for, and finishes the result:
    /// texture paths resolved against the model file, positions normalised, one group per material
    /// in each mesh, tangents computed. A reader without vertices gives an empty model.
    static ModelData BuildFromFileModel(const FileModel& file);

    /// Finishes a model into which a file reader's vertices, meshes, materials, rig and animation
    /// were copied: normalises it, bounds each mesh, merges its groups and computes the tangents.
    /// A model without vertices becomes empty.
    void FinishImport();

    /// Sets every vertex's tangent and handedness from the triangles of all meshes.
    void ComputeTangents();

    /// The same for any vertex array and the triangle lists that index it.
    static void ComputeTangents(std::span<ModelVertex> vertices,
                                std::span<const TriangleList* const> lists);

    /// The model's binary record, stamped with kRecordVersion and the source file's size in bytes.
    std::vector<uint8_t> Serialize(uint32_t sourceSize = 0) const;

    /// Replaces the model by a record of any version. Safe on any bytes: a damaged record gives
    /// false and changes nothing.
    [[nodiscard]] bool Deserialize(std::span<const uint8_t> record);

    /// Nothing when the record is too short to have a stamp.
    static std::optional<RecordStamp> ReadStamp(std::span<const uint8_t> record);

    bool operator==(const ModelData&) const = default;
};

}  // namespace voxtrel
