/*
 * Turns an instance's editor state and the ids of its models into tagged records and back. The
 * field lists are templates that take either a FieldWriter or a FieldReader, so one list of tags
 * serves both directions. Reading offers each record to the lists, where the field with its tag
 * takes it. Order matters in three places: the version comes before what depends on it, a view's
 * index before its fields, and a group's start before its contents.
 */
#include "host/instance/FlatInstanceState.h"

#include <utility>

#include "foundation/files/ChunkFields.h"
#include "host/instance/InstanceState.h"

namespace voxtrel {
namespace {

constexpr int32_t kStreamVersion = 1;

enum Tag : uint32_t {
    kTagGroupStart = 14,
    kTagGroupPathIndex = 15,
    kTagGroupWhole = 16,
    kTagGroupMesh = 17,
    // The ids take consecutive tags from here. PreviewFields begins at 50, so there is room for
    // ten.
    kTagFirstNullLayer = 40,
    kTagViewIndex = 100,
    kTagSessionStamp = 200,
    kTagModel = 201,
    kTagStreamVersion = 1000,
};

void TreeFields(auto& editor, auto& field) {
    field(7, editor.selectionIndex);
    field(9, editor.treeShowsMeshes);
    field(20, editor.addToGroup);
}

void PreviewFields(auto& preview, auto& field) {
    auto& settings = preview.settings;
    field(50, settings.lightPreset);
    field(51, settings.lightRotation);
    field(52, settings.cameraRotation);
    field(53, settings.pivot);
    field(54, settings.brightness);
    field(55, settings.backgroundColor);
    field(56, settings.showAmbientOcclusion);
    field(57, settings.reserved);
    field(58, settings.blackDiffuseDefault);
    field(59, settings.draftTextures);
    field(60, settings.environmentBackground);
    field(61, settings.fieldOfView);
    field(62, settings.distance);
    field(63, settings.view);
    field(64, settings.projection);
    field(65, preview.angles);
    field(66, preview.lightAngles);
    field(67, preview.showInfo);
    field(70, settings.environmentRotation);
    field(68, settings.grid);
    field(69, settings.gizmos);
    field(77, settings.boundingBoxes);
    field(78, settings.reflections);
    // The bounds are those of the views that exist; `shading` and `tool` below are bounded by
    // their enums in the same way.
    field(71, InRange(settings.currentView, 0, PreviewState::kViewCount - 1));
    field(72, settings.orthographic);
    field(80, InRange(settings.shading, 0, static_cast<int32_t>(PolygonMode::PointCloud)));
    field(75, settings.navigationMode);
    field(74, InRange(settings.tool, 0, static_cast<int32_t>(TransformTool::Scale)));
    field(81, settings.sceneTreeViewMode);
}

void ViewFields(auto& view, auto& field) {
    field(90, view.angles);
    field(91, view.pivot);
    field(92, view.distance);
}

void NullLayerFields(auto& state, auto& field) {
    // With the first id at 40, the third has tag 42. Reordering the array would give stored ids to
    // other nulls.
    uint32_t tag = kTagFirstNullLayer;
    for (auto& id : state.nullLayerIds) field(tag++, id);
}

void WriteSelectionGroup(ChunkWriter& writer, const SelectionGroup& group) {
    // The value is unused: the tag alone opens a group on reading, so even an empty group comes
    // back.
    writer.Write(kTagGroupStart, int32_t{0});
    for (const int32_t index : group.indexPath) writer.Write(kTagGroupPathIndex, index);
    writer.Write(kTagGroupWhole, group.whole);
    for (const int32_t mesh : group.meshIndices) writer.Write(kTagGroupMesh, mesh);
}

void ReadSelectionRecord(const ChunkRecord& record, std::vector<SelectionGroup>& groups) {
    if (record.tag == kTagGroupStart) groups.emplace_back();
    // Contents that come before any group start are ignored, as there is no last group to put them
    // in.
    if (groups.empty()) return;

    SelectionGroup& group = groups.back();
    int32_t index;
    if (record.tag == kTagGroupPathIndex && record.Read(index)) group.indexPath.push_back(index);
    if (record.tag == kTagGroupWhole) record.Read(group.whole);
    if (record.tag == kTagGroupMesh && record.Read(index)) group.meshIndices.insert(index);
}

class StateReader {
public:
    explicit StateReader(InstanceState& state) : state_(state) {}

    void Read(const ChunkRecord& record) {
        FieldReader field(record);
        field(kTagStreamVersion, version_);
        TreeFields(state_.editor, field);
        NullLayerFields(state_, field);
        ReadSelectionRecord(record, state_.editor.selectionGroups);
        // `version_` is 0 until its record is read, so a stream without one, or of another
        // version, still gives the tree, the null layers and the selection, but no preview, views
        // or models.
        if (version_ == kStreamVersion) ReadVersioned(record, field);
    }

    StoredModels TakeModels() { return std::move(models_); }

private:
    void ReadVersioned(const ChunkRecord& record, FieldReader& field) {
        PreviewState& preview = state_.editor.preview;
        PreviewFields(preview, field);
        field(kTagViewIndex, view_);
        // The last index read picks the view: after index 1, tags 90 to 92 go to views[1]. Fields
        // that follow an index out of range are dropped.
        if (view_ >= 0 && view_ < PreviewState::kViewCount) ViewFields(preview.views[view_], field);

        int64_t number;
        if (record.tag == kTagSessionStamp && record.Read(number)) models_.sessionStamp = number;
        if (record.tag == kTagModel && record.Read(number)) models_.ids.push_back(number);
    }

    InstanceState& state_;
    StoredModels models_;
    int32_t version_ = 0;
    int32_t view_ = 0;
};

}  // namespace

std::vector<uint8_t> FlattenInstanceState(const InstanceState& state, const StoredModels& models) {
    ChunkWriter writer;
    FieldWriter field(writer);
    const EditorMemory& editor = state.editor;

    // Goes first, as the reader skips preview, view and model records that precede it.
    field(kTagStreamVersion, kStreamVersion);
    TreeFields(editor, field);
    for (const SelectionGroup& group : editor.selectionGroups) WriteSelectionGroup(writer, group);
    PreviewFields(editor.preview, field);
    for (int32_t view = 0; view < PreviewState::kViewCount; ++view) {
        field(kTagViewIndex, view);
        ViewFields(editor.preview.views[view], field);
    }
    NullLayerFields(state, field);
    // Without a stamp no record is written, and reading leaves `sessionStamp` empty.
    if (models.sessionStamp) field(kTagSessionStamp, *models.sessionStamp);
    for (const uint64_t id : models.ids) field(kTagModel, id);
    return writer.Take();
}

StoredModels RestoreInstanceState(ByteView flat, InstanceState& state) {
    ChunkReader chunks(flat);
    // A field without a record keeps the value that `state` came with.
    StateReader reader(state);
    while (const ChunkRecord record = chunks.ReadRecord()) reader.Read(record);
    return reader.TakeModels();
}

}  // namespace voxtrel
