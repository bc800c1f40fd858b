/*
 * Checks the building blocks under the scene code: text, time, checksums, rotations, object
 * transforms, index sets, n-gon outlines and a lock. Results are held against literal tables,
 * against the inverse operation, or against a plain model such as std::set that gets the same
 * changes. The set tests draw from fixed seeds, so a failure there repeats. The two ExpectNear
 * helpers serve the vector and matrix comparisons that rounding can touch.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <numbers>
#include <random>
#include <set>
#include <shared_mutex>
#include <thread>

#include "c4d/base/Checksums.h"
#include "c4d/base/RWSpinLock.h"
#include "c4d/math/ColorSpaces.h"
#include "c4d/math/RandomGenerator.h"
#include "c4d/scene/BaseDocument.h"
#include "c4d/sets/BaseSelect.h"
#include "c4d/sets/BitArray.h"
#include "c4d/sets/NgonTable.h"
#include "c4d/sets/RangeValueList.h"
#include "c4d/sets/SegmentBlockArray.h"
#include "c4d/tags/UVWTag.h"

namespace c4d::test {
namespace {

using std::numbers::pi;

// Takes the length of the difference, so one absolute bound covers all three components. A NaN
// component fails as well, because NaN is never less than the bound.
void ExpectNear(const C4DVector& a, const C4DVector& b, double tolerance = 1e-12) {
    EXPECT_LT((a - b).Length(), tolerance);
}

void ExpectNear(const C4DMatrix& a, const C4DMatrix& b, double tolerance = 1e-12) {
    ExpectNear(a.offset, b.offset, tolerance);
    for (int axis = 0; axis < 3; ++axis) ExpectNear(a.Axis(axis), b.Axis(axis), tolerance);
}

TEST(Text, DecodesBothEncodings) {
    using enum TextEncoding;
    // An escaped zero becomes an underscore, while an escape containing G, which is no hex digit,
    // stays as typed. Byte 0x81 has no character in Windows-1252 and comes out as code unit 1. The
    // two underscores that end the UTF-8 row stand for an emoji beyond 16 bits and a lead byte
    // with nothing after it.
    const std::tuple<const char*, TextEncoding, const char16_t*> cases[] = {
        {"\\u00e4\\u0000", Windows1252, u"ä_"},
        {"\\u00G4", Windows1252, u"\\u00G4"},
        {"\x80\xFF\x81", Windows1252, u"€ÿ\1"},
        {"ä€–😀\xC3", Utf8, u"ä€\n__"}};
    for (const auto& [text, encoding, units] : cases) {
        EXPECT_TRUE(Utf16String::FromText(text, encoding) == units) << text;
    }
    EXPECT_EQ(Utf16String(u"œ中").ToText(Windows1252), "\x9C_");
    // The result is the difference at the first unlike unit, and the end of the shorter text
    // counts as 0: 0 - 99 for the letter c.
    EXPECT_EQ(Utf16String(u"ab").Compare(u"abc"), -99);
    EXPECT_TRUE(FileLocation::FromPath(u"C:\\ä\\") == FileLocation::FromPath(u"c:\\Ä  "));
}

TEST(Text, FormatsFloats) {
    // The columns are value, width, precision and text. A tiny negative value must not become a
    // negative zero. For -2.5 the width of 4 spans the sign and the padded digits before the
    // point.
    const std::tuple<double, int, int, const char*> cases[] = {
        {36, -1, -1, "36"},       {2.5, 0, -1, "2.5"}, {-0.0001, -1, -1, "0"},
        {15.003, 0, 3, "15.003"}, {100, 0, -1, "100"}, {-2.5, 4, 1, "-002.5"}};
    for (const auto& [value, width, precision, text] : cases) {
        EXPECT_EQ(Utf16String::FormatFloat(value, width, precision).ToUtf8(), text);
    }
}

TEST(Time, FractionsReduceAndSaturate) {
    // 3 / -6 reduces to -1 / 2, with the sign moved to the numerator. Below, frame 12.5 counts as
    // 12, and values out of range stop at a limit instead of wrapping.
    EXPECT_EQ(RationalTime::FromFraction(3, -6).Denominator(), 2);
    EXPECT_EQ(RationalTime::FromFraction(-1, 3).FrameAt(30), -10);
    EXPECT_EQ(RationalTime::FromSeconds(0.5).FrameAt(25), 12);
    EXPECT_EQ(RationalTime::FromSeconds(2e15).Seconds(), 1e15);
    EXPECT_EQ(RationalTime::FromFraction(1e300, 1).FrameAt(30), INT32_MAX);
}

TEST(Time, DatesSurviveTheirDayNumbers) {
    EXPECT_EQ(DateTimeToJulian({1970, 1, 1}), 2440588);
    EXPECT_EQ(DateTimeToJulian({1582, 10, 15}) - DateTimeToJulian({1582, 10, 4}), 1);
    for (DateTime date :
         {DateTime{1900, 2, 28, 23}, {-44, 3, 15, 12, 30, 59}, {2024, 2, 29, 7, 8, 9}}) {
        EXPECT_TRUE(DateTime().SetFromJulian(DateTimeToJulian(date)) == date) << date.year;
    }
    // The missing millionth of a day is 0.0864 seconds, so this time lies nearer to midnight than
    // to 23:59:59 and must carry into day 2.
    EXPECT_EQ(DateTime().SetFromJulian(DateTimeToJulian({}) + 0.999999).day, 2);
    EXPECT_EQ((DateTime{1999, 12, 31, 7, 8, 9}.Format("%w %Y/%m/%d %H:%M:%S").ToUtf8()),
              "5 1999/12/31 07:08:09");
}

TEST(Checksums, MatchThePublishedCheckValues) {
    const auto digits = std::as_bytes(std::span(std::string_view("123456789")));
    Crc32 crc32;
    Crc64 crc64;
    crc32.Update(digits);
    crc64.Update(digits);
    EXPECT_EQ(crc32.Result(), 0xCBF43926);
    EXPECT_EQ(crc64.Result(), 0x62EC59E3F1A4F00Au);
}

TEST(Rotation, AllOrdersSurviveARoundTripAlsoInGimbalLock) {
    RandomGenerator random;
    for (int code = 0; code <= 6; ++code) {
        SCOPED_TRACE(code);
        const RotationOrder order{code};
        for (int i = 0; i < 60; ++i) {
            C4DVector angles =
                C4DVector{random.NextSigned(), random.NextSigned(), random.NextSigned()} * 7;
            for (int axis = 0; axis < 3; ++axis) {
                // Close to the lock, but not in it, the angles are only approximate.
                if (std::abs(std::cos(angles[axis])) < 0.01) angles[axis] += 0.1;
            }
            // The first 24 passes force one angle to a quarter turn. Together i % 3 and i % 2 go
            // through the six pairs of axis and sign four times.
            const bool mayLock = i < 24;
            if (mayLock) angles[i % 3] = i % 2 ? pi / 2 : -pi / 2;
            const C4DMatrix m = RotationToMatrix(angles, order);
            const C4DVector found = MatrixToRotation(m, order);
            // In gimbal lock many angle triples give the same matrix, so the matrix is what must
            // agree. The angles are compared only outside the lock, after NearestRotation has
            // picked the equivalent closest to the original ones.
            ExpectNear(RotationToMatrix(found, order), m, 1e-6);
            if (!mayLock) ExpectNear(NearestRotation(angles, found, order), angles, 1e-6);
        }
    }
    ExpectNear(RotationToMatrix({pi / 2, 0, 0}).x, {0, 0, 1});
}

TEST(Math, InversesUndoTheirOperations) {
    const C4DMatrix m = ComposeMatrix({1, 2, 3}, RotationToMatrix({1, 2, 3}), {2, -3, 4});
    ExpectNear(InvertC4DMatrix(m) * m, kIdentityMatrix);
    // A matrix without an inverse yields the identity. RepairMatrix replaces just the collapsed
    // axis with a unit one.
    EXPECT_EQ(InvertC4DMatrix(ScaleMatrix({1, 0, 1})), kIdentityMatrix);
    EXPECT_EQ(RepairMatrix(ScaleMatrix({2, 0, 3})), ScaleMatrix({2, 1, 3}));

    const AxisAngle turn = MatrixToAxisAngle(AxisAngleToMatrix({0, 0.6, 0.8}, 1));
    EXPECT_NEAR(turn.angle, 1, 1e-12);
    for (C4DVector rgb :
         {C4DVector{0.9, 0.2, 0.4}, {0.1, 0.7, 0.3}, {0.3, 0.2, 0.6}, {0.5, 0.5, 0.5}}) {
        ExpectNear(HsvToRgb(RgbToHsv(rgb)), rgb);
        ExpectNear(HslToRgb(RgbToHsl(rgb)), rgb);
    }
    EXPECT_EQ(UnpackUVW(PackUVW({-0.25, 0.5, 1})), (C4DVector{-0.25, 0.5, 1}));
    EXPECT_EQ(UnpackUVW(PackUVW({250000, 0.5, 0})), (C4DVector{100000, 0.5, 0}));
}

TEST(ObjectTransform, FrozenValuesAndParentsAreTakenIntoAccount) {
    BaseObject parent;
    parent.SetRelativePosition({0, 10, 0});
    parent.SetRelativeRotation({0.3, 0.2, 0.1});
    BaseObject& child = parent.Children().AppendNode(std::make_unique<BaseObject>());
    // Frozen values combine with the relative ones, so SetLocalMatrix must find relative values
    // that give the wanted matrix together with them.
    child.SetFrozenPosition({1, 0, 0});
    child.SetFrozenRotation({0.5, 0, 0});
    child.SetFrozenScale({2, 2, 2});

    const C4DMatrix wanted = ComposeMatrix({4, 5, 6}, RotationToMatrix({1, 0.4, -1}), {1, -2, 3});
    child.SetLocalMatrix(wanted);
    // The new order has to convert the stored angles, because the matrix is expected to stay as it
    // was set.
    child.SetRotationOrder(RotationOrder::Xyz);
    ExpectNear(child.LocalMatrix(), wanted, 1e-9);

    child.StoreParameter({{BaseObject::kGlobalPosition}, {kComponentY}},
                         TaggedValue::FromFloat(-7));
    EXPECT_NEAR(child.Parameter(BaseObject::kGlobalPosition).GetVector().y, -7, 1e-9);

    // With this tag on the object the move is refused, and the -7 stored above remains.
    child.MakeTag(kProtectionTagType);
    child.SetAbsolutePosition({});
    EXPECT_NEAR(child.GlobalMatrix().offset.y, -7, 1e-9);
}

TEST(Settings, StoredValuesPullTheirDependentsAlong) {
    BaseDocument document;
    document.SetParameterById(DocumentPref::kMaxTime,
                              TaggedValue::FromTime(RationalTime::FromSeconds(1)));
    EXPECT_EQ(document.Settings().previewMaxTime.Seconds(), 1);
    EXPECT_EQ(CameraFilmAspectFactor(&document), 0.75);

    BaseVideoPost effect(kGlobalIlluminationPlugin);
    effect.SetParameterById(1180, TaggedValue::FromInt32(6212));
    EXPECT_EQ(effect.Parameter(2020).GetFloat(), 0.5);
    effect.SetParameterById(3204, TaggedValue::FromInt32(1));
    EXPECT_EQ(effect.Parameter(3205).GetInt32(), 1);
    EXPECT_EQ(effect.Parameter(1180).GetInt32(), 6200);
}

TEST(Sets, AgreeWithAPlainSet) {
    constexpr int32_t kSize = 70;
    std::mt19937 random(1);
    std::set<int32_t> expected;
    BaseSelect selection;
    RangeValueList ranges;
    BitArray bits;
    for (int step = 0; step < 500; ++step) {
        const int32_t index = random() % kSize;
        // erase returns 0 for an absent index, so add is true just then and the std::set toggles
        // in step with selection. The other two containers get the matching add or remove.
        const bool add = !expected.erase(index);
        if (add) expected.insert(index);
        selection.ToggleIndex(index);
        add ? ranges.AddIndex(index) : ranges.RemoveIndex(index);
        add ? bits.SetBit(index) : bits.ClearBit(index);

        BaseSelect rebuilt, range, inside = selection, toggled = selection;
        rebuilt.SetFromByteFlags(selection.ToFlagBytes(kSize));
        ASSERT_TRUE(rebuilt == selection);
        range.SetRange(20, 40);
        inside.Intersect(range);
        toggled.ToggleRange(20, 40);
        for (int32_t i = 0; i < kSize; ++i) {
            const bool in = expected.contains(i);
            ASSERT_TRUE(selection.Contains(i) == in && bits.TestBit(i) == in &&
                        bool(ranges.Find(i)) == in);
            ASSERT_TRUE(inside.Contains(i) == (in && range.Contains(i)) &&
                        toggled.Contains(i) == (in != range.Contains(i)));
        }
    }
}

TEST(SegmentBlocks, GrowByDoublingAndHandOnWhatAFullBlockCannotHold) {
    SegmentBlockArray blocks;
    for (int32_t i = 0; i < 1200; i += 2) blocks.Select(i);
    using Shape = SegmentBlockArray::BlockShape;
    // 600 isolated indices make 600 segments: 512 fill the first block, and the other 88 get 128
    // slots, the next power of two.
    EXPECT_EQ(blocks.Blocks(), (std::vector<Shape>{{512, 512, 0}, {88, 128, 0}}));
    EXPECT_EQ(blocks.MemoryUsage(), 8 * (512 + 128) + 24 * 128);
    EXPECT_EQ(blocks.SelectedCount(), 600);

    // Runs of three, then every run split in a random order: many insertions into full blocks.
    constexpr int32_t kRuns = 1500, kStride = 5;
    std::mt19937 random(2);
    blocks.Clear();
    BaseSelect expected;
    for (int32_t run = 0; run < kRuns; ++run) {
        for (int32_t i = run * kStride; i < run * kStride + 3; ++i) {
            blocks.Select(i);
            expected.AddIndex(i);
        }
    }
    std::vector<int32_t> order;
    // Removing the middle index splits a run: 5 to 7 becomes 5 and 7, so 1500 segments grow to
    // 3000.
    for (int32_t run = 0; run < kRuns; ++run) order.push_back(run * kStride + 1);
    std::ranges::shuffle(order, random);
    for (int32_t step = 0; step < 6000; ++step) {
        const int32_t index =
            step < kRuns ? order[step] : static_cast<int32_t>(random() % (kRuns * kStride));
        step < kRuns ? (blocks.Deselect(index), expected.DeselectIndex(index))
                     : (blocks.Toggle(index), expected.ToggleIndex(index));
        if (step % 500 != 0) continue;

        BaseSelect copied;
        blocks.CopyToSelect(copied);
        ASSERT_TRUE(copied == expected) << step;
        ASSERT_EQ(blocks.SelectedCount(), expected.GetSelectedCount());
        int32_t holes = 0;
        for (const Shape& block : blocks.Blocks()) {
            ASSERT_TRUE(block.count > 0 && block.count <= block.slots && block.slots <= 512);
            // holesBefore sums the places, out of 512, that earlier blocks leave empty. If the
            // first block holds 500 segments, the second has 12 holes before it, and its first
            // segment is number 512 - 12 = 500.
            ASSERT_EQ(block.holesBefore, holes);
            holes += 512 - block.count;
        }
        for (int32_t i = 0; i < kRuns * kStride; ++i) {
            ASSERT_EQ(blocks.IsSelected(i), expected.Contains(i)) << i;
            const int32_t at = blocks.SegmentAtOrAfter(i);
            const auto segment = blocks.GetSegment(at);
            // The index must name the first segment that ends at or after i, or equal the segment
            // count if there is none. The next check shows that the segment before it ends
            // earlier.
            ASSERT_TRUE(at == blocks.SegmentCount() || (segment && segment->last >= i));
            ASSERT_TRUE(at == 0 || blocks.GetSegment(at - 1)->last < i);
        }
    }

    SegmentBlockArray rebuilt;
    rebuilt.CopyFromSelect(expected);
    EXPECT_TRUE(rebuilt == blocks);
    rebuilt.Deselect(*rebuilt.FirstIndex());
    EXPECT_FALSE(rebuilt == blocks);
}

TEST(NgonTable, TracesAnOutlineOverTwoTriangles) {
    const C4DPolygon polygons[] = {{0, 1, 2, 2}, {0, 2, 3, 3}};
    const int32_t both[] = {0, 1}, outline[] = {0, 1, 2, 3}, stray[] = {0, 1, 3};
    NgonTable table;
    // The stray outline needs an edge from 1 to 3, which neither triangle has. It is refused and
    // uses up no index, so the valid n-gon after it still gets 0.
    EXPECT_EQ(table.BuildNgon({both, stray}, polygons, {}), -1);
    ASSERT_EQ(table.BuildNgon({both, outline}, polygons, {}), 0);
    // The low bits hold polygon * 4 + side: 2 to 3 is side 1 of polygon 1, giving 5, and 3 to 0 is
    // its side 3, giving 7.
    EXPECT_TRUE(table.Entries()[0].edges ==
                (std::vector<NgonEdge>{{0}, {0x80000001}, {5}, {0xA0000007}}));
}

TEST(RWSpinLock, ReadersNeverSeeHalfAWrite) {
    RWSpinLock lock;
    int first = 0, second = 0;
    const auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            {
                // This lock must be released before the shared one is taken, hence the inner
                // block. A thread still holding it would wait for itself.
                const std::unique_lock writing(lock);
                ++first, ++second;
            }
            const std::shared_lock reading(lock);
            ASSERT_EQ(first, second);
        }
    };
    { const std::jthread a(work), b(work), c(work); }
    // The threads join at the closing brace above, so no lock is needed here: 3 * 20000 = 60000.
    EXPECT_EQ(first, 60000);
}

}  // namespace
}  // namespace c4d::test
