/*
 * Gives replicator tests a complete instance in memory, from settings to recorded draw items,
 * without a host or a graphics device. Tests add geometry and scene models, adjust the settings
 * and call Build or Draw. The real builder, assignment and drawing code then call back into the
 * fixture, which looks up geometry and vertices by path and records items, reflection sources and
 * the number of calls. Settings, the vertex cache and the counters last for the whole test, so
 * repeated draws affect one another.
 */
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "foundation/scene/Scene.h"
#include "host/replicator/particles/ParticleBuilder.h"
#include "host/replicator/setup/DrawGroups.h"
#include "render/gpumodel/GpuModel.h"
#include "support/MathMatchers.h"

namespace voxtrel::test {

/// The size of every shape.
inline constexpr float kShape = 25.01f;

/// An instance without a host or a context, whose first group has one particle of size 1. It is its
/// own source of geometry, and keeps what is drawn.
class ReplicatorTest : public testing::Test, ModelSource, DrawTarget {
protected:
    // Dividing by the unit scale gives particles of size 1, and the fixed orientation keeps them
    // unturned, so a model's matrix reaches the items unchanged. All groups get one particle,
    // though only the first is enabled.
    ReplicatorTest() {
        settings.scene = std::make_unique<Scene>();
        for (GroupSettings& each : settings.groups) {
            each.particleCount = 1;
            each.particleSize = 1 / each.unitScale;
            each.orientation = ParticleOrientation::Fixed;
        }
        group.enabled = true;
    }

    /// Makes `path` readable, as one unit cube about each of the centres.
    GpuModel& AddGeometry(const std::string& path, const std::vector<Float3>& centres = {{}}) {
        // An existing entry is kept, so calling this again resets the cubes but not fields such as
        // the triangle count. References stay valid as more paths are added, because a std::map
        // does not move its elements.
        GpuModel& geometry = geometries.try_emplace(path, nullptr).first->second;
        geometry.meshes.resize(centres.size());
        for (size_t i = 0; i < centres.size(); ++i) {
            geometry.meshes[i].centre = centres[i];
            geometry.meshes[i].boundsMin = centres[i] - Float3(0.5f);
            geometry.meshes[i].boundsMax = centres[i] + Float3(0.5f);
        }
        return geometry;
    }

    // Creates one scene mesh for each mesh the geometry has at this moment. Geometry of several
    // cubes must therefore be added first; otherwise the path gets a single cube.
    SceneModel& AddModel(const std::string& path, int groupIndex = 0,
                         SceneModel* folder = nullptr) {
        if (!geometries.contains(path)) AddGeometry(path);
        SceneModel& model = Add(SourceType::ImportedFile, groupIndex, folder);
        model.path = path;
        model.normalizeSize = true;
        for (size_t i = 0; i < geometries.at(path).meshes.size(); ++i) {
            model.meshes.push_back(std::make_unique<SceneMesh>(&model));
        }
        return model;
    }

    // Without a folder the model goes to the top of the scene. It is shown in one group only,
    // counted from 0.
    SceneModel& Add(SourceType type, int groupIndex = 0, SceneModel* folder = nullptr) {
        const auto model = std::make_shared<SceneModel>(type);
        settings.scene->AttachModel(folder, model);
        model->renderGroups = {};
        model->renderGroups[groupIndex] = true;
        return *model;
    }

    // The builder is made anew each time, but the cache belongs to the fixture, so vertices loaded
    // by one build serve the next.
    bool TryBuild(int chosenGroup = kAllGroups) {
        return ParticleBuilder{settings, particles, *this, cache}.BuildParticles(eye, chosenGroup);
    }

    // Returns the particles of the first group, in a list that the next build changes. A test that
    // compares two builds has to copy what it needs.
    const std::vector<Particle>& Build() {
        EXPECT_TRUE(TryBuild());
        return particles[0];
    }

    std::vector<Float3> BuildPositions() {
        std::vector<Float3> positions;
        for (const Particle& particle : Build()) positions.push_back(particle.position);
        return positions;
    }

    // Particles come first, since their number decides what the assignment weighs and the drawing
    // follows that assignment. Items are replaced, but the counters and reflection sources carry
    // over from earlier draws.
    const std::vector<DrawItem>& Draw(int chosenGroup = kAllGroups) {
        EXPECT_TRUE(TryBuild(chosenGroup));
        items.clear();
        assignment = AssignModels(settings, particles, *this, memoryBudget);
        DrawGroups(settings, assignment, eye, *this);
        return items;
    }

    /// The paths of the models drawn, one after the other.
    std::string DrawPaths(int chosenGroup = kAllGroups) {
        std::string paths;
        for (const DrawItem& item : Draw(chosenGroup)) paths += item.model->path;
        return paths;
    }

    InstanceSettings settings;
    // Refers into `settings`, so a change through either name is seen by both.
    GroupSettings& group = settings.groups[0];
    ParticleLists particles;
    EmitterVertexCache cache;
    Float3 eye{0, 0, -100};
    // In effect no limit, until a test lowers it.
    uint64_t memoryBudget = UINT64_MAX;
    ModelAssignment assignment;  ///< Of the last draw.

    std::map<std::string, GpuModel> geometries;
    std::map<std::string, std::vector<EmitterVertex>> vertices;
    int acquisitions = 0;
    int vertexLoads = 0;

    std::vector<DrawItem> items;
    std::map<const SceneModel*, Matrix4> reflectionSources;
    int mirrorRequests = 0;

private:
    // Counts the request before looking, so a path without geometry counts as well and gives null.
    GpuModel* AcquireGpuModel(const ModelSettings& item) override {
        ++acquisitions;
        const auto found = geometries.find(item.path);
        return found == geometries.end() ? nullptr : &found->second;
    }
    // A path without vertices gives an empty list.
    std::vector<EmitterVertex> GetModelVertices(const ModelSettings& item) override {
        ++vertexLoads;
        return vertices[item.path];
    }
    // Names a frame by adding its index to the path, so frame 2 of "A" is found as geometry "A2".
    ModelSettings GetSequenceFrame(const ModelSettings& item, int32_t frameIndex) override {
        ModelSettings frame = item;
        frame.path += std::to_string(frameIndex);
        return frame;
    }

    // The reference returned holds only until the next item is added, as the vector may then move.
    const DrawItem& AddDrawItem(DrawItem item) override {
        return items.emplace_back(std::move(item));
    }
    void BuildMirrorCopies(const DrawItem&, const Matrix4&, std::span<const AuxChannel>) override {
        ++mirrorRequests;
    }
    // Keeps the first matrix for each model and ignores those of later copies.
    void RegisterReflectionSource(const SceneModel& model, const Matrix4& world) override {
        reflectionSources.try_emplace(&model, world);
    }
};

/// Points, in this order.
inline testing::Matcher<std::vector<Float3>> AreNear(const std::vector<Float3>& points,
                                                     float unit = 1) {
    std::vector<testing::Matcher<Float3>> matchers;
    for (const Float3 point : points) matchers.push_back(IsNear(point * unit, 1e-3f));
    return testing::ElementsAreArray(matchers);
}

}  // namespace voxtrel::test
