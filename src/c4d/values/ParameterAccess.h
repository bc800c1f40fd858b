#pragma once

#include <span>
#include <variant>

#include "c4d/values/DescriptionId.h"
#include "c4d/values/TaggedValue.h"

// For classes that keep some of their parameters in fields instead of the container.

namespace c4d {

// clang-format off
inline TaggedValue ToValue(bool field) { return TaggedValue::FromBool(field); }
inline TaggedValue ToValue(int32_t field) { return TaggedValue::FromInt32(field); }
inline TaggedValue ToValue(double field) { return TaggedValue::FromFloat(field); }
inline TaggedValue ToValue(const C4DVector& field) { return TaggedValue::FromVector(field); }
inline TaggedValue ToValue(const RationalTime& field) { return TaggedValue::FromTime(field); }

inline void AssignFrom(bool& field, const TaggedValue& value) { field = value.GetBool(); }
inline void AssignFrom(int32_t& field, const TaggedValue& value) { field = value.GetInt32(); }
inline void AssignFrom(double& field, const TaggedValue& value) { field = value.GetFloat(); }
inline void AssignFrom(RationalTime& field, const TaggedValue& value) { field = value.GetTime(); }
// clang-format on

/// `component` is the id of a path's next level: 0 for the whole vector. Others do nothing.
inline void FetchComponent(const C4DVector& vector, int32_t component, TaggedValue& value) {
    if (component == 0) value = ToValue(vector);
    if (const auto axis = ComponentAxis(component)) value = ToValue(vector[*axis]);
}

/// False when the id names nothing.
inline bool StoreComponent(C4DVector& vector, int32_t component, const TaggedValue& value) {
    const auto axis = ComponentAxis(component);
    if (axis) vector[*axis] = value.GetFloat();
    if (component == 0) vector = value.GetVector();
    return axis || component == 0;
}

/// A row of a table that maps parameter ids to the fields of a record.
template <class Record>
struct ParameterField {
    int32_t id;
    std::variant<bool Record::*, int32_t Record::*, double Record::*, C4DVector Record::*,
                 RationalTime Record::*>
        field;
};

template <class Record>
using ParameterFields = std::span<const ParameterField<std::type_identity_t<Record>>>;

/// False when the table lacks the path's first id.
template <class Record>
bool FetchField(ParameterFields<Record> fields, const Record& record, const DescriptionId& path,
                TaggedValue& value) {
    const auto row = std::ranges::find(fields, path.LevelAt(0).id, &ParameterField<Record>::id);
    if (row == fields.end()) return false;
    std::visit(
        [&]<class T>(T Record::*field) {
            if constexpr (std::is_same_v<T, C4DVector>) {
                FetchComponent(record.*field, path.LevelAt(1).id, value);
            } else {
                value = ToValue(record.*field);
            }
        },
        row->field);
    return true;
}

template <class Record>
bool StoreField(ParameterFields<Record> fields, Record& record, const DescriptionId& path,
                const TaggedValue& value) {
    const auto row = std::ranges::find(fields, path.LevelAt(0).id, &ParameterField<Record>::id);
    if (row == fields.end()) return false;
    std::visit(
        [&]<class T>(T Record::*field) {
            if constexpr (std::is_same_v<T, C4DVector>) {
                StoreComponent(record.*field, path.LevelAt(1).id, value);
            } else {
                AssignFrom(record.*field, value);
            }
        },
        row->field);
    return true;
}

}  // namespace c4d
