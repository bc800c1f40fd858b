/*
 * Feeds hand-written streams to the file reader and the value types, and checks both what is read
 * and where the reader stands afterwards. Many streams end in a plain number such as 42: reading
 * it back shows that the value before it was consumed exactly, even when it was skipped or
 * refused. Versions are set per test because the layout of several values depends on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "RoundTrip.h"
#include "c4d/customdata/BlendLayers.h"
#include "c4d/customdata/PairFlagData.h"
#include "c4d/file/HyperFile.h"
#include "c4d/scene/BaseList2D.h"
#include "c4d/sets/BaseSelect.h"
#include "c4d/sets/BitArray.h"
#include "c4d/sets/RangeValueList.h"
#include "c4d/sky/SkyObjects.h"
#include "c4d/values/DescriptionId.h"

namespace c4d::test {
namespace {

TEST(HyperFile, RefusesBadHeaders) {
    // The cases are an empty file, one that ends after its first word, a wrong first word, a wrong
    // second word, and one that goes on for four bytes after both words.
    for (std::string_view header : {"", "XC4D", "ZC4DC4D6", "XC4DC4D7", "QC4DC4D61234"}) {
        const std::vector<uint8_t> bytes(header.begin(), header.end());
        HyperFile file;
        EXPECT_FALSE(file.OpenMemory(kDocumentIdent, bytes));
        EXPECT_EQ(file.GetError(), FileError::BadContent) << header;
    }
}

TEST(HyperFile, ReadsFloatsOfEitherWidthAndNoNaN) {
    using Limits = std::numeric_limits<double>;
    for (const char* magic : {"XC4D", "YC4D"}) {
        RoundTrip f(magic);
        // NaN and infinity are read as 0, alone as well as inside a vector or an array. The time's
        // 2.6 is rounded to a numerator of 3.
        f.Float(Limits::quiet_NaN()).Vector({1.5, Limits::infinity(), -2}).Time(2.6, 0.2);
        f.Array<double>({0.5, Limits::quiet_NaN()}).Int(1);
        HyperFile& file = f.Open();
        EXPECT_EQ(file.Next<double>(), 0);
        EXPECT_EQ(file.Next<C4DVector>(), (C4DVector{1.5, 0, -2}));
        EXPECT_EQ(file.Next<RationalTime>().Numerator(), 3);

        std::array<float, 3> strided = {9, 9, 9};
        // The stride is two floats, so the items land at 0 and 2, and the 9 between them must stay
        // untouched.
        EXPECT_TRUE(file.ReadArrayValue(strided.data(), 2, 2 * sizeof(float)));
        EXPECT_EQ(strided, (std::array<float, 3>{0.5, 9, 0}));

        // The next value is an integer, and asking for a bool there is an error, not a conversion.
        EXPECT_FALSE(file.Discard<bool>());
        EXPECT_EQ(file.GetError(), FileError::BadContent);
    }
}

TEST(HyperFile, SkipsValuesWhoseCountsAssumeNarrowFloats) {
    // Up to version 11924 the stored byte counts take floats as 4 bytes although 8 are written. So
    // 120 means 240, and 88 means 168, as only 80 of its bytes are floats. From 11925 on the
    // counts are exact. A wrong length would leave the reader inside the filler.
    for (auto [version, vectorBytes, recordBytes] :
         {std::array{11924, 240, 168}, {11925, 120, 88}}) {
        RoundTrip f("QC4D", version);
        f.Tag(133).Raw(120).Text(std::string(vectorBytes, '\7'));
        f.Tag(136).Raw(88).Text(std::string(recordBytes, '\7'));
        f.Tag(139).Raw(int64_t{1}).Tag(7).Chunk(1, 0).End().Int(5);
        EXPECT_TRUE(f.Open().SkipToChunkEnd());
        EXPECT_EQ(f.file.Next<int32_t>(), 5);
    }
    // Arrays have their item type ahead of their byte count before version 11904.
    for (int32_t version : {11903, 11904}) {
        RoundTrip f("QC4D", version);
        f.Array<int32_t>({1, 2, 3}).End().Int(5);
        EXPECT_TRUE(f.Open().SkipToChunkEnd()) << version;
        EXPECT_EQ(f.file.Next<int32_t>(), 5);
    }
}

TEST(IdValueContainer, TheOldLayoutMergesIntoNestedContainersAndKeepsNumberTypes) {
    RoundTrip f("XC4D", 6000);
    f.Counted(132, [&] {
        f.Int(77).Raw(1).Tag(15).Int(2).Raw(2).Tag(132).Container(
            [&] { f.Entry(5, 130).String(u"new"); });
        f.Raw(-1).Tag(3);
    });
    IdValueContainer container;
    container.SetFloat(1, 1.5);
    container.AppendContainer(2, {}).SetInt32(4, 4);
    // With false the container keeps what it has and the file is merged in. Entry 1 takes the
    // integer 2 but stays a float, and nested container 2 gains entry 5 beside its own entry 4.
    ASSERT_TRUE(f.Open().ReadContainerValue(container, false));

    IdValueContainer expected = IdValueContainer::WithId(77);
    expected.SetFloat(1, 2);
    expected.SetByDescriptionId({{2, kSubContainerLevel}, {4}}, TaggedValue::FromInt32(4));
    expected.SetByDescriptionId({{2, kSubContainerLevel}, {5}}, TaggedValue::FromText("new"));
    EXPECT_TRUE(container == expected);
    // The default is for entries that are absent. Entry 2 exists but is no number, so it gives 0.
    EXPECT_EQ(container.GetInt32(3, 7), 7);
    EXPECT_EQ(container.GetInt32(2, 7), 0);
}

TEST(IdValueContainer, PathsReachVectorComponents) {
    IdValueContainer container;
    container.SetVector(903, {1, 2, 3});
    const DescriptionId y = {{903, 23}, {kComponentY}};
    container.SetByDescriptionId(y, TaggedValue::FromFloat(5));
    EXPECT_EQ(container.GetVector(903), (C4DVector{1, 5, 3}));

    TaggedValue value;
    EXPECT_TRUE(container.GetByDescriptionId(y, value) && value.GetFloat() == 5);
    // A path that leads nowhere still succeeds and gives an empty value.
    EXPECT_TRUE(container.GetByDescriptionId(DescriptionId::FromLevel(1), value) &&
                value.IsEmpty());
    // A level without a type matches any type, and a trailing level with id 0 is ignored. A path
    // that lacks a real level is different.
    EXPECT_TRUE(y.Equals({{903}, {kComponentY, 19}, {0, 5}}));
    EXPECT_FALSE(y.Equals({{903, 23}}));
}

TEST(CustomData, KnownTypesAreReadAndUnknownOnesKeptRaw) {
    for (int32_t version : {11000, 15000}) {
        RoundTrip f("QC4D", version);
        f.Container([&] {
            // The string after the known fields stands for data of a later level; the reader must
            // skip it to find entry 2.
            f.Entry(1, 1009369).Begin(0, 9).Int(7).Int(3).Bool(true).String(u"newer").End();
            f.Entry(2, 1234567).Begin(0, 4).Int(1).End();
            f.Entry(3, 400006001).Chunk(0, 0).Entry(4, 15).Int(42);
        });
        const auto container = f.Open().Next<IdValueContainer>().Clone(nullptr);
        EXPECT_EQ(*container.GetPayload<PairFlagData>(1), (PairFlagData{3, 7, true}));
        // An unknown type looks empty to callers, yet its raw record survives the clone. Its bytes
        // are kept from version 11600 on; before that the record has none.
        EXPECT_TRUE(container.FindValue(2).IsEmpty());
        EXPECT_EQ(container.FindValue(2).GetRawCustomData()->bytes.size(),
                  version < 11600 ? 0u : 6u);
        EXPECT_EQ(container.GetInt32(3, -1), 0);
        EXPECT_EQ(container.GetInt32(4), 42);
    }
}

TEST(CustomData, BlendLayersAreFoundInFoldersAndSetWithinLimits) {
    RoundTrip f;
    f.Int(1011131).Begin(0, 2).Int(1).Int(3);
    // The folder is disabled and holds one HLS layer with the settings 10, 0 and 0.5. Parameters
    // are looked up in the selected layer, though it is inside the folder.
    f.Int(1).Bool(false).String(u"Folder").Int(1).Int(0).Int(1).Float(1).Bool(true).Int(1).Int(1);
    f.Int(4).Bool(true).String(u"HLS").Int(7).Int(0).Float(10).Float(0).Float(0.5).Bool(false);
    f.Bool(false).Int(2).End();
    const auto read = f.Open().Next<TaggedValue>();
    TaggedValue copy = read, value;
    ASSERT_TRUE(copy == read);

    BlendLayersData& data = *copy.GetPayload<BlendLayersData>();
    EXPECT_FALSE(data.list.layers[0].enabled);
    EXPECT_TRUE(data.GetParameter(DescriptionId::FromLevel(10142), value) &&
                value.GetFloat() == 0.5);
    // 270 is clamped to 180. The change stays in the copy, so the two values no longer match.
    data.SetParameter(DescriptionId::FromLevel(10140), TaggedValue::FromFloat(270));
    EXPECT_EQ(data.list.FirstSelected()->Settings().GetFloat(2000), 180);
    EXPECT_FALSE(copy == read);
}

TEST(GeAliasLink, FollowsTheLastGoalOfItsIdAndIgnoresABadName) {
    RoundTrip f;
    // The text has two bytes, so lengths of 3 and -1 are both bad. Such a link loses its name but
    // still finds its goal.
    const auto namedLink = [&](int32_t length) {
        f.Counted(128, [&] { f.Text("alias2").LittleEndian(uint64_t{9}).Raw(length).Text("ab"); });
    };
    namedLink(2);
    f.Goal(9).Goal(9);
    namedLink(3);
    namedLink(-1);

    BaseList2D first;
    auto second = std::make_unique<BaseList2D>();
    const auto early = f.Open().Next<GeAliasLink>();
    EXPECT_EQ(early.Target(), nullptr);
    EXPECT_EQ(early.Name().ToUtf8(), "ab");
    first.Goal().Read(f.file);
    // Targets are looked up by id at the time of the call, so a link read before its goal finds it
    // later. The second goal with id 9 takes over, and once its owner is gone the link gives null,
    // not the first owner.
    EXPECT_EQ(early.Target(), &first);
    second->Goal().Read(f.file);
    for (int i = 0; i < 2; ++i) {
        const auto late = f.file.Next<GeAliasLink>();
        EXPECT_EQ(late.Target(), second.get());
        EXPECT_FALSE(late.Name().HasText());
    }
    EXPECT_EQ(early.Target(), second.get());
    second.reset();
    EXPECT_EQ(early.Target(), nullptr);
}

TEST(Sets, StoredSelectionsMergeWholeRanges) {
    RoundTrip f;
    // 0 to 12 overlaps 11 to 0x7fffffff, so they join into one range of 2^31 items, a count that
    // needs 64 bits. The reversed range 5 to -3 adds nothing.
    f.Int(0).Int(3).Int(11).Int(0x7fffffff).Int(0).Int(12).Int(5).Int(-3);
    BaseSelect selection;
    ASSERT_TRUE(selection.Read(f.Open()));
    EXPECT_EQ(selection.GetSegmentCount(), 1);
    EXPECT_EQ(selection.GetSelectedCount(), int64_t{1} << 31);
}

TEST(Sets, HeadersMustAgreeWithTheirWords) {
    for (int32_t version : {11599, 11600}) {
        for (int32_t highest : {33, 64}) {
            RoundTrip f("QC4D", version);
            // The second word is 2, so the highest set bit is 32 + 1 = 33. A header that claims 64
            // is refused and leaves the bits empty.
            f.UInt(64).UInt(1).UInt(1).UInt(2).Int(highest);
            version < 11600 ? f.Counted(
                                  128, [&] { f.LittleEndian(0).LittleEndian(2); })
                            : f.Int(2).Array<int32_t>({0, 2});
            BitArray bits;
            EXPECT_EQ(bits.Read(f.Open()), highest == 33);
            EXPECT_EQ(bits.TestBit(33), highest == 33);
        }
    }
    RoundTrip f("QC4D", 11000);
    // A range takes three words and the block has two, so a count of 1 cannot be met.
    f.Int(1).Int(0).Int(1).Counted(128, [&] { f.Raw(0).Raw(0); }).Int(0);
    EXPECT_FALSE(RangeValueList().Read(f.Open()));
    EXPECT_EQ(f.file.GetError(), FileError::BadContent);

    // An older block that holds more ranges than its count gives the first of them.
    RoundTrip longer("QC4D", 11000);
    longer.Int(3).Int(0).Int(1).Counted(128, [&] {
        for (int32_t word : {2, 4, 7, 9, 9, 8}) longer.LittleEndian(word);
    });
    RangeValueList ranges;
    ASSERT_TRUE(ranges.Read(longer.Open()));
    EXPECT_EQ(ranges.ranges, (std::vector<RangeValueList::Range>{{2, 4, 7}}));
}

TEST(HyperFile, ListsThatReadNothingForANegativeCountAreEmpty) {
    const struct {
        const char* name;
        std::function<void(RoundTrip&)> write;
        std::function<bool(HyperFile&)> read;
    } cases[] = {
        {"a parameter path", [](auto& f) { f.Begin(1, 2).Int(-1).End(); },
         [](HyperFile& file) {
             DescriptionId path;
             return path.Read(file) && path.Depth() == 0;
         }},
        {"ranges", [](auto& f) { f.Int(4).Int(0).Int(-1); },
         [](HyperFile& file) {
             RangeValueList list;
             return list.Read(file) && list.ranges.empty();
         }},
        {"a list of chunks", [](auto& f) { f.Int(1).Int(-1); },
         [](HyperFile& file) { return file.SkipChunkList(); }},
        {"layers", [](auto& f) { f.Int(1011131).Begin(0, 2).Int(-1).Int(3).Int(2).End(); },
         [](HyperFile& file) {
             const auto value = file.Next<TaggedValue>();
             return value.GetPayload<BlendLayersData>()->list.layers.empty();
         }},
        {"sky objects", [](auto& f) { f.Int(450000019).Begin(0).Int(-1).Int(0).End(); },
         [](HyperFile& file) {
             const auto value = file.Next<TaggedValue>();
             return value.GetPayload<SkyObjects>()->objects.empty();
         }},
    };
    for (const auto& [name, write, read] : cases) {
        RoundTrip f;
        write(f);
        f.Int(42);
        HyperFile& file = f.Open();
        EXPECT_TRUE(read(file)) << name;
        EXPECT_EQ(file.Next<int32_t>(), 42) << name;
        EXPECT_FALSE(file.Failed()) << name;
    }
}

// The folders are nested, so their closing flags come after the innermost, empty list. Past the
// depth limit the whole list is dropped, not cut short, and the reader moves on to the end of the
// chunk.
TEST(CustomData, LayersTooDeepToKeepLeaveTheValueEmptyAndTheFileReadable) {
    constexpr int kFolders = 1000;
    RoundTrip f;
    f.Int(1011131).Begin(0, 2);
    for (int i = 0; i < kFolders; ++i) {
        f.Int(1).Int(3).Int(1).Bool(false).String(u"").Int(0).Int(0).Int(1).Float(1).Bool(true);
    }
    f.Int(0).Int(3);
    for (int i = 0; i < kFolders; ++i) f.Bool(true);
    f.Int(2).End().Int(42);

    HyperFile& file = f.Open();
    const auto value = file.Next<TaggedValue>();
    EXPECT_TRUE(value.GetPayload<BlendLayersData>()->list.layers.empty());
    EXPECT_EQ(file.Next<int32_t>(), 42);
    EXPECT_FALSE(file.Failed());
}

}  // namespace
}  // namespace c4d::test
