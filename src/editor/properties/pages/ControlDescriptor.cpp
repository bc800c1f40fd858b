/*
 * Builds the rows of the property pages and ties each to its setting without holding a pointer to
 * it. A row stores a lookup, which `FindValue` runs on whatever records it is given, so the same
 * row can serve the scene's records and the clipboard's. The `Bound` overloads turn the pointer
 * found into a `BoundValue`.
 */
#include "editor/properties/pages/ControlDescriptor.h"

#include <algorithm>

namespace voxtrel {
namespace {

using Row = ControlDescriptor;

// Takes the pointers that the variant holds as they are, such as int32_t* or Color8*. The
// overloads below win for their exact types and turn numbers and flags into spans, so a Float3
// becomes three floats starting at `x`.
BoundValue Bound(auto* setting) {
    return setting;
}
BoundValue Bound(float* number) {
    return std::span(number, 1);
}
BoundValue Bound(Float2* numbers) {
    return std::span(&numbers->x, 2);
}
BoundValue Bound(Float3* numbers) {
    return std::span(&numbers->x, 3);
}
BoundValue Bound(bool* flag) {
    return std::span(flag, 1);
}
BoundValue Bound(std::array<bool, 3>* flags) {
    return std::span<bool>(*flags);
}

template <class T>
Row MakeRow(ControlType type, Row::Text label, Field<T> field, NumberRange range = {}) {
    return {.type = type,
            .label = label,
            .range = range,
            .record = field.record,
            .value = [find = std::move(field.find)](const BoundRecords& records) {
                // A null result becomes the empty `BoundValue`, so callers must expect a row
                // without a value.
                T* setting = find(records);
                return setting ? Bound(setting) : BoundValue();
            }};
}

}  // namespace

// `value` and `link` stay empty, so a header has no value for any records. `record` keeps its
// default, Model.
Row Row::MakeHeader(Text label, SectionIcon icon) {
    return {.type = ControlType::Header, .label = label, .icon = icon};
}

Row Row::MakeCheckBox(Text label, Field<bool> field) {
    return MakeRow(ControlType::CheckBox, label, std::move(field));
}

Row Row::MakeCheckBoxXYZ(Text label, Field<std::array<bool, 3>> field) {
    return MakeRow(ControlType::CheckBoxXYZ, label, std::move(field));
}

Row Row::MakeColor(Text label, Field<Color8> field) {
    return MakeRow(ControlType::Color, label, std::move(field));
}

Row Row::MakeOrientation(Text label, Field<Float3> field) {
    return MakeRow(ControlType::Orientation, label, std::move(field));
}

Row Row::MakeChoice(Text label, Field<int32_t> field, Text options) {
    Row row = MakeRow(ControlType::Choice, label, std::move(field));
    row.options = options;
    return row;
}

Row Row::MakeTexturePath(Text label, ChannelId channel) {
    const auto find = [channel](const BoundRecords& records) {
        return records.material ? &records.material->Channel(channel) : nullptr;
    };
    return MakeRow<TextureChannel>(ControlType::TexturePath, label, {RecordKind::Material, find});
}

Row Row::MakeMeshVisibility(Text label) {
    return MakeRow(ControlType::MeshVisibility, label,
                   FieldsOf<RecordKind::Model>()(&SceneModel::meshEnabled));
}

Row Row::MakeNumber(Text label, ControlType type, Field<float> field, NumberRange range) {
    return MakeRow(type, label, std::move(field), range);
}

Row Row::MakeNumber(Text label, ControlType type, Field<Float2> field, NumberRange range) {
    return MakeRow(type, label, std::move(field), range);
}

Row Row::MakeNumber(Text label, ControlType type, Field<Float3> field, NumberRange range) {
    return MakeRow(type, label, std::move(field), range);
}

Row& Row::SetHelp(Text title, Text text) {
    helpTitle = title;
    helpText = text;
    return *this;
}

Row& Row::SetId(ControlId newId) {
    id = newId;
    return *this;
}

Row& Row::SetLink(Field<bool> field) {
    // Only the lookup is kept: the link is sought in the same records as the row's value, and
    // `field.record` is dropped.
    link = std::move(field.find);
    return *this;
}

Row& Row::SetRebuild() {
    rebuild = true;
    return *this;
}

ControlSpan GetRowsUnder(ControlSpan page, size_t index) {
    // `index` must lie within the page, as `front()` needs a row. For header, a, b, header, c,
    // index 0 gives the first three rows and index 1 gives a alone. The search skips the first
    // row, which would otherwise end its own section, and the last section runs to the end of the
    // page.
    const ControlSpan rest = page.subspan(index);
    if (!rest.front().IsHeader()) return rest.first(1);
    return {rest.begin(), std::ranges::find_if(rest.subspan(1), &Row::IsHeader)};
}

}  // namespace voxtrel
