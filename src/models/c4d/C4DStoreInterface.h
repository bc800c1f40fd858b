#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/animation/AnimationData.h"
#include "foundation/math/Point.h"
#include "foundation/scene/TextureChannel.h"

namespace voxtrel {

struct C4DNodeRecord;

/// Why an object that would give polygons gives none. The first three are its author's choice,
/// which the author's own exports make too; the others are what the model lacks.
enum class LeftOut {
    HiddenFromRendering,
    SwitchedOff,
    OnHiddenLayer,
    PrimitiveWithoutPolygons,  ///< the file keeps its settings only
    InstanceWithoutReference,  ///< its link is empty, or leads to no object of the file
    InstanceOfItself,          ///< its reference leads back to it
    InstanceOfNothingDrawn,    ///< its reference holds nothing that can be drawn
};
inline constexpr size_t kLeftOutReasons = size_t(LeftOut::InstanceOfNothingDrawn) + 1;

/// What the conversion of a material hands to the store. Channels are numbered as in
/// `ModelMaterial`, by `ChannelId`; the letters name what the model's material calls its fourth
/// colour and its first, fourth, sixth and eighth scalar.
struct C4DMaterialDesc {
    /// The texture paths in the order of `kTextureChannels`, as written in the document.
    static constexpr std::array<int, 6> kTextureChannels{
        int(ChannelId::Diffuse),    int(ChannelId::Specular),     int(ChannelId::Reflection),
        int(ChannelId::NormalBump), int(ChannelId::Illumination), int(ChannelId::Environment),
    };

    std::array<std::string, kTextureChannels.size()> texturePaths;
    Float3 diffuseColor{1, 1, 1};
    float scalarA = 1;
    Float3 specularColor{1, 1, 1};
    float specularExponent = 0;
    float scalarB = 0.5f;
    Float3 colorC{1, 1, 1};
    float scalarC = 0;
    Float3 emissiveColor{1, 1, 1};
    float scalarD = 0;
};

/// The operations by which the conversion of a document fills the model being loaded. Mesh and
/// group indices out of range do nothing, or give false. Positions and normals arrive in the
/// document's axes turned half a turn about y, and are stored negated.
///
/// One load uses it, on the loading thread.
class C4DStoreInterface {
public:
    virtual ~C4DStoreInterface() = default;

    /// The index of a new mesh without groups or layers.
    virtual uint32_t AddMesh(const std::string& name) = 0;
    /// New groups have no triangles and no material.
    virtual bool SetGroupCount(uint32_t mesh, uint32_t count) = 0;
    /// Gives the record's mesh one layer for the record and one for each of its ancestors, parent
    /// first.
    virtual bool AddAnimation(const C4DNodeRecord& record,
                              std::span<const C4DNodeRecord* const> ancestors) = 0;
    virtual void SetTimeInfo(const ModelTimeInfo& timeInfo) = 0;
    virtual ModelTimeInfo GetTimeInfo() const = 0;
    /// Replaces the values of a material of the same name, and those of its textures that the
    /// description supplies; texture paths that name no readable kind of image count as none.
    virtual uint32_t AddMaterial(const std::string& name, const C4DMaterialDesc& description) = 0;
    /// A material of the document's own, kept apart from any other of the same name: a name that is
    /// taken already gets the first free suffix, ".1", ".2" and so on, as the document's exports
    /// name them apart. Its texture paths count as in AddMaterial.
    virtual uint32_t AddDistinctMaterial(const std::string& name,
                                         const C4DMaterialDesc& description) = 0;
    /// A name that no material has yet gets one with the defaults.
    virtual bool AssignMaterial(const std::string& name, uint32_t mesh, uint32_t group) = 0;
    /// False when the material, the mesh or the group is out of range.
    virtual bool AssignMaterialIndex(uint32_t material, uint32_t mesh, uint32_t group) = 0;
    /// One corner of the group's current triangle: three make one. With `reuse`, an equal vertex
    /// that exists already serves.
    virtual void AddVertex(uint32_t mesh, uint32_t group, Float3 position, Float3 normal, Float2 uv,
                           bool reuse) = 0;
    /// Triangles by vertex index, three at a time; with `offset`, counted from the vertices that
    /// come next.
    virtual void AddTriangles(uint32_t mesh, uint32_t group, std::span<const int32_t> indices,
                              bool offset) = 0;
    /// A vertex that no triangle uses yet.
    virtual void AddLooseVertex(Float3 position, Float3 normal, Float2 uv) = 0;
    virtual bool SkipMaterials() const = 0;
    virtual bool SkipAnimation() const = 0;
    /// An object that the file describes but that the model lacks, by its name, and why; for an
    /// instance, the name of what it shows, if anything. The store tells the user of what the
    /// model lacks, and of all of them when the model is empty.
    virtual void LeaveOut(const std::string& objectName, LeftOut why,
                          const std::string& reference) = 0;

    /// Counts memory, or work worth as much, that the document does not pay for in bytes: what one
    /// node has, any number of others can inherit or link to. Throws `C4DOverBudget` when the
    /// document has asked for more than its size can justify; so does anything that adds to the
    /// model.
    virtual void Spend(size_t bytes) = 0;
};

}  // namespace voxtrel
