// The stored form of a model. The order of the rows is the order of the records.

#include "foundation/files/ChunkFields.h"
#include "foundation/records/AuxChannel.h"
#include "foundation/scene/ParametricFields.h"
#include "foundation/scene/Scene.h"
#include "foundation/scene/SceneModel.h"

namespace voxtrel {
namespace {

constexpr uint32_t kScaleTag = 124;
constexpr uint32_t kNormalsTag = 128;
constexpr uint32_t kAnchorTag = 142;
constexpr uint32_t kOldDynamicNormalsTag = 158;
constexpr uint32_t kSelectBevelTag = 160;
constexpr uint32_t kMeshEnabledTag = 190;
constexpr uint32_t kEnabledTag = 191;
constexpr uint32_t kSlotEnabledTag = 201;
// Each group takes the next tag from here. Tag 115 belongs to `hasAnimation`, so there is room for
// five groups, up to 114.
constexpr uint32_t kFirstRenderGroupTag = 110;
constexpr uint32_t kContourTag = 352;
constexpr uint32_t kPointTag = 353;
constexpr uint32_t kMeshNameTag = 400;
constexpr uint32_t kMeshMaterialTag = 401;

// Both limits are inclusive. A stream of version 3 has positions already, but its normals are
// still stored as switches.
constexpr int kLastVersionWithoutPosition = 2;
constexpr int kLastVersionWithNormalSwitches = 3;
constexpr int32_t kLastEdgeMode = 2;

// Run with a const model to write and with a mutable one to read. The path has to stay the first
// row, because its record marks where a model begins. `ReadTag` offers a record to all the lists,
// so a new row needs a tag that no other list uses.
void CommonFields(auto& model, auto& field) {
    field(SceneModel::kPathTag, model.path);
    field(102, model.name);
    field(103, model.sourceType);
    field(104, model.frameCount);
    field(105, model.startFrame);
    field(106, model.endFrame);
    field(107, model.frameOffset);
    field(108, model.playbackSpeed);
    field(109, model.hasNodes);
    field(115, model.hasAnimation);
    field(116, model.reflectMode);
    field(117, model.disableEnvironment);
    field(118, model.renderSelf);
    field(119, model.reflectOffset);
    field(192, model.mirrorClip);
    field(320, model.reflectRotation);
    field(121, model.expanded);
    field(122, model.normalizeSize);
    field(123, model.alignment);
    field(kScaleTag, model.scale);
    field(125, InRange(model.extrusion.customPath, 0, kCustomPathCount - 1));
    field(126, model.emitterRole);
    field(127, model.textureMapping);
    field(kNormalsTag, model.normals);
    field(129, model.invertNormals);
    field(140, model.uv);
    field(141, model.orientation);
    field(kAnchorTag, model.anchor);
    // The upper limit is the count itself, not one less, because 0 means no channel and the
    // channels count from 1.
    field(143, InRange(model.auxChannel, 0, kAuxChannelCount));
    field(144, model.animationRatio);
    field(157, model.position);
    field(150, model.normalThreshold);
    field(151, model.flip);
    field(153, Clamped(model.subdivisionLevel, 0, kMaxSubdivisionLevel));
    field(159, InRange(model.edgeMode, 0, kLastEdgeMode));
    field(156, model.optimizeMesh);
    field(193, model.enableDeformation);
    field(194, model.enableMultiObject);
    field(195, model.symmetry);
}

void ExtrusionFields(auto& extrusion, auto& field) {
    field(131, extrusion.offsetMode);
    field(132, extrusion.separateObjects);
    field(133, extrusion.bevelScale);
    field(134, extrusion.pathExpand);
    field(135, extrusion.pathResolution);
    field(136, InRange(extrusion.bevelCopies, 0, kMaxBevelCopies - 1));
    field(137, extrusion.autoPathOrientation);
    field(138, extrusion.autoPresetScale);
    field(139, extrusion.reversePathWinding);
    field(180, extrusion.fixHoles);
    field(181, extrusion.separationMode);
    field(182, extrusion.spikeFilter);
    field(183, extrusion.depthSegments);
    field(184, extrusion.realWorldScale);
}

// Every bevel copy is stored under these same tags; the select record ahead of them tells which
// copy they belong to.
void BevelFields(auto& bevel, auto& field) {
    field(161, bevel.extrude);
    field(162, bevel.zOffset);
    field(163, bevel.expandEdges);
    field(164, bevel.bevelSize);
    field(165, bevel.bevelDepth);
    field(166, bevel.bevelCurve);
    field(167, bevel.bevelSegments);
    field(168, bevel.bevelBackside);
    field(169, bevel.useLayerAsUV);
    field(170, bevel.bevelOutline);
    field(171, bevel.outlineWidth);
    field(172, bevel.outlineValue);
    field(173, bevel.insideBevel);
    field(174, bevel.outsideBevel);
}

void OutlineFields(auto& outline, auto& field) {
    field(350, outline.ignoreHandles);
    field(351, outline.scale);
}

void PointFields(auto& point, auto& field) {
    field(354, point.anchor);
    field(355, point.inHandle);
    field(356, point.outHandle);
}

void RenderGroupFields(auto& model, auto& field) {
    for (int group = 0; group < kRenderGroupCount; ++group) {
        field(kFirstRenderGroupTag + group, model.renderGroups[group]);
    }
}

void ClosingFields(auto& model, auto& field) {
    // The parent link itself is not stored. `LinkModelsByDepth` rebuilds the tree from this number
    // and the order of the models.
    field(300, model.depth);
    field(301, model.scaleLinked);
}

void MeshFields(auto& mesh, auto& field) {
    field(402, mesh.expanded);
    field(403, mesh.position);
    field(404, mesh.orientation);
    field(405, mesh.scale);
    field(406, mesh.scaleLinked);
    field(407, InRange(mesh.auxChannel, 0, kAuxChannelCount));
    field(408, mesh.animationRatio);
    field(410, mesh.reflectMode);
    field(411, mesh.anchor);
    field(412, mesh.deformation);
    field(413, mesh.multiObject);
    field(416, mesh.userNamed);
}

void WriteExtrusion(const ExtrusionSettings& extrusion, FieldWriter& field) {
    ExtrusionFields(extrusion, field);
    // Writes all the copies, whatever `bevelCopies` says, so the settings of unused ones survive
    // saving.
    for (int32_t copy = 0; copy < kMaxBevelCopies; ++copy) {
        field(kSelectBevelTag, copy);
        BevelFields(extrusion.bevels[copy], field);
    }
}

void WriteOutline(const OutlineShape& outline, FieldWriter& field) {
    OutlineFields(outline, field);
    // Two contours with two points and one point give the records contour 0, point 0, point 1,
    // contour 1, point 0, with the fields of each point after its own record. Reading goes by this
    // order and appends an entry per record, without looking at the numbers.
    for (uint64_t contour = 0; contour < outline.contours.size(); ++contour) {
        field(kContourTag, contour);
        for (uint64_t point = 0; point < outline.contours[contour].size(); ++point) {
            field(kPointTag, point);
            PointFields(outline.contours[contour][point], field);
        }
    }
}

void WriteSlots(const std::vector<MaterialSlot>& slots, const Scene& scene, FieldWriter& field) {
    for (const MaterialSlot& slot : slots) {
        const int32_t index = scene.IndexOfMaterial(slot.material.get());
        // A slot whose material is not in the scene gets the number just past the list: with three
        // materials it stores 3, which matches none of 0 to 2. The slot is written all the same,
        // since the meshes refer to slots by position.
        field(SceneModel::kMaterialSlotTag,
              index >= 0 ? index : static_cast<int32_t>(scene.materials.size()));
        field(kSlotEnabledTag, slot.enabled);
    }
}

void WriteMesh(const SceneMesh& mesh, FieldWriter& field) {
    // The name record must come first, even for an empty name, because reading it is what creates
    // the mesh that the later records fill.
    field(kMeshNameTag, mesh.name);
    for (const int32_t material : mesh.materialIndexes) field(kMeshMaterialTag, material);
    MeshFields(mesh, field);
}

/// Before there was a position, the anchor moved the model the other way, in scaled units.
void ConvertOldAnchor(ModelSettings& model, Float3 oldAnchor) {
    constexpr float kNegligible = 0.001f;
    model.anchor = {};
    // With a scale of 2 on each axis, an old anchor of (10, 0, 0) gives the position (-20, 0, 0).
    // The scale has to be known by now, which holds because its row comes before that of the
    // anchor.
    model.position = -(model.scale * oldAnchor);
    for (int axis = 0; axis < 3; ++axis) {
        // Removes rounding residue, and also the negative zero that the negation makes of a plain
        // 0.
        if (std::abs(model.position[axis]) < kNegligible) model.position[axis] = 0;
    }
}

/// Records whose form or meaning has changed. False for all others.
bool ReadOlderTag(ModelSettings& model, const ChunkRecord& record, int version) {
    const bool withoutPosition = version <= kLastVersionWithoutPosition;
    const bool withSwitches = version <= kLastVersionWithNormalSwitches;
    // Looks at the first byte alone, and counts an empty record as off.
    const bool switchedOn = !record.data.empty() && record.data.front() == 1;

    if (record.tag == kScaleTag && withoutPosition) {
        if (float uniform; record.Read(uniform)) model.scale = Float3(uniform);
    } else if (record.tag == kAnchorTag && withoutPosition) {
        if (Float3 anchor; record.Read(anchor)) ConvertOldAnchor(model, anchor);
    } else if (record.tag == kNormalsTag && withSwitches) {
        // Replaces only `FromModel`, so that a dynamic mode set by the other old switch survives
        // whichever of the two records comes first. A switch that is off changes nothing.
        if (switchedOn && model.normals == NormalsMode::FromModel)
            model.normals = NormalsMode::Auto;
    } else if (record.tag == kOldDynamicNormalsTag) {
        // In later versions the record is still taken here, but has no effect.
        if (switchedOn && withSwitches) model.normals = NormalsMode::Dynamic;
    } else if (record.tag == kPlaneSegmentsTag && record.data.size() < sizeof(Float2)) {
        // A record too short for two values holds one for both directions: 4 becomes {4, 4}. One
        // of full size is left to `ReadParametricTag`.
        if (float both; record.Read(both)) model.parametric.plane.segments = {both, both};
    } else {
        return false;
    }
    return true;
}

}  // namespace

void SceneModel::WriteTags(ChunkWriter& writer, const Scene& scene) const {
    FieldWriter field(writer);
    CommonFields(*this, field);
    // The parts that depend on the source type are written only for the types that use them, so
    // the others come back with whatever values the model has before reading.
    if (IsExtrusion()) WriteExtrusion(extrusion, field);
    if (sourceType == SourceType::FileExtrusion) WriteOutline(outline, field);
    if (sourceType == SourceType::Parametric) WriteParametricTags(parametric, writer);

    RenderGroupFields(*this, field);
    for (const uint8_t flag : meshEnabled) field(kMeshEnabledTag, flag);
    field(kEnabledTag, enabled);
    WriteSlots(materialSlots, scene, field);
    ClosingFields(*this, field);
    for (const auto& mesh : meshes) WriteMesh(*mesh, field);
}

bool SceneModel::ReadTag(const ChunkRecord& record, int version) {
    changed = true;
    // The older forms have to be tried first, because the scale, anchor and normals tags also have
    // rows in `CommonFields`, which would take the old bytes for the present form.
    if (ReadOlderTag(*this, record, version) || ReadListTag(record)) return true;

    // Unlike writing, reading tries the lists without regard to the source type.
    FieldReader field(record);
    CommonFields(*this, field);
    ExtrusionFields(extrusion, field);
    OutlineFields(outline, field);
    RenderGroupFields(*this, field);
    field(kEnabledTag, enabled);
    ClosingFields(*this, field);

    // These fill the latest entry of a list, and are dropped when there is none.
    field(kSelectBevelTag, bevelBeingRead_);
    // The selection lasts from call to call and starts at copy 0. A number outside the range is
    // remembered too, and the bevel records after it are dropped until a valid one arrives.
    if (bevelBeingRead_ >= 0 && bevelBeingRead_ < kMaxBevelCopies) {
        BevelFields(extrusion.bevels[bevelBeingRead_], field);
    }
    // Both tests are needed, since `back()` must not be called on an empty list, and a contour has
    // no points until its first point record.
    if (!outline.contours.empty() && !outline.contours.back().empty()) {
        PointFields(outline.contours.back().back(), field);
    }
    if (!materialSlots.empty()) field(kSlotEnabledTag, materialSlots.back().enabled);
    if (!meshes.empty()) MeshFields(*meshes.back(), field);

    // Asked last, and only when no row has matched; its answer then decides whether the tag counts
    // as known.
    return field.Matched() || ReadParametricTag(parametric, record);
}

/// The records that add an entry to a list.
bool SceneModel::ReadListTag(const ChunkRecord& record) {
    switch (record.tag) {
        case kMeshEnabledTag:
            // A flag that cannot be read adds no entry, so the flags after it move up by one mesh.
            if (uint8_t flag; record.Read(flag)) meshEnabled.push_back(flag);
            return true;
        case kMaterialSlotTag:
            // The material stays null, since finding it takes the list of materials, which this
            // method does not have. Only the number is kept.
            if (int32_t index; record.Read(index)) materialSlots.push_back({.storedIndex = index});
            return true;
        case kContourTag: outline.contours.emplace_back(); return true;
        case kPointTag:
            if (!outline.contours.empty()) outline.contours.back().emplace_back();
            return true;
        case kMeshNameTag:
            // The new mesh gets this model as its owner and a fresh serial, and becomes the one
            // that the following mesh records fill.
            meshes.emplace_back(std::make_unique<SceneMesh>(this))->name = record.Text();
            return true;
        case kMeshMaterialTag:
            // An index that comes before any mesh is dropped, but its tag still counts as known.
            if (int32_t index; !meshes.empty() && record.Read(index)) {
                meshes.back()->materialIndexes.push_back(index);
            }
            return true;
        default: return false;
    }
}

}  // namespace voxtrel
