#include <gtest/gtest.h>

#include "c4d/FullDocument.h"
#include "foundation/log/Log.h"
#include "models/LibraryFixture.h"

namespace voxtrel::test {
namespace {

using c4d::test::FileBuilder;

/// A document with a material, and with a quad or without objects; and with a cylinder that was
/// saved without its polygons.
std::vector<uint8_t> WriteDocument(bool withQuad, bool withBareCylinder = false) {
    FileBuilder f;
    f.Document([&] {
        c4d::test::WriteMaterials(f);
        f.Settings(25, 2).List(110107, [&] {
            if (withQuad) c4d::test::WriteQuad(f);
            if (withBareCylinder) f.Object(5170, u"Head", [&] { f.ObjectHeader({}); });
        });
    });
    return f.Bytes();
}

class C4DCacheTest : public LibraryFixture {
protected:
    /// What one load logs.
    std::string Load(const ModelLoader& by) const {
        const LogCapture log;
        EXPECT_TRUE(by.BuildModelData(item));
        return log.Text();
    }

    const ModelSettings item = Item(SourceType::LibraryFile, "Models/Empty.c4d");
    const std::string path = root.Write(item.path, WriteDocument(/*withQuad=*/false));
    const std::string refusal =
        path + " has no polygons: generators count only when saved with their geometry\n";
};

// The record of a document without polygons says why it has none as often as it is loaded, and
// forgets it once the file has some.
TEST_F(C4DCacheTest, ADocumentWithoutPolygonsSaysWhyOnEveryLoad) {
    EXPECT_EQ(Load(loader).find(refusal), 0u) << "parsed";
    for (int run = 0; run < 2; ++run) {
        GlobalModelCache().Close();
        EXPECT_EQ(Load(ModelLoader(library)), refusal) << "a later run, from the cache";
    }

    // Of another size, which tells the cache that it changed.
    const auto time = std::filesystem::last_write_time(path);
    root.Write(item.path, WriteDocument(/*withQuad=*/true));
    std::filesystem::last_write_time(path, time);
    EXPECT_EQ(Load(loader).find("has no polygons"), std::string::npos);
    EXPECT_EQ(Load(loader), "");
}

// A part that the file describes but does not hold is named on every load, from the cache too.
TEST_F(C4DCacheTest, APrimitiveWithoutPolygonsIsNamedOnEveryLoad) {
    const ModelSettings jukebox = Item(SourceType::LibraryFile, "Models/Jukebox.c4d");
    const std::string file =
        root.Write(jukebox.path, WriteDocument(/*withQuad=*/true, /*withBareCylinder=*/true));
    const std::string line = "The primitive \"Head\" of " + file +
                             " is left out: the file keeps its settings but not its polygons; make "
                             "it a polygon object and save the file again.\n";
    const auto load = [&](const ModelLoader& by) {
        const LogCapture log;
        const std::optional<ModelData> model = by.BuildModelData(jukebox);
        EXPECT_TRUE(model && !model->vertices.empty());
        return log.Text();
    };
    EXPECT_NE(load(loader).find(line), std::string::npos) << "parsed";
    for (int run = 0; run < 2; ++run) {
        GlobalModelCache().Close();
        EXPECT_EQ(load(ModelLoader(library)), line) << "a later run, from the cache";
    }
}

}  // namespace
}  // namespace voxtrel::test
