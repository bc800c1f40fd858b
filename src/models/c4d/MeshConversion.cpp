#include "models/c4d/MeshConversion.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "c4d/materials/BaseMaterial.h"
#include "c4d/objects/PointObject.h"
#include "c4d/objects/VertexNormals.h"
#include "c4d/tags/DataTags.h"
#include "c4d/tags/TextureTag.h"
#include "c4d/tags/UVWTag.h"
#include "models/FaceTriangulation.h"
#include "models/FileModel.h"
#include "models/c4d/C4DNodeRecord.h"
#include "models/c4d/C4DStoreInterface.h"
#include "models/c4d/Lineage.h"
#include "models/c4d/TextureProjection.h"

namespace voxtrel {
namespace {

using c4d::BaseObject;
using c4d::C4DPolygon;
using c4d::C4DVector;
using c4d::TextureTag;

/// How far the squared length of a smoothed normal may be from 1.
constexpr double kUnitTolerance = 0.01;

/// The turn that the mesh conversion gives every point and normal.
constexpr C4DVector kHalfTurnAboutY{-1, 1, -1};

/// What looking at one tag counts for in the store's budget.
constexpr size_t kTagCost = 16;

/// An object's polygon selections by the name of their tags.
using NamedSelections = std::multimap<std::u16string_view, const c4d::BaseSelect*>;

/// A texture tag that gives the mesh a group.
struct C4DTextureBinding {
    const c4d::BaseMaterial* material;
    TextureTiling tiling;
    std::vector<const c4d::BaseSelect*> selections;  ///< None: the whole object.

    bool IsRestricted() const { return !selections.empty(); }
};

/// Each tag paints over those before it, the whole object or its selection; what none of them
/// paints has the default material, in the group after theirs.
struct Texturing {
    std::vector<C4DTextureBinding> bindings;
    C4DProjection projection;  ///< That of the last tag serves all groups.

    uint32_t BareGroup() const { return uint32_t(bindings.size()); }

    /// Whether the faces outside every selection take the first tag's material. They do under a tag
    /// that covers the whole object; and where all tags paint one material, that is the object's
    /// material, which its documents' exports give the whole object. Where they paint several, the
    /// exports leave those faces to the default material.
    bool CoversBareFaces() const {
        if (bindings.empty()) return false;
        const c4d::BaseMaterial* first = bindings.front().material;
        return !bindings.front().IsRestricted() ||
               std::ranges::all_of(bindings, [&](const C4DTextureBinding& binding) {
                   return binding.material == first;
               });
    }
};

NamedSelections FindPolygonSelections(const BaseObject& object) {
    NamedSelections selections;
    for (const c4d::BaseTag& tag : object.Tags()) {
        const auto* selection = dynamic_cast<const c4d::SelectionTag*>(&tag);
        if (selection && tag.TypeId() == c4d::kPolygonSelectionTagType) {
            selections.emplace(tag.NameRef().Units(), &selection->Selection());
        }
    }
    return selections;
}

/// A restriction to a selection that the object does not have leaves the whole object.
std::vector<const c4d::BaseSelect*> FindRestriction(const TextureTag& texture,
                                                    const NamedSelections& available,
                                                    C4DStoreInterface& store) {
    const c4d::TaggedValue& name = texture.GetDataContainer().FindValue(TextureTag::kRestriction);
    if (name.GetType() != c4d::ValueType::String) return {};

    std::vector<const c4d::BaseSelect*> selections;
    const auto [first, end] = available.equal_range(name.GetString().Units());
    for (auto entry = first; entry != end; ++entry) selections.push_back(entry->second);
    store.Spend(name.GetString().Units().size() + selections.size() * kTagCost);
    return selections;
}

bool HasParameter(const TextureTag& tag, int32_t id) {
    return tag.GetDataContainer().FindIndex(id) >= 0;
}

/// The texture tags that name a material, even one that is gone: those of the outermost ancestor
/// first, since an object's own tags paint over what it inherits.
std::vector<const TextureTag*> FindTextureTags(const BaseObject& object,
                                               std::span<const BaseObject* const> via,
                                               C4DStoreInterface& store) {
    std::vector<const BaseObject*> owners;
    ClimbLineage(object, via, [&](const BaseObject& owner) {
        store.Spend(owner.Tags().Count() * kTagCost);
        owners.push_back(&owner);
        return false;
    });
    std::vector<const TextureTag*> textures;
    for (auto owner = owners.rbegin(); owner != owners.rend(); ++owner) {
        for (const c4d::BaseTag& tag : (*owner)->Tags()) {
            const auto* texture = dynamic_cast<const TextureTag*>(&tag);
            if (texture && HasParameter(*texture, TextureTag::kMaterial)) {
                textures.push_back(texture);
            }
        }
    }
    return textures;
}

Texturing FindTexturing(const BaseObject& object, std::span<const BaseObject* const> via,
                        C4DStoreInterface& store) {
    const NamedSelections available = FindPolygonSelections(object);
    Texturing texturing;
    for (const TextureTag* texture : FindTextureTags(object, via, store)) {
        store.Spend(sizeof(C4DTextureBinding));
        const C4DProjection projection = C4DProjection::OfTag(*texture);
        if (HasParameter(*texture, TextureTag::kProjection)) texturing.projection = projection;
        // A tag without a material paints nothing.
        const c4d::BaseMaterial* material = texture->MaterialLink();
        if (!material) continue;

        C4DTextureBinding binding{material, projection.tiling,
                                  FindRestriction(*texture, available, store)};
        // One that covers the whole object hides all before it.
        if (!binding.IsRestricted()) texturing.bindings.clear();
        texturing.bindings.push_back(std::move(binding));
    }
    return texturing;
}

/// For each polygon the last binding that paints it, or else the bare group.
std::vector<uint32_t> AssignGroups(const Texturing& texturing, int32_t count,
                                   C4DStoreInterface& store) {
    const std::span<const C4DTextureBinding> bindings = texturing.bindings;
    std::vector<uint32_t> groups(count, texturing.CoversBareFaces() ? 0 : texturing.BareGroup());
    for (uint32_t group = 0; group < bindings.size(); ++group) {
        for (const c4d::BaseSelect* selection : bindings[group].selections) {
            store.Spend(selection->GetSegments().size_bytes());
            for (const auto [first, last] : selection->GetSegments()) {
                const int32_t from = std::max(first, 0), to = std::min(last, count - 1);
                if (from > to) continue;
                store.Spend(to - from + 1);
                std::fill_n(groups.begin() + from, to - from + 1, group);
            }
        }
    }
    return groups;
}

/// Null when that tag does not cover all polygons.
const c4d::UVWTag* FindLastUVWTag(const BaseObject& object) {
    const c4d::UVWTag* last = nullptr;
    for (const c4d::BaseTag& tag : object.Tags()) {
        if (const auto* uvw = dynamic_cast<const c4d::UVWTag*>(&tag)) last = uvw;
    }
    return last && last->Count() >= c4d::PolygonObject::PolygonCount(object) ? last : nullptr;
}

/// The smoothed normals of a polygon if all of them are sound, or else its flat normal.
Corners CornerNormals(const c4d::CornerNormalArray& smoothed, size_t index,
                      const C4DPolygon& polygon, const Corners& points) {
    Corners normals;
    bool isSound = smoothed.size() >= (index + 1) * 4;
    for (int k = 0; isSound && k < 4; ++k) {
        const c4d::FloatVector& stored = smoothed[index * 4 + k];
        const C4DVector normal{stored.x, stored.y, stored.z};
        isSound = k >= polygon.CornerCount() || std::abs(Dot(normal, normal) - 1) <= kUnitTolerance;
        normals[k] = c4d::VectorNormalize(normal);
    }
    if (!isSound) {
        normals.fill(c4d::VectorNormalize(Cross(c4d::VectorNormalize(points[1] - points[0]),
                                                c4d::VectorNormalize(points[2] - points[0]))));
    }
    return normals;
}

CornerUVs TileStoredUVs(const Corners& stored, const TextureTiling& tiling) {
    CornerUVs uvs;
    for (int k = 0; k < 4; ++k) uvs[k] = tiling.Apply({stored[k].x, stored[k].y});
    return uvs;
}

int QuadApex(const Corners& corners) {
    const std::array quad{ToFloat3(corners[0]), ToFloat3(corners[1]), ToFloat3(corners[2]),
                          ToFloat3(corners[3])};
    return int(QuadFanCorner(quad));
}

/// Where one copy of the object goes in the store.
struct Placement {
    c4d::C4DMatrix points;
    /// The inverse transpose of `points`, times a positive number: what keeps normals upright
    /// under an uneven scale or a mirror.
    c4d::C4DMatrix normals;
    /// Whether it turns the object inside out.
    bool mirrors = false;

    explicit Placement(const c4d::C4DMatrix& toStore)
        : points(toStore), normals(c4d::CrossProductMatrix(toStore)) {
        mirrors = Dot(points.x, normals.x) < 0;
        if (mirrors) normals = {{}, -normals.x, -normals.y, -normals.z};
    }

    /// A triangle's corners in the order that keeps its front outside: turning y over, the store
    /// mirrors the mesh, so they go the other way round, unless this copy mirrors it back.
    std::array<int, 3> Order(std::array<int, 3> corners) const {
        if (!mirrors) std::swap(corners[0], corners[2]);
        return corners;
    }
};

}  // namespace

bool ConvertPolygonMesh(C4DNodeRecord& record, const c4d::PolygonObject& object,
                        std::span<const c4d::C4DMatrix> images, const MaterialIndices& materials,
                        C4DStoreInterface& store, std::span<const c4d::BaseObject* const> via) {
    const auto points = c4d::PointObject::PointArray(object);
    const auto polygons = c4d::PolygonObject::PolygonArray(object);
    if (points.empty() || !c4d::PolygonObject::HasValidPolygons(object)) return false;

    // Half a turn about y; the store's negation then leaves only y turned over.
    const c4d::C4DMatrix turn = c4d::ScaleMatrix(kHalfTurnAboutY);
    const c4d::C4DMatrix toWorld = record.pointMatrix;
    record.pointMatrix = turn * toWorld;

    const c4d::CornerNormalArray smoothed = c4d::ComputeVertexNormals(object);
    const c4d::UVWTag* uvw = FindLastUVWTag(object);
    const Texturing texturing = FindTexturing(object, via, store);
    const auto& [bindings, projection] = texturing;
    const std::vector<uint32_t> groups = AssignGroups(texturing, std::ssize(polygons), store);
    const uint32_t bare = texturing.BareGroup();
    const bool hasBare = bindings.empty() || std::ranges::find(groups, bare) != groups.end();
    const uint32_t mesh = uint32_t(record.meshIndex);
    store.SetGroupCount(mesh, bare + (hasBare ? 1 : 0));

    std::vector<Float3> positions(points.size());
    for (const c4d::C4DMatrix& image : images) {
        const Placement placement(turn * image * toWorld);
        store.Spend(positions.size() * sizeof(Float3));
        std::ranges::transform(points, positions.begin(), [&](const C4DVector& p) {
            return ToFloat3(placement.points.TransformPoint(p));
        });

        for (int32_t i = 0; i < std::ssize(polygons); ++i) {
            const C4DPolygon& polygon = polygons[i];
            const Corners corners{points[polygon.a], points[polygon.b], points[polygon.c],
                                  points[polygon.d]};
            const Corners normals = CornerNormals(smoothed, i, polygon, corners);
            const TextureTiling tiling =
                groups[i] < bare ? bindings[groups[i]].tiling : TextureTiling{};
            const CornerUVs uvs = projection.type == ProjectionType::Uvw
                                      ? TileStoredUVs(uvw ? uvw->PolygonUVW(i) : Corners{}, tiling)
                                      : ProjectPolygonUVs(corners, normals, projection);

            const auto emit = [&](int k) {
                const Float3 normal = ToFloat3(
                    c4d::VectorNormalize(placement.normals.TransformDirection(normals[k])));
                store.AddVertex(mesh, groups[i], positions[polygon.Corner(k)], normal,
                                {ToFloat(uvs[k].u), ToFloat(uvs[k].v)}, /*reuse=*/false);
            };
            if (polygon.IsTriangle()) {
                for (const int k : placement.Order({0, 1, 2})) emit(k);
                continue;
            }
            const int apex = QuadApex(corners);
            const auto corner = [apex](int k) { return (apex + k) % 4; };
            for (const int k : placement.Order({corner(0), corner(1), corner(2)})) emit(k);
            for (const int k : placement.Order({corner(2), corner(3), corner(0)})) emit(k);
        }
    }

    for (uint32_t group = 0; group < bindings.size(); ++group) {
        const c4d::BaseMaterial& material = *bindings[group].material;
        const auto found = materials.find(&material);
        // One that was not converted is known by its name alone.
        if (found == materials.end()) {
            store.AssignMaterial(material.NameRef().ToUtf8(), mesh, group);
        } else {
            store.AssignMaterialIndex(found->second, mesh, group);
        }
    }
    if (hasBare) store.AssignMaterial(std::string(kDefaultMaterialName), mesh, bare);
    return true;
}

}  // namespace voxtrel
