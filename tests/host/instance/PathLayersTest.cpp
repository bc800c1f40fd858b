/*
 * Opens a small project in the test host and gathers the outlines and texture names that the
 * effect's parameters refer to. A parameter names a layer; its closed masks or its text become
 * contours in the slot of that parameter. Both functions need a running command, hence InCommand.
 */
#include "host/instance/PathLayers.h"

#include "standalone/project/ProjectFile.h"
#include "support/host/TestEffect.h"

namespace voxtrel {
namespace {

using PathLayersTest = test::HostedTest;

TEST_F(PathLayersTest, TakesClosedOutlinesInTheCompositionsPixels) {
    host_.Open(standalone::ParseProject(R"({"composition": {"size": [200, 100]}, "layers": [
        {"type": "mask", "name": "Wide", "pixel_aspect": 2, "masks": [
            {"points": [[0, 0], [900, 900]], "closed": false},
            {"points": [[10, 0, -1, 2, 3, 4], [35, 0], [35, 200]]}]},
        {"type": "mask", "name": "Open", "masks": [{"points": [[0, 0], [9, 9]], "closed": false}]},
        {"type": "text", "name": "Text", "text": "O"},
        {"type": "solid", "effects": [{"params":
            {"1802": "Wide", "1803": "Open", "1816": "Text", "1853": "Wide"}}]}]})"));
    InstanceRenderState state;
    InCommand([&](CommandContext& context) {
        GatherPathLayers(context, state);
        GatherTextureNames(context, state);
    });

    EXPECT_EQ(state.compSize, Float2(200, 100));
    EXPECT_EQ(state.textureNames[0], "");
    EXPECT_EQ(state.textureNames[1], "Wide");

    // The open mask is dropped, so one contour is left. A pixel aspect of 2 doubles x in points
    // and handles alike: 10 becomes 20, and the handle (-1, 2) becomes (-2, 2).
    const OutlineShape& wide = state.pathLayers[0];
    ASSERT_EQ(wide.contours.size(), 1u);
    EXPECT_EQ(wide.contours[0][0], (OutlinePoint{{20, 0}, {-2, 2}, {6, 4}}));
    EXPECT_EQ(wide.scale, 0.5f);

    // A chosen layer without closed masks and a slot with no layer both give no contours and scale
    // 0; ignoreHandles tells them apart.
    EXPECT_EQ(state.pathLayers[1], (OutlineShape{.scale = 0, .ignoreHandles = false}));
    EXPECT_EQ(state.pathLayers[2], (OutlineShape{.scale = 0, .ignoreHandles = true}));

    // The host gives a glyph's handles as positions.
    const OutlineShape& text = state.pathLayers[14];
    // The letter O has an outer and an inner outline. A handle left as a position would be
    // measured from the origin and could come out far longer than 30.
    ASSERT_EQ(text.contours.size(), 2u);
    for (const OutlinePoint& point : text.contours[0]) EXPECT_LT(Length(point.outHandle), 30);
}

}  // namespace
}  // namespace voxtrel
