/*
 * Builds whole documents in memory, reads them with ReadDocument, and checks the resulting scene
 * or the error that comes back. ExpectFullDocument describes one reference scene, which must come
 * out the same from several file layouts and from a clone. Other tests write small documents by
 * hand for the oldest formats, unknown chunks, excessive counts and deep nesting. The last one
 * cuts and damages complete files at every byte position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "FullDocument.h"
#include "c4d/DocumentReader.h"
#include "c4d/file/ByteStream.h"
#include "c4d/materials/Material.h"
#include "c4d/scene/BaseDocument.h"
#include "c4d/tags/DataTags.h"
#include "c4d/tags/TextureTag.h"
#include "c4d/tags/UVWTag.h"
#include "foundation/log/Log.h"
#include "support/TestFiles.h"

namespace c4d::test {
namespace {

// The ASSERT leaves only this helper, not the test that called it. It comes first because the
// pointer to the material is used throughout the rest.
void ExpectFullDocument(BaseDocument& document) {
    auto* material = dynamic_cast<Material*>(document.Materials().FirstNode());
    ASSERT_TRUE(material && material->ChannelShader(8000));
    EXPECT_EQ(material->ChannelShader(8000)->BitmapFileName().GetPath().ToUtf8(), "wood.jpg");
    EXPECT_EQ(material->Parameter(2100).GetVector(), (C4DVector{0.5, 0.25, 0}));
    EXPECT_EQ(material->Parameter(2101).GetFloat(), 1);  // a default that the file leaves alone
    EXPECT_TRUE(material->Parameter(2001).GetBool());
    EXPECT_FALSE(material->Parameter(2000).GetBool());

    const BaseObject& quad = *document.Objects().FirstNode()->FirstChild();
    // The global position includes the parent's transform, so this also checks that the object
    // hangs under the right parent.
    EXPECT_EQ(quad.GlobalMatrix().offset, (C4DVector{1, 10, 0}));
    EXPECT_EQ(quad.FindTag<PointTag>()->Entries()[2], (C4DVector{1, 2, 3}));
    EXPECT_EQ(quad.FindTag<PolygonTag>()->Entries()[0], (C4DPolygon{0, 1, 2, 3}));
    EXPECT_EQ(quad.FindTag<UVWTag>()->PolygonUVW(0)[2], (C4DVector{0.25, 0.5, 0}));
    EXPECT_EQ(quad.FindTag<TextureTag>()->MaterialLink(), material);
    EXPECT_EQ(quad.FindTag<TextureTag>()->NameRef().ToUtf8(), "Texture");
    EXPECT_TRUE(quad.FindTag<SelectionTag>()->Selection().Contains(0));

    EXPECT_FALSE(document.Layers().FirstNode()->Parameter(LayerObject::kVisible).GetBool());
    EXPECT_EQ(document.GetActiveRenderData()->VideoPosts().FirstNode()->Parameter(8192).GetInt32(),
              4120);
    EXPECT_EQ(document.ViewPanels().FirstNode()->Views().Count(), 1u);
    EXPECT_EQ(document.Parameter(DocumentPref::kFramesPerSecond).GetInt32(), 25);
    EXPECT_EQ(document.Parameter(DocumentPref::kMinTime).GetTime().Seconds(), -600);
}

TEST(Document, EveryLayoutGivesTheSameSceneWhereverTheLinkGoalsAre) {
    const std::pair<const char*, int32_t> layouts[] = {{"XC4D", 8000},  {"YC4D", 11000},
                                                       {"QC4D", 11600}, {"QC4D", 11924},
                                                       {"QC4D", 12000}, {"QC4D", 15000}};
    for (const auto& [magic, version] : layouts) {
        // The texture tag links to a material. When the materials come later in the file, the link
        // is read before its goal exists and has to be resolved afterwards.
        for (bool materialsFirst : {true, false}) {
            SCOPED_TRACE(version);
            const auto bytes = FullDocument(magic, version, materialsFirst);
            BaseDocument document;
            const ReadResult result = ReadDocument(bytes, document);
            ASSERT_EQ(result.error, FileError::None);
            // The reader must have used up the whole file, not just stopped without an error.
            EXPECT_EQ(result.position, std::ssize(bytes));
            ExpectFullDocument(document);
        }
    }
}

TEST(Document, TheOldestObjectHeaderHasTheNameAndAMirror) {
    FileBuilder f("XC4D", 6000);
    f.Document([&] {
        f.List(110107, [&] {
            f.Begin(5140)
                .Node(u"")
                .Begin(110052)
                .Container()
                .Vector({1, 2, 3})
                .Vector({2, 2, 2})
                .Vector({});
            // The second matrix flips z. Together with the scale of 2 written before it, the z
            // axis becomes (0, 0, -2).
            f.DiagonalMatrix().DiagonalMatrix({1, 1, -1}).String(u"Old").End().End();
        });
    });
    BaseDocument document;
    ASSERT_TRUE(ReadDocument(f.Bytes(), document));
    EXPECT_EQ(document.Objects().FirstNode()->NameRef().ToUtf8(), "Old");
    EXPECT_EQ(document.Objects().FirstNode()->LocalMatrix().z, (C4DVector{0, 0, -2}));
}

TEST(Document, TheOldestMaterialHasItsSettingsInARow) {
    FileBuilder f("XC4D", 6000);
    f.Document([&] {
        f.Begin(110308).Begin(5703).Node(u"");
        f.Begin(110012, 1).String(u"Old").Counted(129).Counted(129).Counted(129).Container().End();
        f.Begin(5703, 4);
        // The values carry no ids and are told apart only by their order, so adding or dropping
        // one shifts everything after it. Of these thirteen flags just the second is set, and the
        // test finds it as parameter 2002.
        for (int i = 0; i < 13; ++i) f.Bool(i == 1);
        f.Bool(true).Bool(true).Float(1).Float(1).Float(1).Float(1).Float(50).Bool(true).Vector({});
        f.Bool(true).Bool(true).Bool(true).Float(0.125).Float(0.75).Int(0);
        f.Float(1).Float(1).Float(1).Float(1).Float(1).Bool(true).Float(1).Float(1);
        f.Bool(true).Bool(true).Bool(true).Container().Bool(true).End().End().End();
    });
    BaseDocument document;
    ASSERT_TRUE(ReadDocument(f.Bytes(), document));
    const BaseMaterial& material = *document.Materials().FirstNode();
    EXPECT_EQ(material.NameRef().ToUtf8(), "Old");
    EXPECT_TRUE(material.Parameter(2002).GetBool());
    EXPECT_TRUE(material.Parameter(1027).GetBool());
    EXPECT_DOUBLE_EQ(material.Parameter(1009).GetFloat(), 0.5);
    EXPECT_DOUBLE_EQ(material.Parameter(1016).GetFloat(), 0.5);
}

TEST(Document, OpensAnyPathAndLogsWhyItFailed) {
    const voxtrel::test::TempFolder folder;
    auto bytes = FullDocument("QC4D", 15000);
    BaseDocument good, cut, missing;
    EXPECT_TRUE(ReadDocument(folder.Write("a – 😀.c4d", bytes), good));

    const voxtrel::LogCapture log;
    bytes.pop_back();
    EXPECT_FALSE(ReadDocument(folder.Write("cut.c4d", bytes), cut));
    // One byte was taken off the end, so reading fails exactly at the new size. The log must name
    // the version, the error and that offset.
    EXPECT_TRUE(log.Contains("version 15000, error -3 at offset " + std::to_string(bytes.size())));
    EXPECT_EQ(ReadDocument(folder.Path("none.c4d"), missing).error, FileError::CannotOpen);
}

TEST(Document, AFileShortenedWhileItIsReadIsAShortRead) {
    const voxtrel::test::TempFolder folder;
    const std::vector<uint8_t> bytes(65536, 7);
    const std::string path = folder.Write("saved in place.c4d", bytes);
    ByteStream stream;
    ASSERT_TRUE(stream.OpenFile(path));
    // The file shrinks to 16 bytes after it was opened and before it is read. Read still reports
    // 65536 bytes, so its result alone does not reveal the loss: that appears when Close fails
    // with ShortRead.
    std::filesystem::resize_file(path, 16);

    std::vector<uint8_t> read(bytes.size());
    EXPECT_EQ(stream.Read(read), std::ssize(bytes));
    // Checks from byte 4096 on, where the lost content must read as zeros. What bytes 16 to 4095
    // hold is left open.
    EXPECT_TRUE(std::all_of(read.begin() + 4096, read.end(), [](uint8_t byte) { return !byte; }));
    EXPECT_FALSE(stream.Close());
    EXPECT_EQ(stream.GetError(), FileError::ShortRead);
}

TEST(Document, CopiesLinkAmongThemselves) {
    auto document = std::make_unique<BaseDocument>();
    ASSERT_TRUE(ReadDocument(FullDocument("QC4D", 15000), *document));
    const auto wholeCopy = document->Clone(0, nullptr);

    // A copy of one object keeps its link to the material outside, for as long as that lives.
    const auto objectCopy = document->Objects().FirstNode()->FirstChild()->Clone(0, nullptr);
    const auto* tag = dynamic_cast<BaseObject&>(*objectCopy).FindTag<TextureTag>();
    EXPECT_EQ(tag->MaterialLink(), document->Materials().FirstNode());
    document.reset();
    // The link must turn null when its goal dies with the document, rather than point at freed
    // memory.
    EXPECT_EQ(tag->MaterialLink(), nullptr);

    // The original is gone by now, so the whole copy passes only if its links lead to its own
    // nodes.
    ExpectFullDocument(dynamic_cast<BaseDocument&>(*wholeCopy));
}

TEST(Document, TheSceneWalkCallsTheFactorysClassesAndEntersCaches) {
    struct Recorder : NodeData {
        explicit Recorder(std::string& names) : names(names) {}
        // The result differs by type, true for polygon objects and false for the rest, and the
        // walk must still reach the cache after the cube.
        bool Execute() override {
            names += OwnerNode()->NameRef().ToUtf8() + " ";
            return OwnerNode()->TypeId() == kPolygonObjectType;
        }
        std::string& names;
    };
    struct Factory : NodeFactory {
        std::unique_ptr<NodeData> NewObjectDataForType(int32_t) const override {
            return std::make_unique<Recorder>(names);
        }
        mutable std::string names;
    } factory;

    // Must be declared after the factory: each Recorder in the document refers to the factory's
    // string, and locals are destroyed in reverse order.
    BaseDocument document;
    ASSERT_TRUE(ReadDocument(FullDocument("QC4D", 15000), document, factory));
    document.ExecuteScene();
    EXPECT_EQ(factory.names, "Group Quad Cube Cache ");
}

TEST(Document, AnUnknownChunkInAListLosesNothing) {
    FileBuilder f;
    f.Document([&] {
        // The unknown chunk 4242 stands before the real list. The reader must skip it and still
        // find the material, and then the objects that follow.
        f.Begin(110308).Chunk(4242, 0).Chunk(110100, 0, [&] { f.Chunk(5703, 0); }).End();
        WriteObjects(f);
    });
    BaseDocument document;
    ASSERT_TRUE(ReadDocument(f.Bytes(), document));
    EXPECT_EQ(document.Materials().Count(), 1u);
    EXPECT_EQ(document.Objects().Count(), 2u);
}

TEST(Document, ClaimedIdsDoNotMakeAClass) {
    FileBuilder f;
    f.Document([&] {
        f.List(110107, [&] {
            f.Begin(5100).Node(u"", 3).List(110108, [&] {
                // The data chunk claims the id of a point tag, but the node is not one. It is
                // found by that type id, has no PointTag class, and keeps its content as 5 raw
                // bytes: one for the value's tag and four for the int.
                f.Begin(5691).DataChunk(5600, [&] { f.Int(1); }).End();
                // The texture tag links to id 3, which is the object itself and no material, so
                // the link must be null. The range from -5 to 3 is cut at zero and selects 0 to 3.
                // Flags are requested for five elements, so they do not show what becomes of the
                // range from 9 to 7.
                f.TextureTag(3).SelectionTag(u"", {{-5, 3}, {9, 7}});
            });
            f.End();
        });
    });
    BaseDocument document;
    ASSERT_TRUE(ReadDocument(f.Bytes(), document));
    const BaseObject& object = *document.Objects().FirstNode();
    EXPECT_EQ(object.FindTag(kPointTagType)->OpaqueData().bytes.size(), 5u);
    EXPECT_EQ(object.FindTag<PointTag>(), nullptr);
    EXPECT_EQ(object.FindTag<TextureTag>()->MaterialLink(), nullptr);
    EXPECT_EQ(object.FindTag<SelectionTag>()->Selection().ToFlagBytes(5),
              (std::vector<uint8_t>{1, 1, 1, 1, 0}));
    EXPECT_TRUE(object.Clone(0, nullptr));
}

TEST(Document, HostileFilesEndAtOnceWithTheirError) {
    using enum FileError;
    constexpr int32_t kHuge = 0x7fffffff;
    constexpr int kDeep = 100000;
    // Opens the nested chunks down to a tag's content and closes none of them, so the caller can
    // go on with the count under test.
    const auto inTag = [](FileBuilder& f, int32_t tag, int32_t chunk) -> FileBuilder& {
        return f.Begin(110107).Begin(5100).Begin(110108).Begin(tag).Begin(chunk, 1);
    };
    const auto inParameters = [](FileBuilder& f) -> FileBuilder& {
        return f.Begin(110050).Int(0).Int(0);
    };
    const auto many = [](FileBuilder& f, int32_t type) {
        // An empty chunk takes few bytes in the file but asks for a whole node in memory. 10000 of
        // them are meant to end in OutOfMemory for the types used below.
        for (int i = 0; i < 10000; ++i) f.Chunk(type, 0);
    };
    // Each row writes one broken or extreme content and names the exact error. Counts are too
    // large or negative; the one for corners, 0x20000000, is positive but wraps to 0 when
    // multiplied by 8 in 32 bits. The last two rows are merely long, not broken, and must read
    // without an error.
    const struct {
        const char* name;
        FileError error;
        std::function<void(FileBuilder&)> write;
    } cases[] = {
        {"a float in an object", NotAChunk, [](auto& f) { f.Begin(110107).Begin(5140).Float(1); }},
        {"tag 7 in a declined chunk", Unskippable, [](auto& f) { f.Begin(999).Tag(7); }},
        {"a skip past the end", ShortRead, [](auto& f) { f.Begin(999).Tag(128).Raw(kHuge); }},
        {"a skip backwards", BadContent, [](auto& f) { f.Begin(110069).Int(0).Tag(128).Raw(-5); }},
        {"node bits", BadContent, [](auto& f) { f.Begin(110069).Int(kHuge); }},
        {"unique ids", BadContent, [](auto& f) { f.Begin(110068).Int(kHuge); }},
        {"points", BadContent, [&](auto& f) { inTag(f, 5600, 5600).Int(kHuge); }},
        {"polygons", BadContent, [&](auto& f) { inTag(f, 5604, 5604).Int(-1); }},
        {"tangents", BadContent, [&](auto& f) { inTag(f, 5617, 5617).Int(kHuge); }},
        {"corners", BadContent, [&](auto& f) { inTag(f, 5671, 5671).Int(0x20000000); }},
        {"segments", BadContent, [&](auto& f) { inTag(f, 5673, 110011).Int(kHuge); }},
        {"a name", BadContent,
         [&](auto& f) { inParameters(f).Container().Byte(0).Tag(130).Raw(kHuge); }},
        {"an unknown value type", BadContent,
         [&](auto& f) { inParameters(f).Begin(132, 1).Int(0).Entry(1, 16); }},
        {"a preview", ShortRead,
         [](auto& f) {
             // The bytes begin like a JPEG image and then stop being one. The space after D8 also
             // ends the hex escape in the literal.
             f.Begin(110308).Begin(5703).Begin(110012).String(u"").Counted(
                 129, [&] { f.Text("\xFF\xD8 no"); });
         }},
        {"nested containers", ShortRead,
         [&](auto& f) {
             inParameters(f);
             for (int i = 0; i < kDeep; ++i) f.Begin(132, 1).Int(0).Entry(1, 132);
         }},
        {"nested children", ShortRead,
         [](auto& f) {
             f.Begin(110107);
             for (int i = 0; i < kDeep; ++i) f.Begin(5140).Begin(110100);
         }},
        {"nested folders", ShortRead,
         [&](auto& f) {
             inParameters(f).Begin(132, 1).Int(0).Entry(1, 1011131).Begin(0);
             for (int i = 0; i < kDeep; ++i) {
                 f.Int(1).Int(3).Int(1).Bool(false).String(u"").Int(0).Int(0).Int(1).Float(1).Bool(
                     true);
             }
         }},
        {"empty skies", OutOfMemory, [&](auto& f) { many(f.Begin(110107), 1011146); }},
        {"empty lights", OutOfMemory, [&](auto& f) { many(f.Begin(110107), 5102); }},
        {"empty materials", OutOfMemory, [&](auto& f) { many(f.Begin(110308), 5703); }},
        {"empty views", OutOfMemory,
         [&](auto& f) { many(f.Begin(110123).Begin(110306).Begin(110124).Begin(110100), 110305); }},
        {"very many keys", None,
         [](auto& f) {
             const auto keys = [&] {
                 for (int i = 0; i < kDeep; ++i) f.Key(i, 0);
             };
             f.List(110417, [&] { f.Track(903, 1000, [&] { f.List(110419, keys); }); });
         }},
        {"a very long container", None,
         [](auto& f) {
             f.Node(u"", 0, [&] {
                 for (int i = 0; i < kDeep; ++i) f.Entry(i, 0);
             });
         }},
    };
    for (const auto& [name, error, write] : cases) {
        FileBuilder f;
        // write is a structured binding, not a variable, so the init-capture gives the lambda an
        // ordinary reference to it.
        f.Document([&, &write = write] { write(f); });
        BaseDocument document;
        EXPECT_EQ(ReadDocument(f.Bytes(), document).error, error) << name;
    }
}

TEST(Document, WhatLiesTooDeepIsLeftOutAndTheRestIsKept) {
    FileBuilder f;
    const std::function<void(int)> nest = [&](int levels) {
        f.Object(5140, u"Null", [&] {
            // The last level has no child chunk, so nest(1) writes a single object. The lambda is
            // stored in a std::function so that it can call itself by name.
            if (levels > 1) f.Chunk(110100, 0, [&] { nest(levels - 1); });
        });
    };
    f.Document([&] {
        f.List(110107, [&] {
            nest(1000);
            f.Object(5140, u"After");
        });
    });
    BaseDocument document;
    ASSERT_EQ(ReadDocument(f.Bytes(), document).error, FileError::None);

    int levels = 0;
    for (const BaseObject* object = document.Objects().FirstNode(); object;
         object = object->FirstChild()) {
        ++levels;
    }
    // The bounds only bracket the depth limit, so it may move a little without touching the test.
    // Much more than 1000 levels are not needed to exceed it.
    EXPECT_GT(levels, 200);
    EXPECT_LT(levels, 300);
    // The sibling after the deep chain proves that the omitted levels were skipped as a whole and
    // the reader carried on behind them.
    EXPECT_EQ(document.Objects().FirstNode()->NextObject()->NameRef().ToUtf8(), "After");
}

TEST(Document, NegativeCountsOfListsThatMayBeEmptyReadNothing) {
    const auto chunks = [](FileBuilder& f, std::initializer_list<int32_t> ids, int32_t count) {
        // Opens the ids one inside the other, puts the count in the innermost chunk and closes as
        // many as were opened. The object list written afterwards is then read only if the
        // negative count consumed nothing.
        for (const int32_t id : ids) f.Begin(id);
        f.Int(count);
        for (size_t i = 0; i < ids.size(); ++i) f.End();
    };
    for (const auto& ids : {std::initializer_list<int32_t>{110069},
                            std::initializer_list<int32_t>{110107, 5100, 110108, 5672, 5672}}) {
        FileBuilder f;
        f.Document([&] {
            chunks(f, ids, -1);
            f.List(110107, [&] { f.Object(5140, u"Null"); });
        });
        BaseDocument document;
        EXPECT_EQ(ReadDocument(f.Bytes(), document).error, FileError::None) << *ids.begin();
        EXPECT_TRUE(document.Objects().FirstNode()) << *ids.begin();
    }
}

TEST(Document, EveryProperPrefixFailsAndDamageIsSurvived) {
    std::mt19937 random(1);
    for (const auto& bytes : {FullDocument("XC4D", 8000), FullDocument("QC4D", 15000)}) {
        // The lengths stop one short of the full size, as the complete file would read well.
        for (size_t size = 0; size < bytes.size(); ++size) {
            BaseDocument cut, damaged;
            ASSERT_FALSE(ReadDocument(std::vector(bytes.begin(), bytes.begin() + size), cut))
                << size;

            auto changed = bytes;
            changed[size] = static_cast<uint8_t>(random());
            // A random byte may equal the old one or hit a harmless place, so neither success nor
            // failure is asserted. If the damaged file does read, running the scene shows that the
            // result can also be used without a crash.
            if (ReadDocument(changed, damaged)) damaged.ExecuteScene();
        }
    }
}

}  // namespace
}  // namespace c4d::test
