/*
 * Builds an effect's flattened scene from its JSON description. `SceneBuilder` fills one `Scene`
 * with the environment, the materials and the tree of models, then saves it as bytes. Materials
 * come before models, because models refer to them by name. For each model, `AddModels` picks a
 * source, attaches it to its parent and reads the fields that suit that source, calling itself for
 * the children of a folder. A mistake in the description throws, whereas a model preset that is
 * missing or faulty is noted, and the rest of the scene is still built.
 */
#include "standalone/project/SceneDescription.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/files/ContentPack.h"
#include "foundation/files/Paths.h"
#include "foundation/files/ReferencedFiles.h"
#include "foundation/presets/ModelPreset.h"
#include "foundation/records/AuxChannel.h"
#include "foundation/scene/Scene.h"
#include "standalone/project/Excerpt.h"
#include "standalone/project/MaterialDescription.h"
#include "standalone/project/SceneFields.h"
#include "standalone/project/ShapeDescription.h"

namespace voxtrel::standalone {
namespace {

/// Deformers take their bounds from the meshes that the scene lists, but only the effect knows how
/// many meshes a file or a text has. It passes over entries that are too many.
constexpr int32_t kAssumedMeshCount = 256;
constexpr int32_t kMostMeshes = 10'000;
constexpr int32_t kMostSequenceFrames = 1'000'000;

// Good for one scene: `Build` is called once, and the two Take functions after it, since they move
// their results out of `paths_`.
class SceneBuilder {
public:
    explicit SceneBuilder(const Project& project) : paths_(project) {}

    std::vector<uint8_t> Build(JsonNode node) {
        if (const auto environment = node.Find("environment")) {
            ReadTexture(*environment, paths_, scene_.environment);
        }
        if (const auto materials = node.Find("materials")) {
            // The member's key is the material's name, by which `FindMaterial` finds it later.
            materials->ForEachMember([&](const std::string& name, const JsonNode& material) {
                scene_.materials.emplace_back(ReadMaterial(material, paths_))->name = name;
            });
        }
        if (const auto models = node.Find("models")) AddModels(*models, nullptr);
        // Checked before saving, so a description with an unknown key gives no stream at all.
        node.RejectOthers();
        paths_.places.FindIn(node.Tape());
        return scene_.Save();
    }

    std::vector<std::string> TakeLeftOut() { return std::move(paths_.leftOut); }
    FilePlaces TakePlaces() { return std::move(paths_.places); }

private:
    // `parent` is null for the models at the top of the scene. A folder's children go through the
    // same steps with the folder as their parent, to any depth.
    void AddModels(const JsonNode& list, SceneModel* parent) {
        list.ForEachItem([&](JsonNode node) {
            const std::shared_ptr<SceneModel> model = ReadSource(node);
            scene_.AttachModel(parent, model);
            ReadPlacement(node, *model);
            ReadReflection(node, *model);
            ReadMembership(node, *model);
            // Asks for the key and not for the type of the model, because a preset can come back
            // as a folder, be it a placeholder or its own root. The next branch would then demand
            // "children". A preset brings its own surface and materials, so besides the shared
            // fields above only its normalizing can be changed.
            if (node.Find("preset")) {
                ReadFields(node, {{"normalize", model->normalizeSize}});
            } else if (model->IsGroupFolder()) {
                ReadFields(node, {{"symmetry", model->symmetry}});
                AddModels(node.Require("children"), model.get());
            } else {
                ReadSurface(node, *model);
                if (!IsLeftToEffect(node, *model)) {
                    AddMeshes(node, *model);
                    AssignMaterials(node, *model);
                }
            }
            // Comes after the branches, so a key that does not suit the source is refused, such as
            // "symmetry" on a primitive.
            node.RejectOthers();
        });
    }

    // The first key that is found decides, in this order. A node with both "primitive" and
    // "path_layer" becomes a primitive, and its "path_layer" is left for `RejectOthers`.
    std::shared_ptr<SceneModel> ReadSource(JsonNode& node) {
        if (const auto file = node.Find("file")) return ReadFileModel(node, *file);
        if (const auto preset = node.Find("preset")) return ReadPreset(*preset);
        if (const auto kind = node.Find("primitive")) {
            // The kind serves as the name until `ReadPlacement` finds a "name". The other sources
            // set such a provisional name too.
            auto model = NewModel(SourceType::Parametric, kind->Text());
            ReadPrimitive(node, model->parametric);
            return model;
        }
        if (const auto pathLayer = node.Find("path_layer")) {
            auto model = NewModel(SourceType::LayerExtrusion, "Extrusion");
            // Counted from 1 in a description and from 0 in the scene: "path_layer": 1 is stored
            // as 0.
            model->extrusion.customPath = pathLayer->Integer(1, kCustomPathCount) - 1;
            ReadExtrusion(node, model->extrusion);
            return model;
        }
        if (node.Find("children")) return NewModel(SourceType::GroupFolder, "Folder");
        constexpr std::string_view kSources[] = {"file", "preset", "primitive", "path_layer",
                                                 "children"};
        // Goes first so that a slip in one of these keys is reported as such, and the general
        // message is left for a node that has nothing like a source.
        node.RejectMisspelt(kSources);
        node.Fail("a model needs a file, a preset, a primitive, a path_layer or children");
    }

    std::shared_ptr<SceneModel> ReadFileModel(JsonNode& node, const JsonNode& file) {
        const std::string path = ReadScenePath(file, paths_);
        const std::string extension = GetExtensionLower(path);
        const bool outlines = extension == ".pdf" || extension == ".ai";
        if (!outlines && extension != ".obj" && extension != ".c4d") {
            file.Fail("expected an .obj, .c4d, .pdf or .ai file");
        }

        // The order matters. Outlines are extruded whatever else the node says, and "sequence"
        // goes before the kind of path: an absolute path to an .obj is a `Sequence` with that key
        // and an `ImportedFile` without it. A path that is still relative at this point counts as
        // a `LibraryFile`.
        const SourceType type = outlines                ? SourceType::FileExtrusion
                                : node.Find("sequence") ? SourceType::Sequence
                                : IsRelativePath(path)  ? SourceType::LibraryFile
                                                        : SourceType::ImportedFile;
        auto model = NewModel(type, GetPathStem(path));
        model->path = path;
        if (outlines) {
            ReadExtrusion(node, model->extrusion);
        } else {
            ReadAnimation(node, *model);
        }
        return model;
    }

    std::shared_ptr<SceneModel> ReadPreset(const JsonNode& file) {
        constexpr std::string_view kWhat = "Model preset";
        const std::string path = InLibrary(ReadScenePath(file, paths_));
        // An empty folder holds its place.
        const auto placeholder = [&] {
            // Named after the file, so that it can be recognized in the scene. The node's
            // position, name and other placement are then applied to it as they would be to the
            // preset.
            return NewModel(SourceType::GroupFolder, GetPathStem(path));
        };
        if (!IsThere(path, paths_, kWhat)) return placeholder();
        const auto bytes = ReadFileOrPackMember(path);
        if (!bytes) {
            NoteFaultyPreset(paths_, kWhat, path, PresetFault::Unreadable, /*read=*/false);
            return placeholder();
        }
        const auto preset = ReadModelPreset(*bytes);
        const PresetFault fault = FaultOf(*bytes, preset);
        const bool read = preset && preset->root;
        // A fault does not have to stop the preset. If it still has a root, the fault is noted and
        // the preset is used; without a root the placeholder takes over.
        if (fault != PresetFault::None) NoteFaultyPreset(paths_, kWhat, path, fault, read);
        if (!read) return placeholder();

        // Appended behind the materials that are there already. Models further down the
        // description can therefore use a preset's materials by name, but where names are equal
        // `FindMaterial` returns the earlier one.
        std::ranges::copy(preset->materials, std::back_inserter(scene_.materials));
        // A preset names its model files as they lie beside it, as an export writes them.
        std::vector<SceneModel*> models;
        preset->root->CollectSubtree(models);
        ReferencedFiles referenced(path);
        for (SceneModel* model : models) {
            if (!model->IsModelFile()) continue;
            const std::string nearby = referenced.Find(model->path);
            // If nothing is found nearby, the model keeps the path that the preset gives.
            if (!nearby.empty()) model->path = nearby;
        }
        return preset->root;
    }

    static std::shared_ptr<SceneModel> NewModel(SourceType type, std::string name) {
        auto model = std::make_shared<SceneModel>(type);
        model->name = std::move(name);
        // Files and extrusions come in whatever size they were made, so they are normalized by
        // default; primitives and folders are not. "normalize" can change this for all but
        // folders.
        model->normalizeSize = type != SourceType::Parametric && type != SourceType::GroupFolder;
        return model;
    }

    static void ReadAnimation(JsonNode& node, SceneModel& model) {
        // Read by itself, since the number of frames sets the default for the end frame. With
        // "sequence": 24 the animation ends at 24, unless "end_frame" below says otherwise. In a
        // single call, the assignment in between would come too late or overwrite the file's
        // value.
        ReadFields(node, {{"sequence", model.frameCount, 1, kMostSequenceFrames}});
        model.endFrame = static_cast<float>(model.frameCount);
        ReadFields(node, {
                             {"animated", model.hasAnimation},
                             {"rigged", model.hasNodes},
                             {"start_frame", model.startFrame},
                             {"end_frame", model.endFrame},
                             {"frame_offset", model.frameOffset},
                             {"playback_speed", model.playbackSpeed},
                         });
    }

    static void ReadPlacement(JsonNode& node, SceneModel& model) {
        ReadFields(node, {
                             {"name", model.name},
                             {"enabled", model.enabled},
                             {"position", model.position},
                             {"rotation", model.orientation},
                             {"scale", model.scale},
                             {"anchor", model.anchor},
                             {"aux_channel", model.auxChannel, 0, kAuxChannelCount},
                             {"animation_ratio", model.animationRatio},
                         });
        // Follows from the scale and has no key of its own: (2, 2, 2) is linked, (2, 1, 2) is not.
        model.scaleLinked = model.scale == Float3(model.scale.x);
    }

    static void ReadReflection(JsonNode& node, SceneModel& model) {
        ReadFields(
            node,
            {
                {"reflect", model.reflectMode, {"default", "mirror", "spherical", "environment"}},
                {"reflect_offset", model.reflectOffset},
                {"reflect_rotation", model.reflectRotation},
                {"mirror_clip", model.mirrorClip, {"off", "above", "below"}},
                {"disable_environment", model.disableEnvironment},
                {"render_self", model.renderSelf},
            });
    }

    static void ReadMembership(JsonNode& node, SceneModel& model) {
        if (const auto groups = node.Find("groups")) {
            // A list replaces the default groups instead of adding to them. [1, 3] sets the
            // entries 0 and 2, and an empty list leaves the model in no group. Without the key,
            // the model keeps the groups it has.
            model.renderGroups = {};
            groups->ForEachItem([&](const JsonNode& group) {
                model.renderGroups[group.Integer(1, kRenderGroupCount) - 1] = true;
            });
        }
        if (const auto emitter = node.Find("emitter"); emitter && emitter->Switch()) {
            model.emitterRole = EmitterRole::Emitter;
        }
    }

    static void ReadSurface(JsonNode& node, SceneModel& model) {
        // The lists of words carry no numbers, so a word's position is what selects the value. A
        // new word must not shift the others.
        ReadFields(
            node, {
                      {"normalize", model.normalizeSize},
                      {"align",
                       model.alignment,
                       {"center", "from_model", "top", "bottom", "front", "back", "left", "right"}},
                      {"flip", model.flip},
                      {"mapping",
                       model.textureMapping,
                       {"uv", "sphere", "box", "box_aspect", "plane_xy", "plane_yz", "plane_xz",
                        "polygon", "box_repeat_aspect", "box_repeat", "cylinder_x", "cylinder_y",
                        "cylinder_z"}},
                      {"uv_offset", model.uv.offset},
                      {"uv_repeat", model.uv.repeat},
                      {"normals", model.normals, {"from_model", "auto", "dynamic"}},
                      {"normal_threshold", model.normalThreshold},
                      {"invert_normals", model.invertNormals},
                      {"subdivision", model.subdivisionLevel, 0, 6},
                      {"optimize", model.optimizeMesh},
                      {"deformation", model.enableDeformation},
                      {"multi_object", model.enableMultiObject},
                  });
    }

    /// Only the effect can read a model file. It imports one that has neither meshes nor slots.
    static bool IsLeftToEffect(JsonNode& node, const SceneModel& model) {
        // Once one of these keys is given, the lists have to be filled here, before the real
        // number of meshes is known. Extrusions and primitives are no model files and get their
        // lists in any case.
        return model.IsModelFile() && !node.Find("material") && !node.Find("materials") &&
               !node.Find("meshes");
    }

    static void AddMeshes(JsonNode& node, SceneModel& model) {
        // A primitive is one mesh. For other sources the number is assumed, unless the description
        // gives it, as in "meshes": 12.
        int32_t count = model.sourceType == SourceType::Parametric ? 1 : kAssumedMeshCount;
        ReadFields(node, {{"meshes", count, 1, kMostMeshes}});
        // Weighed before the loop allocates, since a short description can ask for thousands of
        // meshes.
        node.WeighItems(size_t(count), sizeof(SceneMesh), "meshes");
        for (int32_t i = 0; i < count; ++i) {
            model.meshes.push_back(std::make_unique<SceneMesh>(&model));
            // Goes along with the line above: both lists need an entry for each mesh, at the same
            // index.
            model.meshEnabled.push_back(true);
        }
    }

    void AssignMaterials(JsonNode& node, SceneModel& model) {
        std::vector<std::shared_ptr<SceneMaterial>> materials;
        if (const auto one = node.Find("material")) {
            // One material is repeated for all the slots, which then share the same object. A list
            // under "materials" gives one slot for each name instead, in its order, and is not
            // filled up.
            materials.assign(SlotCount(model), FindMaterial(*one));
        } else if (const auto each = node.Find("materials")) {
            each->ReserveFor(materials, "materials");
            each->ForEachItem(
                [&](const JsonNode& name) { materials.push_back(FindMaterial(name)); });
        }
        for (const auto& material : materials) model.materialSlots.push_back({material});
    }

    static size_t SlotCount(const SceneModel& model) {
        // An extrusion has a slot for each bevel in use, so its fields must have been read by now,
        // as `ReadSource` has done.
        if (model.IsExtrusion()) return model.extrusion.UsedBevels().size();
        if (model.sourceType == SourceType::Parametric) return 1;
        return kAssumedMeshCount;
    }

    std::shared_ptr<SceneMaterial> FindMaterial(const JsonNode& node) const {
        const std::string name = node.Text();
        // Names have to match exactly, including upper and lower case. The first match counts, and
        // an unknown name fails instead of leaving the slot empty.
        for (const auto& material : scene_.materials) {
            if (material->name == name) return material;
        }
        node.Fail(fmt::format("the scene has no material \"{}\"", Excerpt(name)));
    }

    ScenePaths paths_;
    Scene scene_;
};

}  // namespace

std::vector<uint8_t> BuildSceneStream(JsonNode description, const Project& project,
                                      std::vector<std::string>* leftOut, FilePlaces* places) {
    SceneBuilder builder(project);
    std::vector<uint8_t> stream = builder.Build(std::move(description));
    // Either pointer may be null if the caller has no use for that result. When `Build` throws,
    // both targets keep what they had.
    if (leftOut) *leftOut = builder.TakeLeftOut();
    if (places) *places = builder.TakePlaces();
    return stream;
}

}  // namespace voxtrel::standalone
