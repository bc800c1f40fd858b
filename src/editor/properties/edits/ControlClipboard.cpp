/*
 * Copies, pastes and resets rows by moving values between two sets of records. Copy stores whole
 * records along with the row that was clicked, and Paste later picks from them what the target
 * rows name. ResetRows takes the same route with freshly made records as its source, so the rules
 * for fitting a value to its row hold for both.
 */
#include "editor/properties/edits/ControlClipboard.h"

#include <algorithm>

#include "editor/properties/edits/ChannelEdits.h"
#include "ui/kx/controls/KXComboBox.h"

namespace voxtrel {
namespace {

/// Takes a value over as far as the receiving row allows.
struct ValueCopier {
    void operator()(std::span<float> from, std::span<float> to) const {
        // A range whose ends are equal sets no limit. With a range of 0 to 1, a value of 1.5
        // arrives as 1.
        const NumberRange& range = row.range;
        std::ranges::transform(from, to.begin(), [&](float number) {
            return range.min < range.max ? std::clamp(number, range.min, range.max) : number;
        });
    }
    void operator()(std::span<bool> from, std::span<bool> to) const {
        std::ranges::copy(from, to.begin());
    }
    void operator()(int32_t* from, int32_t* to) const {
        const auto items = KXComboBox::ParseItems(row.options);
        // A number that the receiving list does not offer leaves the target as it was.
        if (std::ranges::count(items, *from, &KXComboBox::Item::value) > 0) *to = *from;
    }
    void operator()(Color8* from, Color8* to) const { *to = *from; }
    void operator()(TextureChannel* from, TextureChannel* to) const {
        CopyChannelSettings(*from, *to);
    }
    void operator()(std::vector<uint8_t>* from, std::vector<uint8_t>* to) const {
        // The longer length wins and added meshes are visible: {0, 1} pasted over four flags gives
        // {0, 1, 1, 1}.
        const size_t meshCount = std::max(from->size(), to->size());
        *to = *from;
        to->resize(meshCount, true);
    }
    /// A header, or a row without its record.
    void operator()(auto, auto) const {}

    const ControlDescriptor& row;
};

/// The rows are of one type.
void CopyRow(const ControlDescriptor& sourceRow, const BoundRecords& source,
             const ControlDescriptor& targetRow, const BoundRecords& target) {
    std::visit(ValueCopier{targetRow}, sourceRow.FindValue(source), targetRow.FindValue(target));
    const bool* sourceLink = sourceRow.FindLink(source);
    // The link is copied only if both rows have one.
    if (bool* link = targetRow.FindLink(target); link && sourceLink) *link = *sourceLink;
}

void CopyRows(ControlSpan rows, const BoundRecords& source, const BoundRecords& target) {
    for (const ControlDescriptor& row : rows) CopyRow(row, source, row, target);
}

}  // namespace

ControlClipboard& ControlClipboard::Get() {
    static ControlClipboard clipboard;
    return clipboard;
}

void ControlClipboard::Copy(const ControlDescriptor& row, const BoundRecords& records,
                            std::optional<Float3> pivot) {
    // New content for each copy, so no pivot or environment of an earlier one lingers.
    content_ = std::make_unique<Content>();
    content_->row = row;
    content_->pivot = pivot;
    if (records.model) {
        content_->model.CopySettingsFrom(*records.model);
        content_->model.meshEnabled = records.model->meshEnabled;
    }
    if (records.bevel) content_->bevel = *records.bevel;
    // The copied mesh is given the clipboard's own model as its owner, not the scene's.
    if (records.mesh) content_->mesh.CopyFrom(*records.mesh, &content_->model);
    if (records.material) content_->material.CopyFrom(*records.material);
}

void ControlClipboard::CopyEnvironment(const std::shared_ptr<const TextureChannel>& environment) {
    // Comes first because Copy replaces the content that the next lines fill in.
    Copy(ControlDescriptor::MakeTexturePath("Environment", ChannelId::Environment), {});
    content_->material.Channel(ChannelId::Environment) = *environment;
    content_->environment = environment;
}

bool ControlClipboard::IsCompatible(const ControlDescriptor& row,
                                    const BoundRecords& records) const {
    if (!content_ || content_->row.type != row.type) return false;
    if (content_->pivot) return row.id == ControlId::AnchorPoint;
    if (row.IsHeader())
        return row.label == content_->row.label && row.record == content_->row.record;
    if (row.type != ControlType::MeshVisibility) return true;
    // Visibility flags go by the order of the meshes, so they fit only a model with the same path.
    return records.model && records.model->path == content_->model.path;
}

void ControlClipboard::Paste(ControlSpan rows, const BoundRecords& target) const {
    // While the environment exists, its present values are pasted. Afterwards the values from the
    // time of copying stand.
    if (const auto environment = content_->environment.lock()) {
        content_->material.Channel(ChannelId::Environment) = *environment;
    }
    // A header's rows are the same on both sides, as IsCompatible has matched label and record. A
    // single row may go to a different row of its type.
    if (rows.front().IsHeader()) {
        CopyRows(rows, content_->GetRecords(), target);
    } else {
        CopyRow(content_->row, content_->GetRecords(), rows.front(), target);
    }
}

void ResetRows(ControlSpan rows, const BoundRecords& target) {
    // The source type is taken over so that the defaults are those of a model of the same kind.
    SceneModel model(target.model ? target.model->sourceType : SourceType::LibraryFile);
    SceneMesh mesh(&model);
    SceneMaterial material;
    CopyRows(rows, {&model, &model.extrusion.bevels.front(), &mesh, &material}, target);
}

}  // namespace voxtrel
