#include <gtest/gtest.h>

#include "c4d/FullDocument.h"
#include "foundation/log/Log.h"
#include "models/LibraryFixture.h"

namespace voxtrel::test {
namespace {

using c4d::test::FileBuilder;

/// A document with a material, and with a quad or without objects.
std::vector<uint8_t> WriteDocument(bool withQuad) {
    FileBuilder f;
    f.Document([&] {
        c4d::test::WriteMaterials(f);
        f.Settings(25, 2).List(110107, [&] {
            if (withQuad) c4d::test::WriteQuad(f);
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

}  // namespace
}  // namespace voxtrel::test
