/*
 * Writes custom data records byte by byte with a file builder, reads them back through the
 * container and value readers, and checks selected fields. WriteEveryType supplies the records for
 * the broad test, which also copies each value and cuts the bytes at many lengths. Further tests
 * give the readers huge counts and very deep trees, and follow links into a copied node. The rest
 * leaves files aside and evaluates gradients, curves, dates and colour profiles against known
 * numbers.
 */
#include <numbers>

#include "RoundTrip.h"
#include "c4d/customdata/DateTimeData.h"
#include "c4d/customdata/SourceLinkData.h"
#include "c4d/customdata/UnitScaleData.h"
#include "c4d/customdata/curves/GeometryData.h"
#include "c4d/customdata/curves/GradientData.h"
#include "c4d/customdata/curves/SplineData.h"
#include "c4d/customdata/lists/DoubleArrayData.h"
#include "c4d/customdata/lists/ItemTreeData.h"
#include "c4d/customdata/lists/LinkListData.h"
#include "c4d/customdata/lists/NamedValueList.h"
#include "c4d/customdata/lists/TableData.h"
#include "c4d/lights/LightEffectSettings.h"
#include "c4d/settings/RenderData.h"
#include "c4d/sky/SkyObjects.h"

namespace c4d::test {
namespace {

constexpr int32_t kHuge = 0x7fffffff;

// Writes two knots with a plain int between them, which the reader has to pass over. Only the last
// knot has an entry 1004, with the value 7, and the read-through test then finds id 8 at knot 0.
void WriteRamp(FileBuilder& f, const FileBuilder::Vec& color) {
    f.Container([&] {
        f.Entry(1001, 132).Container([&] {
            f.Entry(0, 132).Container(
                [&] { f.Entry(1000, 23).Vector(color).Entry(1001, 19).Float(1); });
            f.Entry(0, 15).Int(5);
            f.Entry(0, 132).Container([&] { f.Entry(1004, 15).Int(7); });
        });
    });
}

// The structure byte tells where the next item belongs: 3 means that children and then a sibling
// follow, 2 only children, 0 neither. So A with 3, A1 with 0 and B with 0 make A the parent of A1,
// and B the sibling of A.
void WriteItem(FileBuilder& f, uint8_t structure, std::u16string_view name) {
    f.Byte(structure).Tag(17).Raw(int64_t{1}).Int(2).UInt(3).String(name).Int(15).Int(4).Link(0);
}

/// An entry for each type, under the type's id, with everything that its highest level has.
void WriteEveryType(FileBuilder& f) {
    // The entry id equals the type id. RecordIn and the copy check in the read-through test both
    // rely on that to find the records.
    const auto value = [&](int32_t type, int32_t level, const FileBuilder::Body& body) {
        f.Entry(type, type).Chunk(0, level, body);
    };
    const auto namedEntry = [&] {
        f.Container([&] { f.Entry(0, 15).Int(42); }).String(u"Entry").Int(9);
    };
    const auto glow = [&] { f.Float(0.5).Float(2).Vector({1, 0, 0}).Int(6); };
    const auto cell = [&](int32_t id) { f.Int(id).Int(0).Vector({}).Vector({}).Int(1).Int(2); };

    value(1000481, 1, [&] {
        WriteRamp(f, {1, 0, 0});
        WriteRamp(f.Bool(true), {0.5, 0, 0});
    });
    value(1000997, 0, [&] {
        glow();
        for (int i = 0; i < 5; ++i) {
            f.Bool(true).Bool(false).Bool(true).Int(i).Int(0);
            f.Float(1).Float(2).Float(3).Float(4).Float(5).Vector({}).Int(1);
        }
        for (int i = 0; i < 5; ++i) glow();
    });
    value(1009060, 9, [&] {
        f.Int(1).Float(1).Bool(true).Vector({0.25, 0.5, 0}).Int(0).String(u"x");
        f.Bool(true).Vector({-1, 0, 0}).Vector({1, 0, 0}).Int(0x10000).Int(2).Int(0).Int(1);
        // Each float equals its own position, so a skipped or swapped read shows up:
        // secondRange.yMin must be 6, the seventh of them.
        for (int i = 0; i < 8; ++i) f.Float(i);
        f.Bool(false).Bool(false).Bool(true).Bool(false);
    });
    value(1009290, 2, [&] { f.Int(2).Int(1).Link(5).Int(3).Link(0).Container().Container(); });
    value(1009369, 0, [&] { f.Int(1).Int(2).Bool(true); });
    value(1009398, 0, [&] { f.Int(1970).Int(1).Int(2).Int(12).Int(0).Int(0); });
    value(1011131, 2, [&] {
        f.Int(1).Int(3).Int(6).Bool(false).String(u"Colorize").Int(1).Int(0).Int(0);
        f.Container([&] { f.Entry(1, 1000481).Chunk(0, 0); });
        f.Bool(false).Bool(false).Bool(true).Int(2);
    });
    value(1011153, 7, [&] {
        f.Bool(true).Int(1).Int(2).DiagonalMatrix().Bool(true).String(u"Source").Float(1).Float(2);
        // The last two limits are stored in swapped order: the file has 4 before 3, yet limits[2]
        // must be 3.
        f.Vector({}).Float(1).Float(2).Float(4).Float(3).Bool(true).Bool(true);
    });
    value(1018397, 0, [&] {
        f.Int(1).Int(0).Int(8);
        namedEntry();
    });
    value(1019655, 1, [&] {
        f.Int(1).Int(0).Int(8).Int(0).Int(1).Int(0).Int(kHuge);
        namedEntry();
        f.Int(11).Link(0).Container().Int(1).Int(2).Int(3).Int(4);
    });
    value(1019660, 3, [&] {
        f.Int(1).Int(0).Int(10).Int(20).Int(30).Vector({}).Vector({}).Vector({});
        // Here too the file order differs from the order in memory: 70 comes before 60, but
        // numbers[5] must be 60.
        f.Int(40).Int(50).Int(70).Int(60);
        // The second selection holds [2, 5] and [9, 9].
        const std::vector<int32_t> pairs = {2, 5, 9, 9};
        // Before version 11600 a selection is a counted block of little-endian words, from then on
        // an int count followed by an array. The first selection is empty in both forms. The 4 in
        // the newer form counts ints, not pairs.
        f.Version() < 11600 ? f.Counted(128) : f.Int(0);
        if (f.Version() < 11600) {
            f.Counted(128, [&] {
                for (int32_t word : pairs) f.LittleEndian(word);
            });
        } else {
            f.Int(4).Array(pairs);
        }
        cell(1);
        f.Float(5).Int(15).Int(1).Int(1);
        cell(2);
        f.Int(15).Int(77).Int(1).Int(2).Int(3).Int(4);
        // Two pair lists: the first has the count 0, the second holds the single pair 5 and 6.
        f.Int(0).Int(1).Int(5).Int(6).Link(0).Container();
    });
    value(1024869, 0, [&] {
        f.Container().Link(0).Bool(true);
        WriteItem(f, 3, u"A");
        WriteItem(f, 0, u"A1");
        WriteItem(f, 0, u"B");
    });
    value(1029123, 0, [&] {
        f.PointTag({{1, 2, 3}}).Chunk(5617, 0).Begin(5672).Begin(5672).Int(1).Int(4).Bool(true);
        f.End().End();
    });
    value(100004811, 0, [&] { f.PointTag({{1, 2, 3}, {4, 5, 6}}).Chunk(5617, 0); });
    // The file holds 32-bit floats while the record holds doubles. 0.5 and 2 are exact in both, so
    // the test can compare for equality.
    value(180000104, 1, [&] { f.Int(2).Array<float>({0.5, 2}); });
    value(200000266, 2, [&] { f.Int(3).Counted(128, [&] { f.Text("icc"); }); });
    value(200000275, 0, [&] { f.Float(2).Int(9); });
    value(450000019, 0, [&] {
        f.Int(2).Int(2);
        for (int i = 0; i < 2; ++i) {
            f.Float(1).Float(2).Float(3).String(u"Moon").FileName(u"a.jpg").Bool(true).Bool(false);
            f.Counted(128, [&] { f.Text("image"); }).Float(0.5).FileName(u"b.jpg");
        }
    });
    value(1234567, 0, [&] { f.Int(1).Chunk(1, 0); });
}

template <class Record>
const Record& RecordIn(const IdValueContainer& values) {
    // Throwing lets the helper return a reference that is never null, and GoogleTest reports the
    // exception as a failure with the missing type. The reference points into the container and
    // lives no longer than the value there.
    const Record* record = values.GetPayload<Record>(Record::kTypeId);
    if (!record) throw std::runtime_error("no value of type " + std::to_string(Record::kTypeId));
    return *record;
}

TEST(CustomData, EveryTypeReadsThroughAndCopies) {
    for (int32_t version : {11000, 15000}) {
        SCOPED_TRACE(version);
        RoundTrip f("QC4D", version);
        f.Container([&] {
            WriteEveryType(f);
            // No class is expected for this type, so its content must be kept as raw data.
            f.Entry(2, 1234567).Chunk(0, 4, [&] { f.Int(1); });
            // This comes last on purpose: 99 is found only if the reader stopped at the right byte
            // after every record before it.
            f.Entry(1, 15).Int(99);
        });
        IdValueContainer values;
        ASSERT_TRUE(f.Open().ReadContainerValue(values, true)) << f.file.FirstFailure().position;
        EXPECT_EQ(values.GetInt32(1), 99);
        EXPECT_TRUE(values.FindValue(2).GetRawCustomData());

        const auto& gradient = RecordIn<GradientData>(values);
        EXPECT_EQ(gradient.GetKnot(0).id, 8);
        // The same bytes mean different things by version: the stored colour of 0.5 gives an alpha
        // brightness of 0.5 in the old file and 1 in the new one.
        EXPECT_EQ(gradient.AlphaGradient()->GetKnot(0).brightness, version == 11000 ? 0.5 : 1);
        EXPECT_EQ(RecordIn<LightEffectSettings>(values).beams[4].rays, 4);
        EXPECT_EQ(RecordIn<SplineData>(values).secondRange.yMin, 6);
        EXPECT_EQ(RecordIn<SplineData>(values).oldStyle, version == 11000);
        EXPECT_EQ(RecordIn<LinkListData>(values).entries.at(1).flags, 3);
        EXPECT_EQ(RecordIn<SourceLinkData>(values).settings.limits[2], 3);
        EXPECT_EQ(RecordIn<NamedValueList>(values).entries.at(0).value.GetInt32(), 42);
        EXPECT_EQ(RecordIn<NamedEntryListData>(values).settings.numbers[3], 4);
        const TableContents& table = RecordIn<TableData>(values).contents;
        EXPECT_EQ(table.numbers[5], 60);
        EXPECT_EQ(table.rows.at(0).cells.at(0).value.GetInt32(), 77);
        EXPECT_EQ(table.pairLists[1].at(0).second, 6);
        EXPECT_TRUE(table.selections[0].IsEmpty());
        EXPECT_EQ(table.selections[1].SelectedCount(), 5);
        EXPECT_EQ(table.selections[1].GetSegment(1), (Segment{9, 9}));
        EXPECT_EQ(RecordIn<ItemTreeData>(values).items.at(0).children.at(0).name, u"A1");
        EXPECT_EQ(RecordIn<ItemTreeData>(values).items.at(1).name, u"B");
        EXPECT_EQ(RecordIn<SplineGeometryData>(values).segments.Count(), 1);
        EXPECT_EQ(RecordIn<PointTangentData>(values).Compare({}), 1);
        EXPECT_EQ(RecordIn<DoubleArrayData>(values).items, (std::vector{0.5, 2.0}));
        EXPECT_EQ(RecordIn<SkyObjects>(values).nextId, 2);
        const UnitScaleData centimetre;
        // The record holds 2 of unit 9, and 60.96 / 2 = 30.48 centimetres, which is one foot.
        EXPECT_DOUBLE_EQ(UnitScaleRatio(&RecordIn<UnitScaleData>(values), &centimetre), 60.96);

        for (const auto& [id, value] : values) {
            if (!value.IsCustomData(id)) continue;
            // A copy equals its source except for DoubleArrayData, whose copies compare as
            // different.
            EXPECT_EQ(TaggedValue(value) == value, id != DoubleArrayData::kTypeId) << id;
            EXPECT_FALSE(TaggedValue::WithDefault(id) == value) << id;
        }

        // OpenMemory must succeed for every cut, so the lengths start at 13, and the full length
        // is left out because it would read well. The cuts are read into values, so references
        // taken from it above must not be used from here on.
        for (size_t size = 13; size < f.Bytes().size(); ++size) {
            HyperFile cut;
            ASSERT_TRUE(cut.OpenMemory(kDocumentIdent, std::span(f.Bytes()).first(size)));
            ASSERT_FALSE(cut.ReadContainerValue(values, true)) << size;
        }
    }
}

TEST(CustomData, HugeCountsAndDeepTreesFailAtOnce) {
    const auto expectRefused = [](RoundTrip& f) {
        TaggedValue value;
        EXPECT_FALSE(value.Read(f.Open()));
        EXPECT_EQ(f.file.GetError(), FileError::BadContent);
    };
    for (int32_t type : {1009060, 1009290, 1018397, 1019655, 180000104, 450000019}) {
        SCOPED_TRACE(type);
        RoundTrip f;
        // The record begins with the largest int as its count, and a float stands where the
        // content should start. The reader must answer with BadContent.
        f.Int(type).Begin(0, 1).Int(kHuge).Float(1).End();
        expectRefused(f);
    }
}

TEST(CustomData, AnItemTreeKeepsWhatLiesNotTooDeep) {
    constexpr int kLevels = 100000;
    RoundTrip f;
    f.Int(1024869).Begin(0).Container().Link(0).Bool(true);
    WriteItem(f, 3, u"Deep");
    // Together with the first item this makes a single chain of 100000 levels. The last one has
    // structure 0, which ends the chain, so the next item written is the sibling that the first
    // one announced.
    for (int i = 1; i < kLevels; ++i) WriteItem(f, i + 1 < kLevels ? 2 : 0, u"");
    WriteItem(f, 0, u"After");
    f.End().Int(42);

    HyperFile& file = f.Open();
    TaggedValue value;
    ASSERT_TRUE(value.Read(file));
    const auto& items = value.GetPayload<ItemTreeData>()->items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].name, u"After");
    int levels = 0;
    for (const std::vector<TreeItem>* level = &items; !level->empty();
         level = &level->front().children)
        ++levels;
    EXPECT_GT(levels, 400);
    EXPECT_LE(levels, 512);
    // The levels that were dropped must still be read past, or the next value would not be 42.
    EXPECT_EQ(file.Next<int32_t>(), 42);
}

TEST(CustomData, LinksFollowCopiedNodes) {
    BaseList2D original, copy;
    LinkListData list;
    list.entries.emplace_back().link.SetTarget(&original);
    ItemTreeData tree;
    tree.items.emplace_back().children.emplace_back().link.SetTarget(&original);
    original.GetDataContainer().SetValue(list.kTypeId, TaggedValue::FromCustomData(list));
    original.GetDataContainer().SetValue(tree.kTypeId, TaggedValue::FromCustomData(tree));

    ASSERT_TRUE(original.CopyAndRelink(copy, 0, nullptr));
    const IdValueContainer& values = copy.GetDataContainer();
    // The link pointed at the node that owned the list, so in the copy it must point at the copy.
    // An index past the end gives null.
    EXPECT_EQ(RecordIn<LinkListData>(values).ObjectAt(0), &copy);
    EXPECT_EQ(RecordIn<LinkListData>(values).ObjectAt(1), nullptr);
    EXPECT_EQ(RecordIn<ItemTreeData>(values).items[0].children[0].link.Target(), &copy);
}

GradientData BlackToWhite(int32_t mode, double bias = 0.5) {
    GradientData gradient;
    gradient.SetData(GradientData::kInterpolation, TaggedValue::FromInt32(mode));
    // The white knot at 1 goes in before the black one, so the order of insertion must not matter.
    // InitRender comes after the last edit, as the colours are computed from what it prepares.
    gradient.InsertKnot({.position = 1});
    gradient.InsertKnot({.color = {}, .bias = bias});
    gradient.InitRender();
    return gradient;
}

TEST(Gradient, InterpolatesInEveryMode) {
    // In the rows with bias 0.25 the sample lies right on the bias point, so modes 0 and 3 give
    // one half, while mode 4 ignores the bias and gives 0.25. Mode 2 is the smooth step 3t² - 2t³
    // = 0.1875 - 0.03125.
    const struct {
        int32_t mode;
        double bias, expected;
    } cases[] = {{0, 0.25, 0.5},     {1, 0.5, 0.26171875}, {2, 0.5, 0.15625},
                 {3, 0.25, 0.5},     {4, 0.25, 0.25},      {5, 0.5, 0},
                 {6, 0.5, 0.357374}, {7, 0.5, 0.172011},   {8, 0.5, 0}};
    for (const auto& [mode, bias, expected] : cases) {
        const GradientData gradient = BlackToWhite(mode, bias);
        EXPECT_NEAR(gradient.CalcGradientPixel(0.25).y, expected, 1e-5) << mode;
        EXPECT_EQ(gradient.CalcGradientPixel(2), kOneVector);
    }
}

TEST(Gradient, IsEditedAndAnimatedByKnot) {
    GradientData gradient = BlackToWhite(GradientData::kLinear);
    gradient.Invert();
    gradient.DoubleKnots();
    gradient.InitRender();
    // Inverting gives white to black, and doubling squeezes that into each half. 0.125 is a
    // quarter of the way through the first half and 0.625 through the second, so both give 0.75.
    EXPECT_NEAR(gradient.CalcGradientPixel(0.125).x, 0.75, 1e-4);
    EXPECT_NEAR(gradient.CalcGradientPixel(0.625).x, 0.75, 1e-4);

    EXPECT_TRUE(gradient.SetParameter({{10200}, {kComponentY}}, TaggedValue::FromFloat(0.5)));
    EXPECT_EQ(gradient.GetKnot(1).color, (C4DVector{0, 0.5, 0}));

    TaggedValue value;
    const auto alphaBrightness = DescriptionId::FromLevel(1000010101);
    EXPECT_FALSE(gradient.GetParameter(alphaBrightness, value));
    gradient.SetData(GradientData::kAlphaMode, TaggedValue::FromInt32(2));
    // The alpha gradient is used only after the mode is set; before that, the lookup above fails.
    gradient.AlphaGradient()->InsertKnot({{0.3, 0.6, 0.9}, 2});
    EXPECT_TRUE(gradient.GetParameter(alphaBrightness, value));
    // 0.6 times the brightness 2. Here 0.6 is both the mean of the components and the middle one.
    EXPECT_DOUBLE_EQ(value.GetFloat(), 1.2);
}

TEST(SplineData, PresetsEvaluateToTheirFunctions) {
    const struct {
        void (SplineData::*preset)(int32_t);
        double atThreeTenths;
    } cases[] = {{&SplineData::PresetLinear, 0.3},        {&SplineData::PresetLinearPolyline, 0.3},
                 {&SplineData::PresetSquare, 0.09},       {&SplineData::PresetCube, 0.027},
                 {&SplineData::PresetSquareRoot, 0.5477}, {&SplineData::PresetOneMinusSquare, 0.91},
                 {&SplineData::PresetSine, 0.9755},       {&SplineData::PresetAbsCosine, 0.5878}};
    for (const auto& [preset, expected] : cases) {
        for (bool cubic : {false, true}) {
            SplineData spline;
            // Both settings of oldStyle must come equally close to the function.
            spline.oldStyle = cubic;
            (spline.*preset)(33);
            EXPECT_NEAR(spline.Evaluate(0.3).y, expected, 5e-4);
        }
    }

    SplineData cusp;
    cusp.SetRange(0, 100, 1, 0, 1, 0.1);
    cusp.PresetAbsCosine(9);
    cusp.FlipVertical();
    EXPECT_NEAR(cusp.Evaluate(50).y, 1, 1e-12);
    // The nine knots lie 12.5 apart, so knot 4 sits at 50, where the flipped curve peaks at 1.
    // Coming from the left it rises by pi / 100 per unit, so 5 units back it is 0.05 pi lower.
    EXPECT_EQ(cusp.knots[4].leftTangent, (C4DVector{-5, -0.05 * std::numbers::pi, 0}));
    EXPECT_DOUBLE_EQ(cusp.knots[1].rightTangent.x, 25 / 9.0);
}

TEST(DateTimeData, SplitsIntoDayAndTimeOfDay) {
    const auto day = DescriptionId::FromLevel(DateTimeData::kDay);
    DateTimeData date{{2000, 3, 4, 6, 0, 0}};
    date.SetParameter(day, TaggedValue::FromInt32(1));
    // Day 0 is 1 January 1970, so day 1 is the 2nd. Only the date changes: the 6 hours stay and
    // read as 6 / 24 = 0.25 below.
    EXPECT_EQ(date, (DateTime{1970, 1, 2, 6, 0, 0}));

    TaggedValue value;
    date.GetParameter(DescriptionId::FromLevel(DateTimeData::kTimeOfDay), value);
    EXPECT_EQ(value.GetFloat(), 0.25);
    EXPECT_EQ(DateTime().FromCalendarTime(date.ToCalendarTime(), true, true), date);
}

TEST(ColorProfile, BuiltinProfilesHaveTheirSizesAndTags) {
    RenderData settings;
    // Fetches the record anew at each call, because SetColorProfile may put another one in its
    // place.
    const auto profile = [&] {
        return settings.GetDataContainer().GetPayload<ColorProfileData>(RenderData::kColorProfile);
    };
    EXPECT_EQ(profile()->name, u"sRGB IEC61966-2.1");

    const struct {
        int32_t size, tagCount, lastTagOffset;
    } cases[] = {{664, 11, 628}, {620, 11, 584}, {372, 4, 340}, {376, 4, 360}};
    for (const auto& [size, tagCount, lastTagOffset] : cases) {
        settings.SetColorProfile(BuiltinProfile{size});
        const std::vector<uint8_t>& bytes = profile()->bytes;
        ASSERT_EQ(std::ssize(bytes), size);
        EXPECT_EQ(LoadBigEndian<int32_t>(&bytes[0]), size);
        EXPECT_EQ(std::string(&bytes[36], &bytes[40]), "acsp");
        // The X value of the D50 white point as a 16.16 fixed-point number: 0.9642 * 65536 is
        // about 0xF6D6.
        EXPECT_EQ(LoadBigEndian<int32_t>(&bytes[68]), 0xF6D6);
        EXPECT_EQ(LoadBigEndian<int32_t>(&bytes[128]), tagCount);
        // Tag entries start at byte 132 and take 12 bytes each, with the offset 4 bytes in. For
        // the last of n entries that is 132 + 12 * (n - 1) + 4 = 124 + 12 * n.
        EXPECT_EQ(LoadBigEndian<int32_t>(&bytes[124 + 12 * tagCount]), lastTagOffset);
    }
    EXPECT_TRUE(TaggedValue::FromCustomData(ColorProfileData()).IsEmpty());
}

}  // namespace
}  // namespace c4d::test
