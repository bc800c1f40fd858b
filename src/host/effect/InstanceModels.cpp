#include "host/effect/InstanceModels.h"

#include "foundation/files/Files.h"
#include "host/effect/ModelReferences.h"
#include "models/LibraryPaths.h"
#include "models/ModelLoader.h"
#include "models/ModelSequence.h"
#include "render/gpumodel/GpuModel.h"

namespace voxtrel {
namespace {

bool IsUnreadableFile(const ModelSettings& item, const GpuModel* model) {
    if (!item.IsModelFile() && item.sourceType != SourceType::FileExtrusion) return false;
    // Any text at all parses as an OBJ file without faces. Only in a sequence is that a model.
    return !model || (model->triangleCount == 0 && item.sourceType != SourceType::Sequence);
}

/// Why a file that could be read gave no model, where its reader said nothing.
std::string DescribeEmptyFile(const ModelSettings& item, const GpuModel* model,
                              const std::string& path) {
    if (!model) return DescribeUnreadableFile(path);
    if (item.sourceType == SourceType::FileExtrusion) {
        // A stroke is filled as the shape that closing it makes, so a straight line encloses
        // nothing.
        return model->outline.contours.empty() ? "it holds no outlines"
                                               : "its outlines enclose no area";
    }
    return "it gives no geometry";
}

}  // namespace

InstanceModels::InstanceModels(InstanceRenderState& instance, Purpose purpose,
                               ModelReferences& references, const ModelLoader& loader)
    : held_(instance.modelReferences),
      unreadableModel_(instance.unreadableModel),
      modelError_(instance.modelError),
      losses_(instance.losses),
      purpose_(purpose),
      references_(references),
      loader_(loader) {
    for (HeldModel& model : held_) model.*purpose_ = false;
}

void InstanceModels::DropUnused() {
    const auto isUnused = [](const HeldModel& model) { return !model.emits && !model.drawn; };
    for (const HeldModel& model : held_) {
        if (isUnused(model)) references_.Drop(model.id);
    }
    std::erase_if(held_, isUnused);
}

GpuModel* InstanceModels::AcquireGpuModel(const ModelSettings& item) {
    // A built model keeps what its reader passed over. What the reader of a file that gives no
    // model said is gathered here.
    LossScope unreadable;
    GpuModel* model = references_.FindOrCreate(item);
    if (model) losses_.Add(model->losses);
    if (IsUnreadableFile(item, model)) {
        unreadableModel_ = item.path;
        LossList why = unreadable.Take();
        // The readers' lines name the file.
        if (why.IsEmpty() && (!model || !model->losses.HasLosses())) {
            const std::string path = loader_.GetLibrary().GetAbsolutePath(item.path);
            const std::string reason = DescribeEmptyFile(item, model, path);
            why.Add(kUnreadableModelMessage + item.path +
                    (reason.empty() ? "" : ": " + reason + "."));
        }
        losses_.Add(why);
    }
    if (!model) return nullptr;
    if (!model->buildError.empty()) {
        unreadableModel_ = item.path;
        modelError_ = model->buildError;
    }

    auto slot = std::ranges::find(held_, model->serial, &HeldModel::id);
    if (slot == held_.end()) {
        slot = held_.insert(slot, {.id = model->serial});
        references_.Hold(model->serial);
    }
    (*slot).*purpose_ = true;
    return model;
}

std::vector<EmitterVertex> InstanceModels::GetModelVertices(const ModelSettings& item) {
    VertexArray source;
    std::vector<uint32_t> meshOfVertex;
    loader_.GetModelVertices(item, source, &meshOfVertex);

    std::vector<EmitterVertex> vertices(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        vertices[i] = {source[i].position, source[i].normal, meshOfVertex[i]};
    }
    return vertices;
}

ModelSettings InstanceModels::GetSequenceFrame(const ModelSettings& item, int32_t frameIndex) {
    ModelSettings frame = item;
    frame.path = FormatSequenceFramePath(GetSequenceInfo(item, loader_.GetLibrary()), frameIndex);
    return frame;
}

}  // namespace voxtrel
