// The disk cache keeps what a reader made of a file for as long as the file and the record's
// version stay as they were. So a change to a reader that makes something else of the same file
// must come with a new version, or a later release would go on showing what the earlier one read.
//
// This test keeps a digest of what the readers put into the cache for a few small files that
// touch most of what they read. When the digest changes, bump ModelData::kRecordVersion, and write
// the new version and digest below together.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "c4d/FullDocument.h"
#include "foundation/files/Bytes.h"
#include "foundation/log/Losses.h"
#include "models/LibraryFixture.h"
#include "models/ModelFormats.h"

namespace voxtrel::test {
namespace {

constexpr uint32_t kDigestedVersion = 22;
constexpr std::string_view kReadersDigest = "4a8ae27a10c817b5";

using c4d::test::FileBuilder;

/// One control that moves "hand", whose parent is "arm".
std::vector<uint8_t> RigFile() {
    ByteWriter file;
    const auto name = [&](std::string_view text) {
        file.WriteBytes(TextAsBytes(text));
        file.Write(uint8_t{0});
    };
    file.Write(1);
    name("wave");
    file.Write(Float3(1, 2, 3));
    file.Write(1);
    name("hand");
    file.Write(2);
    file.Write(std::array<float, 14>{1, 2, 3, 4, 5, 6, 7, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1, 1});
    file.Write(99);
    for (const auto& [bone, parent] : {std::pair("arm", ""), {"hand", "arm"}}) {
        name(bone);
        name(parent);
        file.Write(std::array<float, 7>{9, 9, 9, 9, 1, 2, 3});
    }
    return file.Take();
}

/// A triangle below a null that rises between two keys, at 25 frames a second.
std::vector<uint8_t> RisingTriangleDocument() {
    constexpr int32_t kPosition = 903, kY = 1001;
    FileBuilder f;
    f.Document([&] {
        c4d::test::WriteMaterials(f);
        f.Settings(25, 2).List(110107, [&] {
            f.Object(5140, u"Lift", [&] {
                f.Chunk(110100, 0, [&] {
                    f.Object(5100, u"Triangle", [&] {
                        f.List(110108, [&] {
                            f.PointTag({{0, 0, 0}, {1, 0, 0}, {1, 2, 3}})
                                .PolygonTag({{0, 1, 2, 2}});
                        });
                    });
                });
                f.List(110417, [&] {
                    f.Track(kPosition, kY,
                            [&] { f.List(110419, [&] { f.Key(500, 10, 2).Key(1000, 30); }); });
                });
            });
        });
    });
    return f.Bytes();
}

/// Two quads, and a texture tag restricted to a selection of the first: as the only material of
/// the strip, it paints both.
std::vector<uint8_t> PartlyPaintedDocument() {
    FileBuilder f;
    f.Document([&] {
        c4d::test::WriteMaterials(f);
        f.Settings(25, 2).List(110107, [&] {
            f.Object(5100, u"Strip", [&] {
                f.List(110108, [&] {
                    f.PointTag({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}})
                        .PolygonTag({{0, 1, 2, 3}, {1, 4, 5, 2}});
                    f.TextureTag(c4d::test::kMaterialGoal, 6, u"Top")
                        .SelectionTag(u"Top", {{0, 0}});
                });
            });
        });
    });
    return f.Bytes();
}

/// A quad that is not convex, whose second corner points inward.
std::vector<uint8_t> DartDocument() {
    FileBuilder f;
    f.Document([&] {
        c4d::test::WriteMaterials(f);
        f.Settings(25, 2).List(110107, [&] {
            f.Object(5100, u"Dart", [&] {
                f.List(110108, [&] {
                    f.PointTag({{4, 0, 0}, {1, 1, 0}, {0, 4, 0}, {0, 0, 0}})
                        .PolygonTag({{0, 1, 2, 3}});
                });
            });
        });
    });
    return f.Bytes();
}

/// Two triangles, each painted by its own one of two materials of one name.
std::vector<uint8_t> TwinMaterialsDocument() {
    constexpr uint64_t kGoals[] = {31, 32};
    FileBuilder f;
    f.Document([&] {
        f.List(110308, [&] {
            for (const uint64_t goal : kGoals) {
                f.Begin(5703).Node(u"Mat", goal, [&] {
                    f.Entry(2100, 23).Vector({0, double(goal - kGoals[0]), 0});
                });
                f.Begin(5703);
                for (int i = 0; i < 14; ++i) f.Bool(i == 12).Chunk(5899, 0);
                f.End().End();
            }
        });
        f.Settings(25, 2).List(110107, [&] {
            for (const uint64_t goal : kGoals) {
                f.Object(5100, u"Triangle", [&] {
                    f.List(110108, [&] {
                        f.PointTag({{0, 0, double(goal)}, {1, 0, 0}, {1, 2, 3}})
                            .PolygonTag({{0, 1, 2, 2}});
                        f.TextureTag(goal);
                    });
                });
            }
        });
    });
    return f.Bytes();
}

/// A cube hidden from rendering, over a triangle that is shown, and a triangle switched off.
std::vector<uint8_t> HiddenObjectsDocument() {
    constexpr int32_t kShown = 0, kHidden = 1;
    const auto triangle = [](FileBuilder& f, const FileBuilder::Placement& placement) {
        f.Object(5100, u"Triangle", [&] {
            f.List(110108, [&] {
                f.PointTag({{0, 0, 0}, {1, 0, 0}, {1, 2, 3}}).PolygonTag({{0, 1, 2, 2}});
            });
            f.PlacedHeader(placement);
        });
    };
    FileBuilder f;
    f.Document([&] {
        f.Settings(25, 2).List(110107, [&] {
            f.Object(5100, u"Cube", [&] {
                f.List(110108, [&] {
                    f.PointTag({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})
                        .PolygonTag({{0, 1, 2, 3}});
                });
                f.Chunk(110100, 0, [&] { triangle(f, {.renderVisibility = kShown}); });
                f.PlacedHeader({.renderVisibility = kHidden});
            });
            triangle(f, {.enabled = false});
        });
    });
    return f.Bytes();
}

/// A triangle, and an instance of it that stands beside it.
std::vector<uint8_t> InstanceDocument() {
    constexpr uint64_t kTriangleGoal = 33;
    FileBuilder f;
    f.Document([&] {
        f.Settings(25, 2).List(110107, [&] {
            f.LinkedObject(5100, u"Triangle", kTriangleGoal, [&] {
                f.List(110108, [&] {
                    f.PointTag({{0, 0, 0}, {1, 0, 0}, {1, 2, 3}}).PolygonTag({{0, 1, 2, 2}});
                });
            });
            f.Instance(u"Copy", kTriangleGoal, [&] { f.ObjectHeader({4, 0, 0}); });
        });
    });
    return f.Bytes();
}

/// Materials, and no objects.
std::vector<uint8_t> EmptyDocument() {
    FileBuilder f;
    f.Document([&] {
        c4d::test::WriteMaterials(f);
        f.Settings(25, 2).List(110107, [] {});
    });
    return f.Bytes();
}

std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

/// Files of each reader, by their paths in the library.
std::vector<std::pair<std::string, std::vector<uint8_t>>> Fixtures() {
    const auto text = [](const std::string& file) {
        return std::vector<uint8_t>(file.begin(), file.end());
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"Table/table.obj",
         text("# a table\nmtllib Table.MTL\no table\ng Top\nusemtl Wood\n"
              "v 0 0 0\nv 4 0 0\nv 4 2 0\nv 0 2 0\nv 0 0 1\n"
              "vt 0 0\nvt 1 0\nvt 1 1\nvt 0.25 0.75\nvn 0 0 2\nvn 0 1 0\n"
              "f 1/1/1 2/2/1 3/3/1 4/4/1\ns 1\nf -5/-4/-2 -4/-3/-2 -1/-1/-1\n"
              "usemtl Glass\ng Legs\nf 1//2 2//2 5//2\nf 1 2 9\nusemtl Wood\nf 3/1 4/2 5/3\n")},
        {"Table/Table.mtl",
         text(
             "newmtl Wood\nKd 0.5 0.25 0.125\nKs 0.1 0.2 0.3\nKa 0.2 0 0\nNs 12\nTr 0.25\n"
             "map_Kd -bm 0.03 -o 0.2 0.2 0.2 -s 2 3 -mm 0.5 1.5 Wood Grain.PNG\n"
             "map_bump -clamp on bumps.jpg\nmap_Ks grain.TGA\nnewmtl Glass\nd -halo 0.5\nKe 0 0 1\n"
             "refl -type sphere -o 0.5 Sky.hdr\nmap_Ks gone.jpg\n")},
        {"Table/maps/wood grain.png", text("picture")},
        {"Table/bumps.jpg", text("picture")},
        {"flat.obj", text("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nf 1 3 4 2\n")},
        // An L, whose fan would fold over its notch.
        {"ell.obj", text("v 2 0 0\nv 2 1 0\nv 1 1 0\nv 1 2 0\nv 0 2 0\nv 0 0 0\nf 1 2 3 4 5 6\n")},
        // A quad that its face lists over and over, filled once.
        {"walked.obj", text("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf" + Repeated(" 1 2 3 4", 234))},
        {"points.obj", text("v 0 0 0\nv 1 0 0\np 1 2\n")},
        {"robot.obj", text("v 0 0 0\nv 1 0 0\nv 0 1 0\ng hand\nf 1 2 3\n")},
        {"robot.vrd", RigFile()},
        {"quad.c4d", c4d::test::FullDocument("QC4D", 15000)},
        {"old.c4d", c4d::test::FullDocument("XC4D", 9000, /*materialsFirst=*/false)},
        {"rise.c4d", RisingTriangleDocument()},
        {"strip.c4d", PartlyPaintedDocument()},
        {"dart.c4d", DartDocument()},
        {"empty.c4d", EmptyDocument()},
        {"instance.c4d", InstanceDocument()},
        {"twins.c4d", TwinMaterialsDocument()},
        {"hidden.c4d", HiddenObjectsDocument()},
    };
    return files;
}

/// Numbers to a grid of 2^-12, so that the last bits of a float, which another compiler may round
/// otherwise, do not count.
float Snap(float value) {
    constexpr float kGrid = 4096;
    const float snapped = std::round(value * kGrid) / kGrid;
    return snapped == 0 ? 0 : snapped;
}

/// For records that are floats and nothing else.
template <class Floats>
void Snap(Floats& record) {
    static_assert(sizeof(Floats) % sizeof(float) == 0 && std::is_trivially_copyable_v<Floats>);
    auto floats = std::bit_cast<std::array<float, sizeof(Floats) / sizeof(float)>>(record);
    for (float& value : floats) value = Snap(value);
    record = std::bit_cast<Floats>(floats);
}

/// The model with its floats snapped, and the library's folder left out of its texture paths.
void Canonicalize(ModelData& model, const std::string& library) {
    for (ModelVertex& vertex : model.vertices) Snap(vertex);
    for (Float3* point : {&model.centre, &model.boundsMin, &model.boundsMax}) Snap(*point);
    model.halfExtent = Snap(model.halfExtent);
    for (ModelMaterial& material : model.materials) {
        for (Float3* color :
             {&material.diffuseColor, &material.specularColor, &material.emissiveColor,
              &material.reflectionColor, &material.refractionColor}) {
            Snap(*color);
        }
        for (float* scalar :
             {&material.diffuseAmount, &material.specularExponent, &material.ambientAmount,
              &material.reflectionAmount, &material.refractionAmount, &material.emissiveAmount,
              &material.opacity, &material.shininess}) {
            *scalar = Snap(*scalar);
        }
        for (ModelMaterialChannel& channel : material.channels) {
            channel.gamma = Snap(channel.gamma);
            channel.contrast = Snap(channel.contrast);
            Snap(channel.uvOffset);
            Snap(channel.uvScale);
            if (channel.path.starts_with(library)) channel.path.replace(0, library.size(), "/lib/");
        }
    }
    for (ModelMesh& mesh : model.meshes) {
        for (Float3* point : {&mesh.centre, &mesh.boundsMin, &mesh.boundsMax}) Snap(*point);
        for (ModelAnimationLayer& layer : mesh.animationLayers) {
            for (Float3* value :
                 {&layer.defaultPosition, &layer.defaultRotation, &layer.defaultScale}) {
                Snap(*value);
            }
            for (ModelKeyframe& key : layer.keyframes) {
                Snap(key.value.quaternion);
                for (Float3* value : {&key.value.position, &key.value.scale, &key.value.rotation}) {
                    Snap(*value);
                }
                Snap(key.value.curves);
            }
        }
    }
    for (ModelNode& node : model.nodes) {
        for (float* value : {&node.first, &node.second, &node.third}) *value = Snap(*value);
        for (auto& [bone, poses] : node.poses) {
            for (PoseKey& pose : poses) Snap(pose);
        }
    }
    for (auto& [name, bone] : model.nodeMap) Snap(bone.rest);
    model.timeInfo.firstFrame = Snap(model.timeInfo.firstFrame);
    model.timeInfo.lastFrame = Snap(model.timeInfo.lastFrame);
}

/// 64-bit FNV-1a, which is the same on every machine.
class Digest {
public:
    void Add(std::span<const uint8_t> bytes) {
        for (const uint8_t byte : bytes) hash_ = (hash_ ^ byte) * kPrime;
    }
    void Add(std::string_view text) { Add(TextAsBytes(text)); }
    std::string Hex() const { return fmt::format("{:016x}", hash_); }

private:
    static constexpr uint64_t kPrime = 0x100000001b3;
    uint64_t hash_ = 0xcbf29ce484222325;
};

class ModelRecordDigestTest : public LibraryFixture {};

TEST_F(ModelRecordDigestTest, WhatTheReadersMakeChangesOnlyWithTheRecordVersion) {
    const auto fixtures = Fixtures();
    for (const auto& [name, bytes] : fixtures) root.Write(name, bytes);

    Digest digest;
    for (const auto& [name, bytes] : fixtures) {
        if (!CreateFileModel(name)) continue;
        SCOPED_TRACE(name);
        const ModelSettings item = Item(SourceType::LibraryFile, name);
        ModelData model;
        LossScope said;
        ASSERT_TRUE(loader.LoadModel(item, model));

        // What the cache holds, read back as the next run would.
        const CacheFile::Entry entry = GlobalModelCache().Find(item.path);
        ASSERT_TRUE(entry);
        ModelData cached;
        ASSERT_TRUE(cached.Deserialize(entry.data));
        ASSERT_EQ(cached, model);
        Canonicalize(cached, root.Path());

        // The version is the one thing that may change without the rest.
        const std::vector<uint8_t> record = cached.Serialize();
        digest.Add(name);
        digest.Add(ByteView(record).subspan(sizeof(uint32_t)));
        const LossList lines = said.Take();
        for (std::string line : lines.Lines()) {
            if (const size_t at = line.find(root.Path()); at != std::string::npos) {
                line.replace(at, root.Path().size(), "/lib/");
            }
            digest.Add(line);
        }
    }

    EXPECT_EQ(digest.Hex(), kReadersDigest)
        << "What a reader makes of a file has changed: bump ModelData::kRecordVersion, and write "
           "the new version and digest in this test.";
    EXPECT_EQ(ModelData::kRecordVersion, kDigestedVersion)
        << "The version changed: write the digest of the new readers with it in this test.";
}

}  // namespace
}  // namespace voxtrel::test
