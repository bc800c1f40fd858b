/*
 * Follows a model from its data to the GPU: geometry is prepared on the CPU, uploaded into buffers
 * and then shared through a cache. The first tests call PrepareGeometry through Prepare and need
 * no GL context. Those on GpuModelTest go through a real renderer, mostly by asking the cache
 * twice and comparing the pointers. They cover what makes a cached model stale, what happens when
 * a model is too large to build, and how texture sizes are told.
 */
#include "render/gpumodel/GpuModel.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <set>

#include "foundation/images/PngFile.h"
#include "models/BuiltInModels.h"
#include "models/LibraryFixture.h"
#include "platform/system/Process.h"
#include "render/core/Renderer.h"
#include "render/fixture/GLTest.h"
#include "render/gpumodel/GpuModelCache.h"
#include "render/gpumodel/PreparedGeometry.h"
#include "render/gpumodel/TextureSizes.h"
#include "render/textures/TextureManager.h"
#include "support/CraftedImages.h"
#include "support/PackWriter.h"

namespace voxtrel::test {
namespace {

/// Two faces that meet at a right angle, with the vertices of each and their normals apart. Between
/// their groups lies an empty one.
ModelData Fold() {
    constexpr Float3 kUp{0, 0, 1}, kSide{0, 1, 0};
    ModelData model;
    // The faces share the edge from the origin to (1, 0, 0), yet not its vertices: 0 and 4 lie on
    // the origin and 1 and 3 on the other end, differing in their normals. Tests below rely on
    // these indices.
    model.vertices = {{{0, 0, 0}, {}, kUp},   {{1, 0, 0}, {}, kUp},   {{0, 1, 0}, {}, kUp},
                      {{1, 0, 0}, {}, kSide}, {{0, 0, 0}, {}, kSide}, {{0, 0, 1}, {}, kSide}};
    // The materials are 0, 1 and 2, with 1 on the empty group, so a range that follows a dropped
    // group can be told by its material.
    model.meshes.emplace_back().groups = {{0, {{0, 1, 2}}}, {1, {}}, {2, {{3, 4, 5}}}};
    model.Normalize();
    return model;
}

// Puts the shared edge inside one group instead of between two, so that edges and normals can be
// joined across it.
ModelData FoldInOneGroup() {
    ModelData model = Fold();
    model.meshes[0].groups = {{0, {{0, 1, 2}, {3, 4, 5}}}};
    return model;
}

// Takes the model by value so that a temporary can be passed on as an lvalue, and whatever the
// preparation does to it stays out of the caller's model.
PreparedGeometry Prepare(ModelData model, const GeometrySettings& settings = {}) {
    return PrepareGeometry(model, settings);
}

// Reads the whole buffer back, with the item count worked out from the size GL reports. T must be
// the type that was uploaded, as its size divides the byte count. The copy target is used because
// binding to it leaves the vertex array's own bindings alone.
template <typename T>
std::vector<T> ReadBuffer(const GLBuffer& buffer) {
    GLint size = 0;
    glBindBuffer(GL_COPY_READ_BUFFER, buffer.Name());
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    std::vector<T> items(size / sizeof(T));
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, size, items.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return items;
}

TEST(PreparedGeometry, RangesFollowOneAnotherWithoutEmptyOnes) {
    // Two subdivisions split a triangle into 4 * 4 = 16. The second range must start where the
    // first ends, at 1 or 16, for 2 or 32 triangles in total.
    for (const auto& [level, perFace] : {std::pair(0, 1u), {2, 16u}}) {
        const PreparedGeometry prepared = Prepare(Fold(), {.subdivisionLevel = level});
        const std::vector<GpuMeshGroup>& ranges = prepared.meshes.at(0).groups;
        ASSERT_EQ(ranges.size(), 2u);
        EXPECT_EQ(ranges[1].material, 2);
        EXPECT_EQ(ranges[1].firstTriangle, perFace);
        EXPECT_EQ(ranges[1].triangleCount, perFace);
        EXPECT_EQ(prepared.triangles.size(), 2 * perFace);
        EXPECT_EQ(prepared.displacementDirections.size(), prepared.vertices.size());
    }
}

TEST(PreparedGeometry, AProjectionUnsharesVerticesAndSparesMarkedGroups) {
    EXPECT_EQ(Prepare(BuildUnitPlane()).vertices.size(), 4u);
    GeometrySettings settings{.uvMapping = TextureMapping::BoxPreserveAspect};
    // Under a projection the corners stop sharing vertices, since one position may need different
    // coordinates on different faces.
    EXPECT_EQ(Prepare(BuildUnitPlane(), settings).vertices.size(), 12u);

    ModelData fold = Fold();
    fold.meshes[0].groups[0].keepUVs = true;
    for (const auto mapping : {TextureMapping::BoxPreserveAspect, TextureMapping::PlaneXY}) {
        const VertexArray vertices = Prepare(fold, {.uvMapping = mapping}).vertices;
        // Vertices 0 to 2 belong to the marked group and keep the zero coordinates Fold gave them.
        // Vertices 3 and 4 lie apart along x, so both projections must tell them apart.
        for (int kept = 0; kept < 3; ++kept) EXPECT_EQ(vertices[kept].uv, Float2()) << kept;
        EXPECT_NE(vertices[3].uv, vertices[4].uv);
    }

    settings.optimizeMesh = true;
    EXPECT_LT(Prepare(BuildUnitPlane(), settings).vertices.size(), 12u);
}

TEST(PreparedGeometry, TheEdgeModeKeepsDisplacedFacesTogether) {
    const PreparedGeometry apart = Prepare(FoldInOneGroup());
    // Corners 0 and 4 share a position but move along their own normals here, so displacement
    // would pull the faces apart at the edge.
    EXPECT_EQ(apart.displacementDirections[0], apart.vertices[0].normal);
    EXPECT_EQ(apart.displacementDirections[4], apart.vertices[4].normal);

    // Mode 1 joins them by giving both corners one direction, with no triangles added. Mode 2
    // below adds two triangles to the two of the group.
    const PreparedGeometry connected = Prepare(FoldInOneGroup(), {.edgeMode = 1});
    EXPECT_EQ(connected.displacementDirections[0], connected.displacementDirections[4]);
    EXPECT_EQ(connected.triangles.size(), 2u);

    EXPECT_EQ(Prepare(FoldInOneGroup(), {.edgeMode = 2}).meshes[0].groups[0].triangleCount, 4u);
}

TEST(PreparedGeometry, OnlyDynamicNormalsListTheCornersThatMoveTogether) {
    // The faces meet at 90 degrees, below the threshold of 120, so the corners at the origin are
    // smoothed to one normal.
    GeometrySettings settings{.normalThreshold = 120, .normalsMode = NormalsMode::Auto};
    const PreparedGeometry smooth = Prepare(FoldInOneGroup(), settings);
    EXPECT_EQ(smooth.vertices[0].normal, smooth.vertices[4].normal);
    EXPECT_TRUE(smooth.normalGroups.empty());

    settings.normalsMode = NormalsMode::Dynamic;
    const NormalGroups groups = Prepare(FoldInOneGroup(), settings).normalGroups;
    EXPECT_TRUE(std::ranges::equal(groups.Of(0), std::array{0u, 4u}));
}

TEST(GpuModel, EverythingDrawableHasASerialOfItsOwn) {
    GpuModel model(nullptr);
    model.Build(Fold());
    const GpuMesh& mesh = model.meshes.at(0);
    const GpuMesh copy = mesh;
    // A set drops duplicates, so five entries mean five different serials. A copied mesh gets a
    // new serial of its own, while its groups keep those of the original.
    const std::set serials{model.serial, mesh.serial, copy.serial, mesh.groups[0].serial,
                           mesh.groups[1].serial};
    EXPECT_EQ(serials.size(), 5u);
    EXPECT_EQ(copy.groups[1].serial, mesh.groups[1].serial);
}

// Starts a renderer and a model cache over the library folder of the base fixture.
class GpuModelTest : public LibraryFixture {
protected:
    GpuModelTest() { EXPECT_EQ(renderer.InitGL(), StartupResult::Ready); }

    // Compares the pointers the cache hands out. The references are not given back, so the first
    // model is still held when the second is looked up, and the check for null keeps two failures
    // from passing as sharing.
    bool Shares(const ModelSettings& first, const ModelSettings& second) {
        const GpuModel* model = cache.GetGpuModel(&first);
        EXPECT_TRUE(model);
        return model == cache.GetGpuModel(&second);
    }

    /// Whether a copy of the item still shares its model after an edit.
    bool SharesAfter(const ModelSettings& item, void (*edit)(ModelSettings&)) {
        ModelSettings edited = item;
        edit(edited);
        return Shares(item, edited);
    }

    // Members are destroyed in reverse order, so the cache goes while the renderer it refers to
    // still exists.
    Renderer renderer;
    GLErrorWatch errors;
    GpuModelCache cache{renderer, loader};
};

TEST_F(GpuModelTest, UploadsItsBuffersAndGivesEverythingBack) {
    const std::string picture = root.Path("picture.png");
    ASSERT_TRUE(SavePng(picture, Bitmap(4, 2)));
    TextureManager& textures = renderer.GetTextureManager();

    // The context is let go before the model is built and again before it is destroyed, so both
    // have to make it current by themselves for their GL calls to work.
    renderer.ReleaseContext();
    auto model = std::make_unique<GpuModel>(&renderer);
    model->Build(Fold());
    model->textures.emplace(picture, GpuModelTexture{textures.GetTexture(picture, 0)});

    const PreparedGeometry expected = Prepare(Fold());
    EXPECT_EQ(ReadBuffer<ModelVertex>(model->vertexBuffer), expected.vertices);
    EXPECT_EQ(ReadBuffer<Triangle>(model->indexBuffer), expected.triangles);
    EXPECT_EQ(ReadBuffer<Float3>(model->displacementBuffer), expected.displacementDirections);

    const uint32_t buffer = model->vertexBuffer.Name();
    renderer.ReleaseContext();
    model.reset();
    EXPECT_FALSE(glIsBuffer(buffer));
    // The model held the texture, so with the model gone the manager no longer knows the picture's
    // size.
    EXPECT_TRUE(textures.GetCachedTextureSize(picture).IsEmpty());

    GpuModel empty(&renderer);
    empty.Build({});
    EXPECT_FALSE(empty.vertexBuffer);
}

TEST_F(GpuModelTest, ARewrittenFileGivesANewModelWhileTheOldOneLives) {
    const ModelSettings item = Item(SourceType::LibraryFile, "shape.obj");
    // There is no file yet, which gives null; that answer must not stick once the file is written.
    EXPECT_FALSE(cache.GetGpuModel(&item));

    root.Write(item.path, kTriangleObj);
    const GpuModel* old = cache.GetGpuModel(&item);
    // This second request also counts as a reference, which is why the old model needs two
    // releases below before its buffer goes.
    ASSERT_EQ(cache.GetGpuModel(&item), old);

    MakeFileNewer(root.Write(item.path, kSquareObj));
    EXPECT_FALSE(cache.GpuModelMatches(&item, old));
    const GpuModel* fresh = cache.GetGpuModel(&item);
    EXPECT_EQ(fresh->triangleCount, 2u);

    const uint32_t oldBuffer = old->vertexBuffer.Name();
    cache.ReleaseGpuModel(old);
    EXPECT_TRUE(glIsBuffer(oldBuffer));
    cache.ReleaseGpuModel(old);
    EXPECT_FALSE(glIsBuffer(oldBuffer));
    // Letting go of the stale model must not disturb the one that took its place under the same
    // settings.
    EXPECT_EQ(cache.GetGpuModel(&item), fresh);
}

TEST_F(GpuModelTest, AFileRestoredWithItsOldTimeGivesANewModel) {
    const ModelSettings item = Item(SourceType::LibraryFile, "shape.obj");
    const std::string path = root.Write(item.path, kTriangleObj);
    const std::string other = "v 0 0 0\nv 8 0 0\nv 0 2 0\nf 1 2 3\n";
    // A round starts from the file and the cached model that the round before left behind, so the
    // match is checked first to show that the baseline is current.
    for (const auto& [name, restore] : kRestores) {
        SCOPED_TRACE(name);
        const GpuModel* before = cache.GetGpuModel(&item);
        ASSERT_TRUE(cache.GpuModelMatches(&item, before));
        restore(path, other);
        EXPECT_FALSE(cache.GpuModelMatches(&item, before));
        EXPECT_NE(cache.GetGpuModel(&item), before);
    }
}

// The material library and the rig file beside a model file made its model as much as the file.
TEST_F(GpuModelTest, AnEditedFileBesideTheModelFileGivesANewModel) {
    const ModelSettings item = Item(SourceType::LibraryFile, "shape.obj");
    root.Write(item.path, "mtllib shape.mtl\nusemtl Red\n" + kTriangleObj);
    root.Write("shape.mtl", "newmtl Red\nKd 1 0 0\n");
    const GpuModel* red = cache.GetGpuModel(&item);
    ASSERT_EQ(cache.GetGpuModel(&item), red);

    MakeFileNewer(root.Write("shape.mtl", "newmtl Red\nKd 0 0 1\n"));
    EXPECT_FALSE(cache.GpuModelMatches(&item, red));
    const GpuModel* blue = cache.GetGpuModel(&item);
    EXPECT_EQ(blue->materials.at(0).diffuseColor, Float3(0, 0, 1));

    // No rig file existed when the blue model was built, so the mere appearance of one has to
    // count as a change.
    root.Write("shape.vrd", std::string(4, '\0'));
    EXPECT_FALSE(cache.GpuModelMatches(&item, blue));
}

TEST_F(GpuModelTest, AModelTooLargeForMemoryIsKeptWithoutGeometryAndSaysWhy) {
    ModelSettings star = Item(SourceType::Parametric, "Star Model.parametric");
    star.parametric.kind = ParametricKind::Star;
    star.parametric.star.arms = 100;
    star.parametric.star.faceSegments = star.parametric.star.sideSegments = 200;
    ModelSettings subdivided = Item(SourceType::Parametric, "Sphere Model.parametric");
    subdivided.parametric.kind = ParametricKind::Sphere;
    subdivided.subdivisionLevel = kMaxSubdivisionLevel;

    // The budget of 256 MiB is set before the first request, and both shapes go past it: the star
    // by its segments, the sphere by its subdivision.
    loader.memoryBudget = uint64_t{256} << 20;
    for (const ModelSettings* item : {&star, &subdivided}) {
        const GpuModel* model = cache.GetGpuModel(item);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->vertexCount, 0u);
        EXPECT_FALSE(model->vertexBuffer);
        EXPECT_THAT(model->buildError, testing::HasSubstr(" Model is left out: it would take "));
        // Not weighed again for the next frame.
        EXPECT_EQ(cache.GetGpuModel(item), model);
    }
    // At level 2 the same sphere fits the same budget. A pass adds three vertices for each
    // triangle and makes four triangles of it, so 720 triangles add 720 * 3, then 2880 * 3, to the
    // first 2160: 12960 in all.
    subdivided.subdivisionLevel = 2;
    EXPECT_EQ(cache.GetGpuModel(&subdivided)->vertexCount, 2160u + 720 * 3 * (1 + 4));
}

/// Holds the process to so many more bytes of address space than it has mapped, while it lives.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(uint64_t moreBytes) {
        EXPECT_EQ(getrlimit(RLIMIT_AS, &old_), 0);
        // What is mapped: what a limit far above it leaves short of it.
        rlimit limit = old_;
        // The soft limit may go no higher than the hard one. The cap of 2^46 bytes also keeps the
        // number finite where the hard limit is infinite, so that it can be subtracted from.
        limit.rlim_cur = std::min<rlim_t>(old_.rlim_max, rlim_t{1} << 46);
        EXPECT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
        // The limit less what is left is what is mapped, so this comes to mapped + moreBytes: with
        // 2 GiB mapped and 256 MiB asked for, 2.25 GiB.
        limit.rlim_cur -= platform::GetAddressSpaceLeftBytes() - moreBytes;
        EXPECT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    }
    // The hard limit was never lowered, so the process is allowed to raise the soft one back.
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &old_); }

private:
    rlimit old_{};
};

TEST_F(GpuModelTest, AModelWhoseMemoryRunsOutIsKeptWithoutGeometryAndSaysWhat) {
    ModelSettings sphere = Item(SourceType::Parametric, "Sphere Model.parametric");
    sphere.parametric.kind = ParametricKind::Sphere;
    sphere.parametric.sphere.segments = 5000;
    // The weigh lets it pass; the allocations do not.
    loader.memoryBudget = UINT64_MAX;
    // The limit ends with the lambda, so the checks below can allocate freely.
    const GpuModel* model = [&] {
        const AddressSpaceLimit limit(uint64_t{256} << 20);
        return cache.GetGpuModel(&sphere);
    }();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->vertexCount, 0u);
    EXPECT_TRUE(model->meshes.empty());
    EXPECT_EQ(model->buildError,
              "Sphere Model is left out: there was not enough memory to build it; lower its "
              "segments or subdivision.");
}

// A file has no segments: what makes its model larger is its subdivision, and its own detail.
TEST_F(GpuModelTest, AFilePastTheBudgetSaysToLowerWhatItHas) {
    ModelSettings file = Item(SourceType::LibraryFile, root.Write("a.obj", kTriangleObj));
    file.subdivisionLevel = 4;
    // Room for the three vertices and one material of the bare triangle, which level 4 would split
    // into 4^4 = 256.
    loader.memoryBudget = 3 * kBytesPerBuiltVertex + kBytesPerModelMaterial;
    const GpuModel* model = cache.GetGpuModel(&file);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->vertexCount, 0u);
    EXPECT_TRUE(std::string_view(model->buildError)
                    .ends_with("; lower its subdivision, or the detail of its file."))
        << model->buildError;
    cache.ReleaseGpuModel(model);
}

TEST_F(GpuModelTest, ItemsShareAModelUnlessItsGeometryWouldDiffer) {
    const ModelSettings file = Item(SourceType::LibraryFile, root.Write("a.obj", kTriangleObj));
    EXPECT_TRUE(SharesAfter(file, [](auto& item) { item.uv.repeat = {2, 2}; }));
    // The path stays the same, and a file read as part of a sequence has the same geometry.
    EXPECT_TRUE(SharesAfter(file, [](auto& item) { item.sourceType = SourceType::Sequence; }));
    EXPECT_FALSE(SharesAfter(file, [](auto& item) { item.normalThreshold = 60; }));
    EXPECT_FALSE(SharesAfter(file, [](auto& item) { item.sourceType = SourceType::UnitPlane; }));

    ModelSettings sphere = Item(SourceType::Parametric, "Shape");
    sphere.parametric.kind = ParametricKind::Sphere;
    // Settings of a shape other than the chosen kind do not count: a sphere has no use for gear
    // teeth.
    EXPECT_TRUE(SharesAfter(sphere, [](auto& item) { item.parametric.gear.teethCount = 5; }));
    EXPECT_FALSE(SharesAfter(sphere, [](auto& item) { item.parametric.sphere.segments = 2; }));
    EXPECT_FALSE(Shares(sphere, Item(SourceType::DefaultModel, "Shape")));

    WritePack(root.Path("Shapes.vxpack"), "shapes", {{"Plane", BuildUnitPlane().Serialize()}});
    // A model inside a pack is named by the pack's path, a greater-than sign and its own name.
    const ModelSettings member = Item(SourceType::LibraryFile, "Shapes.vxpack>Plane");
    EXPECT_TRUE(Shares(member, member));
}

TEST_F(GpuModelTest, ALayerExtrusionFollowsItsOutlineAndItsUsedBevels) {
    ModelSettings layer = Item(SourceType::LayerExtrusion);
    EXPECT_FALSE(cache.GetGpuModel(&layer));

    // The paths all get the same square, so the refusal to share for customPath 14 comes from the
    // index and not from the shape.
    std::vector<OutlineShape> outlines(kCustomPathCount, SquareOutline(50));
    loader.hostOutlines = outlines;
    EXPECT_TRUE(SharesAfter(layer, [](auto& item) { item.extrusion.bevels[1].extrude = 2; }));
    EXPECT_FALSE(SharesAfter(layer, [](auto& item) { item.extrusion.bevels[0].extrude = 2; }));
    EXPECT_FALSE(SharesAfter(layer, [](auto& item) { item.extrusion.customPath = 14; }));
    EXPECT_FALSE(SharesAfter(layer, [](auto& item) { item.extrusion.bevelCopies = 99; }));

    const GpuModel* model = cache.GetGpuModel(&layer);
    // The edit is made in the local vector alone, and the loader has to see it without a new
    // assignment.
    outlines[0] = SquareOutline(60);
    EXPECT_FALSE(cache.GpuModelMatches(&layer, model));

    // These are the nearest indices outside the range on either side.
    for (const int32_t outside : {-1, kCustomPathCount}) {
        layer.extrusion.customPath = outside;
        EXPECT_FALSE(cache.GetGpuModel(&layer));
    }
}

TEST_F(GpuModelTest, AnOutlineFileIsReadOnceUnlessItChanges) {
    const ModelSettings file = Item(SourceType::FileExtrusion, root.Write("a.pdf", kRectanglePdf));
    ModelSettings stored = file;
    stored.outline = SquareOutline(50);
    EXPECT_FALSE(Shares(stored, file));
    EXPECT_TRUE(Shares(file, file));

    const GpuModel* model = cache.GetGpuModel(&file);
    // Once an item carries the outline itself, a newer file no longer matters to it, while the
    // item without one must be read again.
    stored.outline = model->outline;
    MakeFileNewer(file.path);
    EXPECT_FALSE(cache.GpuModelMatches(&file, model));
    EXPECT_TRUE(cache.GpuModelMatches(&stored, model));
}

TEST_F(GpuModelTest, TellsTheSizesOfTextures) {
    ASSERT_TRUE(SavePng(root.Path("picture.png"), Bitmap(5, 3)));
    // The headers alone tell these: a gigabyte of pixels is not decoded to learn its size.
    root.Write("large.jpg", MakeManyScanJpeg(4100, 2050, 1));
    root.Write("huge.png", MakeBlackPng(16384, 16384));
    // One scanline of 600 in the old encoding: a pixel and its repeats.
    const std::string header = "#?RADIANCE\n\n-Y 300 +X 600\n";
    std::vector<uint8_t> sky(header.begin(), header.end());
    // Three pixels are each followed by a count of repeats: 3 + 255 + 255 + 87 = 600.
    for (const uint8_t repeats : {255, 255, 87})
        sky.insert(sky.end(), {5, 0, 0, 136, 1, 1, 1, repeats});
    root.Write("sky.hdr", sky);
    const TextureSize hostLayers[] = {{}, {640, 480}};

    const std::pair<TextureChannel, TextureSize> cases[] = {
        {{.path = "picture.png"}, {5, 3}},
        {{.path = "large.jpg"}, {4100, 2050}},
        {{.path = "huge.png"}, {16384, 16384}},
        {{.path = "sky.hdr"}, {600, 300}},
        {{.path = "picture.png", .hostLayer = 1}, {640, 480}},
        {{.path = "picture.png", .hostLayer = 2}, {}},
        {{.path = "picture.png", .hostLayer = -2}, {}},
        {{.path = "gone.png"}, {}},
    };
    // A host layer goes before the file: index 1 gives 640 by 480 though the picture is 5 by 3.
    // The indices 2 and -2 lie outside the two entries and give an empty size instead of falling
    // back to the file.
    for (const auto& [channel, size] : cases) {
        EXPECT_EQ(GetTextureSize(&channel, hostLayers, library, renderer.GetTextureManager()), size)
            << channel.path << ' ' << channel.hostLayer;
    }
}

}  // namespace
}  // namespace voxtrel::test
