/*
 * Builds small documents in memory with FileBuilder, loads them through C4DFileModel, and checks
 * which polygons instances draw, where they stand, and what is said about objects left out.
 * Objects are tied together by goal numbers: an object written with a goal can be linked to by
 * passing that number as an instance's reference. Most instance tests go through Import, which
 * writes the bytes to a temporary file, loads it and gathers the model with the reported lines;
 * tests of budgets, refusals or long chains drive the reader themselves. Expected positions are in
 * the document's axes, so the measuring helpers undo the loader's flip of y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "c4d/FullDocument.h"
#include "foundation/log/Losses.h"
#include "models/FileModelContents.h"
#include "models/c4d/C4DFileModel.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

using c4d::test::FileBuilder;
using c4d::test::kMaterialGoal;
using Body = FileBuilder::Body;
using Placement = FileBuilder::Placement;

// Goals only need to differ within one document. No object is written with kGoneGoal, so a link to
// it finds nothing.
constexpr uint64_t kLegGoal = 41, kFootGoal = 42, kInstanceGoal = 43, kLightGoal = 44,
                   kCylinderGoal = 45, kGroupGoal = 46, kGoneGoal = 99;
// The last two are values of renderVisibility. kShown is not the same as leaving the field out: a
// hidden instance of a reference with the default draws nothing, while one of a reference set to
// kShown draws it.
constexpr int32_t kNull = 5140, kLight = 5102, kCylinder = 5170, kHidden = 1, kShown = 0;

/// What a load gave, and said.
struct Loaded {
    ModelData model;
    std::vector<std::string> lines;
    std::string refusal;
    // Names the file inside a folder that is local to Import, so tests use it as text to match
    // against messages, not to open the file again.
    std::string path;
};

/// Loads a document with the material "Wood" and these objects.
Loaded Import(FileBuilder& f, const Body& objects) {
    // The materials go in first under kMaterialGoal, which is the goal that WriteLeg's texture tag
    // links to.
    f.Document([&] {
        c4d::test::WriteMaterials(f);
        f.Settings(25, 2).List(110107, objects);
    });
    const TempFolder folder;
    Loaded loaded{.path = folder.Write("table.c4d", f.Bytes())};
    // Has to stand before the load, since it gathers what is said while it is alive.
    LossScope said;
    C4DFileModel reader;
    // A document with nothing to draw is still expected to load; only the messages and the refusal
    // tell it apart.
    EXPECT_TRUE(reader.Load(loaded.path, /*importMaterials=*/true, /*importAnimation=*/true));
    loaded.model = FileModelContents(reader);
    loaded.lines = said.Take().Lines();
    loaded.refusal = reader.GetRefusal();
    return loaded;
}

/// A box of 12 triangles from (-1, 0, -1) to (1, 4, 1), painted with "Wood".
void WriteLeg(FileBuilder& f, std::u16string_view name, uint64_t goal, const Placement& placement,
              const Body& children = {}) {
    // Each bit of the index picks one side of the box: 4 for x, 2 for y, 1 for z. Corner 5 is 4 +
    // 1, so it lies at (1, 0, 1). The polygons below rely on this numbering.
    std::vector<FileBuilder::Vec> points;
    for (int i = 0; i < 8; ++i) {
        points.push_back({i & 4 ? 1.0 : -1.0, i & 2 ? 4.0 : 0.0, i & 1 ? 1.0 : -1.0});
    }
    f.LinkedObject(5100, name, goal, [&] {
        f.List(110108, [&] {
            // Six quads, one per side, and each is split in two on loading, which gives the 12
            // triangles that the tests count with. The first, 0-1-3-2, has no corner with bit 4
            // and so is the side at x = -1.
            f.PointTag(points).PolygonTag({{0, 1, 3, 2},
                                           {4, 6, 7, 5},
                                           {0, 4, 5, 1},
                                           {2, 3, 7, 6},
                                           {0, 2, 6, 4},
                                           {1, 5, 7, 3}});
            f.TextureTag(kMaterialGoal);
        });
        // An empty function means a leg without children, and then no chunk for them is written.
        if (children) f.Chunk(110100, 0, children);
        f.PlacedHeader(placement);
    });
}

/// A triangle of the default material, its corners from (0, 0, 0) to (1, 1, 0).
void WriteFoot(FileBuilder& f, const Placement& placement = {}, uint64_t goal = 0) {
    // With the default goal of 0 the foot is not meant to be linked to; the tests that show it by
    // itself pass a goal.
    f.LinkedObject(5100, u"Foot", goal, [&] {
        f.List(110108, [&] {
            // The last corner is repeated, which makes the four-cornered polygon a single
            // triangle: a leg with a foot counts 13, not 14.
            f.PointTag({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).PolygonTag({{0, 1, 2, 2}});
        });
        f.PlacedHeader(placement);
    });
}

// The reference is the goal of the object to show, and 0 leaves the link empty. The instance's own
// goal is needed only when another object links to it, as in chains and loops.
void WriteInstance(FileBuilder& f, std::u16string_view name, uint64_t reference,
                   const Placement& placement = {}, uint64_t goal = 0) {
    f.Instance(
        name, reference, [&] { f.PlacedHeader(placement); }, goal);
}

// Finds the mesh of that name, counting from 0 in the model's order, for when an original and its
// copy share a name. The result points into the model, which must outlive it. A missing mesh
// throws, which fails the test instead of reading past the end.
const ModelMesh& MeshNamed(const ModelData& model, std::string_view name, int nth = 0) {
    auto mesh = model.meshes.begin();
    for (int i = 0; i <= nth; ++i) {
        // Steps past the previous match; without it the search would find the same mesh again. The
        // throw below ensures that the end is never stepped over.
        if (i > 0) ++mesh;
        mesh = std::find_if(mesh, model.meshes.end(),
                            [&](const ModelMesh& m) { return m.name == name; });
        if (mesh == model.meshes.end()) throw std::runtime_error("no mesh " + std::string(name));
    }
    return *mesh;
}

// Counts over all meshes and material groups, so it also catches a copy drawn under an unexpected
// name.
size_t TriangleCount(const ModelData& model) {
    size_t count = 0;
    for (const ModelMesh& mesh : model.meshes) {
        for (const ModelMaterialGroup& group : mesh.groups) count += group.triangles.size();
    }
    return count;
}

/// The corners of the mesh's bounds, least and greatest, in the document's axes.
std::pair<Float3, Float3> Corners(const ModelData& model, const ModelMesh& mesh) {
    // The limits start the wrong way round so that the first vertex replaces both. A mesh without
    // triangles gives them back unchanged, which no expected corner matches.
    Float3 low(1e30f), high(-1e30f);
    for (const ModelMaterialGroup& group : mesh.groups) {
        for (const Triangle& triangle : group.triangles) {
            for (const int32_t index : triangle) {
                // Loaded vertices have y negated against the document, so a leg's top, at y = 4 in
                // the file, is stored as -4 and turned back here. Without this, least and greatest
                // y would change places.
                const Float3 p = model.vertices.at(index).position * Float3(1, -1, 1);
                low = Min(low, p);
                high = Max(high, p);
            }
        }
    }
    return {low, high};
}

Float3 LowCorner(const ModelData& model, const ModelMesh& mesh) {
    return Corners(model, mesh).first;
}

// Compares axis by axis, so a failure shows which one is off, and leaves room for rounding in the
// float transforms.
void ExpectNear(Float3 actual, Float3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// A table's legs as its author made them: one leg, and two instances of it at the other corners,
// each drawn where it stands, in the leg's material, as the author's own export has them.
TEST(C4DInstance, EachInstanceDrawsItsReferenceInItsOwnPlace) {
    FileBuilder f;
    const Loaded loaded = Import(f, [&] {
        // The box reaches 1 to each side in x and z, so a leg placed at (10, 0, 10) has its low
        // corner at (9, 0, 9).
        WriteLeg(f, u"Leg_0", kLegGoal, {.position = {10, 0, 10}});
        WriteInstance(f, u"Leg_1", kLegGoal, {.position = {-10, 0, 10}});
        // The scale leaves the low corner alone, because the box starts at y = 0; only the top
        // moves, from 4 to 8.
        WriteInstance(f, u"Leg_2", kLegGoal, {.position = {-10, 0, -10}, .scale = {1, 2, 1}});
    });
    EXPECT_TRUE(loaded.lines.empty());
    const ModelData& model = loaded.model;
    // Three legs of 12 triangles: the reference is drawn as well as its two instances.
    EXPECT_EQ(TriangleCount(model), 36u);
    const struct {
        const char* name;
        Float3 low;
    } legs[] = {{"Leg_0", {9, 0, 9}}, {"Leg_1", {-11, 0, 9}}, {"Leg_2", {-11, 0, -11}}};
    for (const auto& [name, low] : legs) {
        SCOPED_TRACE(name);
        const ModelMesh& leg = MeshNamed(model, name);
        ExpectNear(LowCorner(model, leg), low);
        // Asserted, because the next line takes the first group.
        ASSERT_EQ(leg.groups.size(), 1u);
        EXPECT_EQ(model.materials.at(leg.groups[0].material).name, "Wood");
    }
    EXPECT_NEAR(Corners(model, MeshNamed(model, "Leg_2")).second.y, 8, 1e-4)
        << "stretched by its instance";
}

TEST(C4DInstance, AnInstanceShowsTheChildrenOfItsReferenceAndWhatAnotherInstanceShows) {
    FileBuilder f;
    const Loaded loaded = Import(f, [&] {
        // Everything under this null is hidden but can still be linked to. Leg_2 shows Leg_1,
        // which shows Leg_0 and its foot, so the one visible copy has 12 + 1 triangles.
        f.Object(kNull, u"Hidden originals", [&] {
            f.Chunk(110100, 0, [&] {
                WriteLeg(f, u"Leg_0", kLegGoal, {.position = {5, 5, 5}}, [&] {
                    WriteFoot(f, {.position = {0, -2, 0}});
                });
                WriteInstance(f, u"Leg_1", kLegGoal, {.position = {-10, 0, 0}}, kInstanceGoal);
            });
            f.PlacedHeader({.renderVisibility = kHidden});
        });
        WriteInstance(f, u"Leg_2", kInstanceGoal, {.position = {20, 0, 0}});
    });
    EXPECT_TRUE(loaded.lines.empty());
    const ModelData& model = loaded.model;
    EXPECT_EQ(TriangleCount(model), 13u) << "only the instance of the instance is shown";
    // Only the outermost instance places the copy: x is 20 - 1 = 19, and neither Leg_0's (5, 5, 5)
    // nor Leg_1's -10 comes into it.
    ExpectNear(LowCorner(model, MeshNamed(model, "Leg_2")), {19, 0, -1});
    // A child keeps its place relative to the reference, so the foot's y of -2 is added to the
    // instance's (20, 0, 0).
    ExpectNear(LowCorner(model, MeshNamed(model, "Foot")), {20, -2, 0});
}

// A copy moves with what is above its instance, and with its own parts' keys.
TEST(C4DInstance, AnInstanceMovesAsItsParentsAndItsReferencesPartsMove) {
    constexpr int32_t kPosition = 903, kY = 1001;
    // Gives the object being written two keys for its y position, 10 at the first and 30 at the
    // second. The foot and the null share it, so their heights add up.
    const auto rise = [](FileBuilder& f) {
        f.List(110417, [&] {
            f.Track(kPosition, kY, [&] { f.List(110419, [&] { f.Key(0, 10).Key(1000, 30); }); });
        });
    };
    FileBuilder f;
    const Loaded loaded = Import(f, [&] {
        WriteLeg(f, u"Leg_0", kLegGoal, {.position = {5, 0, 0}}, [&] {
            f.Object(5100, u"Foot", [&] {
                f.List(110108, [&] {
                    f.PointTag({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).PolygonTag({{0, 1, 2, 2}});
                });
                rise(f);
            });
        });
        f.Object(kNull, u"Lift", [&] {
            f.Chunk(110100, 0, [&] {
                WriteInstance(f, u"Leg_1", kLegGoal, {.position = {1, 0, 0}});
            });
            rise(f);
        });
    });
    const ModelData& model = loaded.model;
    ASSERT_TRUE(model.hasAnimation);
    const ModelMesh& leg = MeshNamed(model, "Leg_1");
    // Layers run from the mesh outwards, so index 2 is the null, the one that carries the keys.
    ASSERT_EQ(leg.animationLayers.size(), 3u) << "itself, its instance and the null";
    EXPECT_EQ(leg.animationLayers[2].keyframes.size(), 2u);
    // x is the instance's 1 less half the box's width of 2, and y is the null's 10 at its first
    // key. Leg_0's own x of 5 does not count.
    ExpectNear(LowCorner(model, leg), {0, 10, -1});  // at the first key

    // The first "Foot" is the original under Leg_0; the second is the copy that Leg_1 shows.
    const ModelMesh& foot = MeshNamed(model, "Foot", 1);
    ASSERT_EQ(foot.animationLayers.size(), 4u) << "itself, the reference, its instance, the null";
    EXPECT_EQ(foot.animationLayers[0].keyframes.size(), 2u);
    // The reference's layer stays in the chain but adds no movement, since the instance's place
    // stands in for its own.
    EXPECT_TRUE(foot.animationLayers[1].keyframes.empty()) << "in the instance's place";
    // The foot's own 10 and the null's 10 make y = 20, and x is the instance's 1.
    ExpectNear(LowCorner(model, foot), {1, 20, 0});
}

// What an instance cannot show is named, with the cause; a loop ends.
TEST(C4DInstance, AnInstanceOfNothingThatCanBeDrawnIsNamed) {
    // In the expected lines, # stands for the path, which is known only once the file is written.
    // Lines are compared in order, so each row also fixes which message comes first.
    const struct {
        const char* name;
        std::function<void(FileBuilder&)> write;
        size_t triangles;
        std::vector<std::string> said;
    } cases[] = {
        {"an empty link",
         [](FileBuilder& f) { WriteInstance(f, u"Leg_1", 0); },
         0,
         {"\"Leg_1\" of # is left out: its link is empty or leads to no object of the file."}},
        {"a link to no node of the file",
         [](FileBuilder& f) { WriteInstance(f, u"Leg_1", kGoneGoal); },
         0,
         {"\"Leg_1\" of # is left out: its link is empty or leads to no object of the file."}},
        {"a link to a material",
         [](FileBuilder& f) { WriteInstance(f, u"Leg_1", kMaterialGoal); },
         0,
         {"\"Leg_1\" of # is left out: its link is empty or leads to no object of the file."}},
        {"itself",
         [](FileBuilder& f) { WriteInstance(f, u"Leg_1", kInstanceGoal, {}, kInstanceGoal); },
         0,
         {"\"Leg_1\" of # is left out: its reference \"Leg_1\" leads back to it."}},
        {"two that show each other",
         [](FileBuilder& f) {
             // A links to B's goal and B to A's. Following A reaches B first, and B leads back to
             // A, so B is named before A.
             WriteInstance(f, u"A", kLegGoal, {}, kInstanceGoal);
             WriteInstance(f, u"B", kInstanceGoal, {}, kLegGoal);
         },
         0,
         {"\"B\" of # is left out: its reference \"A\" leads back to it.",
          "\"A\" of # is left out: its reference \"B\" leads back to it."}},
        {"its own parent",
         [](FileBuilder& f) {
             // The group holds the instance that refers to it. Only that instance is left out: the
             // foot beside it is still drawn, which is the one triangle expected.
             f.LinkedObject(kNull, u"Group", kGroupGoal, [&] {
                 f.Chunk(110100, 0, [&] {
                     WriteFoot(f);
                     WriteInstance(f, u"Again", kGroupGoal);
                 });
             });
         },
         1,
         {"\"Again\" of # is left out: its reference \"Group\" leads back to it."}},
        {"a light",
         [](FileBuilder& f) {
             // A light is an object of the file, unlike the material above, so the link is good
             // and the message blames what the reference holds.
             f.LinkedObject(kLight, u"Lamp", kLightGoal);
             WriteInstance(f, u"Leg_1", kLightGoal);
         },
         0,
         {"\"Leg_1\" of # is left out: its reference \"Lamp\" holds nothing that can be drawn."}},
        {"a cylinder kept without its polygons",
         [](FileBuilder& f) {
             // Two lines are due: one for the primitive itself, then one for the instance that
             // finds nothing in it.
             f.LinkedObject(kCylinder, u"Cylinder", kCylinderGoal);
             WriteInstance(f, u"Leg_1", kCylinderGoal);
         },
         0,
         {"The primitive \"Cylinder\" of # is left out",
          "\"Leg_1\" of # is left out: its reference \"Cylinder\" holds nothing that can be "
          "drawn."}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FileBuilder f;
        const Loaded loaded = Import(f, [&] { row.write(f); });
        EXPECT_EQ(TriangleCount(loaded.model), row.triangles);
        ASSERT_EQ(loaded.lines.size(), row.said.size());
        for (size_t i = 0; i < row.said.size(); ++i) {
            std::string expected = row.said[i];
            // Each expected line must contain a #, or replace would throw; only the first one is
            // filled in.
            expected.replace(expected.find('#'), 1, loaded.path);
            EXPECT_NE(loaded.lines[i].find(expected), std::string::npos) << loaded.lines[i];
        }
    }
}

TEST(C4DInstance, AnInstanceIsShownAsItsPlaceInTheTreeSays) {
    const Placement off{.enabled = false}, hidden{.renderVisibility = kHidden},
        shown{.renderVisibility = kShown};
    const struct {
        const char* name;
        // An empty Placement leaves the defaults, so each row shows only the settings it is about.
        Placement parent, instance, reference;
        size_t triangles;  ///< besides the reference's own
    } cases[] = {
        {"under a null", {}, {}, {}, 12},
        {"under a null switched off, which still places", off, {}, {}, 12},
        {"under a hidden null", hidden, {}, {}, 0},
        {"switched off", {}, off, {}, 0},
        {"hidden itself", {}, hidden, {}, 0},
        {"hidden, of a reference shown whatever is above it", {}, hidden, shown, 12},
        {"of a reference that is hidden, and so are its copies", {}, {}, hidden, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FileBuilder f;
        const Loaded loaded = Import(f, [&] {
            // The reference stands outside the null, so the parent's settings can reach the copy
            // but not the original.
            WriteLeg(f, u"Leg_0", kLegGoal, row.reference);
            f.Object(kNull, u"Corner", [&] {
                f.Chunk(110100, 0, [&] { WriteInstance(f, u"Leg_1", kLegGoal, row.instance); });
                f.PlacedHeader(row.parent);
            });
        });
        // A hidden reference draws nothing itself, so that row expects 0 in all, while the row
        // with a reference set to shown expects 12 + 12 = 24.
        const size_t own = row.reference.renderVisibility == kHidden ? 0 : 12;
        EXPECT_EQ(TriangleCount(loaded.model), own + row.triangles);
        EXPECT_TRUE(loaded.lines.empty()) << "its author's choice";
    }
}

// What its author hid is not drawn, and is unsaid while something is; a model left with nothing
// says what left out each object that would have given polygons.
TEST(C4DLeftOut, AModelWithNothingToDrawSaysWhatLeftOutEachObject) {
    constexpr uint64_t kLayerGoal = 47;
    const Placement off{.enabled = false}, hidden{.renderVisibility = kHidden};
    const auto leg = [](std::u16string_view name, const Placement& placement) {
        // Captures by copy, because the function runs long after this call's placement has gone.
        // The name is only a view, which holds here because the callers pass literals.
        return [=](FileBuilder& f) { WriteLeg(f, name, 0, placement); };
    };
    const struct {
        const char* name;
        std::vector<std::function<void(FileBuilder&)>> objects;
        // When empty, no refusal at all is expected. Reasons are grouped with their counts, and a
        // group names at most three objects: five hidden ones become "A", "B", "C" and "2 more".
        std::string refusal;  ///< after the path
        bool layered = false;
    } cases[] = {
        {"all hidden from rendering",
         {leg(u"Leg_0", hidden), leg(u"Leg_1", hidden)},
         " has nothing to draw: it holds 2 objects hidden from rendering (\"Leg_0\", \"Leg_1\")."},
        {"some hidden, some drawn", {leg(u"Leg_0", hidden), leg(u"Leg_1", {})}, ""},
        {"a primitive switched off",
         {[](FileBuilder& f) {
             // The cylinder has no saved polygons either, but being switched off is the reason
             // given.
             f.Object(kCylinder, u"Cylinder", [&] { f.PlacedHeader({.enabled = false}); });
         }},
         " has nothing to draw: it holds 1 object switched off (\"Cylinder\")."},
        {"on a hidden layer",
         {[](FileBuilder& f) {
             // The null is not counted, since it would give no polygons of its own; only the two
             // legs under it are.
             f.Object(kNull, u"Legs", [&] {
                 f.Chunk(110100, 0, [&] {
                     WriteLeg(f, u"Leg_0", 0, {.renderVisibility = kHidden});
                     // Written by hand so that its header can end in a link to the layer. It has
                     // no points or polygons, yet is counted as an object left out.
                     f.Begin(5100).Node(u"Leg_1").DataChunk(5100);
                     f.Begin(110050, 5).Int(0).Int(0).Container().Byte(0).String(u"Leg_1");
                     f.Int(0).Int(0).Link(kLayerGoal).End().End();
                 });
             });
         }},
         " has nothing to draw: it holds 1 object hidden from rendering (\"Leg_0\") and 1 object "
         "on a hidden layer (\"Leg_1\").",
         true},
        {"many, for several reasons",
         {leg(u"A", hidden), leg(u"B", hidden), leg(u"C", hidden), leg(u"D", hidden),
          leg(u"E", hidden), leg(u"F", off), [](FileBuilder& f) { WriteInstance(f, u"G", 0); }},
         " has nothing to draw: it holds 5 objects hidden from rendering (\"A\", \"B\", \"C\" and "
         "2 "
         "more), 1 object switched off (\"F\") and 1 instance whose link leads to no object "
         "(\"G\")."},
        {"no objects",
         {},
         " has no polygons: generators count only when saved with their geometry"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FileBuilder f;
        f.Document([&] {
            c4d::test::WriteMaterials(f);
            f.List(110107, [&] {
                for (const auto& write : row.objects) write(f);
            });
            // Leaves only the function that writes the document, not the test. The layers come
            // after the objects, so the link to the layer is written before the layer it leads to.
            if (!row.layered) return;
            f.List(110134, [&] {
                f.Begin(100004801).Node(u"Layer", kLayerGoal).Begin(110313);
                // With all its flags off, the layer is expected to hide what is on it.
                for (int i = 0; i < 8; ++i) f.Bool(false);
                f.Vector({}).End().End();
            });
        });
        const TempFolder folder;
        const std::string path = folder.Write("a.c4d", f.Bytes());
        C4DFileModel reader;
        // Loading succeeds even with nothing to draw; the reason is given by GetRefusal, which is
        // empty when something is drawn.
        ASSERT_TRUE(reader.Load(path, true, true));
        EXPECT_EQ(reader.GetRefusal(), row.refusal.empty() ? "" : path + row.refusal);
    }
}

TEST(C4DLeftOut, SamplesThatDrawNothingSayWhatTheyHold) {
    SKIP_WITHOUT_SAMPLES();
    const std::pair<const char*, const char*> cases[] = {
        {"microvectoroids/ship_shield",
         "1 object hidden from rendering (\"Polygon\") and 1 primitive saved without its polygons "
         "(\"Disc\")."},
        {"fly-game/tree", "2 primitives saved without their polygons (\"Cylinder\", \"Capsule\")."},
    };
    for (const auto& [name, holds] : cases) {
        const std::string path = SamplePath("c4d/" + std::string(name) + ".c4d");
        C4DFileModel reader;
        ASSERT_TRUE(reader.Load(path, true, true));
        EXPECT_EQ(reader.GetRefusal(), path + " has nothing to draw: it holds " + holds);
    }
}

// A forest of one tree asks for far more than its bytes: what the model may take bounds it.
TEST(C4DInstance, AForestOfInstancesIsBoundByTheModelsBudgetNotTheFilesSize) {
    constexpr int32_t kQuads = 1000, kTrees = 400;
    std::vector<FileBuilder::Vec> points;
    std::vector<std::array<int32_t, 4>> quads;
    // Two rows of 1001 points: indices 0 to 1000 at y = 0, then 1001 to 2001 at y = 1. The quad at
    // i = 0 is therefore 0, 1, 1002, 1001.
    for (int32_t i = 0; i <= kQuads; ++i) points.push_back({double(i), 0, 0});
    for (int32_t i = 0; i <= kQuads; ++i) points.push_back({double(i), 1, 0});
    for (int32_t i = 0; i < kQuads; ++i)
        quads.push_back({i, i + 1, i + 2 + kQuads, i + 1 + kQuads});
    FileBuilder f;
    f.Document([&] {
        f.List(110107, [&] {
            f.LinkedObject(5100, u"Tree", kLegGoal,
                           [&] { f.List(110108, [&] { f.PointTag(points).PolygonTag(quads); }); });
            // Starts at 1 because the tree above is the first of the 400.
            for (int i = 1; i < kTrees; ++i) WriteInstance(f, u"Tree", kLegGoal, {});
        });
    });
    const TempFolder folder;
    const std::string path = folder.Write("forest.c4d", f.Bytes());
    // Without a budget set, the limit follows from the file's size, and 399 short links ask for
    // far more than that.
    EXPECT_FALSE(C4DFileModel().Load(path, true, true)) << "past what its size justifies";

    C4DFileModel reader;
    // Must be set before loading. The bytes are the same as in the refused load, so only the
    // budget makes the difference.
    reader.SetMemoryBudget(uint64_t(8) << 30);
    ASSERT_TRUE(reader.Load(path, true, true));
    // Vertices are not shared between triangles: 1000 quads of 6 in each of 400 trees make
    // 2,400,000.
    EXPECT_EQ(reader.GetVertexCount(), 6u * kQuads * kTrees);
}

// Each null holds two instances of the one before, down to a triangle: a few bytes a level, and
// twice the drawing.
TEST(C4DInstance, InstancesOfInstancesEndWithinWhatTheFileCanJustify) {
    // The triangle has goal 100, and each level doubles the one before: level 101 draws 2, level
    // 102 draws 4, and level 148 alone would draw 2 to the power of 48. The load has to give up
    // early instead of trying.
    constexpr uint64_t kLevels = 48, kFirstLevelGoal = 100;
    FileBuilder f;
    f.Document([&] {
        f.List(110107, [&] {
            WriteFoot(f, {}, kFirstLevelGoal);
            for (uint64_t level = kFirstLevelGoal + 1; level <= kFirstLevelGoal + kLevels;
                 ++level) {
                f.LinkedObject(kNull, u"Level", level, [&] {
                    f.Chunk(110100, 0, [&] {
                        WriteInstance(f, u"Left", level - 1);
                        WriteInstance(f, u"Right", level - 1, {.position = {1, 0, 0}});
                    });
                });
            }
        });
    });
    const TempFolder folder;
    LossScope said;
    EXPECT_FALSE(C4DFileModel().Load(folder.Write("a.c4d", f.Bytes()), true, true));
    // The reason for giving up is expected as the last line said.
    EXPECT_NE(said.Take().Lines().back().find("out of all proportion to its size"),
              std::string::npos);
}

// Instances side by side, each of the one before: however long the chain of links, each instance
// is worked out once, and draws what the one before draws in its own place. Closed into a ring,
// each leads back to itself.
TEST(C4DInstance, AChainOfInstancesCostsWhatItDraws) {
    // This kFootGoal hides the one at the top of the file. The foot has goal 1 and the links have
    // 2 to 20001, so each link can refer to the goal one below its own.
    constexpr uint64_t kLinks = 20000, kFootGoal = 1;
    const struct {
        const char* name;
        // What link 2 refers to: the foot, or link 20001, which closes the ring. In the ring no
        // link reaches the foot, so the foot's own triangle is the only one drawn.
        uint64_t firstReference;
        size_t triangles;
    } cases[] = {
        {"ending in a triangle", kFootGoal, kLinks + 1},
        {"closed into a ring", kFootGoal + kLinks, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FileBuilder f;
        f.Document([&] {
            f.List(110107, [&] {
                WriteFoot(f, {}, kFootGoal);
                for (uint64_t goal = kFootGoal + 1; goal <= kFootGoal + kLinks; ++goal) {
                    const uint64_t reference =
                        goal == kFootGoal + 1 ? row.firstReference : goal - 1;
                    std::u16string name = u"Link ";
                    // Digits are plain ASCII, so widening each character is enough. The number
                    // makes each name unique, which lets a message be traced to its link.
                    for (const char digit : std::to_string(goal)) name += char16_t(digit);
                    WriteInstance(f, name, reference, {.position = {double(goal), 0, 0}}, goal);
                }
            });
        });
        const TempFolder folder;
        const std::string path = folder.Write("chain.c4d", f.Bytes());
        LossScope said;
        C4DFileModel reader;
        ASSERT_TRUE(reader.Load(path, true, true));
        const std::vector<std::string> lines = said.Take().Lines();
        // Three vertices to a triangle: 60,003 for the open chain and 3 for the ring.
        EXPECT_EQ(reader.GetVertexCount(), 3 * row.triangles);
        if (row.triangles > 1) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), kLinks) << "each one of the ring";
        // From link 2 the references run to 20001 and then down to 3, which refers to 2 again. The
        // loop is noticed there, so Link 3 is named first.
        EXPECT_NE(lines.front().find("\"Link 3\" of " + path +
                                     " is left out: its reference \"Link 2\" leads back"),
                  std::string::npos)
            << lines.front();
    }
}

}  // namespace
}  // namespace voxtrel::test
