// The C4D documents among the samples that have their authors' own OBJ exports beside them must
// draw like those exports: from the same cameras, each covers much the same pixels.

#include <algorithm>
#include <cmath>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "platform/system/FileSystem.h"
#include "render/scene/SceneTest.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

constexpr std::string_view kExportSuffix = ".reference.obj";
/// How far apart the covered areas may be, and how many pixels only one of the two may cover, as a
/// part of the export's area.
constexpr double kAreaTolerance = 0.15;
/// The export's largest half extent, in pixels.
constexpr float kHalfSize = 250;
/// The C4D reader's axes are half a turn about y from the OBJ reader's.
constexpr Float3 kHalfTurnAboutY{-1, 1, -1};

/// From above, on either side and from either end.
constexpr Float3 kEyes[] = {
    {-700, -500, -1200},
    {700, -500, 1200},
};

/// The documents with an export beside them, as paths without the extension.
std::vector<std::string> FindDocumentsWithExports() {
    std::vector<std::string> stems;
    for (const auto& folder : platform::ListFolder(SamplePath("c4d"))) {
        const std::string place = SamplePath("c4d/" + folder.name) + "/";
        for (const auto& entry : platform::ListFolder(place)) {
            if (!entry.name.ends_with(kExportSuffix)) continue;
            const std::string stem =
                place + entry.name.substr(0, entry.name.size() - kExportSuffix.size());
            if (FileExists(stem + ".c4d")) stems.push_back(stem);
        }
    }
    return stems;
}

std::vector<bool> Coverage(const Picture& picture) {
    std::vector<bool> covered;
    for (const Rgba& pixel : picture.pixels) covered.push_back(pixel[3] > 0.5f);
    return covered;
}

/// The pixels that the two pictures cover, and those that only one of them covers.
struct Comparison {
    size_t ours = 0, theirs = 0, apart = 0;

    Comparison(const Picture& document, const Picture& exported) {
        const std::vector<bool> a = Coverage(document), b = Coverage(exported);
        for (size_t i = 0; i < a.size(); ++i) {
            ours += a[i];
            theirs += b[i];
            apart += a[i] != b[i];
        }
    }
    double AreaDifference() const { return (double(ours) - double(theirs)) / double(theirs); }
    double Disagreement() const { return double(apart) / double(theirs); }
};

class AuthorsExportsTest : public SceneTest {
protected:
    AuthorsExportsTest() {
        SetSize(320, 240);
        AddLight(LightKind::Parallel, {-400, -1000, -600}, Float3(0.8f));
        AddLight(LightKind::Ambient, {}, Float3(0.3f));
    }

    /// A model file with its own materials' colours, or nothing if it gives no geometry. Still, as
    /// an export is.
    DrawItem* Load(const std::string& path) {
        auto& model = *models_.emplace_back(std::make_shared<SceneModel>(SourceType::ImportedFile));
        model.path = path;
        model.importOptions.loadAnimation = false;
        const GpuModel* geometry = scene.GetModelCache().GetGpuModel(&model);
        if (!geometry || geometry->triangleCount == 0) return nullptr;
        for (const ModelMaterial& declared : geometry->materials) {
            auto material = std::make_shared<SceneMaterial>();
            material->shaderType = ShaderType::Standard;
            material->specular = 0;
            const auto channel = [](float value) { return uint8_t(std::lround(255 * value)); };
            material->diffuseColor = {channel(declared.diffuseColor.x),
                                      channel(declared.diffuseColor.y),
                                      channel(declared.diffuseColor.z)};
            model.materialSlots.push_back({std::move(material)});
        }
        scene.GetModelCache().ReleaseGpuModel(geometry);
        return &Place(model, {}, 1);
    }

    /// Puts the document where the export is, scaled so that the export spans the frame. An
    /// export may be in other units, a power of ten apart.
    void Frame(DrawItem& document, DrawItem& exported) {
        const ModelBounds& theirs = exported.gpuModel->bounds;
        const ModelBounds& ours = document.gpuModel->bounds;
        const float units =
            std::pow(10.0f, std::round(std::log10(theirs.halfExtent / ours.halfExtent)));
        const float scale = kHalfSize / theirs.halfExtent;
        exported.world = Matrix4::Scale(Float3(kHalfSize));
        document.world =
            Matrix4::Scale(kHalfTurnAboutY * ours.halfExtent * units * scale)
                .SetTranslation((kHalfTurnAboutY * ours.centre * ours.halfExtent * units -
                                 theirs.centre * theirs.halfExtent) *
                                scale);
    }

    /// Draws the item alone, and leaves the picture for people to compare.
    Picture Show(DrawItem& item, std::string_view name) {
        for (DrawItem& other : items) {
            for (MeshDrawState& mesh : other.meshes) {
                mesh.world = other.world;
                mesh.visible = &other == &item;
            }
        }
        return Render(name);
    }

private:
    std::vector<std::shared_ptr<SceneModel>> models_;
};

TEST_F(AuthorsExportsTest, DocumentsCoverWhatTheirExportsCover) {
    SKIP_WITHOUT_SAMPLES();
    const std::vector<std::string> stems = FindDocumentsWithExports();
    EXPECT_GE(stems.size(), 6u);
    for (const std::string& stem : stems) {
        const std::string name = GetPathStem(stem);
        SCOPED_TRACE(name);
        DrawItem* exported = Load(stem + std::string(kExportSuffix));
        DrawItem* document = Load(stem + ".c4d");
        ASSERT_TRUE(exported && document);
        Frame(*document, *exported);

        for (size_t view = 0; view < std::size(kEyes); ++view) {
            LookFrom(kEyes[view]);
            const std::string suffix = "-" + std::to_string(view);
            const Comparison seen(Show(*document, "c4d-" + name + suffix),
                                  Show(*exported, "export-" + name + suffix));
            ASSERT_GT(seen.theirs, 0u);
            EXPECT_LT(std::abs(seen.AreaDifference()), kAreaTolerance)
                << "from eye " << view << ": " << seen.ours << " pixels, the export "
                << seen.theirs;
            EXPECT_LT(seen.Disagreement(), kAreaTolerance)
                << "from eye " << view << ": " << seen.apart << " pixels covered by only one";
        }
        for (DrawItem& item : items) scene.GetModelCache().ReleaseGpuModel(item.gpuModel);
        items.clear();
    }
}

}  // namespace
}  // namespace voxtrel::test
