/*
 * Exercises the scene's stream format, its tree of models, the world transforms and the preset
 * files. Much of it rests on one scene from MakeScene, which is saved, loaded and compared, either
 * field by field or by saving again and comparing bytes. Old or faulty input is built record by
 * record with ChunkWriter, where a 100 record opens a model, a 500 record opens a material, and
 * later records fill the one last opened. The preset tests write to a temporary folder, then read
 * the file whole, cut at various lengths, or swapped for another kind of data.
 */
#include "foundation/scene/Scene.h"

#include <gmock/gmock.h>

#include <random>
#include <set>

#include "foundation/presets/ModelPreset.h"
#include "foundation/scene/Transforms.h"
#include "support/MathMatchers.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using test::IsNear;
using testing::ElementsAre;

// The scene's tree owns the model, so the returned reference holds for as long as the model stays
// attached. A null parent puts it at the top level.
SceneModel& Add(Scene& scene, SceneModel* parent, SourceType type, std::string name = {}) {
    const auto model = std::make_shared<SceneModel>(type);
    model->name = std::move(name);
    scene.AttachModel(parent, model);
    return *model;
}

/// outer { text, inner { file } }, and one shape of each kind.
Scene MakeScene() {
    Scene scene;
    scene.materials = {std::make_shared<SceneMaterial>(), std::make_shared<SceneMaterial>()};
    scene.materials[1]->name = "Gold";

    SceneModel& outer = Add(scene, nullptr, SourceType::GroupFolder, "outer");
    SceneModel& text = Add(scene, &outer, SourceType::FileExtrusion, "text");
    text.outline.contours = {{{}, {}}, {{}}};
    SceneModel& inner = Add(scene, &outer, SourceType::GroupFolder, "inner");
    SceneModel& file = Add(scene, &inner, SourceType::ImportedFile, "file");
    // The slots name the materials in reverse, slot 0 holding material 1, so a mix-up of slot and
    // material numbers shows in a comparison.
    file.materialSlots = {{scene.materials[1]}, {scene.materials[0]}};
    file.meshEnabled = {1};
    file.meshes.emplace_back(std::make_unique<SceneMesh>(&file))->materialIndexes = {1, 0};

    for (const int kind : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11}) {
        Add(scene, nullptr, SourceType::Parametric).parametric.kind = ParametricKind{kind};
    }
    return scene;
}

Scene Loaded(ByteView stream) {
    Scene scene;
    scene.Load(stream);
    return scene;
}

TEST(SceneStream, OfAnEmptyScene) {
    const std::vector<uint8_t> stream = Scene().Save();
    ASSERT_EQ(stream.size(), 161u);
    EXPECT_THAT(std::vector(stream.begin(), stream.begin() + 8),
                ElementsAre(0x56, 0x58, 0x53, 0x04, 0x32, 0x00, 0x2F, 0x00));
}

TEST(SceneStream, KeepsEveryRecordApart) {
    // Changing one record at a time shows two tags that share a field, and a tag that is not read.
    const std::set<uint32_t> structure = {100, 103, 160, 200, 210, 300, 352, 353, 500, 502, 700};
    std::vector<uint8_t> stream = MakeScene().Save();
    std::set<uint32_t> seen;
    // The reader walks the same buffer that the loop edits. That works because payload bytes alone
    // change: tags and sizes stay, and the vector is never resized.
    ChunkReader reader(stream, kSceneChunks);
    while (const ChunkRecord record = reader.ReadRecord()) {
        if (structure.contains(record.tag) || !seen.insert(record.tag).second) continue;
        const std::span payload(stream.data() + (record.data.data() - stream.data()),
                                record.data.size());
        const bool isEmptyText = record.tag == 101 || record.tag == 400 || record.tag == 701;
        if (record.tag == 54 || record.tag == 705 || record.tag == 518) {
            std::ranges::fill(payload, 0);
        } else if (!isEmptyText) {
            // Edits add up: they are not undone, so a later tag is tested with the earlier ones
            // still changed.
            payload[0] ^= 1;
        }
        // A tag that is not read comes back as its default, and of two that share a field one
        // overwrites the other, so in both cases the saved bytes differ from the edited ones.
        ASSERT_EQ(Loaded(stream).Save(), stream) << "tag " << record.tag;
    }
}

TEST(SceneStream, RebuildsTheTreeAndCopiesOwnTheirMaterials) {
    const Scene loaded = Loaded(MakeScene().Save());
    Scene copy;
    copy.AssignCopy(loaded);

    for (const Scene* scene : {&loaded, &std::as_const(copy)}) {
        ASSERT_EQ(scene->models.size(), 11u);
        const SceneModel& file = *scene->models[0]->children.at(1)->children.at(0);
        EXPECT_EQ(file.name, "file");
        EXPECT_EQ(file.parent->parent, scene->models[0].get());
        EXPECT_EQ(file.meshes.at(0)->owner, &file);
        // Compared within the same scene: a copy whose slots still pointed at the source's
        // materials would fail here.
        EXPECT_EQ(file.materialSlots.at(0).material, scene->materials.at(1));
    }
    EXPECT_NE(copy.materials[1], loaded.materials[1]);
}

TEST(SceneStream, ConvertsOlderVersions) {
    ChunkWriter writer({"VXS\2", true});
    writer.Write(61, Float3(0.1f, 0.9f, 0.4f));
    writer.Write(500, uint8_t{0});
    writer.Write(574, false);
    writer.Write(100, uint8_t{0});
    writer.Write(124, 2.0f);
    // Expected back as (-1, 0, 2): the values are inverted and taken in reverse, 1 / -1 = -1 and 1
    // / 0.5 = 2, while 0.0004 is treated as zero instead of giving 2500.
    writer.Write(142, Float3(0.5f, 0.0004f, -1));
    writer.Write(158, true);
    writer.Write(128, true);
    writer.Write(233, 3.0f);

    const Scene scene = Loaded(writer.Bytes());
    EXPECT_EQ(scene.environment.inputLevels, (InputLevels{0.1f, 0.4f, 0.9f}));
    EXPECT_EQ(scene.materials.at(0)->shaderType, ShaderType::Standard);
    EXPECT_FALSE(scene.materials[0]->castShadow);
    const SceneModel& model = *scene.models.at(0);
    EXPECT_EQ(model.scale, Float3(2));
    EXPECT_EQ(model.position, Float3(-1, 0, 2));
    EXPECT_EQ(model.normals, NormalsMode::Dynamic);
    EXPECT_EQ(model.parametric.plane.segments, Float2(3, 3));
}

TEST(SceneStream, IgnoresWhatCannotBeRight) {
    ChunkWriter writer(kSceneChunks);
    writer.Write(54, 10);
    writer.Write(100, uint8_t{0});
    for (const uint32_t tag : {125, 143, 136, 160, 200}) writer.Write(tag, 15);
    for (const uint32_t tag : {161, 201, 353, 354, 401, 403}) writer.Write(tag, Float3(7));
    writer.Write(157, 7.0f);

    const Scene scene = Loaded(writer.Bytes());
    EXPECT_EQ(scene.environment.hostLayer, kNoHostLayer);
    EXPECT_TRUE(*scene.models.at(0) == ModelSettings(SourceType::LibraryFile));
    // Index 15 names no material, yet its slot is kept, empty, so that slots after it would not
    // shift.
    ASSERT_EQ(scene.models[0]->materialSlots.size(), 1u);
    EXPECT_FALSE(scene.models[0]->materialSlots[0].material);
}

TEST(SceneStream, ClampsTheSubdivisionLevel) {
    // The range is 0 to 6: 14 becomes 6, -3 becomes 0 and values inside pass unchanged. INT32_MIN
    // catches a clamp that negates or subtracts first, which would overflow. The first pair is
    // spelled out to give the list its type.
    for (const auto& [stored, read] : {std::pair(14, 6), {6, 6}, {2, 2}, {-3, 0}, {INT32_MIN, 0}}) {
        ChunkWriter writer(kSceneChunks);
        writer.Write(100, uint8_t{0});
        writer.Write(153, int32_t{stored});
        EXPECT_EQ(Loaded(writer.Bytes()).models.at(0)->subdivisionLevel, read) << stored;
    }
}

TEST(SceneStream, KeepsASlotWithoutAMaterialInItsPlace) {
    // As a scene is left when a material that a model uses is deleted.
    Scene scene = MakeScene();
    SceneModel& file = *scene.models[0]->children[1]->children[0];
    file.materialSlots = {{scene.materials[1]}, {nullptr, 0, false}, {scene.materials[0]}};

    const auto expectSlots = [](const Scene& loaded) {
        const SceneModel& model = *loaded.models.at(0)->children.at(1)->children.at(0);
        ASSERT_EQ(model.materialSlots.size(), 3u);
        EXPECT_EQ(model.materialSlots[0].material, loaded.materials[1]);
        EXPECT_FALSE(model.materialSlots[1].material);
        EXPECT_EQ(model.materialSlots[2].material, loaded.materials[0]);
        EXPECT_THAT((std::vector{model.materialSlots[0].enabled, model.materialSlots[1].enabled,
                                 model.materialSlots[2].enabled}),
                    ElementsAre(true, false, true));
    };
    const std::vector<uint8_t> stream = scene.Save();
    expectSlots(Loaded(stream));
    EXPECT_EQ(Loaded(stream).Save(), stream);

    // Earlier files wrote the empty slot as the material count, or as -1.
    ChunkWriter writer(kSceneChunks);
    writer.Write(500, uint8_t{0});
    writer.Write(100, uint8_t{0});
    // One material was written, so 1 is the count and -1 the other empty form. Dropping those two
    // slots would move the last one from place 3 to place 1, and mesh indexes into the slots would
    // go astray.
    for (const int32_t index : {0, 1, -1, 0}) writer.Write(200, index);
    const Scene older = Loaded(writer.Bytes());
    ASSERT_EQ(older.models.at(0)->materialSlots.size(), 4u);
    EXPECT_FALSE(older.models[0]->materialSlots[1].material);
    EXPECT_FALSE(older.models[0]->materialSlots[2].material);
    EXPECT_EQ(older.models[0]->materialSlots[3].material, older.materials[0]);
}

TEST(SceneStream, LimitsNestingAndSurvivesTruncation) {
    ChunkWriter writer(kSceneChunks);
    // Each folder is stored one level below the one before it, 20000 levels in all, of which the
    // loaded tree may keep a depth of at most 256.
    for (int32_t depth = 0; depth < 20000; ++depth) {
        writer.Write(100, uint8_t{0});
        writer.Write(103, SourceType::GroupFolder);
        writer.Write(300, depth);
    }
    EXPECT_LE(Loaded(writer.Bytes()).CollectModels().back()->depth, 256);

    Scene small = MakeScene();
    // Keeps outer and its subtree: outer, text, inner and file, hence the limit of 4 below.
    small.models.resize(1);
    const std::vector<uint8_t> stream = small.Save();
    for (auto end = stream.begin(); end != stream.end(); ++end) {
        EXPECT_LE(Loaded(std::vector(stream.begin(), end)).CollectModels().size(), 4u);
    }
}

TEST(SceneTree, FindsAMaterialWhereverTheListHasMovedIt) {
    Scene scene;
    const auto a = std::make_shared<SceneMaterial>(), b = std::make_shared<SceneMaterial>();
    scene.materials = {a, b};
    EXPECT_EQ(scene.IndexOfMaterial(b.get()), 1);
    // The list is reordered directly, without telling the scene, so an index remembered from the
    // call above (1 for b) has to be checked before it is given again.
    std::ranges::reverse(scene.materials);
    EXPECT_EQ(scene.IndexOfMaterial(b.get()), 0);
    EXPECT_EQ(scene.IndexOfMaterial(a.get()), 1);
    scene.materials.pop_back();
    EXPECT_EQ(scene.IndexOfMaterial(a.get()), -1);
    EXPECT_EQ(scene.IndexOfMaterial(nullptr), -1);
    scene.materials = {b, a, b};
    EXPECT_EQ(scene.IndexOfMaterial(b.get()), 0);
}

TEST(SceneTree, MovesCanKeepTheWorldPlace) {
    Scene scene;
    SceneModel& folder = Add(scene, nullptr, SourceType::GroupFolder);
    // The scale of 2 is the same on all axes. An uneven scale above a turned child would shear it,
    // and a position, turn and scale cannot express that.
    static_cast<Placement&>(folder) = {{1, 2, 3}, {10, 20, 30}, Float3(2), {-1, 1, 0}};
    folder.renderGroups = {false, true};
    SceneModel& model = Add(scene, nullptr, SourceType::Parametric);
    static_cast<Placement&>(model) = {{4, -5, 6}, {40, -50, 60}, {1, 2, 3}, {1, 2, 3}};
    const Matrix4 world = model.GetWorldMatrix();

    // Attaching a model that already has a place moves it: the top level shrinks from two models
    // to one, and the local placement is recomputed so that the world matrix stays.
    scene.AttachModel(&folder, model.Retain(), KeepPlace::InWorld);
    EXPECT_EQ(scene.models.size(), 1u);
    EXPECT_THAT(model.GetWorldMatrix(), IsNear(world));

    EXPECT_EQ(folder.DetachChild(model, scene, 0), 0);
    EXPECT_EQ(scene.models[0].get(), &model);
    EXPECT_THAT(model.GetWorldMatrix(), IsNear(world));
    // The model was given no groups of its own here, so these can have come from the folder alone.
    EXPECT_EQ(model.renderGroups, folder.renderGroups);
}

TEST(Transforms, AlignScaleAndTurnAboutTheAnchor) {
    SceneModel model(SourceType::ImportedFile);
    const ModelBounds bounds{250, {0, 3, 0}, {1, 3.5f, 1}, {-1, 2.5f, -1}};
    const ModelTransformInputs inputs{.bounds = &bounds, .reference = &bounds};

    model.alignment = Alignment::Top;
    // The box runs from y 2.5 to 3.5 about its centre at 3, so a point 0.5 above the centre is on
    // its top face, which Top brings to y = 0.
    EXPECT_THAT(ComputeModelWorldMatrix(&model, inputs).TransformPoint({1, 0.5f, 0}),
                IsNear({2.5f, 0, 0}));

    model.anchor = {10, 20, 0};
    model.orientation = {0, 0, 90};
    // A turn leaves its pivot in place. The fixed point is (10, -20, 0) for an anchor of (10, 20,
    // 0), so y changes sign between settings and matrix.
    EXPECT_THAT(model.GetWorldMatrix().TransformPoint({10, -20, 0}), IsNear({10, -20, 0}));
}

TEST(Transforms, TakeAuxChannelsAndBlendWithAPartner) {
    SceneModel model(SourceType::ImportedFile), partner(SourceType::ImportedFile);
    // Channels count from 1 here: 1 selects the first entry of the array.
    model.auxChannel = 1;
    model.animationRatio = 0.5f;
    partner.position = {0, 8, 0};
    const AuxChannel channels[] = {{.position = {4, 0, 0}}};

    const Matrix4 blended = ComputeModelWorldMatrix(
        &model, {.auxChannels = channels, .blend = {&partner, {}, {.position = 0.25f}}});
    // x: the channel's 4 times the ratio 0.5 is 2, and going a quarter of the way to the partner's
    // 0 leaves 1.5. y: a quarter of the partner's 8 is 2, with the sign turned as for the anchor.
    EXPECT_THAT(blended.GetTranslation(), IsNear({1.5f, -2, 0}));
}

TEST(Presets, ModelPresetKeepsSubtreeMaterialsAndThumbnail) {
    const test::TempFolder folder;
    const Scene scene = MakeScene();
    Bitmap thumbnail(3, 2);
    thumbnail.Pixel(2, 1)[1] = 200;
    const std::string path = folder.Path("inner.vx3");
    ASSERT_TRUE(SaveModelPreset(path, *scene.models[0]->children[1], scene, thumbnail,
                                ThumbnailPlace::Last));

    const std::optional<ModelPreset> preset = LoadModelPreset(path);
    ASSERT_TRUE(preset && preset->isIntact);
    EXPECT_EQ(preset->thumbnail, thumbnail);
    EXPECT_EQ(preset->root->depth, 0);
    EXPECT_EQ(preset->root->children.at(0)->materialSlots.at(0).material->name, "Gold");

    const std::vector<uint8_t> bytes = test::ReadBytes(path);
    for (auto end = bytes.begin(); end != bytes.end(); ++end) {
        const auto cut = ReadModelPreset(std::vector(bytes.begin(), end));
        // The thumbnail was written last, so any cut damages it: the preset is refused or comes
        // without a picture, never with half of one.
        EXPECT_TRUE(!cut || cut->thumbnail.IsEmpty());
    }
    EXPECT_FALSE(ReadModelPreset(std::span(bytes).first(bytes.size() - 1))->isIntact);
}

TEST(Presets, MaterialsFollowEachModelOrAllOfThem) {
    const test::TempFolder folder;
    const Scene scene = MakeScene();
    SceneModel& outer = *scene.models[0];
    outer.children[0]->materialSlots = {{scene.materials[1]}};
    // A model starts with 101 and a material with 500.
    const auto layout = [&](MaterialPlace place) {
        const std::string path = folder.Path("outer.vx3");
        EXPECT_TRUE(SaveModelPreset(path, outer, scene, {}, ThumbnailPlace::First, place));
        const std::vector<uint8_t> bytes = test::ReadBytes(path);
        std::string starts;
        ChunkReader reader(bytes);
        while (const ChunkRecord record = reader.ReadRecord()) {
            if (record.tag == SceneModel::kPathTag) starts += 'M';
            if (record.tag == SceneMaterial::kStartTag) starts += '5';
        }
        // Slot 1 of file holds the scene's material 0, and that index has to survive both layouts.
        EXPECT_EQ(LoadModelPreset(path)
                      ->root->children.at(1)
                      ->children.at(0)
                      ->materialSlots.at(1)
                      .material->sceneIndex,
                  0);
        return starts;
    };
    // outer and text, then text's Gold, then inner and file, then file's two materials. Gold is
    // thus written twice here, while the other layout writes the four models first and then the
    // two materials once each.
    EXPECT_EQ(layout(MaterialPlace::AfterEachModel), "MM5MM55");
    EXPECT_EQ(layout(MaterialPlace::AfterAllModels), "MMMM55");
}

TEST(Presets, MaterialPresetIsReplacedWholeOrNotAtAll) {
    const test::TempFolder folder;
    const std::string path = folder.Path("gold.vxmf");
    SceneMaterial material, loaded;
    material.Channel(ChannelId::Displacement).path = "height.png";
    ASSERT_TRUE(material.SavePreset(path, std::vector<uint8_t>(16, 5)));
    const std::vector<uint8_t> bytes = test::ReadBytes(path);

    EXPECT_FALSE(material.SavePreset(path, std::vector<uint8_t>(70000)));
    EXPECT_EQ(test::ReadBytes(path), bytes);
    ASSERT_TRUE(loaded.LoadPreset(path));
    EXPECT_TRUE(loaded == material);
    EXPECT_EQ(loaded.thumbnail.size(), 16u);

    EXPECT_TRUE(SceneMaterial::IsIntactPreset(bytes));
    EXPECT_FALSE(SceneMaterial::IsIntactPreset(std::span(bytes).first(bytes.size() - 5)));
    for (size_t size = 0; size < bytes.size(); ++size) {
        SceneMaterial cut;
        const bool read = cut.ReadPreset(std::span(bytes).first(size));
        // Either the cut file is accepted, or the material still equals a new one; a refusal may
        // not leave fields half filled.
        EXPECT_TRUE(read || cut == SceneMaterial()) << size;
    }
    EXPECT_FALSE(loaded.ReadPreset(Scene().Save()));
}

/// Bytes that no preset begins with, the same on every run.
std::vector<uint8_t> Noise(size_t size, std::string_view start = {}) {
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(start.begin(), start.end());
    while (bytes.size() < size) bytes.push_back(static_cast<uint8_t>(random()));
    return bytes;
}

TEST(Presets, WhatIsNoPresetIsToldFromWhatIsCutShort) {
    const test::TempFolder folder;
    SceneMaterial gold;
    gold.name = "Gold";
    ASSERT_TRUE(gold.SavePreset(folder.Path("gold.vxmf"), {}));
    const std::vector<uint8_t> material = test::ReadBytes(folder.Path("gold.vxmf"));
    const Scene scene = MakeScene();
    const std::string modelPath = folder.Path("outer.vx3");
    ASSERT_TRUE(SaveModelPreset(modelPath, *scene.models[0], scene, {}, ThumbnailPlace::First));
    const std::vector<uint8_t> model = test::ReadBytes(modelPath);
    const std::vector<uint8_t> sceneStream = Scene().Save();

    // What is cut short keeps what precedes the cut; what holds nothing, or is no preset, gives
    // nothing at all.
    using enum PresetFault;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        PresetFault fault;
        bool read;
    } materials[] = {
        {"whole", material, None, true},
        {"cut", {material.begin(), material.end() - 9}, CutShort, true},
        {"empty", {}, Empty, false},
        {"noise", Noise(4096), NotAPreset, false},
        {"a model's start", Noise(128, "VX3?"), NotAPreset, false},
        {"a scene", sceneStream, NotAPreset, false},
        {"a model preset", model, NotAPreset, false},
        {"a header", {material.begin(), material.begin() + 4}, HoldsNothing, true},
    };
    for (const auto& [name, bytes, fault, read] : materials) {
        SceneMaterial readInto;
        EXPECT_EQ(SceneMaterial::CheckPreset(bytes), fault) << name;
        EXPECT_EQ(readInto.ReadPreset(bytes), read) << name;
        // A bare header is accepted but sets nothing, so the name stays Default; the cut near the
        // end comes after the name.
        EXPECT_EQ(readInto.name, read && fault != HoldsNothing ? "Gold" : "Default") << name;
    }

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        PresetFault fault;
        bool hasRoot;
    } models[] = {
        {"whole", model, None, true},
        {"cut", {model.begin(), model.end() - 3}, CutShort, true},
        {"empty", {}, Empty, false},
        {"noise", Noise(4096), NotAPreset, false},
        {"a scene", sceneStream, NotAPreset, false},
        {"a material preset", material, NotAPreset, false},
        {"a header", {model.begin(), model.begin() + 8}, HoldsNothing, false},
    };
    for (const auto& [name, bytes, fault, hasRoot] : models) {
        const std::optional<ModelPreset> preset = ReadModelPreset(bytes);
        EXPECT_EQ(FaultOf(bytes, preset), fault) << name;
        EXPECT_EQ(preset && preset->root, hasRoot) << name;
    }
}

}  // namespace
}  // namespace voxtrel
