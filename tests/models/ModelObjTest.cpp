#include "models/obj/ModelObj.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <numeric>
#include <span>
#include <utility>

#include "foundation/files/Bytes.h"
#include "foundation/files/Files.h"
#include "foundation/log/Log.h"
#include "foundation/log/Losses.h"
#include "foundation/scene/ModelSettings.h"
#include "geometry/ModelBudget.h"
#include "geometry/ModelTools.h"
#include "models/FileModelContents.h"
#include "models/obj/MtlReader.h"
#include "models/obj/ObjParser.h"
#include "models/obj/RigReader.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

using ::testing::ElementsAre;

// Each entry's z, or u, is its own index.
const std::string kLists =
    "v 0 0 1\nv 0 0 2\nv 0 0 3\nv 0 0 4\n"
    "vt 1 0\nvt 2 0\nvt 3 0\n"
    "vn 0 0 1\nvn 0 0 -1\n";

/// What the parser gives, read as a model without finishing it.
ModelData Parse(const std::string& text) {
    ParsedObj parsed = ParseObj(text, "test.obj");
    ModelData model;
    model.vertices = std::move(parsed.vertices);
    for (const MeshObj& mesh : parsed.meshes) {
        ModelMesh& to = model.meshes.emplace_back();
        to.name = mesh.GetName();
        for (const GroupObj& group : mesh.groups) {
            to.groups.push_back({group.GetMaterialIndex(), group.triangles});
        }
    }
    for (const MaterialObj& material : parsed.materials) model.materials.push_back(material.values);
    return model;
}

/// Each vertex made from `kLists`, as "position/uv/normal". A normal that the face does not name
/// is made from the faces around it, which on the one line of `kLists` have no direction: "-".
std::string CornersOf(const ModelData& model) {
    std::string text;
    for (const ModelVertex& vertex : model.vertices) {
        const char normal = vertex.normal == Float3() ? '-' : vertex.normal.z > 0 ? '1' : '2';
        text += (text.empty() ? "" : " ") + std::to_string(int(vertex.position.z)) + '/' +
                std::to_string(int(vertex.uv.x)) + '/' + normal;
    }
    return text;
}

/// "name(material:triangles ...)" for each mesh.
std::string MeshesOf(const ModelData& model) {
    std::string text;
    for (const ModelMesh& mesh : model.meshes) {
        text += mesh.name + '(';
        for (const ModelMaterialGroup& group : mesh.groups) {
            text += (text.back() == '(' ? "" : " ") + model.materials.at(group.material).name +
                    ':' + std::to_string(group.triangles.size());
        }
        text += ')';
    }
    return text;
}

ModelMaterial MaterialFrom(const std::string& statements) {
    MaterialObj material("A");
    ReadMtl("newmtl A\n" + statements, {&material, 1});
    return material.values;
}

ModelData LoadAndBuild(const std::string& path, bool importMaterials = true) {
    ModelObj reader;
    EXPECT_TRUE(reader.Load(path, importMaterials, true)) << path;
    return ModelData::BuildFromFileModel(reader);
}

TEST(ObjParser, TurnsAxesAndTextureCoordinates) {
    const ModelData model = Parse("v 1 2 3\nvt 0.25 0.25\nvn 3 0 4\nf 1/1/1 1/1/1 1/1/1");
    EXPECT_EQ(model.vertices.at(0), (ModelVertex{{-1, -2, 3}, {0.25f, 0.75f}, {-0.6f, 0, 0.8f}}));
    EXPECT_EQ(Parse("v 1 2 3\nf 1 1 1").vertices.at(0), (ModelVertex{{-1, -2, 3}}));
}

TEST(ObjParser, FacesOfAFileWithoutNormalsAreLitFlatFromOutside) {
    // A unit cube whose quads wind counter-clockwise seen from outside, as in files.
    const std::string corners =
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nv 0 0 1\nv 1 0 1\nv 0 1 1\nv 1 1 1\n";
    const std::string faces = "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 1 5 7 3\nf 2 4 8 6\nf 3 7 8 4\n";
    const std::string cube = corners + faces;
    const ModelData model = Parse(cube);
    ASSERT_EQ(model.vertices.size(), 36u);
    const Float3 centre(-0.5f, -0.5f, 0.5f);  // With x and y turned.
    for (const ModelVertex& vertex : model.vertices) {
        EXPECT_FLOAT_EQ(Length(vertex.normal), 1);
        EXPECT_GT(Dot(vertex.normal, vertex.position - centre), 0)
            << vertex.normal.x << ", " << vertex.normal.y << ", " << vertex.normal.z;
    }
    // A file's own normals stay, however its faces wind.
    std::string named = faces;
    for (size_t at = 0; (at = named.find_first_of("12345678", at)) != std::string::npos; at += 4) {
        named.insert(at + 1, "//1");
    }
    EXPECT_EQ(Parse("vn 0 0 1\n" + corners + named).vertices.at(0).normal, Float3(0, 0, 1));
}

/// A globe of quads, 16 around and 8 from pole to pole, wound counter-clockwise seen from outside.
/// `names(row)` says whether the faces of a row name the one normal "vn 0 1 0", which they do not
/// have, so that a kept normal is told from one that is made. A band of another material may go
/// round it below the equator.
std::string GlobeWithNormals(const std::function<bool(int row)>& names, bool withBand = false) {
    constexpr int kAround = 16, kRows = 8;
    std::string text = "vn 0 1 0\n";
    for (int row = 0; row <= kRows; ++row) {
        const double polar = std::numbers::pi * row / kRows;
        for (int step = 0; step < kAround; ++step) {
            const double azimuth = 2 * std::numbers::pi * step / kAround;
            text += fmt::format("v {} {} {}\n", std::sin(polar) * std::cos(azimuth),
                                std::sin(polar) * std::sin(azimuth), std::cos(polar));
        }
    }
    // The two polar rows have a corner twice, which leaves one triangle without area.
    std::string_view material;
    for (int row = 0; row < kRows; ++row) {
        // Each statement starts a group, and the groups of one material are drawn as one.
        const std::string_view rowMaterial = withBand && row == kRows / 2 ? "Band" : "Globe";
        if (std::exchange(material, rowMaterial) != rowMaterial) {
            text += fmt::format("usemtl {}\n", rowMaterial);
        }
        for (int step = 0; step < kAround; ++step) {
            const auto corner = [&](int r, int s) {
                return fmt::format(" {}{}", r * kAround + s % kAround + 1, names(row) ? "//1" : "");
            };
            text += "f" + corner(row, step) + corner(row + 1, step) + corner(row + 1, step + 1) +
                    corner(row, step + 1) + "\n";
        }
    }
    return text;
}

TEST(ObjParser, FacesThatNameNoNormalTakeThoseThatTheFacesAroundThemMake) {
    const auto everyOtherRow = [](int row) { return row % 2 == 1; };
    const ModelData model = Parse(GlobeWithNormals(everyOtherRow));
    size_t made = 0;
    const std::span vertices(model.vertices);
    for (size_t first = 0; first < vertices.size(); first += 3) {
        const std::span triangle = vertices.subspan(first, 3);
        if (triangle[0].normal == Float3(0, -1, 0)) continue;  // Named, with y turned.
        made += 3;
        // A triangle without area shows nothing, and has no direction of its own.
        const Float3 origin = triangle[0].position;
        if (Cross(triangle[1].position - origin, triangle[2].position - origin) == Float3()) {
            continue;
        }
        for (const ModelVertex& vertex : triangle)
            // Faces 22.5 degrees apart are smoothed, as automatic normals smooth them, also with
            // those that named their normals.
            ASSERT_GT(Dot(vertex.normal, Normalized(vertex.position)), 0.99f)
                << vertex.position.x << ", " << vertex.position.y << ", " << vertex.position.z;
    }
    EXPECT_EQ(made, 4 * 3 * 16 * 2u);

    // Just as `"normals": "auto"` makes them, material by material.
    const ModelData banded = Parse(GlobeWithNormals(everyOtherRow, /*withBand=*/true));
    ModelData automatic = Parse(GlobeWithNormals([](int) { return false; }, /*withBand=*/true));
    for (const ModelMesh& mesh : automatic.meshes) {
        for (const ModelMaterialGroup& group : mesh.groups) {
            ModelTools::computeAutoNormals(automatic.vertices, group.triangles, Float3(-1),
                                           Float3(1), kDefaultNormalThreshold);
        }
    }
    ASSERT_EQ(automatic.vertices.size(), banded.vertices.size());
    for (size_t i = 0; i < banded.vertices.size(); ++i) {
        if (banded.vertices[i].normal == Float3(0, -1, 0)) continue;
        EXPECT_LT(Length(banded.vertices[i].normal - automatic.vertices[i].normal), 1e-4f) << i;
    }
}

TEST(ObjParser, MissingAndUnusableNumbersAreZero) {
    const std::pair<std::string, Float3> cases[] = {
        {"v\t+1.5e1  -.5\t2.", {-15, 0.5f, 2}},
        {"v 1 2", {-1, -2, 0}},
        {"v nan inf 3", {0, 0, 3}},
        {"v 1e99 2 3", {0, -2, 3}},
        {"v 1 x 3", {-1, 0, 0}},
        {"v", {}},
    };
    for (const auto& [line, position] : cases) {
        EXPECT_EQ(Parse(line + "\nf 1 1 1").vertices.at(0).position, position) << line;
    }
}

TEST(ObjParser, ReadsFaces) {
    const std::pair<std::string, std::string> cases[] = {
        {"f 1 2 3", "1/1/- 2/1/- 3/1/-"},
        {"f  1/3 2/2   3/1 ", "1/3/- 2/2/- 3/1/-"},
        {"f 1//2 2//1 3//2", "1/1/2 2/1/1 3/1/2"},
        {"f 1/1/1 2/2/2 3/3/1 4/1/2", "1/1/1 2/2/2 3/3/1 1/1/1 3/3/1 4/1/2"},
        {"f -3/-1/-1 -2/-2/-2 -1/-3/-1\nv 0 0 5", "2/3/2 3/2/1 4/1/2"},
        {"f 1/2 2/2 3/2\nf 1/3/2 2/3/2 3/3/2\nf 2 3 4",
         "1/2/- 2/2/- 3/2/- 1/3/2 2/3/2 3/3/2 2/1/- 3/1/- 4/1/-"},
        {"f 1 2 5\nv 0 0 5", "1/1/- 2/1/- 5/1/-"},
        {"f 1/1/1 2/2 3/3/1 4/1/1", "1/1/1 3/3/1 4/1/1"},
        {"f 1" + std::string(2000, ' ') + "2 3", "1/1/- 2/1/- 3/1/-"},
        {"f 1 2\rf 2 3 4\r\n\r\n# f 1 2 3\n", "2/1/- 3/1/- 4/1/-"},
        {"f 0 1 99\nf 1 2 3 5\nf -5 1 2\nf 1/4 2/1 3/1\nf 1//3 2//1 3//1\nf 1 2 99999999999\n"
         "f 1//0 2//1 3//1\nf 1/1/-3 2/1/1 3/1/1",
         ""},
    };
    for (const auto& [faces, corners] : cases) {
        EXPECT_EQ(CornersOf(Parse(kLists + faces)), corners) << faces;
    }
}

// Editors indent statements, end lines as their systems do, and put a byte order mark first.
TEST(ObjParser, ReadsEveryLineAsAnyEditorWritesIt) {
    const std::string kStatements[] = {"vn 0 0 -1", "v 0 0 1", "vt 2 0", "f 1/1/1 1/1/1 1/1/1"};
    const auto join = [&](std::string_view before, std::string_view between) {
        std::string text(before);
        for (const std::string& line : kStatements) text += line + std::string(between);
        return text;
    };
    const std::string expected = CornersOf(Parse(join("", "\n")));
    ASSERT_EQ(expected, "1/2/2 1/2/2 1/2/2");
    const std::string cases[] = {
        join("\xEF\xBB\xBF", "\n"), join("", "\r\n"),       join("", "\r"),
        join("", "\n  "),           join(" \t", "\n\t\v "),
    };
    for (const std::string& text : cases) EXPECT_EQ(CornersOf(Parse(text)), expected) << text;

    // A comment stays one, indented or not, and a line continued stays a line of its own.
    EXPECT_EQ(CornersOf(Parse("v 0 0 1\n  # f 1 1 1\nvt 2 0 \\\nf 1 1 1")), "1/2/- 1/2/- 1/2/-");
    MaterialObj material("A");
    ReadMtl("\xEF\xBB\xBFnewmtl A\n  Ns 5", {&material, 1});
    EXPECT_EQ(material.values.specularExponent, 5);
}

/// Twice the area of each triangle along `normal`: negative for one that faces away from it.
std::vector<float> FacingAreas(const ModelData& model, Float3 normal) {
    std::vector<float> areas;
    for (size_t i = 0; i + 2 < model.vertices.size(); i += 3) {
        const Float3 a = model.vertices[i].position, b = model.vertices[i + 1].position,
                     c = model.vertices[i + 2].position;
        areas.push_back(Dot(Cross(b - a, c - a), normal));
    }
    return areas;
}

TEST(ObjParser, FillsAFaceThatIsNotConvexWithItsOwnCorners) {
    // An L, whose fan from its first corner would fold over its notch.
    const std::string ell =
        "v 2 0 0\nv 2 1 0\nv 1 1 0\nv 1 2 0\nv 0 2 0\nv 0 0 0\n"
        "vt 1 0\nvt 2 0\nvt 3 0\nvt 4 0\nvt 5 0\nvt 6 0\nvn 0 0 1\n"
        "f 1/1/1 2/2/1 3/3/1 4/4/1 5/5/1 6/6/1\n";
    const ModelData model = Parse(ell);
    ASSERT_EQ(model.vertices.size(), 12u);
    const std::vector<float> areas = FacingAreas(model, {0, 0, 1});
    EXPECT_THAT(areas, ::testing::Each(::testing::Gt(0)));
    EXPECT_FLOAT_EQ(std::accumulate(areas.begin(), areas.end(), 0.0f), 6);
    // Each vertex is a corner, with the texture coordinates that the face gives it there.
    const ModelData corners = Parse(ell + "f 1/1/1 2/2/1 3/3/1\nf 4/4/1 5/5/1 6/6/1\n");
    for (const ModelVertex& vertex : model.vertices) {
        EXPECT_THAT(std::span(corners.vertices).subspan(12), ::testing::Contains(vertex));
    }
}

TEST(ObjParser, WeighsTheFacesThatCrossThemselvesAsTheyAreFilled) {
    // Stars drawn in one stroke, filled with twice the triangles of their fans and more.
    std::string stars;
    for (int i = 0; i < 5; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * float(2 * i % 5) / 5;
        stars += fmt::format("v {} {} 0\n", std::cos(angle), std::sin(angle));
    }
    constexpr int kStars = 100;
    for (int i = 0; i < kStars; ++i) stars += "f 1 2 3 4 5\n";
    const size_t filled = ParseObj(stars, "stars.obj").vertices.size();
    constexpr size_t kFanVertices = 3 * 3 * kStars;
    EXPECT_GE(filled, 2 * kFanVertices);
    // A budget that their fans would fit, but not what is made of them.
    const uint64_t budget = (filled - 1) * kBytesPerBuiltVertex;
    EXPECT_THROW(ParseObj(stars, "stars.obj", budget), ModelTooLargeError);
}

/// One face of the corners at `radii` in turn round the unit circle, as many times as `faces`.
std::string RoundFaces(int corners, int step, std::initializer_list<double> radii, int faces) {
    std::string text;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * std::numbers::pi * (i * step % corners) / corners;
        const double radius = std::data(radii)[i % radii.size()];
        text += fmt::format("v {} {} 0\n", radius * std::cos(angle), radius * std::sin(angle));
    }
    std::string face = "f";
    for (int i = 1; i <= corners; ++i) face += fmt::format(" {}", i);
    for (int i = 0; i < faces; ++i) text += face + "\n";
    return text;
}

TEST(ObjParser, SaysWhichFacesGetTheirFansForWhatTheirFillWouldCost) {
    const struct {
        std::string text;
        size_t triangles;
        std::vector<std::string> lines;
    } cases[] = {
        // Notches that the fan would cover, filled.
        {RoundFaces(4000, 1, {1, 0.6}, 1), 3998, {}},
        // Stars whose every edge crosses nearly every other, and notches that would keep the
        // tessellator for minutes.
        {RoundFaces(255, 127, {1}, 2),
         2 * 253,
         {"warning: 2 faces of test.obj are drawn as fans from their first corners, which may "
          "cover what they leave open: they cross themselves too often to fill."}},
        {RoundFaces(100'000, 1, {1, 0.6}, 1),
         99'998,
         {"warning: A face of test.obj is drawn as a fan from its first corner, which may cover "
          "what it leaves open: filling it would take too long."}},
    };
    for (const auto& [text, triangles, lines] : cases) {
        LossScope said;
        EXPECT_EQ(ParseObj(text, "test.obj").vertices.size(), 3 * triangles);
        EXPECT_EQ(said.Take().Lines(), lines);
    }
}

TEST(ObjParser, SortsFacesIntoMeshesAndGroups) {
    const std::string f = "f 1 2 3\n";
    const std::pair<std::string, std::string> cases[] = {
        {f + f, "(Default:2)"},
        {"usemtl A\n" + f + "usemtl  B b\n" + f + "usemtl A\n" + f + "g Left arm\n" + f,
         "(A:1 B b:1 A:1)Left arm(A:1)"},
        {"g Early\nv 0 0 0\n" + f + "v 0 0 0\n" + f, "Early()(Default:1)(Default:1)"},
        {"usemtl A\n" + f + "usemtl\n" + f, "(A:1 A:1)"},
        {"usemtl A\nf 1\nusemtl B\n" + f + "usemtl C\nf 1\n", "(A:0 B:1)"},
    };
    for (const auto& [text, meshes] : cases) EXPECT_EQ(MeshesOf(Parse(kLists + text)), meshes);
}

TEST(ObjParser, LogsOnlyUnknownStatements) {
    const LogCapture log;
    Parse("o a\ns 1\nvp 1\n# b\nl 1 2\n");
    EXPECT_EQ(log.Text(), "Unrecognized Obj type: l (test.obj)\n");
}

TEST(MtlReader, ReadsValues) {
    const std::pair<std::string, float> opacities[] = {
        {"Tr 0.25", 0.75f}, {"d 0.5\nd 1.5", 1}, {"d -HALO 0.5", 0.5f}, {"d 0.5\nd -halo", 0.5f}};
    for (const auto& [line, opacity] : opacities) {
        EXPECT_EQ(MaterialFrom(line).opacity, opacity) << line;
    }

    const ModelMaterial material = MaterialFrom(
        "\t KD 0.5 0.25 0\nKs xyz 0 0\nKs 0 0\nKe 1 0 0\nKa 0 1 0\nNs 20\nNs 1 2\n"
        "newmtl a\nNs 30\nnewmtl A B\nNs 40");
    EXPECT_EQ(material, (ModelMaterial{.name = "A",
                                       .diffuseColor{0.5f, 0.25f, 0},
                                       .emissiveColor{0, 1, 0},
                                       .specularExponent = 20}));
}

TEST(MtlReader, ReadsTextures) {
    const struct {
        std::string lines;
        int channel;
        ModelMaterialChannel expected;
    } cases[] = {
        // A file's name keeps its case and its blanks, and is named so when it is missing.
        {"map_Ks -MM 2 3 -o 4 5 -s 6 7 A  b.JPG ", 1, {2, 3, {4, 5}, {6, 7}, "A  b.JPG"}},
        {"map_Kd wood.tga\nmap_Kd wood.jpeg", 0, {.path = "wood.jpeg"}},
        {"bump a.png\nmap_Kd nothing\nmap_bump b.png", 4, {.path = "a.png"}},
        // Every option is read with its count of values, and what follows is the name.
        {"map_Bump -bm 0.030000 -o 0.2 0.2 0.2 sheettexture.jpg",
         4,
         {.uvOffset{0.2f, 0.2f}, .path = "sheettexture.jpg"}},
        {"bump -s 2 A.png", 4, {.uvScale{2, 1}, .path = "A.png"}},
        {"map_Kd -o 0.5 -blendu off -blendv on -boost 2 -cc on -clamp on -imfchan m -t 1 1 "
         "-texres 512 -s 3 4 5 a b.png",
         0,
         {.uvOffset{0.5f, 0}, .uvScale{3, 4}, .path = "a b.png"}},
        // A value that an option lacks begins the name, as does any word once it is reached.
        {"map_Kd -mm 1 x.png", 0, {.path = "-mm 1 x.png"}},
        {"map_Kd a -s 2 2.png", 0, {.path = "a -s 2 2.png"}},
        {"map_Kd -s 2 2 3.png", 0, {.uvScale{2, 2}, .path = "3.png"}},
        // Only a sphere's statement of "refl" gives the channel its options and its file.
        {"refl -s 3 3 -type sphere sky.hdr", 6, {.uvScale{3, 3}, .path = "sky.hdr"}},
        {"refl -s 3 3 -type cube_top sky.hdr\nrefl sky.hdr", 6, {}},
        {"map_refl sky.exr", 6, {.path = "sky.exr"}},
    };
    for (const auto& [lines, channel, expected] : cases) {
        EXPECT_EQ(MaterialFrom(lines).channels[channel], expected) << lines;
    }
}

// Maps of every kind are kept: a kind that textures are not read from is named when the texture is
// left out, as a missing map is.
TEST(MtlReader, KeepsTheMapsOfEveryKind) {
    for (const std::string name : {"wood.jpeg", "Wood.JPG", "grain.JpEg", "a.bmp", "b.Tga", "c.TIF",
                                   "d.tiff", "e.gif", "f.webp", "g.pic", "h.psd", "i"}) {
        EXPECT_EQ(MaterialFrom("map_Ks " + name).channels[1].path, name);
    }
}

TEST(MtlReader, NamesOnlyTheKindsOfPictureThatTexturesAreReadFrom) {
    const std::pair<std::string, bool> names[] = {
        {"wood.jpeg", true}, {"WOOD.JPG", true}, {"a.Tga", true},  {"b.tif", true},
        {"c.TIFF", true},    {"d.bmp", true},    {"e.gif", true},  {"f.webp", true},
        {"g.pic", true},     {"h.Png", true},    {"i.exr", true},  {"j.hdr", true},
        {"k.DDS", true},     {"l.psd", false},   {"m.iff", false}, {"maps.png/n", false},
        {"o", false},        {"", false},
    };
    for (const auto& [name, isTexture] : names)
        EXPECT_EQ(IsTextureFileName(name), isTexture) << name;
}

/// One control that moves "hand", whose parent is "arm".
std::vector<uint8_t> RigFile(const std::string& parentOfArm = "", int32_t poseCount = 1) {
    ByteWriter file;
    const auto name = [&](const std::string& text) {
        file.WriteBytes(TextAsBytes({text.c_str(), text.size() + 1}));
    };
    file.Write(1);
    name("wave");
    file.Write(Float3(1, 2, 3));
    file.Write(1);
    name("hand");
    file.Write(poseCount);
    file.Write(std::array<float, 7>{1, 2, 3, 4, 5, 6, 7});
    file.Write(99);
    for (const auto& [bone, parent] : {std::pair("arm", parentOfArm), {"hand", "arm"}}) {
        name(bone);
        name(parent);
        file.Write(std::array<float, 7>{9, 9, 9, 9, 1, 2, 3});
    }
    return file.Take();
}

TEST(RigReader, ReadsTheFileBesideTheModel) {
    const TempFolder folder;
    folder.Write("robot.vrd", RigFile());
    ModelObj reader;
    ASSERT_TRUE(reader.Load(folder.Write("robot.OBJ", kLists + "f 1 2 3"), true, true));

    const ModelData model = FileModelContents(reader);
    const PoseKey pose{{1, 3, 2, 4}, {-5, -6, -7}};
    EXPECT_TRUE(model.hasNodes);
    EXPECT_THAT(model.nodes, ElementsAre(ModelNode{"wave", 1, 2, 3, {{"hand", {pose}}}}));
    EXPECT_EQ(model.nodeMap.at("hand"), (ModelNodeRest{"arm", Matrix4::Translation({-1, -2, -3})}));
}

TEST(RigReader, KeepsWhatPrecedesADamagedTail) {
    std::vector<uint8_t> cutOff = RigFile();
    cutOff.pop_back();
    std::vector<uint8_t> longer = RigFile();
    longer.push_back('x');
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<std::string> bones;
    } cases[] = {
        {"a byte more", longer, {"arm", "hand"}},
        {"a byte less", cutOff, {"arm"}},
        {"a name too long", RigFile(std::string(255, 'x')), {}},
    };
    for (const auto& [name, file, bones] : cases) {
        SCOPED_TRACE(name);
        const std::optional<ObjRig> rig = ReadRig(file);
        ASSERT_TRUE(rig);
        EXPECT_EQ(rig->nodes.at(0).name, "wave");
        std::vector<std::string> read;
        for (const auto& [name, rest] : rig->nodeMap) read.push_back(name);
        std::ranges::sort(read);
        EXPECT_EQ(read, bones);
    }
}

TEST(RigReader, IgnoresDamagedFiles) {
    const std::vector<uint8_t> files[] = {
        {},
        {0xff, 0xff, 0xff, 0x7f},
        RigFile("hand"),
        RigFile("arm"),
        RigFile("", INT32_MAX),
        RigFile("", -1),
    };
    for (const std::vector<uint8_t>& file : files) {
        EXPECT_FALSE(ReadRig(file)) << "file " << &file - files;
    }

    const TempFolder folder;
    folder.Write("robot.vrd", RigFile("hand"));
    ModelObj reader;
    ASSERT_TRUE(reader.Load(folder.Write("robot.obj", kLists + "f 1 2 3"), true, true));
    EXPECT_FALSE(reader.HasNodes());
    EXPECT_EQ(reader.GetVertexCount(), 3u);
}

TEST(ModelObj, FindsItsMaterialsAndTexturesWhateverTheirCase) {
    const TempFolder folder;
    folder.Write("Maps/Wood Grain.png", "picture");
    folder.Write("Table.mtl", "newmtl Top\r\nmap_Kd -o 0.5 0.5 -s 2 2 Wood Grain.png\r\n");
    const std::string path = folder.Write(
        "table.obj", "mtllib table.MTL \nusemtl Top\n" + kLists + "f 1 2 3\nusemtl Top\nf 2 3 4\n");

    const ModelData model = LoadAndBuild(path);
    EXPECT_EQ(MeshesOf(model), "(Top:2)");
    EXPECT_EQ(ResolveFileCase(model.materials[0].channels[0].path),
              folder.Path("Maps/Wood Grain.png"));
    EXPECT_THAT(LoadAndBuild(path, false).materials, ElementsAre(ModelMaterial{.name = "Top"}));
}

/// Sets the numbers of the C library to a decimal comma while it lives: a locale of the system, or
/// else one compiled for the test from the system's locale sources.
class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) return;
        }
        const std::string compile =
            "localedef -i de_DE -f UTF-8 " + compiled_.Path(kName) + " >/dev/null 2>&1";
        usesCompiled_ = std::system(compile.c_str()) == 0 &&
                        setenv("LOCPATH", compiled_.Path().c_str(), /*overwrite=*/1) == 0;
        found_ = usesCompiled_ && std::setlocale(LC_ALL, kName);
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, previous_.c_str());
        if (usesCompiled_) unsetenv("LOCPATH");
    }

    bool Found() const { return found_; }

private:
    static constexpr const char* kName = "de_DE.UTF-8";

    std::string previous_ = std::setlocale(LC_ALL, nullptr);
    TempFolder compiled_;
    bool usesCompiled_ = false;
    bool found_ = true;
};

// Scene Setup's toolkit sets the locale of the whole process.
TEST(ModelObj, ReadsNumbersWhateverTheLocale) {
    const CommaLocale locale;
    if (!locale.Found()) GTEST_SKIP() << "There is no locale with a decimal comma here.";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");

    const TempFolder folder;
    folder.Write("maps/WOOD grain.PNG", "picture");
    folder.Write("a.mtl", "newmtl Top\nTr 0.25\nmap_Kd -o 0.5 0.5 -s 2 2 Wood Grain.png\n");
    ModelObj reader;
    ASSERT_TRUE(reader.Load(folder.Write("a.obj",
                                         "mtllib a.mtl\nusemtl Top\nv 1 2 3\n"
                                         "vt 0.25 0.25\nf 1/1 1/1 1/1\n"),
                            true, true));
    const ModelData model = FileModelContents(reader);
    EXPECT_EQ(model.vertices.at(0), (ModelVertex{{-1, -2, 3}, {0.25f, 0.75f}}));
    const std::string triangle = "v 1 0 0\nv 0 1.5 0\nv 0 0 2.25\n";
    EXPECT_EQ(Parse(triangle + "f -3 -2 -1"), Parse(triangle + "f 1 2 3"));
    EXPECT_EQ(Parse(triangle + "f 1 2 3").vertices.at(2).position, Float3(0, 0, 2.25f));

    const ModelMaterial& top = model.materials.at(0);
    EXPECT_EQ(top.opacity, 0.75f);
    EXPECT_EQ(top.channels[0].uvOffset, Float2(0.5f, 0.5f));
    EXPECT_EQ(top.channels[0].uvScale, Float2(2, 2));
    const ModelData built = ModelData::BuildFromFileModel(reader);
    EXPECT_EQ(ResolveFileCase(built.materials.at(0).channels[0].path),
              folder.Path("maps/WOOD grain.PNG"));
}

TEST(ModelObj, FailsOnlyWithoutText) {
    const TempFolder folder;
    EXPECT_FALSE(ModelObj().Load(folder.Path("missing.obj"), true, true));
    const LogCapture log;
    const std::string empty = folder.Write("empty.obj", "");
    EXPECT_FALSE(ModelObj().Load(empty, true, true));
    EXPECT_EQ(log.Text(), "No model can be read from " + empty + ": it is empty.\n");
    EXPECT_EQ(LoadAndBuild(folder.Write("points.obj", "g a\n" + kLists)), ModelData{});
}

TEST(ModelObj, SaysWhyAFileGivesNoGeometry) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"g a\n" + kLists, "it has points but no faces, and only faces are drawn"},
        {"p 1 2 3\n", "it has points but no faces, and only faces are drawn"},
        {kLists + "l 1 2\nl 2 3 4\n", "it has lines but no faces, and only faces are drawn"},
        {"# saved empty\n\n", "it holds no vertices and no faces"},
        {"f 1 2 3\nv 0 0 0\nf 1 2 5\n", "its faces name vertices that it does not have"},
        {"\xFF\xFEv\0 \0"
         "1\0"s,
         "it is UTF-16 text, and OBJ files are ASCII or UTF-8"},
        {"\0v\0 \0"
         "1\0 \0"
         "2"s,
         "it is UTF-16 text, and OBJ files are ASCII or UTF-8"},
        {"PK\3\4\0\0\x14\0"s, "it is not text, as an OBJ file must be"},
    };
    const TempFolder folder;
    for (const auto& [text, why] : cases) {
        const std::string path = folder.Write("none.obj", text);
        ModelObj reader;
        ASSERT_TRUE(reader.Load(path, true, true)) << why;
        EXPECT_EQ(reader.GetVertexCount(), 0u) << why;
        EXPECT_EQ(reader.GetRefusal(), "No model can be read from " + path + ": " + why + ".");
    }
    ModelObj reader;
    ASSERT_TRUE(reader.Load(folder.Write("one.obj", kLists + "f 1 2 3\n"), true, true));
    EXPECT_EQ(reader.GetRefusal(), "");
}

TEST(ModelObj, LoadsTheSamplesWithTheirTextures) {
    SKIP_WITHOUT_SAMPLES();
    const struct {
        std::string name;
        size_t triangles;
        int textures;
    } samples[] = {
        {"spot/spot.obj", 5856, 1},
        {"assorted/spider.obj", 1368, 4},  // No face uses the fifth material of its library.
        {"assorted/cube_usemtl.obj", 12, 0},
        {"assorted/concave_polygon.obj", 64, 0},
        {"cornell-box/CornellBox-Original.obj", 36, 0},
    };
    for (const auto& [name, triangles, textures] : samples) {
        const ModelData model = LoadAndBuild(SamplePath("obj/" + name));
        EXPECT_EQ(model.vertices.size(), 3 * triangles) << name;
        const auto hasTexture = [](const auto& m) { return IsRegularFile(m.channels[0].path); };
        EXPECT_EQ(std::ranges::count_if(model.materials, hasTexture), textures) << name;
    }
}

// A face that runs round the outer circle, along a bridge, round the inner one and back.
TEST(ModelObj, FillsTheRingOfTheSamplesAsARing) {
    SKIP_WITHOUT_SAMPLES();
    const ModelData model = LoadAndBuild(SamplePath("obj/assorted/concave_polygon.obj"));
    const std::vector<float> areas = FacingAreas(model, {-1, 0, 0});
    EXPECT_THAT(areas, ::testing::Each(::testing::Ge(0)));
    // Around its middle, where the hole is, no triangle.
    const Float2 middle(-2.4f, 2.348f);
    for (size_t i = 0; i + 2 < model.vertices.size(); i += 3) {
        std::array<Float2, 3> corner;
        for (size_t k = 0; k < 3; ++k) {
            corner[k] = {model.vertices[i + k].position.y, model.vertices[i + k].position.z};
        }
        const auto side = [&](Float2 from, Float2 to) { return Cross(to - from, middle - from); };
        const bool inside = side(corner[0], corner[1]) > 0 && side(corner[1], corner[2]) > 0 &&
                            side(corner[2], corner[0]) > 0;
        const bool insideBackward = side(corner[0], corner[1]) < 0 &&
                                    side(corner[1], corner[2]) < 0 &&
                                    side(corner[2], corner[0]) < 0;
        EXPECT_FALSE(inside || insideBackward) << i / 3;
    }
}

}  // namespace
}  // namespace voxtrel::test
