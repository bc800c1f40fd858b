/*
 * Tests the reader of C4D documents from outside: each case builds a small document in memory with
 * FileBuilder, writes it to a temporary folder, loads it and checks the ModelData that comes out.
 * Load is the common way in, and Import wraps a case's objects in a document with one material and
 * calls it. The writers of cubes, triangles and symmetries have known triangle counts, 12 for a
 * cube and 1 for a triangle, so a total shows which parts were drawn. The two TextureProjection
 * tests call the projection functions directly, and the last three read sample documents and are
 * skipped where there are none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <ranges>

#include "c4d/FullDocument.h"
#include "c4d/objects/BaseObject.h"
#include "foundation/log/Losses.h"
#include "models/FileModelContents.h"
#include "models/ModelFormats.h"
#include "models/c4d/C4DFileModel.h"
#include "models/c4d/TextureProjection.h"
#include "platform/system/FileSystem.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

using c4d::test::FileBuilder;
using c4d::test::kMaterialGoal;
using Body = FileBuilder::Body;

// The two ids that a track is written with so that its keys arrive in the y of a layer's position.
constexpr int32_t kPosition = 903, kY = 1001;

// The path must have an ending that CreateFileModel knows a reader for, since the reader is used
// without a check for null. A file that the reader refuses gives nullopt, which the callers turn
// into a failure with value() or ASSERT_TRUE.
std::optional<ModelData> Load(const std::string& path, bool animation = true) {
    const auto reader = CreateFileModel(path);
    if (!reader->Load(path, /*importMaterials=*/true, animation)) return std::nullopt;
    return FileModelContents(*reader);
}

/// Loads a document at 25 frames a second, with the material "Wood" and these objects.
std::optional<ModelData> Import(FileBuilder& f, const Body& objects, bool animation = true) {
    f.Document([&] {
        c4d::test::WriteMaterials(f);
        f.Settings(25, 2).List(110107, objects);
    });
    const TempFolder folder;
    // The name holds a dash beyond ASCII and an emoji, which takes two units in UTF-16, so each
    // test that goes through here also opens such a path.
    return Load(folder.Write("a – 😀.c4d", f.Bytes()), animation);
}

/// From (-1, -1, -1) to (1, 1, 1), with outward faces.
void WriteCube(FileBuilder& f, const Body& tags = {}, const Body& chunks = {}) {
    // The bits of the index choose the signs: 4 is x, 2 is y and 1 is z. Point 5, binary 101, is
    // (1, -1, 1).
    std::vector<FileBuilder::Vec> points;
    for (int i = 0; i < 8; ++i) {
        points.push_back({i & 4 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 1 ? 1.0 : -1.0});
    }
    f.Object(5100, u"Cube", [&] {
        f.List(110108, [&] {
            // The faces lie, in this order, at x = -1, x = 1, y = -1, y = 1, z = -1 and z = 1.
            // Tests select faces by these indices, so the order must stay. Six quads make 12
            // triangles and 36 vertices.
            f.PointTag(points).PolygonTag({{0, 1, 3, 2},
                                           {4, 6, 7, 5},
                                           {0, 4, 5, 1},
                                           {2, 3, 7, 6},
                                           {0, 2, 6, 4},
                                           {1, 5, 7, 3}});
            // Tags go into the list that holds the points and polygons, and chunks go into the
            // object after that list. An empty body writes nothing.
            if (tags) tags();
        });
        if (chunks) chunks();
    });
}

// A polygon has four corner indices, and a triangle repeats its third. The three points have the
// indices 0 to 2, so a caller can pass -1 or 3 to point outside them.
void WriteTriangle(FileBuilder& f, int32_t lastIndex = 2) {
    f.Object(5100, u"Triangle", [&] {
        f.List(110108, [&] {
            f.PointTag({{0, 0, 0}, {1, 0, 0}, {1, 2, 3}})
                .PolygonTag({{0, 1, lastIndex, lastIndex}});
        });
    });
}

/// Without regard to case: the exports write "default" for the default material.
std::map<std::string, size_t> TrianglesByMaterial(const ModelData& model) {
    std::map<std::string, size_t> triangles;
    for (const ModelMesh& mesh : model.meshes) {
        for (const ModelMaterialGroup& group : mesh.groups) {
            // A group without triangles would leave an entry of 0 in the map, and the comparisons
            // with the expected maps would fail over a material that paints nothing.
            if (group.triangles.empty()) continue;
            // Triangles with a negative material index are counted under the empty name. An index
            // past the end of the materials throws, which fails the test.
            std::string name = group.material >= 0 ? model.materials.at(group.material).name : "";
            std::ranges::transform(name, name.begin(), [](char c) { return std::tolower(c); });
            triangles[name] += group.triangles.size();
        }
    }
    return triangles;
}

// Two keys, with 10 at time 500 and `to` at time 1000. A `to` of 10 gives keys without any
// movement, which must not count as animation.
void WriteRise(FileBuilder& f, double to) {
    f.List(110417, [&] {
        f.Track(kPosition, kY, [&] { f.List(110419, [&] { f.Key(500, 10, 2).Key(1000, to); }); });
    });
}

void Repeat(int count, const Body& body) {
    for (int i = 0; i < count; ++i) body();
}

size_t TriangleCount(const ModelData& model) {
    size_t count = 0;
    for (const ModelMesh& mesh : model.meshes) {
        for (const ModelMaterialGroup& group : mesh.groups) count += group.triangles.size();
    }
    return count;
}

TEST(C4DImport, EveryLayoutGivesTheSameTexturedCube) {
    // Each magic and version makes FileBuilder write the same cube for another reader path. The
    // vertices of the first layout are kept and the others must equal them exactly, to the last
    // bit of each float.
    const std::pair<const char*, int32_t> layouts[] = {{"QC4D", 15000}, {"QC4D", 12000},
                                                       {"QC4D", 11924}, {"QC4D", 11600},
                                                       {"YC4D", 11000}, {"XC4D", 8000}};
    std::vector<float> uvs;
    // Four corners for each face with two floats each, so 48 in all. A list that is too short for
    // the polygons is ignored, as a later test shows.
    for (int face = 0; face < 6; ++face) uvs.insert(uvs.end(), {0, 0, 0, 1, 0.5f, 1, 0.5f, 0});

    VertexArray first;
    for (const auto& [magic, version] : layouts) {
        SCOPED_TRACE(version);
        FileBuilder f(magic, version);
        const auto model =
            Import(f, [&] { WriteCube(f, [&] { f.UVWTag(uvs).TextureTag(kMaterialGoal); }); });
        ASSERT_TRUE(model);
        ASSERT_EQ(model->vertices.size(), 36u);
        if (first.empty()) first = model->vertices;
        EXPECT_EQ(model->vertices, first);

        const ModelMaterial& material = model->materials.at(model->meshes[0].groups[0].material);
        EXPECT_EQ(material.name, "Wood");
        EXPECT_EQ(material.diffuseColor, Float3(0.5f, 0.25f, 0));
        EXPECT_EQ(material.channels[0].path, "wood.jpg");
    }

    EXPECT_EQ(first[0].uv, (Float2{0.5f, 1}));
    // Every face of the cube lies at distance 1 from the origin, so a unit normal that points
    // outwards gives exactly 1 with any corner of its face: (1, 0, 0) with (1, -1, 1) is 1. An
    // inward normal would give -1. The cross product then checks that the order of the corners
    // agrees with the normal.
    for (size_t i = 0; i < first.size(); i += 3) {
        const Float3 a = first[i].position, b = first[i + 1].position, c = first[i + 2].position;
        EXPECT_EQ(Dot(first[i].normal, a), 1) << "faces outwards";
        EXPECT_GT(Dot(Cross(b - a, c - a), first[i].normal), 0) << "is counter-clockwise";
    }
}

TEST(C4DImport, AMeshWithoutTagsHasItsYTurnedOverAndTheDefaultMaterial) {
    FileBuilder f;
    const auto model = Import(f, [&] { WriteTriangle(f); });
    ASSERT_EQ(model.value().vertices.size(), 3u);
    // The file's third point, (1, 2, 3), comes out first and with its y negated. Turning one axis
    // over mirrors the mesh and would turn its faces inside out, so the order of the corners has
    // to be reversed along with it.
    EXPECT_EQ(model->vertices[0].position, Float3(1, -2, 3));
    for (const ModelVertex& vertex : model->vertices) EXPECT_EQ(vertex.uv, (Float2{0, 0}));
    EXPECT_EQ(model->materials.at(model->meshes[0].groups[0].material).name, "Default");
}

// Names that are alike in an 8-bit text would merge their materials.
TEST(C4DImport, NamesComeInUtf8) {
    FileBuilder f;
    f.Document([&] {
        f.List(110308, [&] {
            for (const std::u16string_view name : {u"木", u"竹"}) {
                // A material is an outer chunk with the node that names it and a nested chunk of
                // the same id with its flags. The two calls of End close the inner one first.
                f.Begin(5703).Node(name);
                f.Begin(5703);
                for (int i = 0; i < 14; ++i) f.Bool(i == 12).Chunk(5899, 0);
                f.End().End();
            }
        });
        f.Settings(25, 2).List(110107, [&] { WriteTriangle(f); });
    });
    const TempFolder folder;
    const auto model = Load(folder.Write("a.c4d", f.Bytes()));
    ASSERT_TRUE(model);
    // The third is the default material, which the untagged triangle needs.
    ASSERT_EQ(model->materials.size(), 3u);
    EXPECT_EQ(model->materials[0].name, "木");
    EXPECT_EQ(model->materials[1].name, "竹");
}

// A texture tag links its material: materials that share a name stay apart, and are named apart
// as the document's exports name them.
TEST(C4DImport, TagsPaintTheMaterialTheyLinkWhateverItIsCalled) {
    // Three materials share a name, and one has the very name that numbering would give to the
    // second of them. The `red` of each tells them apart after loading, whatever they are called
    // by then.
    const struct {
        std::u16string_view name;
        uint64_t goal;
        double red;
    } materials[] = {{u"Mat", 21, 0.25}, {u"Mat.1", 22, 0.5}, {u"Mat", 23, 0.75}, {u"Mat", 24, 1}};
    FileBuilder f;
    f.Document([&] {
        f.List(110308, [&] {
            for (const auto& [name, goal, red] : materials) {
                f.Begin(5703).Node(name, goal, [&] { f.Entry(2100, 23).Vector({red, 0, 0}); });
                f.Begin(5703);
                for (int i = 0; i < 14; ++i) f.Bool(i == 12).Chunk(5899, 0);
                f.End().End();
            }
        });
        f.List(110107, [&] {
            // The cubes link the materials in reverse, so a reader that paired meshes and
            // materials by position would be found out: mesh 0 must have the red of goal 24, which
            // is 1, and mesh 3 that of goal 21, which is 0.25.
            for (const auto& material : std::views::reverse(materials)) {
                WriteCube(f, [&] { f.TextureTag(material.goal); });
            }
        });
    });
    const TempFolder folder;
    const ModelData model = Load(folder.Write("a.c4d", f.Bytes())).value();

    std::vector<std::string> names;
    for (const ModelMaterial& material : model.materials) names.push_back(material.name);
    // "Mat.1" is taken by the document's own material, so the second "Mat" becomes "Mat.2" and the
    // third "Mat.3". Counting up without regard to names in use would give two of the name
    // "Mat.1".
    EXPECT_EQ(names, (std::vector<std::string>{"Mat", "Mat.1", "Mat.2", "Mat.3"}));
    ASSERT_EQ(model.meshes.size(), std::size(materials));
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        const ModelMaterial& painted = model.materials.at(model.meshes[i].groups.at(0).material);
        EXPECT_FLOAT_EQ(painted.diffuseColor.x, float(materials[std::size(materials) - 1 - i].red))
            << "mesh " << i;
    }
}

// The id by which a texture tag links "Paint". It must differ from kMaterialGoal, which "Wood"
// has, and from the goal that a test below leaves without a material.
constexpr uint64_t kPaintGoal = 11;

/// The materials "Wood" and "Paint", without any settings.
void WriteWoodAndPaint(FileBuilder& f) {
    f.List(110308, [&] {
        for (const auto& [name, goal] :
             {std::pair{u"Wood", kMaterialGoal}, {u"Paint", kPaintGoal}}) {
            f.Begin(5703).Node(name, goal).Begin(5703);
            for (int i = 0; i < 14; ++i) f.Bool(i == 12).Chunk(5899, 0);
            f.End().End();
        }
    });
}

TEST(C4DImport, AParentsRestrictedTagsPaintTheChildsOwnSelections) {
    FileBuilder f;
    f.Document([&] {
        WriteWoodAndPaint(f);
        f.List(110107, [&] {
            f.Object(5140, u"Parent", [&] {
                f.List(110108, [&] {
                    // The tags stand on the parent, but the selections that they name exist only
                    // on the child. Each name has to be looked up on the object that is painted,
                    // not on the one that holds the tag.
                    f.TextureTag(kMaterialGoal, 6, u"Side").TextureTag(kPaintGoal, 6, u"Top");
                });
                f.Chunk(110100, 0, [&] {
                    WriteCube(f, [&] {
                        // Both ends of a range count, so {0, 0} is face 0 alone. {-5, -1} lies
                        // wholly outside the cube and selects nothing, and {5, 99} is cut down to
                        // face 5. Each selection thus paints one face, or 2 triangles, and the
                        // four faces left make the 8 below.
                        f.SelectionTag(u"Side", {{0, 0}}).SelectionTag(u"Top", {{-5, -1}, {5, 99}});
                        f.UVWTag({0, 0, 0, 1, 1, 1, 1, 0});  // too short to count
                    });
                });
            });
        });
    });
    const TempFolder folder;
    const auto model = Load(folder.Write("a.c4d", f.Bytes()));
    const auto& groups = model.value().meshes.at(0).groups;
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].triangles.size(), 2u);
    EXPECT_EQ(groups[1].triangles.size(), 2u);
    EXPECT_EQ(groups[2].triangles.size(), 8u) << "the faces that neither selects are bare";
    EXPECT_EQ(model->materials.at(groups[2].material).name, "Default");
    for (const ModelVertex& vertex : model->vertices) EXPECT_EQ(vertex.uv, (Float2{0, 0}));
}

TEST(C4DImport, EachTextureTagPaintsOverThoseBeforeIt) {
    // No material in the document has this goal, so a tag that links it must paint nothing and
    // leave what lies below it.
    constexpr uint64_t kGoneGoal = 12;
    using Tags = std::function<void(FileBuilder&)>;
    const Tags wholeWood = [](FileBuilder& f) { f.TextureTag(kMaterialGoal); };
    const Tags topWood = [](FileBuilder& f) { f.TextureTag(kMaterialGoal, 6, u"Top"); };
    const Tags wholePaint = [](FileBuilder& f) { f.TextureTag(kPaintGoal); };
    const Tags topPaint = [](FileBuilder& f) { f.TextureTag(kPaintGoal, 6, u"Top"); };
    const auto both = [](Tags first, Tags second) {
        // The copies are needed because `first` and `second` end with the call of `both`, while
        // the function it returns is called later. The comma keeps their order, and with it which
        // tag is painted last.
        return [=](FileBuilder& f) { first(f), second(f); };
    };
    // "Top" is one face, so 2 of the 12 triangles. Where a single material is in play, it covers
    // the whole object even if its tag names a selection. With two materials the restricted tags
    // keep to their face, the later one wins there, and the other 10 triangles are bare unless an
    // unrestricted tag covers them.
    const struct {
        const char* name;
        Tags parent, own;
        std::map<std::string, size_t> triangles;
    } cases[] = {
        {"a selection alone, whose material is the object's", {}, topWood, {{"wood", 12}}},
        {"two materials on selections",
         {},
         both(topWood, topPaint),
         {{"paint", 2}, {"default", 10}}},
        {"a selection over a whole", {}, both(wholePaint, topWood), {{"paint", 10}, {"wood", 2}}},
        {"a whole over a selection", {}, both(topWood, wholePaint), {{"paint", 12}}},
        {"the last of two alike",
         {},
         both(both(wholeWood, both(wholePaint, topWood)), wholeWood),
         {{"wood", 12}}},
        {"a selection that is not there",
         {},
         [](FileBuilder& f) { f.TextureTag(kMaterialGoal, 6, u"Bottom"); },
         {{"wood", 12}}},
        {"a tag whose material is gone",
         {},
         both(wholePaint, [](FileBuilder& f) { f.TextureTag(kGoneGoal, 6, u"Top"); }),
         {{"paint", 12}}},
        {"a selection over the parent's whole", wholePaint, topWood, {{"paint", 10}, {"wood", 2}}},
        {"the parent's selection", topWood, {}, {{"wood", 12}}},
        {"the parent's and the child's selections",
         topWood,
         topPaint,
         {{"paint", 2}, {"default", 10}}},
    };
    for (const auto& row : cases) {
        FileBuilder f;
        const auto cube = [&] {
            WriteCube(f, [&] {
                if (row.own) row.own(f);
                // The selection is written after the tags that name it, so a tag can be matched
                // with its selection only once the whole list is read.
                f.SelectionTag(u"Top", {{5, 5}});
            });
        };
        f.Document([&] {
            WriteWoodAndPaint(f);
            f.List(110107, [&] {
                // Without tags for a parent there is no parent at all, and the cube stands at the
                // top of the document.
                if (!row.parent) return cube();
                f.Object(5140, u"Parent",
                         [&] { f.List(110108, [&] { row.parent(f); }).Chunk(110100, 0, cube); });
            });
        });
        const TempFolder folder;
        const ModelData model = Load(folder.Write("a.c4d", f.Bytes())).value();
        // The maps are compared whole, so a material that paints triangles it should not have is
        // noticed as well as one that is short of them.
        EXPECT_EQ(TrianglesByMaterial(model), row.triangles) << row.name;
    }
}

TEST(C4DImport, APrimitiveGivesItsCacheAndEachChildOnce) {
    FileBuilder f;
    const auto model = Import(f, [&] {
        f.Object(5159, u"Box", [&] {
            // The last argument writes what the primitive made into its header, while the triangle
            // is an ordinary child. The cube's 12 and the child's 1 make 13; a cache drawn twice
            // would give 25 and a child drawn twice 14.
            f.ObjectHeader({}, {}, [&] { WriteCube(f); });
            f.Chunk(110100, 0, [&] { WriteTriangle(f); });
        });
    });
    EXPECT_EQ(TriangleCount(model.value()), 13u);
}

/// A symmetry generator whose document kept no result.
void WriteSymmetry(FileBuilder& f, int32_t plane, const FileBuilder::Placement& placement,
                   const Body& children) {
    // The header is written without a cache, so the file holds only the children and the plane,
    // and the mirror image has to be made while reading.
    f.Begin(5142).Node(u"Symmetry", 0, [&] { f.Entry(1000, 15).Int(plane); }).DataChunk(5142);
    f.Chunk(110100, 0, children).PlacedHeader(placement).End();
}

/// Each triangle's normal stands on it, on the side from which its corners turn anticlockwise.
void ExpectUprightNormals(const ModelData& model) {
    // Takes the vertices in threes, so their number must be a multiple of three. Only the first
    // corner's normal is read. The cross product shows that it is on the right side, and the two
    // products with the edges show that it is upright on them to within 1e-4; its length is not
    // checked.
    for (size_t i = 0; i < model.vertices.size(); i += 3) {
        const ModelVertex* corners = &model.vertices[i];
        const Float3 a = corners[0].position, b = corners[1].position, c = corners[2].position;
        const Float3 normal = corners[0].normal;
        EXPECT_GT(Dot(Cross(b - a, c - a), normal), 0) << i;
        EXPECT_NEAR(Dot(b - a, normal), 0, 1e-4) << i;
        EXPECT_NEAR(Dot(c - a, normal), 0, 1e-4) << i;
    }
}

/// To a thousandth, which rounding errors do not reach.
std::vector<std::array<long, 3>> SortedPositions(std::span<const ModelVertex> vertices) {
    // Sorting makes the order of the corners irrelevant, which a mirror image reverses. Rounding
    // comes before sorting, since two floats that differ only in their last bits could otherwise
    // sort differently in the two lists being compared.
    std::vector<std::array<long, 3>> positions;
    for (const ModelVertex& vertex : vertices) {
        const Float3 p = vertex.position * 1000;
        positions.push_back({std::lround(p.x), std::lround(p.y), std::lround(p.z)});
    }
    std::ranges::sort(positions);
    return positions;
}

TEST(C4DImport, ASymmetryWithoutItsResultAddsTheMirrorImageOfItsChildren) {
    const auto turn = [](Float3 flip) { return [=](Float3 p) { return p * flip; }; };
    // The mirror plane moves with the generator. With the object at x = 10, the child's point at
    // 15 goes to 20 - 15 = 5. After a quarter turn about y, the z axis that the XY plane is
    // upright on lies along x, so it is x that changes its sign.
    const struct {
        const char* name;
        int32_t plane;
        FileBuilder::Placement placement;
        std::function<Float3(Float3)> mirror;  ///< in the model's axes
    } cases[] = {
        {"XY", 0, {}, turn({1, 1, -1})},
        {"ZY", 1, {}, turn({-1, 1, 1})},
        {"XZ", 2, {}, turn({1, -1, 1})},
        {"an unknown plane, as ZY", 7, {}, turn({-1, 1, 1})},
        {"ZY moved along x",
         1,
         {.position = {10, 0, 0}},
         [](Float3 p) { return Float3(20 - p.x, p.y, p.z); }},
        {"XY turned a quarter about y",
         0,
         {.rotation = {std::numbers::pi / 2, 0, 0}},
         turn({-1, 1, 1})},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FileBuilder f;
        const auto model = Import(f, [&] {
            WriteSymmetry(f, row.plane, row.placement, [&] {
                f.Object(5100, u"Half", [&] {
                    f.List(110108, [&] {
                        f.PointTag({{0, 0, 0}, {1, 0, 0}, {1, 2, 3}}).PolygonTag({{0, 1, 2, 2}});
                    });
                    // Puts the triangle beside the ZY plane, at x from 5 to 6, so that its image
                    // at -6 to -5 cannot be taken for the triangle itself.
                    f.ObjectHeader({5, 0, 0});
                });
            });
        });
        // The child and its image share one mesh: the first three vertices are the child's own,
        // the last three the image's.
        ASSERT_EQ(model.value().meshes.size(), 1u);
        ASSERT_EQ(model->vertices.size(), 6u);
        // The expected image is worked out from the child's vertices as they were loaded, so the
        // table needs no absolute positions.
        std::vector<ModelVertex> mirrored(model->vertices.begin(), model->vertices.begin() + 3);
        for (ModelVertex& vertex : mirrored) vertex.position = row.mirror(vertex.position);
        EXPECT_EQ(SortedPositions(std::span(model->vertices).subspan(3)),
                  SortedPositions(mirrored));
        // Mirroring positions alone would leave the image's triangles turned the wrong way round,
        // so the order of the corners and the normals have to follow.
        ExpectUprightNormals(*model);
    }

    // Counts the triangles for one triangle below a symmetry. `nested` puts a second symmetry
    // between the two, and `cached` gives the outer one a stored result of one triangle.
    const auto count = [](bool enabled, bool nested, bool cached) {
        FileBuilder f;
        const auto triangle = [&] { WriteTriangle(f); };
        const auto inner = [&] {
            if (!nested) return triangle();
            WriteSymmetry(f, 0, {}, triangle);
        };
        const auto model = Import(f, [&] {
            f.Begin(5142).Node(u"Symmetry").DataChunk(5142).Chunk(110100, 0, inner);
            f.PlacedHeader({.enabled = enabled}, cached ? Body(triangle) : Body()).End();
        });
        return TriangleCount(model.value());
    };
    EXPECT_EQ(count(true, false, false), 2u);
    EXPECT_EQ(count(false, false, false), 1u) << "switched off";
    // The inner symmetry makes 2 out of 1, and the outer one doubles both.
    EXPECT_EQ(count(true, true, false), 4u) << "within another";
    // A stored result stands in for the mirroring: its one triangle and the child's one make 2.
    EXPECT_EQ(count(true, false, true), 2u) << "its result, and its child";
}

/// A triangle with a header, placed and shown as `placement` says.
void WritePlacedTriangle(FileBuilder& f, const FileBuilder::Placement& placement,
                         int32_t flags = 0) {
    f.Object(
        5100, u"Triangle",
        [&] {
            f.List(110108, [&] {
                f.PointTag({{0, 0, 0}, {1, 0, 0}, {1, 2, 3}}).PolygonTag({{0, 1, 2, 2}});
            });
            // The header follows the tag list. The flags go to the object itself and not into the
            // header.
            f.PlacedHeader(placement);
        },
        flags);
}

TEST(C4DImport, ObjectsSwitchedOffOrHiddenFromRenderingAreNotDrawn) {
    using Placement = FileBuilder::Placement;
    constexpr int32_t kNull = 5140, kBox = 5159, kBoole = 1010865, kShown = 0, kHidden = 1;
    const Placement off{.enabled = false}, hidden{.renderVisibility = kHidden},
        shown{.renderVisibility = kShown};
    // Switching off and hiding work differently. An object switched off loses its own polygons or
    // its cache, but its children stay and keep their place. Hiding passes down to the children
    // until one of them says that it is shown. A cube or a cache counts 12 and the child 1, so
    // each total tells which of them was drawn.
    const struct {
        const char* name;
        int32_t type;  ///< of the parent of a triangle
        Placement parent, child;
        size_t triangles;
    } cases[] = {
        {"a cube over a triangle", c4d::kPolygonObjectType, {}, {}, 13},
        {"the cube switched off", c4d::kPolygonObjectType, off, {}, 1},
        {"the triangle switched off", c4d::kPolygonObjectType, {}, off, 12},
        {"the cube hidden, and so the triangle", c4d::kPolygonObjectType, hidden, {}, 0},
        {"the cube hidden, the triangle shown", c4d::kPolygonObjectType, hidden, shown, 1},
        {"a null hidden", kNull, hidden, {}, 0},
        {"a null switched off, which still places", kNull, off, {}, 1},
        {"a box with its cache", kBox, {}, {}, 13},
        {"the box switched off", kBox, off, {}, 1},
        {"the box hidden, with what it made", kBox, hidden, {}, 0},
        {"a generator with its result", kBoole, {}, {}, 13},
        {"the generator switched off, which makes nothing", kBoole, off, {}, 1},
        {"the generator hidden", kBoole, hidden, {}, 0},
    };
    for (const auto& row : cases) {
        FileBuilder f;
        const auto model = Import(f, [&] {
            const auto child = [&] { WritePlacedTriangle(f, row.child); };
            // A polygon object has its own geometry, so here the cube itself is the parent, and
            // the child and the header go into its body.
            if (row.type == c4d::kPolygonObjectType) {
                return WriteCube(f, {},
                                 [&] { f.Chunk(110100, 0, child).PlacedHeader(row.parent); });
            }
            // A null makes nothing, so it gets no cache. The other two types carry a cube as what
            // they made.
            const bool makes = row.type != kNull;
            f.Begin(row.type).Node(u"Parent").DataChunk(row.type).Chunk(110100, 0, child);
            f.PlacedHeader(row.parent, makes ? Body([&] { WriteCube(f); }) : Body()).End();
        });
        EXPECT_EQ(TriangleCount(model.value()), row.triangles) << row.name;
    }
}

// A generator whose document kept its result has used up its inputs: neither drawn nor named.
TEST(C4DImport, TheInputsOfAGeneratorWhoseResultIsKeptArePartOfIt) {
    constexpr int32_t kBoole = 1010865, kSphere = 5160;
    for (const bool kept : {true, false}) {
        FileBuilder f;
        f.Document(
            [&] {
                f.Settings(25, 2).List(110107, [&] {
                    f.Begin(kBoole).Node(u"Boole").DataChunk(kBoole).Chunk(110100, 0, [&] {
                        // The flag marks the sphere and the first triangle as inputs of the
                        // generator. With the result kept, the cube's 12 and the unmarked triangle
                        // make 13. Without it, both triangles are drawn, and the sphere, which has
                        // no polygons in the file, is reported.
                        f.Object(kSphere, u"Sphere", {}, c4d::BaseObject::kCacheFlag);
                        WritePlacedTriangle(f, {}, c4d::BaseObject::kCacheFlag);
                        WritePlacedTriangle(f, {});  // not an input
                    });
                    f.PlacedHeader({}, kept ? Body([&] { WriteCube(f); }) : Body()).End();
                });
            },
            /*cachesStored=*/false);
        const TempFolder folder;
        // Has to be there before the load, as it collects what is reported while it lives.
        LossScope said;
        const ModelData model = Load(folder.Write("a.c4d", f.Bytes())).value();
        EXPECT_EQ(TriangleCount(model), kept ? 13u : 2u) << kept;
        EXPECT_EQ(said.Take().IsEmpty(), kept) << "the sphere named as left out";
    }
}

TEST(C4DImport, MirroredAndStretchedObjectsKeepTheirFacesOutside) {
    // A single negative scale mirrors the cube and turns its faces over, and two cancel out. A
    // turned cube in a stretched parent is skewed, and there a normal that is carried along like a
    // point no longer stands upright on its face.
    const struct {
        const char* name;
        FileBuilder::Placement parent, cube;
    } cases[] = {
        {"as it is", {}, {}},
        {"mirrored", {}, {.scale = {-1, 1, 1}}},
        {"mirrored twice", {}, {.scale = {-1, -1, 1}}},
        {"turned in a stretched null", {.scale = {1, 3, 1}}, {.rotation = {0, 0, 0.5}}},
        {"turned in a mirrored null", {.scale = {1, 1, -2}}, {.rotation = {0.3, 0.2, 0}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FileBuilder f;
        const auto model = Import(f, [&] {
            f.Object(5140, u"Null", [&] {
                f.Chunk(110100, 0, [&] { WriteCube(f, {}, [&] { f.PlacedHeader(row.cube); }); });
                f.PlacedHeader(row.parent);
            });
        });
        ASSERT_EQ(model.value().vertices.size(), 36u);
        ExpectUprightNormals(*model);
        for (const ModelVertex& vertex : model->vertices) {
            // No placement here moves anything, so the origin stays inside the cube and an outward
            // normal always points to the same side as the position of its vertex.
            EXPECT_GT(Dot(vertex.normal, vertex.position), 0) << "faces outwards";
        }
    }
}

TEST(C4DImport, AQuadThatIsNotConvexIsSplitAlongTheDiagonalInside) {
    // A dart whose second corner points inward: split from its first, it would fold over.
    for (const auto& corners : {std::array{0, 1, 2, 3}, std::array{1, 2, 3, 0}}) {
        // The corners start once at the first and once at the notch. The only diagonal inside runs
        // between the second and the fourth point, so a reader that always split from the same
        // corner would fail one of the two orders.
        FileBuilder f;
        const auto model = Import(f, [&] {
            f.Object(5100, u"Dart", [&] {
                f.List(110108, [&] {
                    f.PointTag({{4, 0, 0}, {1, 1, 0}, {0, 4, 0}, {0, 0, 0}})
                        .PolygonTag({{corners[0], corners[1], corners[2], corners[3]}});
                });
            });
        });
        ASSERT_EQ(model.value().vertices.size(), 6u);
        std::array<Float3, 2> normals;
        // Split from the first point, the two triangles would have cross products of -8 and 16
        // along z in the file's axes. Their opposite signs are the fold that the product of the
        // normals below detects.
        for (size_t t = 0; t < 2; ++t) {
            const ModelVertex* corner = &model->vertices[3 * t];
            normals[t] = Cross(corner[1].position - corner[0].position,
                               corner[2].position - corner[0].position);
        }
        EXPECT_GT(Dot(normals[0], normals[1]), 0) << "folds over from corner " << corners[0];
    }
}

TEST(C4DImport, AHiddenLayerHidesItsMeshesButNotTheirChildren) {
    // Links the cube to the layer. The triangle below the cube has no such link, so it must be
    // drawn whatever the layer says.
    constexpr uint64_t kLayerGoal = 9;
    for (const bool visible : {true, false}) {
        FileBuilder f;
        const auto onLayer = [&] {
            // An object header written field by field, up to the link to the layer. The child
            // comes after it, in the body of the same cube.
            f.Begin(110050, 5).Int(0).Int(0).Container().Byte(0).String(u"").Int(0).Int(0);
            f.Link(kLayerGoal).End().Chunk(110100, 0, [&] { WriteTriangle(f); });
        };
        f.Document([&] {
            // The layers are written after the objects, so a link can be resolved only when the
            // whole document has been read.
            f.List(110107, [&] { WriteCube(f, {}, onLayer); }).List(110134, [&] {
                f.Begin(100004801).Node(u"Layer", kLayerGoal).Begin(110313);
                // All eight flags of the layer change together, so this does not tell which of
                // them hides the mesh.
                Repeat(8, [&] { f.Bool(visible); });
                f.Vector({}).End().End();
            });
        });
        const TempFolder folder;
        EXPECT_EQ(TriangleCount(Load(folder.Write("a.c4d", f.Bytes())).value()),
                  visible ? 13u : 1u);
    }
}

TEST(C4DImport, PointsBeyondTheRangeOfAFloatStayFinite) {
    FileBuilder f;
    // 1e300 fits a double but is far above the greatest float, about 3.4e38, and would become
    // infinite if merely narrowed. The test asks for a finite value and not for a particular one.
    const auto model = Import(f, [&] { WriteCube(f, {}, [&] { f.ObjectHeader({1e300, 0, 0}); }); });
    EXPECT_TRUE(std::isfinite(model.value().vertices.at(0).position.x));
}

TEST(C4DImport, KeysBecomeLayersFromTheMeshUpwards) {
    const auto import = [](double secondKey, bool animation) {
        FileBuilder f;
        const auto below = [&] {  // a generator, which has no record
            f.Object(5107, u"Between", [&] { f.Chunk(110100, 0, [&] { WriteTriangle(f); }); });
        };
        const auto lift = [&] {
            // Chunk gives back the builder, so the children are written first and the track after
            // them, both inside the null.
            f.Object(5140, u"Lift", [&] { WriteRise(f.Chunk(110100, 0, below), secondKey); });
        };
        return Import(f, lift, animation).value();
    };

    const ModelData model = import(30, true);
    EXPECT_TRUE(model.hasAnimation);
    // Settings(25, 2) is 25 frames a second over frames 0 to 50.
    EXPECT_EQ(model.timeInfo, (ModelTimeInfo{25, 0, 50}));
    // The point's own 2 and the first key's 10 add up to 12, and turning y over makes it -12.
    EXPECT_EQ(model.vertices[0].position, Float3(1, -12, 3)) << "is stored at the first key";

    const auto& layers = model.meshes.at(0).animationLayers;
    // The mesh itself, the object between, and the null with the keys, in that order. The middle
    // one has no record of its placement, but still gets a layer, whose scale must be 1 and not 0.
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[1].defaultScale, Float3(1));
    const auto& keys = layers[2].keyframes;
    ASSERT_EQ(keys.size(), 2u);
    // Time 500 is half a second, or 12.5 frames, and the half is dropped. Time 1000 is exactly
    // frame 25.
    EXPECT_EQ(keys[0].frame, 12);
    EXPECT_EQ(keys[1].frame, 25);
    EXPECT_EQ(keys[1].value.position.y, -30);
    EXPECT_LT(layers[2].Evaluate(12.5f, 25, false).position.y, -10) << "sets off along its handle";

    // Two equal keys move nothing, so they do not make the model an animated one.
    EXPECT_FALSE(import(10, true).hasAnimation);
    EXPECT_FALSE(import(30, false).hasAnimation);
}

TEST(C4DImport, HostileFilesEndCleanly) {
    const auto onNull = [](FileBuilder& f, const Body& chunks) { f.Object(5140, u"", chunks); };
    // `loads` tells the two good outcomes apart: the damaged part is dropped and the rest loads,
    // or the whole file is refused. What does load must have no vertices, so a polygon with a bad
    // index may not leave any behind.
    const struct {
        const char* name;
        std::function<void(FileBuilder&)> write;
        bool loads;
    } cases[] = {
        {"index -1", [](FileBuilder& f) { WriteTriangle(f, -1); }, true},
        {"index past the end", [](FileBuilder& f) { WriteTriangle(f, 3); }, true},
        {"repeated key list",
         [&](FileBuilder& f) {
             // The curve has the same key list twice and then an empty one.
             const auto keys = [&] { f.List(110419, [&] { f.Key(0, 1).Key(40, 2); }); };
             const auto curve = [&] { keys(), keys(), f.Chunk(110419, 0); };
             onNull(f, [&] { f.List(110417, [&] { f.Track(kPosition, kY, curve); }); });
         },
         true},
        {"a null that claims polygons",
         [&](FileBuilder& f) { onNull(f, [&] { f.DataChunk(5100).Chunk(110132, 0); }); }, true},
        {"huge segment count",
         [&](FileBuilder& f) {
             // The count says 2^31 - 1 segments and no data follows, so the load must fail and not
             // go by the number.
             onNull(f, [&] {
                 f.List(110108, [&] { f.Begin(5672).Begin(5672).Int(INT32_MAX).End().End(); });
             });
         },
         false},
        {"many keys above many meshes",
         [&](FileBuilder& f) {
             // Each mesh carries the layers of the objects above it, so these 2000 keys would be
             // repeated for each of the 2000 meshes: four million keys out of a small file. The
             // file is refused instead.
             const auto keys = [&] {
                 for (int i = 0; i < 2000; ++i) f.Key(40 * i, i);
             };
             onNull(f, [&] {
                 f.List(110417, [&] { f.Track(kPosition, kY, [&] { f.List(110419, keys); }); });
                 f.Chunk(110100, 0, [&] { Repeat(2000, [&] { f.Chunk(5100, 0); }); });
             });
         },
         false},
        {"many textures on many selections",
         [](FileBuilder& f) {
             WriteCube(f, [&] {
                 // With 8000 tags and 8000 selections of one name on a cube, matching each with
                 // each would take 64 million steps.
                 Repeat(8000, [&] { f.TextureTag(kMaterialGoal, 6, u"A").SelectionTag(u"A", {}); });
             });
         },
         false},
        {"deep children",
         [](FileBuilder& f) {
             // The chunks are begun and not ended, 100,000 pairs deep. Reading them with one
             // nested call for each level and no limit could use up the stack.
             for (int i = 0; i < 100'000; ++i) f.Begin(5140).Begin(110100);
         },
         false},
        {"deep tracks",
         [](FileBuilder& f) {
             f.Begin(5140);
             for (int i = 0; i < 100'000; ++i) f.Begin(110417).Begin(5350);
         },
         false},
    };
    for (const auto& row : cases) {
        FileBuilder f;
        const auto model = Import(f, [&] { row.write(f); });
        EXPECT_EQ(model.has_value(), row.loads) << row.name;
        EXPECT_TRUE(!model || model->vertices.empty()) << row.name;
    }
}

// A file that yields no model says why: what the reader met, and where.
TEST(C4DImport, AFileThatCannotBeReadSaysWhatTheReaderMet) {
    FileBuilder f;
    f.Document([&] {
        c4d::test::WriteMaterials(f);
        f.Settings(25, 2).List(110107, [&] { WriteCube(f); });
    });
    const std::vector<uint8_t>& whole = f.Bytes();
    // What a scene begins with. The cases include a file that differs from it only in the eighth
    // byte, which must be told apart as another kind of file. A single byte after the header is
    // too little for a chunk.
    const std::string_view header = "QC4DC4D6";
    std::vector<std::pair<std::string, std::string>> cases = {
        {"", ": it is empty."},
        {"QC4D", ": it is too short to be a C4D document."},
        {"QC4DC4D5 a preset", ": it is a C4D file of another kind than a scene."},
        {"v 0 0 0\nv 1 0 0", ": it does not begin as a C4D document does."},
        {std::string(header) + "\x7f", "runs past its end at byte 9: the file is cut short"},
    };
    // Cuts of a real document all through it, and documents with a value out of place.
    for (size_t size = header.size(); size < whole.size(); size += 7) {
        // The first cut leaves the bare header, and that too must count as cut short. Shorter
        // files are given other reasons, as the first cases show.
        cases.emplace_back(std::string(whole.begin(), whole.begin() + size), "is cut short");
    }
    const std::pair<std::function<void(FileBuilder&)>, std::string> damages[] = {
        {[](FileBuilder& d) { d.Begin(110107).Begin(5140).Float(1); },
         "holds a value where a chunk must begin: the file is damaged"},
        {[](FileBuilder& d) { d.Begin(999).Tag(7); },
         "cannot be passed over, as what it holds is damaged"},
    };
    for (const auto& [write, reason] : damages) {
        FileBuilder d;
        d.Document([&] { write(d); });
        cases.emplace_back(std::string(d.Bytes().begin(), d.Bytes().end()), reason);
    }

    const TempFolder folder;
    for (const auto& [bytes, reason] : cases) {
        const std::string path = folder.Write("a.c4d", bytes);
        // A new scope for each file, so that the one line expected below cannot come from the file
        // before it.
        LossScope said;
        EXPECT_FALSE(C4DFileModel().Load(path, true, true)) << bytes.size() << " bytes";
        const std::vector<std::string> lines = said.Take().Lines();
        // Stops the test on failure, since the next checks read the first line.
        ASSERT_EQ(lines.size(), 1u) << bytes.size() << " bytes";
        EXPECT_TRUE(lines[0].starts_with("No model can be read from " + path + ": ")) << lines[0];
        EXPECT_NE(lines[0].find(reason), std::string::npos) << bytes.size() << ": " << lines[0];
    }
    LossScope said;
    EXPECT_FALSE(C4DFileModel().Load(folder.Path("gone.c4d"), true, true));
    EXPECT_TRUE(said.Take().IsEmpty()) << "its caller says that it cannot be found";
}

TEST(TextureProjection, PlacesPoints) {
    // The expected values fix where u begins and which way it runs: on the sphere, u is 0 along x
    // and 0.75 along negative z. The last row casts 4 to the type, which must give (0, 0) for a
    // point that is not at the origin.
    const struct {
        ProjectionType type;
        c4d::C4DVector point;
        TextureUV uv;
    } cases[] = {
        {ProjectionType::Spherical, {0, 0, -1}, {0.75, -0.5}},
        {ProjectionType::Spherical, {1, 7, 0}, {0, -1}},
        {ProjectionType::Cylindrical, {0, 1, 1}, {0.25, -1}},
        {ProjectionType::Flat, {0.5, -1, 9}, {0.75, 0}},
        {ProjectionType::Cubic, {-1, 0, 0.5}, {0.25, -0.5}},
        {ProjectionType::Cubic, {0.5, 1, 0.5}, {0.75, 0.25}},
        {ProjectionType::PolarWrap, {1, 0, 0}, {1.25, 1}},
        {ProjectionType{4}, {1, 2, 3}, {0, 0}},
    };
    for (const auto& [type, point, expected] : cases) {
        const TextureUV uv = ProjectPointUV({.type = type, .tiling = {}}, point, point);
        EXPECT_NEAR(uv.u, expected.u, 1e-6) << int(type);
        EXPECT_NEAR(uv.v, expected.v, 1e-6) << int(type);
    }
}

TEST(TextureProjection, MendsSeamsAndPoles) {
    const C4DProjection sphere{.tiling = {}};
    // The quad straddles the line where u jumps from 1 to 0. Its corners at z = -0.1 have a u of
    // about 0.984 and those at z = 0.1 about 0.016. The latter must be raised by 1 to 1.016, or
    // the texture would run backwards across the whole face.
    const Corners acrossSeam{{{1, 0, -0.1}, {1, 0.2, -0.1}, {1, 0.2, 0.1}, {1, 0, 0.1}}};
    for (const TextureUV& uv : ProjectPolygonUVs(acrossSeam, {}, sphere)) {
        EXPECT_NEAR(uv.u, 1, 0.02);
    }
    // A point on the pole has no direction around the axis, so its u is taken from its neighbours:
    // 0.25 at (0, 0, 1) and 0.5 at (-1, 0, 0) give 0.375. The last corner is repeated, as in any
    // triangle, and must not weigh twice.
    const Corners atPole{{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {-1, 0, 0}}};
    EXPECT_NEAR(ProjectPolygonUVs(atPole, {}, sphere)[1].u, 0.375, 1e-9);
    // With all corners at the origin there is no direction to work from, and the result must still
    // be a plain 0.
    EXPECT_EQ(ProjectPolygonUVs({}, {}, sphere)[0].u, 0);
}

TEST(C4DImport, EverySampleLoads) {
    SKIP_WITHOUT_SAMPLES();
    for (const auto& folder : platform::ListFolder(SamplePath("c4d"))) {
        for (const auto& entry : platform::ListFolder(SamplePath("c4d/" + folder.name))) {
            // The folders also hold the exports that other tests compare with.
            if (!entry.name.ends_with(".c4d")) continue;
            EXPECT_TRUE(Load(SamplePath("c4d/" + folder.name + "/" + entry.name))) << entry.name;
        }
    }
}

// Each face as the authors' own exports paint it: by the material that its tag links, and where
// no selection holds it, by the object's one material if it has only one.
TEST(C4DImport, SamplesArePaintedAsTheirAuthorsExportsPaintThem) {
    SKIP_WITHOUT_SAMPLES();
    const struct {
        const char* sample;
        const char* mesh;
        Float3 diffuse;
    } cases[] = {
        {"diverx/tunnel", "Water", {0.463f, 0.626f, 0.8f}},
        {"explore/Tree", "Würfel", {0.478f, 0.184f, 0}},
        {"explore/Tree", "Kugel", {0, 0.541f, 0.171f}},
        {"explore/Tree", "Kugel.1", {0, 0.847f, 0.268f}},
        {"explore/Tree", "Kugel.3", {0, 0.316f, 0.1f}},
        {"explore/Tree", "Kugel.4", {0, 0.673f, 0.213f}},
    };
    for (const auto& [sample, name, diffuse] : cases) {
        SCOPED_TRACE(std::string(sample) + " " + name);
        const ModelData model = Load(SamplePath("c4d/" + std::string(sample) + ".c4d")).value();
        const auto mesh = std::ranges::find(model.meshes, name, &ModelMesh::name);
        ASSERT_NE(mesh, model.meshes.end());
        for (const ModelMaterialGroup& group : mesh->groups) {
            if (group.triangles.empty()) continue;
            // The colours in the table are rounded to three places, so the distance may be up to
            // 0.002.
            EXPECT_NEAR(Length(model.materials.at(group.material).diffuseColor - diffuse), 0, 2e-3);
        }
    }
}

TEST(C4DImport, SamplesMatchTheirAuthorsExports) {
    SKIP_WITHOUT_SAMPLES();
    for (const std::string name : {"fly-game/fence", "fly-game/testbunny", "spinner/spinner",
                                   "city/car", "city/van", "city/saloon"}) {
        SCOPED_TRACE(name);
        ModelData ours = Load(SamplePath("c4d/" + name + ".c4d"), /*animation=*/false).value();
        // The export goes through the same Load, which picks another reader by its ending.
        ModelData theirs = Load(SamplePath("c4d/" + name + ".reference.obj")).value();
        EXPECT_EQ(TriangleCount(ours), TriangleCount(theirs));
        // Without a material file beside the export there are no materials to compare, and only
        // the shape is checked.
        if (platform::GetFileInfo(SamplePath("c4d/" + name + ".reference.mtl"))) {
            EXPECT_EQ(TrianglesByMaterial(ours), TrianglesByMaterial(theirs));
        }

        // Both models are normalized before distances are taken, so the limit below is relative to
        // the normalized size and not to the units of either file.
        ours.Normalize();
        theirs.Normalize();
        float farthest = 0;
        // Looks for the nearest exported vertex to each of ours, but not the other way round, so a
        // vertex that only the export has goes unnoticed here. The order of the vertices does not
        // matter.
        for (const ModelVertex& vertex : ours.vertices) {
            // Distances stay squared until the end. Starting at 2 also means that an export
            // without vertices fails, as the root of 2 is far above the limit.
            float nearest = 2;
            for (const ModelVertex& other : theirs.vertices) {
                // The two readers' axes are half a turn about y apart.
                const Float3 offset = vertex.position - other.position * Float3(-1, 1, -1);
                nearest = std::min(nearest, Dot(offset, offset));
            }
            farthest = std::max(farthest, nearest);
        }
        EXPECT_LT(std::sqrt(farthest), 1e-3);
    }
}

}  // namespace
}  // namespace voxtrel::test
