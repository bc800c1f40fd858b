/*
 * Keeps a counted list of models over the model cache. Each entry owns one reference in the cache,
 * given back when the entry goes, while `holders` counts the claims made through Hold.
 * FindOrCreate adds an entry without a claim, so the model must be held before the next
 * ReleaseUnusedModels or it goes.
 */
#include "host/effect/ModelReferences.h"

#include "render/gpumodel/GpuModelCache.h"

namespace voxtrel {

ModelReferences::~ModelReferences() {
    for (const Reference& reference : references_) cache_.ReleaseGpuModel(reference.model);
}

GpuModel* ModelReferences::FindOrCreate(const ModelSettings& item) {
    // Unlike the cache, this also finds equal primitives and extrusions under other paths, which
    // the animation engine can then blend.
    for (const Reference& reference : references_) {
        if (reference.sourceType == item.sourceType &&
            cache_.GpuModelMatches(&item, reference.model)) {
            return reference.model;
        }
    }

    GpuModel* model = cache_.GetGpuModel(&item);
    if (!model) return nullptr;
    // A model already listed must not get a second entry: Find stops at the first with that
    // serial, which would split the count.
    if (Find(model->serial)) {
        // The same file, known as another type of source.
        cache_.ReleaseGpuModel(model);
    } else {
        references_.push_back({model, item.sourceType});
    }
    return model;
}

bool ModelReferences::Hold(uint64_t id) {
    Reference* reference = Find(id);
    if (reference) ++reference->holders;
    return reference != nullptr;
}

void ModelReferences::Drop(uint64_t id) {
    if (Reference* reference = Find(id)) --reference->holders;
}

void ModelReferences::ReleaseUnusedModels() {
    const auto isUnused = [](const Reference& reference) { return reference.holders <= 0; };
    // Must run before the erasure, which destroys the pointers needed here.
    for (const Reference& reference : references_) {
        if (isUnused(reference)) cache_.ReleaseGpuModel(reference.model);
    }
    std::erase_if(references_, isUnused);
}

ModelReferences::Reference* ModelReferences::Find(uint64_t id) {
    for (Reference& reference : references_) {
        if (reference.model->serial == id) return &reference;
    }
    return nullptr;
}

}  // namespace voxtrel
