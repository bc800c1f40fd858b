/*
 * Runs bytes through the C4D code twice: as a document that is read, executed and cloned, and as a
 * file that C4DFileModel loads and ModelData is built from. The seeds are sample files, if there
 * are any, and documents put together in memory, where each nested lambda writes the contents of
 * the chunk it is passed to. Input that ReadDocument refuses ends the run before a file is
 * written.
 */
#include "Fuzzer.h"
#include "c4d/DocumentReader.h"
#include "c4d/FullDocument.h"
#include "c4d/scene/BaseDocument.h"
#include "geometry/ModelData.h"
#include "models/c4d/C4DFileModel.h"

namespace voxtrel::fuzz {
namespace {

/// A moving parent whose texture is projected on a smoothed child.
std::vector<uint8_t> AnimatedDocument() {
    c4d::test::FileBuilder f;
    const auto keys = [&] { f.List(110419, [&] { f.Key(0, 1, 2).Key(500, 3).Key(1000, 0); }); };
    const auto tags = [&] {
        f.PointTag({{0, 0, 0}, {1, 0, 0}, {1, 2, 3}, {0, 1, 0}});
        // A polygon has four corners, and repeating the third, as in 0, 1, 2, 2, makes it a
        // triangle. The selection's name must stay the one that the parent's texture tags give.
        f.PolygonTag({{0, 1, 2, 2}, {0, 2, 3, 3}}).PhongTag().SelectionTag(u"Top", {{1, 1}});
    };
    const auto parent = [&] {
        f.List(110417, [&] { f.Track(903, 1001, keys).Track(905, 1000, keys); });
        f.List(110108, [&] {
            f.TextureTag(c4d::test::kMaterialGoal, 0, u"Top");
            f.TextureTag(c4d::test::kMaterialGoal, 0, u"Top");
        });
        f.Chunk(110100, 0, [&] { f.Object(5100, u"Child", [&] { f.List(110108, tags); }); });
    };
    f.Document([&] {
        c4d::test::WriteMaterials(f);
        f.Settings(25, 2).List(110107, [&] { f.Object(5140, u"Parent", parent); });
    });
    return f.Bytes();
}

/// A null with a triangle, shown by an instance, whose copy another instance shows; and one that
/// shows its own parent.
std::vector<uint8_t> InstancedDocument() {
    // The numbers by which an instance names what it shows: the group is written with 51 and its
    // copy with 52, so the second instance reaches the group by way of the first.
    constexpr uint64_t kGroupGoal = 51, kCopyGoal = 52;
    c4d::test::FileBuilder f;
    f.Document([&] {
        c4d::test::WriteMaterials(f);
        f.Settings(25, 2).List(110107, [&] {
            f.LinkedObject(5140, u"Group", kGroupGoal, [&] {
                f.Chunk(110100, 0, [&] {
                    f.Object(5100, u"Triangle", [&] {
                        f.List(110108, [&] {
                            f.PointTag({{0, 0, 0}, {1, 0, 0}, {1, 2, 3}});
                            f.PolygonTag({{0, 1, 2, 2}}).TextureTag(c4d::test::kMaterialGoal);
                        });
                    });
                    // Lies inside the group that it shows, so code that simply followed instances
                    // to their targets would never come to an end.
                    f.Instance(u"Loop", kGroupGoal);
                });
            });
            f.Instance(
                u"Copy", kGroupGoal,
                [&] {
                    f.ObjectHeader({4, 0, 0});
                },
                kCopyGoal);
            f.Instance(u"Copy of the copy", kCopyGoal, [&] { f.ObjectHeader({0, 4, 0}); });
        });
    });
    return f.Bytes();
}

}  // namespace

Seeds MakeSeeds() {
    Seeds seeds = ReadSamples(".c4d");
    seeds.push_back(AnimatedDocument());
    seeds.push_back(c4d::test::FullDocument("XC4D", 8000));
    seeds.push_back(c4d::test::FullDocument("YC4D", 11000));
    seeds.push_back(c4d::test::FullDocument("QC4D", 11700));
    seeds.push_back(c4d::test::FullDocument("QC4D", 15000));
    seeds.push_back(InstancedDocument());
    return seeds;
}

void FuzzOne(ByteView input) {
    c4d::BaseDocument document;
    if (!c4d::ReadDocument(input, document)) return;
    document.ExecuteScene();
    document.Clone(0, nullptr);

    // The adapter needs nodes of its own classes, so it reads the file again.
    C4DFileModel reader;
    // Load takes a path, so the bytes go to a scratch file, which each input overwrites.
    const std::string path = WriteScratchFile("fuzz.c4d", input);
    if (!reader.Load(path, /*importMaterials=*/true, /*importAnimation=*/true)) return;
    static_cast<void>(ModelData::BuildFromFileModel(reader));
}

}  // namespace voxtrel::fuzz
