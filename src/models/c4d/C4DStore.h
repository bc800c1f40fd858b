#pragma once

#include <map>
#include <span>
#include <stdexcept>
#include <string>

#include "c4d/base/Budget.h"
#include "geometry/ModelData.h"
#include "models/c4d/C4DNodeRecord.h"

namespace voxtrel {

/// Fills a model with what the conversion of a document finds. A material's name occurs once.
class C4DStore {
public:
    struct OverBudget : std::runtime_error {
        OverBudget() : runtime_error("its model is out of all proportion to its size") {}
    };

    /// `fileBytes` is the size of the document.
    C4DStore(ModelData& model, int64_t fileBytes);

    /// Counts memory, or work that is worth as much, which the document does not pay for in bytes:
    /// what one node has, any number of others can inherit or link to. Throws OverBudget, as does
    /// whatever adds to the model.
    void Spend(size_t bytes);

    void SetTimeInfo(const ModelTimeInfo& timeInfo) { model_.timeInfo = timeInfo; }
    const ModelTimeInfo& GetTimeInfo() const { return model_.timeInfo; }

    /// Replaces a material of the same name, but for the textures that the new one lacks. Paths
    /// that name no readable kind of image count as none. Returns the material's index.
    int32_t AddMaterial(ModelMaterial material);

    // The others concern the mesh that was added last.

    void AddMesh(std::string name) { model_.meshes.emplace_back().name = std::move(name); }
    /// `chain` is the mesh's own record, followed by those of its ancestors.
    void AddAnimation(std::span<const C4DNodeRecord* const> chain);
    void SetGroupCount(size_t count);
    /// A name that no material has gets one with the defaults.
    void AssignMaterial(const std::string& name, size_t group);
    /// No vertex is shared.
    void AddTriangle(size_t group, const ModelVertex& a, const ModelVertex& b,
                     const ModelVertex& c);

private:
    int32_t FindOrAddMaterial(const std::string& name);

    ModelData& model_;
    c4d::Budget budget_;
    std::map<std::string, int32_t> materialIndices_;
};

}  // namespace voxtrel
