#pragma once

#include "c4d/scene/BaseDocument.h"
#include "c4d/scene/NodeFactory.h"
#include "models/c4d/SceneConverter.h"

// The classes by which the reader's scene walk reaches a converter, which must outlive the walk.

namespace voxtrel {

class AlienBaseDocument final : public c4d::BaseDocument {
public:
    explicit AlienBaseDocument(SceneConverter& converter) : converter_(converter) {}

private:
    void DocumentHook() override { converter_.ConvertTimeRange(*this); }

    SceneConverter& converter_;
};

/// Makes standard materials, nulls, primitives, instances and polygon objects that convert
/// themselves.
class AlienNodeFactory final : public c4d::NodeFactory {
public:
    explicit AlienNodeFactory(SceneConverter& converter) : converter_(converter) {}

    std::unique_ptr<c4d::BaseMaterial> NewMaterial(int32_t type) const override;
    std::unique_ptr<c4d::NodeData> NewObjectDataForType(int32_t type) const override;

private:
    SceneConverter& converter_;
};

}  // namespace voxtrel
