/*
 * Collects the draw items of one sample, adds copies for folder symmetry and merges the items into
 * entries that are drawn together. Entries point into the stored items, so all items and mirror
 * copies have to be added before the entries are built, and the items must live as long as the
 * entries do.
 */
#include "render/scene/draw/DrawList.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "foundation/scene/Transforms.h"
#include "render/gpumodel/GpuModel.h"
#include "render/scene/Views.h"

namespace voxtrel {
namespace {

struct MirrorImage {
    Matrix4 transform;
    bool reversed = false;
};

/// The original first. Each plane, from the innermost folder out, doubles the images so far.
std::vector<MirrorImage> GatherMirrorImages(const SceneModel* model, const Matrix4& parentTransform,
                                            std::span<const AuxChannel> auxChannels) {
    // Begins with the untransformed original, which BuildMirrorCopies later skips.
    std::vector<MirrorImage> images(1);
    for (; model; model = model->parent) {
        if (!model->IsGroupFolder() || std::ranges::count(model->symmetry, true) == 0) continue;
        const Matrix4 world =
            ComputeModelWorldMatrix(model, {.auxChannels = auxChannels}) * parentTransform;
        for (int axis = 0; axis < 3; ++axis) {
            if (!model->symmetry[axis]) continue;
            // The plane passes through the folder's origin, at right angles to its own axis.
            const Matrix4 mirror = ReflectionInPlane(world.GetTranslation(),
                                                     TransformNormal(world, Matrix4().Row(axis)));
            // The count is fixed before the loop, because the list grows inside it. With planes on
            // x and y it goes from 1 to 2 to 4, and the last image, reflected twice, is not
            // reversed.
            for (size_t i = 0, count = images.size(); i < count; ++i) {
                images.push_back({images[i].transform * mirror, !images[i].reversed});
            }
        }
    }
    return images;
}

// Null for a missing model, a negative index or one past the last slot.
const MaterialSlot* FindSlot(const SceneModel* model, int32_t index) {
    const bool exists = model && index >= 0 && index < std::ssize(model->materialSlots);
    return exists ? &model->materialSlots[index] : nullptr;
}

bool HasGeometry(const DrawItem& item) {
    return item.model && item.gpuModel && item.gpuModel->vertexBuffer;
}

// Reads the GPU model unchecked, so HasGeometry has to be asked first.
bool ScattersLight(const DrawItem& item) {
    for (const GpuMesh& mesh : item.gpuModel->meshes) {
        for (const GpuMeshGroup& group : mesh.groups) {
            const MaterialSlot* slot = FindSlot(item.model, group.material);
            if (slot && slot->material && slot->material->subsurface.enabled) return true;
        }
    }
    return false;
}

}  // namespace

double CountMirrorImages(const SceneModel* model) {
    double images = 1;
    for (; model; model = model->parent) {
        // Two planes in one folder and one in a folder above give 4 * 2 = 8, the number of images
        // that GatherMirrorImages lists.
        if (model->IsGroupFolder()) images *= std::exp2(std::ranges::count(model->symmetry, true));
    }
    return images;
}

double GetDrawItemBytes(size_t meshCount) {
    constexpr size_t kPerMesh = sizeof(MeshDrawState) + sizeof(MeshInstance);
    return double(sizeof(DrawItem) + sizeof(DrawItem*)) + double(meshCount) * kPerMesh;
}

DrawEntry DrawEntry::Of(const DrawItem& item) {
    DrawEntry entry{item.model, item.secondaryModel, item.gpuModel};
    entry.instances.resize(item.gpuModel->meshes.size());
    entry.AddInstance(item);
    return entry;
}

void DrawEntry::AddInstance(const DrawItem& item) {
    // The item's mesh states and the GPU model's meshes may differ in number, and only those
    // present in both are drawn.
    for (size_t mesh = 0; mesh < std::min(instances.size(), item.meshes.size()); ++mesh) {
        instances[mesh].push_back({&item, &item.meshes[mesh]});
    }
}

GroupMaterials GroupMaterials::Of(const SceneModel& model, const SceneModel* secondaryModel,
                                  int32_t slotIndex, const SceneMaterial& fallback) {
    const MaterialSlot* own = FindSlot(&model, slotIndex);
    const MaterialSlot* target = FindSlot(secondaryModel, slotIndex);
    // A group without a slot of its own is enabled. One whose own slot is off is still drawn if
    // the target's slot is on, as a blend between them needs it.
    return {.material = own && own->material ? own->material.get() : &fallback,
            .blendTarget = target ? target->material.get() : nullptr,
            .enabled = !own || own->enabled || (target && target->enabled)};
}

Float3 GetFlipScale(const SceneModel& model) {
    const auto sign = [&](int axis) { return model.flip[axis] ? -1.0f : 1.0f; };
    return {sign(0), sign(1), sign(2)};
}

bool HasReversedWinding(const SceneModel& model, const MeshDrawState& state) {
    // Each flip or mirror turns the winding over, so an even number cancels out: a model flipped
    // on x in a mirrored image is not reversed, unless its normals are inverted too.
    return model.invertNormals ^ model.flip[0] ^ model.flip[1] ^ model.flip[2] ^ state.mirrored;
}

const DrawItem& DrawList::AddDrawItem(DrawItem item) {
    // Appending to a deque leaves references to its elements valid, so the returned item stays in
    // place as more are added.
    return drawItems_.emplace_back(std::move(item));
}

void DrawList::BuildMirrorCopies(const DrawItem& item, const Matrix4& parentTransform,
                                 std::span<const AuxChannel> auxChannels) {
    const std::vector<MirrorImage> images =
        GatherMirrorImages(item.model, parentTransform, auxChannels);
    for (const MirrorImage& image : std::span(images).subspan(1)) {
        for (MeshDrawState& mesh : drawItems_.emplace_back(item).meshes) {
            // The reflection is applied after the mesh's own placement, in world space.
            mesh.world *= image.transform;
            mesh.mirrored = image.reversed;
        }
    }
}

void DrawList::RegisterReflectionSource(const SceneModel& model, const Matrix4& world) {
    // A model is registered once, and the world matrix of the first call stays.
    if (std::ranges::count(reflectionSources, &model, &ReflectionSource::model) != 0) return;
    reflectionSources.push_back({&model, model.reflectMode, world});
}

void DrawList::BuildDrawEntries(RenderOrder order) {
    std::vector<const DrawItem*> items;
    for (const DrawItem& item : drawItems_) {
        if (HasGeometry(item)) items.push_back(&item);
    }
    const bool sorted = order == RenderOrder::DepthSorted;
    // Larger keys come first, and items with equal keys keep the order in which they were added.
    if (sorted) std::ranges::stable_sort(items, std::greater(), &DrawItem::sortKey);

    entries.clear();
    std::map<std::tuple<SceneModel*, SceneModel*, GpuModel*>, size_t> entryIndexes;
    for (const DrawItem* item : items) {
        const auto [known, isNew] =
            entryIndexes.try_emplace({item->model, item->secondaryModel, item->gpuModel});
        size_t& index = known->second;
        // When sorted, an item may join its model's entry only if that is the last one. Items A,
        // B, A then give three entries, where unsorted ones give two. The index moves to the new
        // entry, so that a following A joins it.
        if (isNew || (sorted && index + 1 != entries.size())) {
            index = entries.size();
            entries.push_back(DrawEntry::Of(*item));
        } else {
            entries[index].AddInstance(*item);
        }
    }
}

bool DrawList::UsesSubsurfaceScattering() const {
    return std::ranges::any_of(
        drawItems_, [](const DrawItem& item) { return HasGeometry(item) && ScattersLight(item); });
}

void DrawList::Clear() {
    // The entries go before the items they point into.
    entries.clear();
    reflectionSources.clear();
    drawItems_.clear();
}

}  // namespace voxtrel
