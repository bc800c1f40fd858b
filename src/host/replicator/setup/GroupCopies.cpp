#include "host/replicator/setup/GroupCopies.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <utility>

#include "foundation/scene/Scene.h"
#include "host/replicator/Periodic.h"
#include "host/replicator/SequenceFrame.h"
#include "host/replicator/engine/EngineDeformations.h"
#include "render/gpumodel/GpuModel.h"
#include "render/scene/draw/CopyWeight.h"
#include "render/scene/draw/DrawList.h"

namespace voxtrel {
namespace {

using ModelTree = std::vector<SceneModel*>;

ModelTree ListBreadthFirst(SceneModel& root) {
    ModelTree tree{&root};
    for (size_t i = 0; i < tree.size(); ++i) {
        for (const std::shared_ptr<SceneModel>& child : tree[i]->children) {
            tree.push_back(child.get());
        }
    }
    return tree;
}

std::vector<ModelTree> ListGroupModels(const Scene& scene, int group) {
    std::vector<ModelTree> trees;
    for (const std::shared_ptr<SceneModel>& model : scene.models) {
        if (model->emitterRole == EmitterRole::Drawn && model->renderGroups[group]) {
            trees.push_back(ListBreadthFirst(*model));
        }
    }
    return trees;
}

/// Picks the model of one copy after another, by "Particle Order", "Repeat" and "Offset".
class ModelPicker {
public:
    ModelPicker(const GroupSettings& group, size_t modelCount)
        : group_(group), count_(int64_t(modelCount)), random_(group.replicatorSeed) {
        if (group.particleOrder == ParticleOrder::Random) random_.Skip(group.particleOffset);
    }

    size_t Next() {
        if (repeatsLeft_ <= 0) {
            picked_ = Pick(group_.particleOffset + run_++);
            repeatsLeft_ = group_.particleRepeat;
        }
        --repeatsLeft_;
        return size_t(picked_);
    }

private:
    /// "Forward" starts from the model that was added last.
    int64_t Pick(int64_t run) {
        switch (group_.particleOrder) {
            case ParticleOrder::Forward: return count_ - 1 - Wrap(run, count_);
            case ParticleOrder::Backwards: return Wrap(run, count_);
            case ParticleOrder::Mirror: return count_ - 1 - Bounce(run, count_);
            case ParticleOrder::Random: return random_.Draw() % count_;
        }
        return picked_;
    }

    const GroupSettings& group_;
    int64_t count_;
    ReplicatorRandom random_;
    int64_t run_ = 0;
    int64_t repeatsLeft_ = 0;
    int64_t picked_ = 0;
};

/// Remembers the source's answers, failures included, for all the copies of one set-up.
class AssignedGpuModels {
public:
    explicit AssignedGpuModels(ModelSource& source) : source_(source) {}

    GroupEntry MakeEntry(SceneModel& model, int32_t frameIndex) {
        GpuModel* own = GetOwn(model);
        const bool isSequence = model.sourceType == SourceType::Sequence;
        return {.model = &model,
                .gpuModel = isSequence ? Get(model, frameIndex) : own,
                .referenceGpuModel = own};
    }

    /// That of the model's own path, which is also a sequence's stand-in for its frames.
    GpuModel* GetOwn(const SceneModel& model) { return Get(model, kOwnPath); }

private:
    static constexpr int32_t kOwnPath = -1;

    GpuModel* Get(const SceneModel& model, int32_t frame) {
        const auto [found, isNew] = models_.try_emplace({&model, frame});
        if (isNew) {
            found->second = frame == kOwnPath
                                ? source_.AcquireGpuModel(model)
                                : source_.AcquireGpuModel(source_.GetSequenceFrame(model, frame));
        }
        return found->second;
    }

    ModelSource& source_;
    std::map<std::pair<const SceneModel*, int32_t>, GpuModel*> models_;
};

/// What the copies of one model weigh while a sample is drawn, `copies` of them showing that GPU
/// model: an entry and the draw items of its mirror images each, and its deformed triangles unless
/// the animation engine `morphs` them, which weighs those by itself.
CopyWeight WeighModelCopies(const SceneModel& model, const GpuModel* gpuModel,
                            const GroupSettings& settings, double copies, bool morphs) {
    CopyWeight weight = WeighMirrorImages(model, gpuModel, /*deformed=*/false) * copies;
    weight.bytes += sizeof(GroupEntry) * copies;
    const bool deformed = settings.deform.deformEnabled || DisplacesVertices(model);
    if (deformed && weight.triangles > 0 && !morphs) {
        const double deformations =
            DeformsEachCopyApart(settings, gpuModel) ? copies * CountMirrorImages(&model) : 1;
        weight.bytes += WeighDeformedTriangles(gpuModel) * deformations;
    }
    return weight;
}

/// All the group's copies, with the models and sequence frames picked as `AssignGroupCopies` picks
/// them: a sequence weighs as the files that its copies show.
CopyWeight WeighGroupCopies(const GroupCopies& group, std::span<const ModelTree> trees,
                            AssignedGpuModels& gpuModels, bool morphs) {
    CopyWeight weight;
    if (trees.empty()) return weight;

    const GroupSettings& settings = *group.settings;
    // Each model and frame in the order that a copy first shows it, so that the lines of its load
    // come in the scene's order, whatever the models' addresses.
    using ModelFrame = std::pair<SceneModel*, int32_t>;
    std::vector<std::pair<ModelFrame, double>> shown;
    std::map<ModelFrame, size_t> placeOf;
    ModelPicker picker(settings, trees.size());
    ReplicatorRandom frameRandom(settings.bakedSeed);
    for (size_t copy = 0; copy < group.GetCount(); ++copy) {
        for (SceneModel* model : trees[picker.Next()]) {
            const ModelFrame key{model, SelectSequenceFrame(settings, *model, frameRandom)};
            const auto [place, isNew] = placeOf.try_emplace(key, shown.size());
            if (isNew) shown.push_back({key, 0});
            ++shown[place->second].second;
        }
    }
    for (const auto& [modelAndFrame, copies] : shown) {
        const auto& [model, frame] = modelAndFrame;
        weight += WeighModelCopies(*model, gpuModels.MakeEntry(*model, frame).gpuModel, settings,
                                   copies, morphs);
    }
    return weight;
}

/// The settings that make the group's particles.
std::string_view CountSettingsOf(ReplicatorShape shape) {
    switch (shape) {
        case ReplicatorShape::Grid3D: return "Grid X, Y and Z";
        case ReplicatorShape::LayerGrid: return "Grid X and Y";
        case ReplicatorShape::Object3D: return "3D Object Percentage";
        default: return "Particle Count";
    }
}

std::string DescribeLeftOut(int group, size_t copyCount, const GroupSettings& settings,
                            bool mirrored, const std::string& excess) {
    std::string lower;
    if (copyCount > 1) lower = fmt::format("its {}", CountSettingsOf(settings.replicatorShape));
    if (mirrored)
        lower += fmt::format("{}the symmetry of its folders", lower.empty() ? "" : " or ");
    if (lower.empty()) lower = "its models' segments";
    return fmt::format("Group {} is left out: its {} {} would {}; lower {}.", group + 1, copyCount,
                       copyCount == 1 ? "copy" : "copies", excess, lower);
}

void LeaveOut(GroupCopies& group, int index, bool mirrored, const std::string& excess) {
    group.leftOut = DescribeLeftOut(index, group.GetCount(), *group.settings, mirrored, excess);
    group.particles = {};
}

/// The deformed copies that the animation engine's copies need, once both its groups are dealt.
/// Where one side's do not fit, that group is left out, and with it the engine's copies.
void WeighEngineCopies(const InstanceSettings& settings, ModelAssignment& groups,
                       CopyWeight& left) {
    const int start = GetEngineGroup(settings, EngineSide::Start);
    const int finish = GetEngineGroup(settings, EngineSide::Finish);
    const EngineGroups morph{
        .settings = settings, .start = groups[start], .finish = groups[finish]};
    // The engine draws nothing for particles that were not built for its settings.
    if (morph.start.GetCount() != morph.finish.GetCount()) return;

    for (const auto& [side, index] :
         {std::pair{EngineSide::Start, start}, {EngineSide::Finish, finish}}) {
        if (groups[index].entries.empty()) continue;
        const CopyWeight weight{.bytes = WeighEngineDeformations(morph, side)};
        if (const std::string excess = FindExcess(weight, left); !excess.empty()) {
            return LeaveOut(groups[index], index, /*mirrored=*/false, excess);
        }
        left -= weight;
    }
}

void AssignGroupCopies(GroupCopies& group, std::span<const ModelTree> trees,
                       AssignedGpuModels& gpuModels) {
    group.firstEntry.assign(group.GetCount() + 1, 0);
    if (trees.empty()) return;

    const GroupSettings& settings = *group.settings;
    ModelPicker picker(settings, trees.size());
    ReplicatorRandom frameRandom(settings.bakedSeed);
    for (size_t copy = 0; copy < group.GetCount(); ++copy) {
        for (SceneModel* model : trees[picker.Next()]) {
            const int32_t frameIndex = SelectSequenceFrame(settings, *model, frameRandom);
            group.entries.push_back(gpuModels.MakeEntry(*model, frameIndex));
        }
        group.firstEntry[copy + 1] = group.entries.size();
    }
}

}  // namespace

ModelAssignment AssignModels(const InstanceSettings& settings, const ParticleLists& particles,
                             ModelSource& models, uint64_t memoryBudget) {
    AssignedGpuModels gpuModels(models);
    ModelAssignment groups;
    CopyWeight left = GetFrameAllowance(memoryBudget);
    for (int g = 0; g < kGroupCount; ++g) {
        // A group that the last build left out has a count of 0, but may still have its old list.
        const size_t count = std::max(settings.groups[g].particleCount, 0);
        GroupCopies& group = groups[g];
        group.settings = &settings.groups[g];
        group.excluded = settings.excludeGroup[g];
        group.particles = std::span(particles[g]).first(std::min(count, particles[g].size()));

        const std::vector<ModelTree> trees = ListGroupModels(*settings.scene, g);
        const CopyWeight weight =
            WeighGroupCopies(group, trees, gpuModels, IsMorphedByEngine(settings, g));
        if (const std::string excess = FindExcess(weight, left); !excess.empty()) {
            LeaveOut(group, g, weight.mirrored, excess);
        } else {
            left -= weight;
        }
        AssignGroupCopies(group, trees, gpuModels);
    }
    if (settings.animationEnabled) WeighEngineCopies(settings, groups, left);
    return groups;
}

ShownModels FindShownModels(const ModelAssignment& groups) {
    ShownModels shown = ShownModels::None;
    for (const GroupCopies& group : groups) {
        for (const GroupEntry& entry : group.entries) {
            if (entry.model->IsEnabled()) return ShownModels::SwitchedOn;
            shown = ShownModels::SwitchedOff;
        }
    }
    return shown;
}

}  // namespace voxtrel
