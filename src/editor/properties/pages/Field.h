#pragma once

/// How a row of a page names the setting that it edits, without naming a particular record.

#include <functional>
#include <type_traits>

#include "foundation/scene/SceneModel.h"

namespace voxtrel {

enum class RecordKind { Model, Bevel, Mesh, Material };

/// The records that the rows of a page are bound to. Any may be null.
struct BoundRecords {
    SceneModel* model = nullptr;
    BevelCopy* bevel = nullptr;
    SceneMesh* mesh = nullptr;
    SceneMaterial* material = nullptr;

    template <RecordKind kind>
    auto* Get() const {
        if constexpr (kind == RecordKind::Model) return model;
        if constexpr (kind == RecordKind::Bevel) return bevel;
        if constexpr (kind == RecordKind::Mesh) return mesh;
        if constexpr (kind == RecordKind::Material) return material;
    }
};

template <class T>
struct Field {
    RecordKind record = RecordKind::Model;
    std::function<T*(const BoundRecords&)> find;  ///< Null when there is no such record.
};

/// An enumeration is edited as its number.
template <class T>
auto* AsEditable(T& value) {
    if constexpr (std::is_enum_v<T>) {
        return reinterpret_cast<std::underlying_type_t<T>*>(&value);
    } else {
        return &value;
    }
}

/// Makes fields from the members of a record, or of the part of it that `path` leads to:
///
///     constexpr auto wireframe = FieldsOf<RecordKind::Material>(&MaterialSettings::wireframe);
///     Field<float> width = wireframe(&Wireframe::width);
template <RecordKind kind>
constexpr auto FieldsOf(auto... path) {
    return [=](auto member) {
        const auto find = [=](const BoundRecords& records) {
            auto* record = records.Get<kind>();
            return record ? AsEditable(((*record).*....*path).*member) : nullptr;
        };
        return Field<std::remove_pointer_t<decltype(find({}))>>{kind, find};
    };
}

}  // namespace voxtrel
