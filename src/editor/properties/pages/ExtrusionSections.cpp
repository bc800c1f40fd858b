// The rows of an extruded outline, and of one of its bevels.

#include "editor/properties/pages/Sections.h"

namespace voxtrel::sections {
namespace {

// Called with a member of `ExtrusionSettings`, this gives a field that is found through the
// model's `extrusion`. The field's type follows the member's and so picks the `MakeNumber`
// overload: a float member binds one number. Changing a member's type can select another overload
// or stop the row from compiling, and the `ControlType` beside it then has to be changed to match.
constexpr auto extrusion = FieldsOf<RecordKind::Model>(&SceneModel::extrusion);
// Without an argument the members are those of the record itself, here `BevelCopy`. Rows made from
// it find their value in the bevel among the `BoundRecords`, not by way of the model.
constexpr auto bevel = FieldsOf<RecordKind::Bevel>();

// The header must come first and be the only one in the list, because `GetRowsUnder` ends a
// section just before the next header. From this header it returns ten rows, the header and nine
// settings; a second header among them would leave the rows behind it out of that span.
ControlList Paths() {
    // Adjacent literals join into one string, so options may be split even inside a name: "Custom
    // Path " and "6|Custom Path 7" give "Custom Path 6|Custom Path 7". The blank before the break
    // has to stay. `SetHelp` returns a reference to a temporary row, which lasts just long enough
    // for the list to copy it. Ranges leave out their third number, so `dragSpeed` stays 1.
    return Rebuilding({
        Row::MakeHeader("Extrusion", SectionIcon::Extrusion),
        Row::MakeChoice(
            "Custom Path", extrusion(&ExtrusionSettings::customPath),
            "Custom Path 1|Custom Path 2|Custom Path 3|Custom Path 4|Custom Path 5|Custom Path "
            "6|Custom Path 7|Custom Path 8|Custom Path 9|Custom Path 10|Custom Path 11|Custom Path "
            "12|Custom Path 13|Custom Path 14|Custom Path 15")
            .SetHelp("CUSTOM PATH:",
                     "Select one of the Custom Path layers to use for the Bevel Object."),
        Row::MakeChoice("Bevel Copies", extrusion(&ExtrusionSettings::bevelCopies), "1|2|3|4|5")
            .SetHelp("BEVEL COPIES:",
                     "Adjust the amount of separate bevel levels you can edit on a single "
                     "extrusion model."),
        Row::MakeChoice("Offset Mode", extrusion(&ExtrusionSettings::offsetMode),
                        "Absolute|Relative")
            .SetHelp("OFFSET MODE:",
                     "Relative and Absolute offset modes will change how the extrusions bevels "
                     "will offset in their position."),
        Row::MakeCheckBox("Separate Objects", extrusion(&ExtrusionSettings::separateObjects))
            .SetHelp("SEPARATE OBJECTS:", "Separate individual objects in your extrusion."),
        Row::MakeChoice("Separation Mode", extrusion(&ExtrusionSettings::separationMode),
                        "By Bounding Box|By Geometry (Slow)")
            .SetHelp("SEPARATION MODE:",
                     "Separate your extrusion pieces by mask bounding boxes or by geometry."),
        Row::MakeCheckBox("Auto Preset Scale", extrusion(&ExtrusionSettings::autoPresetScale))
            .SetHelp("AUTO PRESET SCALE:",
                     "Will auto normalize the scale of your bevel presets. Uncheck to have more "
                     "control of your bevel scale."),
        Row::MakeNumber("Bevel Scale", Type::Float, extrusion(&ExtrusionSettings::bevelScale),
                        {0, 100})
            .SetHelp("BEVEL SCALE:",
                     "Adjust this to have manual scale control of all bevels applied to your "
                     "Extrusion Model."),
        Row::MakeCheckBox("Real World Scale", extrusion(&ExtrusionSettings::realWorldScale))
            .SetHelp("REAL WORLD SCALE:",
                     "The paths will be scaled so that they match the font size with the default "
                     "camera and particle size at its default."),
        Row::MakeNumber("Path Expand", Type::Float, extrusion(&ExtrusionSettings::pathExpand),
                        {-100, 100})
            .SetHelp("PATH EXPAND:", "Adjust the overall extrusion expansion."),
    });
}

// A choice is held as an int32_t and not as its text, so a new resolution belongs at the end of
// the options: put in earlier, it would shift the ones behind it. Depth Segments is a whole number
// to the artist, yet its member is a float, as `MakeNumber` has no overload for integers.
ControlList Tesselation() {
    return Rebuilding({
        Row::MakeHeader("Tesselation", SectionIcon::Tesselation),
        Row::MakeChoice("Path Resolution", extrusion(&ExtrusionSettings::pathResolution),
                        "Low|Normal|High|Ultra|Extreme")
            .SetHelp("PATH RESOLUTION:",
                     "Adjust the quality of the extrusion. Low will have less geometry, where "
                     "Extreme will have more."),
        Row::MakeCheckBox("Auto Path Orientation",
                          extrusion(&ExtrusionSettings::autoPathOrientation))
            .SetHelp("AUTO PATH ORIENTATION:",
                     "Auto orientates your paths if your windings are inverted."),
        Row::MakeCheckBox("Reverse Path Winding", extrusion(&ExtrusionSettings::reversePathWinding))
            .SetHelp("REVERSE PATH WINDING:",
                     "Reverses the winding of your path from counter clockwise to clockwise."),
        Row::MakeCheckBox("Fix Holes", extrusion(&ExtrusionSettings::fixHoles))
            .SetHelp("FIX HOLES:", "Fixes holes in your geometry caused by reversed paths."),
        Row::MakeNumber("Spike Filter", Type::Float, extrusion(&ExtrusionSettings::spikeFilter),
                        {0, 1})
            .SetHelp("SPIKE FILTER:", "Fixes spikes in your paths by removing vertices."),
        Row::MakeNumber("Depth Segments", Type::Integer,
                        extrusion(&ExtrusionSettings::depthSegments), {0, 1000})
            .SetHelp("DEPTH SEGMENTS:", "Create additional segments for depth extrusion."),
    });
}

// The rows do not say which of a model's bevels they edit; that is the one in the records passed
// to `FindValue`. Each range has min below max and therefore sets limits, as {0, 32} does for the
// segments. Equal ends such as {0, 0} would mean no limits at all.
ControlList BevelProfile() {
    return Rebuilding({
        Row::MakeHeader("Bevel", SectionIcon::Bevel),
        Row::MakeNumber("Extrude", Type::Float, bevel(&BevelCopy::extrude), {0, 100})
            .SetHelp(
                "EXTRUDE:",
                "Adjust extrusion length from base of shape. Bevel begins at end of extrusion."),
        Row::MakeNumber("Expand Edges", Type::Float, bevel(&BevelCopy::expandEdges), {-100, 100})
            .SetHelp("EXPAND EDGES:", "Adjust expansion of shape outline."),
        Row::MakeNumber("Bevel Size", Type::Float, bevel(&BevelCopy::bevelSize), {0, 100})
            .SetHelp("BEVEL SIZE:", "Adjust the amount of beveling."),
        Row::MakeNumber("Bevel Depth", Type::Float, bevel(&BevelCopy::bevelDepth), {-100, 100})
            .SetHelp("BEVEL DEPTH:", "Adjust the length of the bevel inward or outward."),
        Row::MakeNumber("Bevel Segments", Type::Integer, bevel(&BevelCopy::bevelSegments), {0, 32})
            .SetHelp("BEVEL SEGMENTS:", "Adjust how many segments are used for the bevel."),
        Row::MakeNumber("Bevel Curve", Type::Float, bevel(&BevelCopy::bevelCurve), {-1, 1})
            .SetHelp("BEVEL CURVE:", "Adjust the roundness of the bevel."),
        Row::MakeNumber("Z Offset", Type::Float, bevel(&BevelCopy::zOffset), {-100, 100})
            .SetHelp(
                "Z OFFSET:",
                "When using multiple Bevels use this to slide the bevel forward and backwards."),
        Row::MakeCheckBox("Bevel Backside", bevel(&BevelCopy::bevelBackside))
            .SetHelp("BEVEL BACKSIDE:",
                     "Turn this on to create the bevel on the back of the shape instead of flat."),
        Row::MakeCheckBox("Use Layer as UV", bevel(&BevelCopy::useLayerAsUV))
            .SetHelp(
                "USE LAYER AS UV:",
                "Use source mask layer to map a texture to match the mask location on the model."),
    });
}

// These settings live in the same record as those of the Bevel section, but their own header makes
// them a section of their own. `GetRowsUnder` called on the Bevel header stops before them. The
// two percentages start at 0.0001 instead of 0, so zero lies outside their limits.
ControlList BevelOutline() {
    return Rebuilding({
        Row::MakeHeader("Bevel Outline", SectionIcon::BevelOutline),
        Row::MakeCheckBox("Enable", bevel(&BevelCopy::bevelOutline))
            .SetHelp("BEVEL OUTLINE:",
                     "Turn this on to create the bevel on the inside and outside but discard the "
                     "inner polygons."),
        Row::MakeNumber("Outline Width", Type::Float, bevel(&BevelCopy::outlineWidth), {0, 100})
            .SetHelp("EXPAND EDGES:",
                     "Adjust expansion of just the shape inline if the outline is bevelled."),
        Row::MakeNumber("Inside Bevel", Type::Percent, bevel(&BevelCopy::insideBevel),
                        {0.0001f, 40})
            .SetHelp("INSIDE BEVEL:", "Adjust the amount of the inline beveling."),
        Row::MakeNumber("Outside Bevel", Type::Percent, bevel(&BevelCopy::outsideBevel),
                        {0.0001f, 40})
            .SetHelp("INSIDE BEVEL:", "Adjust the amount of the outline beveling."),
    });
}

}  // namespace

// All rows here belong to the model's record, so they find their values even when no bevel is
// bound.
ControlList Extrusion() {
    return Join({Paths(), Tesselation()});
}

// The profile goes first, with its header at the top. Each list brings its own header, without
// which its rows would count as part of the section before.
ControlList Bevel() {
    return Join({BevelProfile(), BevelOutline()});
}

}  // namespace voxtrel::sections
