/*
 * Checks the way from an outline to an extruded model: flattening curves into points, shaping
 * bevels, building walls and caps, splitting objects, scaling, and refusing what passes the memory
 * budget. BuildParts and CountBuiltVertices stop at the raw geometry of the builder, while
 * BuildModel goes on to the finished model with its materials and meshes. Solids are measured by
 * volume, cap area and depth, so most tests do not depend on how a face is triangulated. The
 * budget tests tie the weight worked out beforehand to the vertices actually built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "foundation/images/PngFile.h"
#include "geometry/ModelBudget.h"
#include "geometry/extrusion/Bevel.h"
#include "geometry/extrusion/ExtrudedModel.h"
#include "geometry/extrusion/ExtrusionBuilder.h"
#include "geometry/extrusion/OutlineContour.h"
#include "geometry/pdfparser/OutlineImport.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using Contour = std::vector<OutlinePoint>;
using Contours = std::vector<Contour>;

// Both handles of each point keep their defaults, so the sides are straight.
Contour Polygon(std::initializer_list<Float2> anchors) {
    Contour contour;
    for (const Float2 anchor : anchors) contour.push_back({anchor});
    return contour;
}

/// Clockwise on the screen.
Contour Square(float x, float y, float size) {
    return Polygon({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}});
}

Contour Backward(Contour contour) {
    std::ranges::reverse(contour);
    // A path walked backwards enters each point where it used to leave it, so the handles must
    // trade places or the curves would bend wrongly.
    for (OutlinePoint& point : contour) std::swap(point.inHandle, point.outHandle);
    return contour;
}

Contour Circle(float r) {
    // Four cubic curves with handles of about 0.5523 times the radius follow a circle to within
    // about 0.03 percent. Handles are relative to their anchor.
    const float h = 0.5523f * r;
    return {{{r, 0}, {0, -h}, {0, h}},
            {{0, r}, {h, 0}, {-h, 0}},
            {{-r, 0}, {0, h}, {0, -h}},
            {{0, -r}, {-h, 0}, {h, 0}}};
}

std::vector<std::vector<PartMesh>> BuildParts(const Contours& contours,
                                              const ExtrusionSettings& settings = {}) {
    ExtrusionBuilder builder;
    // Contours must all be added before building, since holes and separate objects come from how
    // they lie to each other. The result is indexed by object and then by copy.
    for (const Contour& contour : contours) builder.AddContour(contour, false, 2, 0.5f);
    return builder.BuildGeometry(settings, 1.0f, GetModelMemoryBudget());
}

ModelData BuildModel(const Contours& contours, const ExtrusionSettings& settings = {},
                     const ExtrusionReference& reference = {},
                     uint64_t memoryBudget = GetModelMemoryBudget()) {
    return BuildExtrudedModel({contours, 0.5f, false}, settings, reference, memoryBudget);
}

/// Twice the area, pointing outward: in the working frame triangles run clockwise from outside.
Float3 FaceVector(const PartMesh& part, size_t i) {
    return Cross(part[i + 2].position - part[i].position, part[i + 1].position - part[i].position);
}

/// The depths at which a part has vertices, in thousandths.
std::set<long> Depths(const PartMesh& part) {
    std::set<long> depths;
    // Rounding to thousandths merges depths that differ only by float noise, so the sets can be
    // compared exactly.
    for (const SurfacePoint& point : part) depths.insert(std::lround(point.position.z * 1000));
    return depths;
}

float FrontCapArea(const PartMesh& part) {
    float area = 0;
    // Relies on the front cap coming first in the part with normals of exactly -z; the loop ends
    // at the first other triangle. The front looks along -z, so the sign is turned to make the
    // area of a cap facing outward positive.
    for (size_t i = 0; i < part.size() && part[i].normal.z == -1; i += 3) {
        area -= FaceVector(part, i).z / 2;
    }
    return area;
}

/// A surface without gaps encloses the same volume from wherever it is measured.
double Volume(const PartMesh& part, Float3 apex) {
    double volume = 0;
    for (size_t i = 0; i < part.size(); i += 3) {
        // A triangle and the apex span a tetrahedron of a third of the area times the height.
        // FaceVector is already twice the area, hence the 6.
        volume += Dot(part[i].position - apex, FaceVector(part, i)) / 6.0;
    }
    return volume;
}

TEST(OutlineShape, ComparesHandlesOnlyWhenTheyShapeIt) {
    OutlineShape a{{Square(0, 0, 1)}}, b = a;
    b.contours[0][1].inHandle.x = 1;
    // Handles are ignored by default, so outlines that differ only in one still compare equal
    // until that flag is cleared on both.
    EXPECT_EQ(a, b);
    a.ignoreHandles = b.ignoreHandles = false;
    EXPECT_NE(a, b);
    EXPECT_NE(OutlineShape{.scale = 2}, OutlineShape());
}

TEST(Flattening, SamplesEverySegment) {
    ExtrusionBuilder builder;
    builder.AddContour(Polygon({{0, 0}, {9, 9}}), false, 2, 0.5f);
    builder.AddContour({}, false, 2, 0.5f);
    builder.AddContour(Square(0, 0, 100), false, 2, 0.5f);
    builder.AddContour(Square(0, 0, 100), true, 2, 0.5f);
    // Two points enclose nothing and neither does an empty contour, so only the two squares remain
    // of the four contours added.
    ASSERT_EQ(builder.GetFineContours().size(), 2u);
    // Four segments give ten points each in the fine contour and five in the coarse one. The
    // second square was added with its handles ignored and keeps just its corners.
    EXPECT_EQ(builder.GetFineContours()[0].points.size(), 40u);
    EXPECT_EQ(builder.GetCoarseContours()[0].points.size(), 20u);
    EXPECT_EQ(builder.GetFineContours()[1].points.size(), 4u);

    // The circle has four segments, so the counts mean 1, 2, 20 and 40 points per segment. A
    // resolution of 9 gives the same 40 as the finest one, 4, so values above the range are
    // limited.
    for (const auto& [resolution, count] : {std::pair{-1, 4u}, {0, 8u}, {3, 80u}, {9, 160u}}) {
        const std::vector<Float2> points = FlattenContour(Circle(100), resolution, 0);
        EXPECT_EQ(points.size(), count);
        for (const Float2 point : points) EXPECT_NEAR(Length(point), 100, 0.05);
    }
}

TEST(Flattening, RemovesRepeatsAndSpikes) {
    const Contour spiked =
        Polygon({{0, 0}, {40, 0}, {50, -40}, {60, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    // The last of the eight points repeats the first and is dropped, which leaves seven. The
    // larger value below also removes the tip at (50, -40).
    EXPECT_EQ(FlattenContour(spiked, -1, 0.5f).size(), 7u);
    EXPECT_EQ(FlattenContour(spiked, -1, 1.0f).size(), 6u);
}

TEST(BevelProfile, FollowsItsCurve) {
    for (const float curve : {1.0f, 0.0f, -1.0f}) {
        // The direction is three units long on purpose: the profile must still measure 2 along it,
        // so only where it points may count.
        const auto profile = BuildBevelProfile({3, 0, 0}, 2, 4, curve, 8);
        ASSERT_EQ(profile.size(), 10u);
        for (const auto& [p, normal] : profile) {
            const float x = p.x / 2, z = p.z / 4;
            // Scaled to a unit square, a positive curve is an arc around the origin, a negative
            // one an arc around (1, 1), and zero the straight line x + z = 1.
            EXPECT_NEAR(curve > 0   ? std::hypot(x, z)
                        : curve < 0 ? std::hypot(1 - x, 1 - z)
                                    : x + z,
                        1, 1e-3);
            EXPECT_NEAR(Length(normal), 1, 1e-5);
        }
        // Only the round profile ends level with the cap and can take its normal; the others meet
        // it at an edge.
        EXPECT_EQ(profile.back().normal.z == 1, curve > 0);
    }
}

TEST(Extrusion, LaysCopiesOutAlongTheDepth) {
    // Depth grows toward -z. By default the wall runs 30 deep from -0.015, and the bevel adds 1.5
    // in front. A zOffset of 1 moves all of it by one wall depth, and a bevel at the back pushes
    // the wall forward by 1.5. Negative bevel depths cut into the wall, and -100 is limited so
    // that the two bevels meet halfway, at -15.015.
    const struct {
        BevelCopy copy;
        std::set<long> depths;
    } kCases[] = {
        {{}, {-31515, -30015, -15}},
        {{.zOffset = 1}, {-61515, -60015, -30015}},
        {{.bevelBackside = true}, {-33015, -31515, -1515, -15}},
        {{.bevelDepth = -1}, {-30015, -28515, -15}},
        {{.bevelDepth = -100, .bevelBackside = true}, {-30015, -15015, -15}},
    };
    for (const auto& [copy, depths] : kCases) {
        ExtrusionSettings settings{.bevels = {copy}};
        settings.bevels[0].bevelSegments = 0;
        EXPECT_EQ(Depths(BuildParts({Square(0, 0, 100)}, settings).at(0).at(0)), depths);
    }

    ExtrusionSettings stacked{
        .bevelCopies = 1, .offsetMode = OffsetMode::Relative, .depthSegments = 1};
    stacked.bevels[1].bevelSegments = 0;
    // The second copy starts at 31.5, where the wall and bevel of the first end (30 + 1.5). One
    // depth segment cuts its wall in the middle, at 46.5, and its own bevel ends at 63.
    EXPECT_EQ(Depths(BuildParts({Square(0, 0, 100)}, stacked).at(0).at(1)),
              (std::set<long>{-63000, -61500, -46500, -31500}));
}

TEST(Extrusion, SolidsAreClosedAndShadedOutward) {
    const BevelCopy kCopies[] = {
        {},
        {.expandEdges = 1, .bevelCurve = -1, .bevelBackside = true},
        {.bevelDepth = -2, .bevelCurve = 0},
        {.bevelOutline = true, .outlineWidth = 2, .insideBevel = 2, .outsideBevel = 0.5f},
        {.bevelOutline = true, .bevelBackside = true, .outlineWidth = 2, .outsideBevel = 3},
    };
    // The tip of a wedge of 50 degrees is cut by the bevels. (A band along it crosses itself
    // near the tip.)
    const Contour wedge = Polygon({{0, 0}, {200, -93}, {200, 93}});
    for (const BevelCopy& copy : kCopies) {
        // Names the copy by its index in the array, as the copies have no names.
        SCOPED_TRACE(&copy - kCopies);
        std::vector<Contours> outlines = {{Circle(100), Square(-20, -20, 40)}};
        if (!copy.bevelOutline) outlines.push_back({wedge});
        for (const Contours& outline : outlines) {
            SCOPED_TRACE(outline.size() == 1 ? "wedge" : "ring");
            const PartMesh part = BuildParts(outline, {.bevels = {copy}}).at(0).at(0);
            // A positive volume means that the faces look outward; turned inside out, the same
            // solid would give a negative one.
            EXPECT_GT(Volume(part, {0, 0, 0}), 0);
            // The area vectors of a closed surface add up to zero, so moving the apex changes
            // nothing. A gap would leave a remainder that the distant apex magnifies.
            EXPECT_NEAR(Volume(part, {300, -200, 500}) / Volume(part, {0, 0, 0}), 1, 1e-4);
            for (size_t i = 0; i < part.size(); ++i) {
                // i - i % 3 is the first corner of the triangle that holds vertex i. Smooth
                // shading may lean away from the flat face, but only to about 45 degrees, and a
                // NaN normal fails as well.
                ASSERT_GT(Dot(part[i].normal, Normalized(FaceVector(part, i - i % 3))), 0.7f) << i;
            }
        }
    }
}

TEST(Extrusion, AHoleShrinksWhenEdgesExpandWhateverTheWinding) {
    const ExtrusionSettings settings{.pathExpand = 5};
    for (const Contour& outer : {Square(0, 0, 100), Backward(Square(0, 0, 100))}) {
        for (const Contour& hole : {Square(30, 30, 40), Backward(Square(30, 30, 40))}) {
            const auto parts = BuildParts({outer, hole}, settings);
            ASSERT_EQ(parts.size(), 1u);
            // The outer side grows by 5 at both ends, 100 to 110, and the hole shrinks likewise,
            // 40 to 30. All four combinations of winding must agree.
            EXPECT_NEAR(FrontCapArea(parts[0][0]), 110 * 110 - 30 * 30, 0.1);
        }
    }
    const ExtrusionSettings reversed{.pathExpand = 5, .reversePathWinding = true};
    // Reversing makes the same expansion go inward, 100 - 2 * 5 = 90, and turns the cap around, so
    // its area comes out negative.
    EXPECT_NEAR(FrontCapArea(BuildParts({Square(0, 0, 100)}, reversed)[0][0]), -90 * 90, 0.1);
}

TEST(Extrusion, BevelOutlineMakesABandOnThePath) {
    const ExtrusionSettings settings{
        .bevelScale = 1, .bevels = {BevelCopy{.bevelOutline = true, .outlineWidth = 10}}};
    // The band of 10 lies half on each side of the path, so its edges are squares of 110 and 90.
    EXPECT_NEAR(FrontCapArea(BuildParts({Square(0, 0, 100)}, settings)[0][0]), 110 * 110 - 90 * 90,
                0.1);
}

TEST(Extrusion, SeparatesObjects) {
    // The last square starts at (70, 70), inside the bounding box of the triangle but beyond its
    // slanted side, where x + y is 100. Boxes therefore join the two, while the shapes themselves
    // stay apart.
    const Contours contours = {Polygon({{0, 0}, {100, 0}, {0, 100}}), Square(200, 0, 50),
                               Square(70, 70, 50)};
    EXPECT_EQ(BuildParts(contours, {.separateObjects = false}).size(), 1u);
    EXPECT_EQ(BuildParts(contours, {.separationMode = SeparationMode::ByBoundingBox}).size(), 2u);
    EXPECT_EQ(BuildParts(contours).size(), 3u);
}

TEST(ExtrudedModel, HasAMeshPerObjectAndAMaterialPerCopy) {
    ExtrusionSettings settings{.bevelCopies = 1};
    settings.bevels[1].useLayerAsUV = true;
    const ModelData model =
        BuildModel({Square(0, 0, 50), Square(100, 0, 50), Square(200, 0, 50)}, settings);
    ASSERT_EQ(model.materials.size(), 2u);
    ASSERT_EQ(model.meshes.size(), 3u);
    // Material names count from 1 and mesh names from 0, so "Bevel 2" belongs to copy 1 and "Path
    // 2" to the third mesh.
    EXPECT_EQ(model.materials[1].name, "Bevel 2");
    EXPECT_EQ(model.meshes[2].name, "Path 2");
    const auto& groups = model.meshes[2].groups;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_TRUE(!groups[0].keepUVs && groups[1].keepUVs && groups[1].material == 1);
    // Vertices follow the order of the meshes and, within a mesh, of the copies, so the last
    // triangle of the last group ends on the last vertex.
    EXPECT_EQ(groups[1].triangles.back()[2] + 1u, model.vertices.size());
    // The model is normalized as a whole and not mesh by mesh: the first mesh touches -1 and the
    // last one 1.
    EXPECT_NEAR(model.meshes[0].boundsMin.x, -1, 1e-5);
    EXPECT_NEAR(model.meshes[2].boundsMax.x, 1, 1e-5);
}

TEST(ExtrudedModel, ScalesChangeTheSizeButNotTheLayerUVs) {
    // Half of the 200 wide square plus the bevel of 1.5 gives 101.5. An aspect of 2 doubles the
    // sum, and the real-world scale takes 0.4 of it. The preset scale halves the outline alone: 50
    // + 1.5 = 51.5.
    const struct {
        ExtrusionSettings settings;
        float aspect, halfExtent;
    } kCases[] = {
        {{}, 1, 101.5f},
        {{}, 2, 203},
        {{.realWorldScale = true}, 1, 40.6f},
        {{.autoPresetScale = true}, 1, 51.5f},
    };
    for (const auto& [settings, aspect, halfExtent] : kCases) {
        const ModelData model = BuildModel({Square(0, 0, 200)}, settings, {400, 800, aspect});
        EXPECT_NEAR(model.halfExtent, halfExtent, 1e-3);
        // The first six vertices are the two triangles of the front cap. Their coordinates measure
        // the outline against the reference of 400 by 800: 200 / 400 = 0.5 across, and 1 + 200 /
        // 800 = 1.25 down.
        for (const ModelVertex& cap : std::span(model.vertices).first(6)) {
            EXPECT_NEAR(cap.uv.x, cap.position.x < 0 ? 0 : 0.5, 1e-5);
            EXPECT_NEAR(cap.uv.y, cap.position.y < 0 ? 1 : 1.25, 1e-5);
        }
    }
}

TEST(ExtrudedModel, BadInputGivesABoundedModel) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(BuildModel({Square(0, 0, 9)}, {}, {.refAspect = 0}).meshes.empty());
    EXPECT_TRUE(BuildModel({{}, Square(kNan, 0, 9), Polygon({{1, 1}})}).meshes.empty());
    // A negative number of copies still leaves the first one, and with it one material, even where
    // there is nothing to extrude.
    EXPECT_EQ(BuildModel({}, {.bevelCopies = -7}).materials.size(), 1u);
    EXPECT_EQ(BuildModel({Square(0, 0, 1e30f)}, {.pathExpand = kNan}).materials.size(), 1u);

    // Numbers that no editor gives leave an outline that encloses nothing.
    const BevelCopy kBadCopies[] = {
        {.extrude = INFINITY},    {.zOffset = kNan},
        {.expandEdges = -1e30f},  {.bevelSize = kNan},
        {.bevelDepth = INFINITY}, {.bevelOutline = true, .outlineWidth = kNan},
    };
    for (const BevelCopy& copy : kBadCopies) {
        const ModelData model = BuildModel({Square(0, 0, 9)}, {.bevelScale = 1, .bevels = {copy}});
        EXPECT_TRUE(model.vertices.empty() && model.meshes.empty()) << &copy - kBadCopies;
        EXPECT_EQ(model.materials.size(), 1u);
    }
    EXPECT_TRUE(BuildModel({Square(0, 0, 9)}, {.bevelScale = kNan}).vertices.empty());

    // The values lie far beyond what an int can hold, so they have to be limited before they are
    // turned into counts.
    ExtrusionSettings settings{.bevelCopies = 99, .depthSegments = 1e20f};
    settings.bevels[4].bevelSegments = 1e20f;
    const ModelData model = BuildModel({Square(0, 0, 9)}, settings);
    ASSERT_EQ(model.materials.size(), 5u);
    // The copies were limited to 4 besides the first. A square has four sides, so each strip
    // around it takes 8 triangles: 1001 strips for 1000 depth segments and 33 for 32 bevel
    // segments. The other 4 triangles are the two caps.
    EXPECT_EQ(model.meshes.at(0).groups[4].triangles.size(), 4u + 8 * 1001 + 8 * 33);
}

TEST(ExtrudedModel, IsWeighedBeforeItIsBuilt) {
    // 1716 vertices of 160 bytes each fit in a megabyte, but not walls cut 40 times.
    const Contours letters = {Circle(100), Square(-20, -20, 40), Square(200, 0, 50)};
    constexpr uint64_t kMegabyte = 1 << 20;
    EXPECT_EQ(BuildModel(letters, {}, {}, kMegabyte).vertices.size(), 1716u);
    EXPECT_THROW(BuildModel(letters, {.depthSegments = 40}, {}, kMegabyte), ModelTooLargeError);

    // A line of text at the finest resolution, with the most depth segments and copies.
    ExtrusionSettings extreme{.bevelCopies = 4, .depthSegments = 1000};
    extreme.pathResolution = 4;
    for (BevelCopy& copy : extreme.bevels) copy.bevelSegments = 32;
    Contours line;
    for (int letter = 0; letter < 40; ++letter) line.push_back(Circle(15 + letter));
    EXPECT_THROW(BuildModel(line, extreme, {}, 1024 * kMegabyte), ModelTooLargeError);
    // Weighed whole, the line says what it would take; where the walls at its points alone pass
    // the budget, the rest is not yet known, and the line says so.
    ExtrusionSettings bevelled = extreme;
    bevelled.depthSegments = 0;
    // Returns the message of the refusal, or "built" when there was none, so a failed check prints
    // what happened instead.
    const auto lineOf = [&](const ExtrusionSettings& settings, uint64_t budget) {
        try {
            BuildModel(line, settings, {}, budget);
        } catch (const ModelTooLargeError& error) {
            return std::string(error.what());
        }
        return std::string("built");
    };
    EXPECT_THAT(lineOf(bevelled, 1024 * kMegabyte), ::testing::StartsWith("it would take 1."));
    EXPECT_THAT(lineOf(extreme, 1024 * kMegabyte), ::testing::StartsWith("it would take at least"));
    EXPECT_THAT(lineOf(bevelled, kMegabyte / 4), ::testing::StartsWith("it would take at least"));

    // An outline whose flattened points alone would pass the budget is not flattened whole.
    Contour zigzag;
    constexpr int kCorners = 1'000'000;
    // The handles make every side a curve, so flattening would turn each of the million corners
    // into many points.
    for (int i = 0; i < kCorners; ++i) zigzag.push_back({{float(i), float(i % 2)}, {1, 1}, {1, 1}});
    try {
        BuildModel({zigzag}, extreme, {}, 256 * kMegabyte);
        ADD_FAILURE() << "built";
    } catch (const ModelTooLargeError& error) {
        EXPECT_GT(error.neededBytes, 256 * kMegabyte);
        // The upper limit shows that counting stopped as soon as the budget was passed; weighing
        // the whole outline would need far more.
        EXPECT_LT(error.neededBytes, 256 * kMegabyte + 1000);
        EXPECT_NE(std::string(error.what()).find("lower its path resolution"), std::string::npos);
    }
}

/// Outlines with corners of every kind: right and obtuse, acute ones that offsets cut, reflex
/// ones between them, holes, and curves.
std::vector<std::pair<const char*, Contours>> CornerOutlines() {
    Contour star, zigzag;
    // Ten points 36 degrees apart, in turn 100 and 20 from the centre, give five sharp tips with a
    // reflex corner between each two.
    for (int i = 0; i < 10; ++i) {
        const float angle = float(i) * 0.6283185f, radius = i % 2 ? 20.0f : 100.0f;
        star.push_back({{radius * std::cos(angle), radius * std::sin(angle)}});
    }
    // Twelve teeth points alternate between y = 90 and y = 0, and the two added below close the
    // shape along y = 150.
    for (int i = 0; i < 12; ++i) zigzag.push_back({{float(i) * 20, i % 2 ? 0.0f : 90.0f}});
    zigzag.push_back({{220, 150}});
    zigzag.push_back({{0, 150}});
    return {{"square", {Square(0, 0, 100)}},
            {"ring", {Circle(100), Square(-20, -20, 40)}},
            {"star", {star}},
            {"zigzag", {zigzag}},
            {"star in a square", {Square(-150, -150, 300), Backward(star)}},
            {"wedge", {Polygon({{0, 0}, {200, -40}, {200, 40}})}}};
}

/// Copies that cut the corners of the base outline, of the outer one, or of both.
std::vector<std::pair<const char*, ExtrusionSettings>> CornerSettings() {
    // The first copy keeps its defaults, so one model mixes a plain solid, one with bevels at both
    // ends and a band.
    ExtrusionSettings copies{.bevelCopies = 2, .depthSegments = 2};
    copies.bevels[1] = {.expandEdges = 2, .bevelSegments = 5, .bevelBackside = true};
    copies.bevels[2] = {.bevelOutline = true, .outlineWidth = 3, .outsideBevel = 2};
    return {{"default", {}},
            {"chamfer", {.bevels = {BevelCopy{.bevelCurve = 0, .bevelSegments = 0}}}},
            {"expanded", {.pathExpand = 4}},
            {"shrunk", {.pathExpand = -1}},
            {"backside", {.bevels = {BevelCopy{.bevelSize = 2, .bevelBackside = true}}}},
            {"band", {.bevels = {BevelCopy{.bevelOutline = true, .outlineWidth = 4}}}},
            {"copies", copies}};
}

size_t CountBuiltVertices(const Contours& contours, const ExtrusionSettings& settings,
                          uint64_t memoryBudget = UINT64_MAX) {
    ExtrusionBuilder builder;
    for (const Contour& contour : contours) builder.AddContour(contour, false, 2, 0.5f);
    size_t count = 0;
    for (const auto& object : builder.BuildGeometry(settings, 1.0f, memoryBudget)) {
        for (const PartMesh& part : object) count += part.size();
    }
    return count;
}

TEST(ExtrudedModel, IsNeverBuiltPastItsBudget) {
    for (const auto& [outlineName, contours] : CornerOutlines()) {
        for (const auto& [settingsName, settings] : CornerSettings()) {
            SCOPED_TRACE(std::string(outlineName) + ", " + settingsName);
            const size_t built = CountBuiltVertices(contours, settings);
            const uint64_t bytes = built * kBytesPerBuiltVertex;
            // Together with the next check this brackets the weight: it may not be less than what
            // is really built, nor more than a tenth above it.
            EXPECT_THROW(CountBuiltVertices(contours, settings, bytes - 1), ModelTooLargeError);
            // The weighing is close: a model a tenth smaller than its budget is built.
            EXPECT_NO_THROW(CountBuiltVertices(contours, settings, bytes + bytes / 10));
        }
    }
}

TEST(ExtrudedModel, IsWeighedByThePointsThatItKeeps) {
    // Every point is a vertex at least once, on each ring of the walls.
    for (const auto& [outlineName, contours] : CornerOutlines()) {
        for (const auto& [settingsName, settings] : CornerSettings()) {
            SCOPED_TRACE(std::string(outlineName) + ", " + settingsName);
            ExtrusionBuilder builder;
            for (const Contour& contour : contours) builder.AddContour(contour, false, 2, 0.5f);
            // This count has to be a lower bound. An outline is refused early by its points alone,
            // so if the count were too high, a model that fits would be turned away.
            EXPECT_LE(ExtrusionBuilder::CountFewestVerticesPerPoint(settings) *
                          double(builder.GetKeptPointCount()),
                      CountBuiltVertices(contours, settings));
        }
    }

    // Straight sides of many points, at the finest resolution, are thinned to their corners: the
    // outline has 32,000 points on its way, 5 MB at the cost of a vertex each, and its model takes
    // 21 KB.
    Contour fine;
    constexpr int kPointsPerSide = 200;
    const Float2 corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int side = 0; side < 4; ++side) {
        const Float2 from = corners[side], to = corners[(side + 1) % 4];
        // Each side leaves out its end corner, because the next side begins with it; otherwise
        // every corner would appear twice.
        for (int i = 0; i < kPointsPerSide; ++i) {
            fine.push_back({from + (to - from) * (float(i) / kPointsPerSide)});
        }
    }
    ExtrusionSettings extreme;
    extreme.pathResolution = 4;
    const ModelData model = BuildModel({fine}, extreme, {}, 1 << 20);
    // Thinning must leave the same four corners as the plain square, so both models have equally
    // many vertices.
    EXPECT_EQ(model.vertices.size(), BuildModel({Square(0, 0, 100)}).vertices.size());
}

/// The outline filled by the even-odd rule, black on white and fitted into a picture `width`
/// wide, the way a PDF viewer shows it. Returns the share of the picture that was filled.
float DrawOutline(const OutlineShape& shape, int width, const std::string& path) {
    std::vector<std::vector<Float2>> polygons;
    Float2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const auto& contour : shape.contours) {
        // Flattened with 0 as the last argument, while the models above use 0.5.
        polygons.push_back(FlattenContour(contour, 3, 0));
        for (const Float2 p : polygons.back()) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    // Leaves a margin of one pixel at each side, which the - 1 in the lines below takes off again.
    // The lower limit keeps an outline without width from dividing by zero.
    const float scale = (width - 2) / std::max(hi.x - lo.x, 1e-6f);
    // The height follows the proportions of the outline but is limited to four widths, so a very
    // tall outline is cut off at the bottom.
    const int height = std::clamp(static_cast<int>((hi.y - lo.y) * scale) + 2, 2, 4 * width);
    Bitmap picture(width, height);
    int filled = 0;
    for (int y = 0; y < height; ++y) {
        const float sy = lo.y + (y + 0.5f - 1) / scale;
        std::vector<float> crossings;
        for (const auto& polygon : polygons) {
            for (size_t i = 0; i < polygon.size(); ++i) {
                const Float2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
                // An end that lies exactly on the row counts as above it for both sides that share
                // it, so the crossing is not counted twice. Level sides are skipped too, which
                // keeps the division below from having a zero divisor.
                if ((a.y <= sy) == (b.y <= sy)) continue;
                crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::ranges::sort(crossings);
        for (int x = 0; x < width; ++x) {
            const float sx = lo.x + (x + 0.5f - 1) / scale;
            // Counts the crossings at or to the left of the pixel's centre, which needs them
            // sorted; an odd number means inside.
            const bool inside = (std::ranges::upper_bound(crossings, sx) - crossings.begin()) % 2;
            filled += inside;
            uint8_t* pixel = picture.Pixel(x, y);
            pixel[0] = pixel[1] = pixel[2] = inside ? 0 : 255;
            pixel[3] = 255;
        }
    }
    EXPECT_TRUE(SavePng(path, picture));
    return static_cast<float>(filled) / (width * height);
}

TEST(ExtrudedModel, ExtrudesTheSampleArtwork) {
    SKIP_WITHOUT_SAMPLES();
    for (const std::string name : {"logos/js.pdf", "logos/js.eu.pdf", "logos/logo.ai",
                                   "logos/VanJS.ai", "marks/doclicense-CC-zero-88x31.pdf"}) {
        OutlineImport import;
        ASSERT_TRUE(LoadPdfOutlines(import, test::SamplePath("outlines/" + name))) << name;
        // Drops the folder, as in "logos/js.pdf" to "js.pdf", so the pictures all land in one
        // place.
        const std::string picture = name.substr(name.find('/') + 1);
        const float coverage = DrawOutline(import.ToOutlineShape(), 400,
                                           test::PicturePath("outline-" + picture + ".png"));
        // An import that lost its contours would leave the picture almost white, and one filled
        // the wrong way round could leave it almost black.
        EXPECT_GT(coverage, 0.05f) << name;
        EXPECT_LT(coverage, 0.95f) << name;
        const ModelData model = BuildExtrudedModel(import.ToOutlineShape(), {}, {1920, 1080, 1});
        EXPECT_GT(model.vertices.size(), 1000u) << name;
        for (const ModelVertex& vertex : model.vertices) {
            // A normalized model lies within -1 and 1 on each axis, and the corner of that cube is
            // the square root of 3 from its centre.
            ASSERT_LE(Length(vertex.position), std::sqrt(3.0f)) << name;
            ASSERT_NEAR(Length(vertex.normal), 1, 1e-3) << name;
        }
    }
}

}  // namespace
}  // namespace voxtrel
