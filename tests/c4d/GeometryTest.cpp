/*
 * Checks the normals computed for polygon meshes, and the selections and segments read from a
 * file. The normal tests build meshes in memory with a phong tag, then vary its angle limit, the
 * break edges or a normal tag and look at single corners. The reading test writes its document
 * with FileBuilder and inspects the objects that come out.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "c4d/DocumentReader.h"
#include "c4d/FileBuilder.h"
#include "c4d/objects/PointObject.h"
#include "c4d/objects/PointObjectData.h"
#include "c4d/objects/VertexNormals.h"
#include "c4d/scene/BaseDocument.h"
#include "c4d/tags/DataTags.h"

namespace c4d::test {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

std::unique_ptr<PolygonObject> MakeSmoothMesh(const std::vector<C4DVector>& points,
                                              const std::vector<C4DPolygon>& polygons,
                                              double limitDegrees) {
    auto mesh = AllocPolygonObject(std::ssize(points), std::ssize(polygons));
    std::ranges::copy(points, mesh->FindTag<PointTag>()->Entries().begin());
    std::ranges::copy(polygons, mesh->FindTag<PolygonTag>()->Entries().begin());
    // A limit of 0 switches the angle test off instead of demanding equal normals. The angle is
    // stored in radians.
    mesh->MakeTag(kPhongTagType)
        .GetDataContainer()
        .SetAll({{kPhongUseAngleLimit, limitDegrees > 0},
                 {kPhongAngleLimit, limitDegrees * kDegree},
                 {kPhongUseBreakEdges, true}});
    return mesh;
}

/// Its first face looks along -x.
std::unique_ptr<PolygonObject> MakeCube(double limitDegrees) {
    // The bits of i are the coordinates, x highest, so point 6 is (1, 1, 0). The first face uses
    // points 0 to 3, which all have x = 0.
    std::vector<C4DVector> points;
    for (int i = 0; i < 8; ++i)
        points.push_back({1.0 * (i >> 2), 1.0 * (i >> 1 & 1), 1.0 * (i & 1)});
    return MakeSmoothMesh(
        points,
        {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}},
        limitDegrees);
}

TEST(VertexNormals, FollowThePhongTag) {
    // Cube faces meet at 90 degrees. A limit of 80 keeps them flat; 100, or no limit, averages
    // three faces at a corner, and each component becomes 1 / sqrt(3) = 0.57735.
    for (const auto& [limit, x] : {std::pair{0, 0.57735}, {80, 1.0}, {100, 0.57735}}) {
        const CornerNormalArray normals = ComputeVertexNormals(*MakeCube(limit));
        ASSERT_EQ(normals.size(), 24u);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(normals[k].x, -x, 1e-5) << limit;
    }
}

TEST(VertexNormals, BreakEdgesCutAFaceOutOfItsFans) {
    const auto cube = MakeCube(100);
    // A limit of 100 would smooth this corner, so a flat normal can only come from the break
    // edges. The range starts below the first edge on purpose of covering 0 to 3 from a negative
    // index.
    static_cast<PolygonObjectData*>(cube->GetNodeData())->BreakEdgeSelection().SetRange(-9, 3);
    EXPECT_EQ(ComputeVertexNormals(*cube)[0], (FloatVector{-1, 0, 0}));
}

TEST(VertexNormals, ANormalTagWinsUnlessItIsShort) {
    const auto cube = MakeCube(80);
    auto& tag = static_cast<NormalTag&>(cube->MakeTag(kNormalTagType));
    // The cube has six faces, so five entries are too few and the computed normal is used.
    tag.Resize(5);
    // The tag stores integers: 16000 reads back as 0.5, a scale of 32000. The result is not
    // brought to unit length.
    tag.Entries()[0][1] = 16000;
    EXPECT_EQ(ComputeVertexNormals(*cube)[0], (FloatVector{-1, 0, 0}));
    tag.Resize(6);
    EXPECT_EQ(ComputeVertexNormals(*cube)[0], (FloatVector{0, 0.5f, 0}));

    // The points end at 7, so index 8 makes the mesh invalid and the result is empty.
    cube->FindTag<PolygonTag>()->Entries()[3].b = 8;
    EXPECT_TRUE(ComputeVertexNormals(*cube).empty());
}

TEST(VertexNormals, AConesTipIsOneFanHoweverManyFacesMeetThere) {
    for (const int sides : {12, 200'000}) {
        std::vector<C4DVector> points{{0, 1, 0}};
        std::vector<C4DPolygon> polygons;
        for (int i = 0; i < sides; ++i) {
            const double angle = 360 * kDegree * i / sides;
            points.push_back({std::cos(angle), 0, std::sin(angle)});
            // Repeating the last point makes a triangle, and the modulo joins the last side to the
            // first.
            polygons.push_back({0, (i + 1) % sides + 1, i + 1, i + 1});
        }
        // With 12 sides, neighbours differ by about 21 degrees but opposite faces by about 90.
        // Under a limit of 45 the tip points straight up only if smoothing passes from neighbour
        // to neighbour.
        const auto normals = ComputeVertexNormals(*MakeSmoothMesh(points, polygons, 45));
        for (int i = 0; i < sides; ++i) ASSERT_NEAR(normals[i * 4].y, 1, 1e-3);
    }
}

TEST(PointObjects, ReadTheirSelectionsAndSegments) {
    FileBuilder f;
    f.Document([&] {
        f.List(110107, [&] {
            f.Object(5100, u"Mesh", [&] {
                f.Chunk(110119, 0).Begin(110132);
                f.Begin(110011, 1).Int(1).Int(4).Int(6).Int(0).End().End();
            });
            f.Object(5101, u"", [&] {
                f.List(110108, [&] {
                    f.Begin(5672)
                        .Begin(5672)
                        .Int(2)
                        .Int(4)
                        .Bool(true)
                        .Int(3)
                        .Bool(false)
                        .End()
                        .End();
                });
            });
        });
    });
    BaseDocument document;
    ASSERT_TRUE(ReadDocument(f.Bytes(), document));

    // Checking a clone covers both the reading and the copying of the selection, edges 4, 5 and 6.
    const auto copy = document.Objects().FirstNode()->Clone(0, nullptr);
    const auto& data = dynamic_cast<PolygonObjectData&>(*copy->GetNodeData());
    EXPECT_EQ(data.BreakEdgeSelection().GetSelectedCount(), 3);

    const auto& spline = dynamic_cast<SplineObject&>(*document.Objects().LastNode());
    // The stored name is empty, so the type's default name appears.
    EXPECT_EQ(spline.NameRef().ToUtf8(), "Spline");
    const SplineSegment segments[] = {{4, true}, {3, false}};
    EXPECT_TRUE(std::ranges::equal(spline.FindTag<SegmentTag>()->Entries(), segments));
}

}  // namespace
}  // namespace c4d::test
