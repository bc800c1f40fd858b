/*
 * Reads the sample documents two folders deep and checks that each is consumed to its last byte,
 * has objects and can be cloned. A Census walks each object tree and adds up what it finds.
 * Polygons, texture links and previews are summed over all documents, since a single one may have
 * none.
 */
#include <gtest/gtest.h>

#include "c4d/DocumentReader.h"
#include "c4d/scene/BaseDocument.h"
#include "c4d/tags/DataTags.h"
#include "c4d/tags/TextureTag.h"
#include "platform/system/FileSystem.h"
#include "support/TestFiles.h"

namespace c4d::test {
namespace {

using namespace voxtrel::test;

struct Census {
    int objects = 0;
    int polygons = 0;
    int linkedTextureTags = 0;

    // Walks siblings in the loop and goes down by recursion, which ends at a null first object.
    // Objects in the caches count as well as the children.
    void Count(const BaseObject* first) {
        for (const BaseObject* object = first; object; object = object->NextObject()) {
            ++objects;
            CountTags(*object);
            for (auto* below : {object->FirstChild(), object->FirstCacheObject(),
                                object->FirstDeformCacheObject()}) {
                Count(below);
            }
        }
    }

    void CountTags(const BaseObject& object) {
        const auto* texture = object.FindTag<TextureTag>();
        // FindTag gives one tag, so an object adds at most 1 however many texture tags it has.
        linkedTextureTags += texture && texture->MaterialLink();
        const auto* faces = object.FindTag<PolygonTag>();
        if (!faces) return;
        const auto* points = object.FindTag<PointTag>();
        // A fatal assertion needs a void function and leaves only this one, so the walk over the
        // other objects goes on.
        ASSERT_TRUE(points);
        polygons += faces->Count();
        for (const C4DPolygon& p : faces->Entries())
            ASSERT_LT(std::max({p.a, p.b, p.c, p.d}), points->Count());
    }
};

TEST(SampleDocuments, ReadToTheirLastByteWithTheirObjectTrees) {
    SKIP_WITHOUT_SAMPLES();
    int polygons = 0, links = 0, previews = 0;
    for (const auto& folder : voxtrel::platform::ListFolder(SamplePath("c4d"))) {
        for (const auto& entry : voxtrel::platform::ListFolder(SamplePath("c4d/" + folder.name))) {
            const std::string path = SamplePath("c4d/" + folder.name + "/" + entry.name);
            SCOPED_TRACE(path);
            // Recognition must agree with the file extension in both directions, so files of other
            // kinds are tested here before they are skipped.
            ASSERT_EQ(IsDocumentFile(path), path.ends_with(".c4d"));
            if (!path.ends_with(".c4d")) continue;

            BaseDocument document;
            const ReadResult result = ReadDocument(path, document);
            EXPECT_EQ(result.error, FileError::None);
            EXPECT_EQ(result.position, static_cast<int64_t>(entry.info.size));

            Census census;
            census.Count(document.Objects().FirstNode());
            EXPECT_GT(census.objects, 0);
            EXPECT_TRUE(document.Clone(0, nullptr));
            for (const BaseMaterial& material : document.Materials()) {
                previews += material.Preview().width > 0;
            }
            polygons += census.polygons;
            links += census.linkedTextureTags;
        }
    }
    EXPECT_GT(polygons, 0);
    EXPECT_GT(links, 0);
    EXPECT_GT(previews, 0);
}

}  // namespace
}  // namespace c4d::test
