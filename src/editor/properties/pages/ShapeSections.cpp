// The rows of the parametric shapes.

#include "editor/properties/pages/Sections.h"

namespace voxtrel::sections {
namespace {

// Fixes the first two steps of the way to a setting, from the model to its `parametric` member and
// on to one shape, and leaves the last step open. The result is called with a member of that
// shape's settings: `box(&BoxSettings::size)` stands for `parametric.box.size` of a `SceneModel`.
// Every field made this way belongs to `RecordKind::Model`, so a row here can't edit a material or
// a mesh.
constexpr auto FieldsOfShape(auto shape) {
    return FieldsOf<RecordKind::Model>(&SceneModel::parametric, shape);
}

// Each shape has its own member in `ParametricSettings`, and none of these paths looks at
// `parametric.kind`. The match between kind and table is made by ChooseShapePage in Pages.cpp: for
// `ParametricKind::Tube` it gives `Page::Tube`, whose rows go through `tube`. A new shape
// therefore needs a path here, a table below, a `Page` value, an entry at the same position in
// MakePages and a case in ChooseShapePage.
constexpr auto box = FieldsOfShape(&ParametricSettings::box);
constexpr auto sphere = FieldsOfShape(&ParametricSettings::sphere);
constexpr auto cylinder = FieldsOfShape(&ParametricSettings::cylinder);
constexpr auto tube = FieldsOfShape(&ParametricSettings::tube);
constexpr auto torus = FieldsOfShape(&ParametricSettings::torus);
constexpr auto cone = FieldsOfShape(&ParametricSettings::cone);
constexpr auto plane = FieldsOfShape(&ParametricSettings::plane);
constexpr auto capsule = FieldsOfShape(&ParametricSettings::capsule);
constexpr auto star = FieldsOfShape(&ParametricSettings::star);
constexpr auto gear = FieldsOfShape(&ParametricSettings::gear);

}  // namespace

// The size and its segments are one row each for all three axes, so width, height and length share
// one pair of bounds, 0.001 to 100, and the three segment counts share 1 to 200. The chamfer may
// be 0, but its segment count can't go below 1.
ControlList Box() {
    // Rebuilding writes the flag of every row, whatever the row held before: here the header gets
    // false and the five rows under it get true. A setting that should not rebuild the geometry
    // can't be kept out by setting its own flag inside these braces; it has to be joined on from a
    // list outside them. The same goes for the other shapes.
    return Rebuilding({
        Row::MakeHeader("Box", SectionIcon::Shape),
        Row::MakeNumber("Size XYZ", Type::Float3, box(&BoxSettings::size), {0.001f, 100})
            .SetHelp("SIZE XYZ", "Adjust model's width, height and length."),
        Row::MakeNumber("Size Segments", Type::Integer3, box(&BoxSettings::segments), {1, 200})
            .SetHelp("SIZE SEGMENTS:", "Number of box's divisions."),
        Row::MakeNumber("Chamfer", Type::Float, box(&BoxSettings::chamfer), {0, 50, 0.25f})
            .SetHelp("CHAMFER:", "Adjust box's chamfer size."),
        Row::MakeNumber("Chamfer Segments", Type::Integer, box(&BoxSettings::chamferSegments),
                        {1, 200})
            .SetHelp("CHAMFER SEGMENTS:", "Number of chamfer's segments."),
        Row::MakeCheckBox("No Smoothing", box(&BoxSettings::noSmoothing))
            .SetHelp("NO SMOOTHING:", "Turn this off to make the box smother."),
    });
}

// One segment count serves the whole sphere, unlike the box with a count for each axis. The label
// "Segments" is plain because labels need not be unique between tables: what a row edits is
// decided by the member pointer, not by its text.
ControlList Sphere() {
    return Rebuilding({
        Row::MakeHeader("Sphere", SectionIcon::Shape),
        Row::MakeNumber("Diameter", Type::Float, sphere(&SphereSettings::diameter), {0.01f, 100})
            .SetHelp("DIAMETER:", "Sphere Radius."),
        Row::MakeNumber("Segments", Type::Integer, sphere(&SphereSettings::segments), {1, 200})
            .SetHelp("SEGMENTS:", "Number of sphere's segments."),
        Row::MakeCheckBox("No Smoothing", sphere(&SphereSettings::noSmoothing))
            .SetHelp("NO SMOOTHING:", "Turn this off to make the sphere smother."),
    });
}

// The sides start at 3, the fewest that close an outline around an area; with 3 the cylinder is a
// triangular prism. They end at 200, as for the capsule, while the tube, torus and cone go to 500.
// The radius may be 0 here, whereas those of the tube, cone and capsule start at 0.01, so code
// that reads this setting has to expect a zero.
ControlList Cylinder() {
    return Rebuilding({
        Row::MakeHeader("Cylinder", SectionIcon::Shape),
        Row::MakeNumber("Height", Type::Float, cylinder(&CylinderSettings::height), {0.01f, 100})
            .SetHelp("HEIGHT:", "Cylinder height."),
        Row::MakeNumber("Radius", Type::Float, cylinder(&CylinderSettings::radius), {0, 100})
            .SetHelp("RADIUS:", "Capsule radius."),
        Row::MakeNumber("Sides", Type::Integer, cylinder(&CylinderSettings::sides), {3, 200})
            .SetHelp("SIDES:", "Number of cylinder's sides."),
        Row::MakeNumber("Height Segments", Type::Integer,
                        cylinder(&CylinderSettings::heightSegments), {1, 200})
            .SetHelp("HEIGHT SEGMENTS:", "Number of cylinder's vertical divisions."),
        Row::MakeNumber("Cap Segments", Type::Integer, cylinder(&CylinderSettings::capSegments),
                        {1, 200})
            .SetHelp("CAP SEGMENTS:", "Number of cylinder's cap divisions."),
        Row::MakeNumber("Chamfer", Type::Float, cylinder(&CylinderSettings::chamfer),
                        {0, 50, 0.25f})
            .SetHelp("CHAMFER:", "Chamfer edges size."),
        Row::MakeNumber("Chamfer Segments", Type::Integer,
                        cylinder(&CylinderSettings::chamferSegments), {1, 200})
            .SetHelp("CHAMFER SEGMENTS:", "Number of cylinder's chamfer divisions."),
        Row::MakeCheckBox("No Smoothing", cylinder(&CylinderSettings::noSmoothing))
            .SetHelp("NO SMOOTHING:", "Turn this on to make the cylinder smoother."),
    });
}

// The two radii are different kinds of number. `radius` is a length from 0.01 to 100, while
// `innerRadius` is a `Type::Percent` row with bounds 0 and 1, so a stored 0.25 means a quarter and
// not a length of 0.25. The type and the bounds belong together and should be changed together.
// Both ends of the fraction, 0 and 1, lie within the bounds.
ControlList Tube() {
    return Rebuilding({
        Row::MakeHeader("Tube", SectionIcon::Shape),
        Row::MakeNumber("Height", Type::Float, tube(&TubeSettings::height), {0.01f, 100})
            .SetHelp("HEIGHT:", "Adjust tube's height."),
        Row::MakeNumber("Radius", Type::Float, tube(&TubeSettings::radius), {0.01f, 100})
            .SetHelp("RADIUS:", "Adjust tube's radius."),
        Row::MakeNumber("Internal Radius", Type::Percent, tube(&TubeSettings::innerRadius), {0, 1})
            .SetHelp("INTERNAL RADIUS:", "Defines tube's internal radius."),
        Row::MakeNumber("Sides", Type::Integer, tube(&TubeSettings::sides), {3, 500})
            .SetHelp("SIDES:", "Number of tube's sides."),
        Row::MakeNumber("Height Segments", Type::Integer, tube(&TubeSettings::heightSegments),
                        {1, 200})
            .SetHelp("HEIGHT SEGMENTS:", "Number of tube's vertical divisions."),
        Row::MakeNumber("Cap Segments", Type::Integer, tube(&TubeSettings::capSegments), {1, 200})
            .SetHelp("CAP SEGMENTS:", "Number of tub's cap divisions."),
        Row::MakeNumber("Chamfer", Type::Float, tube(&TubeSettings::chamfer), {0, 50, 0.25f})
            .SetHelp("CHAMFER:", "Chamfer edges size."),
        Row::MakeNumber("Chamfer Segments", Type::Integer, tube(&TubeSettings::chamferSegments),
                        {1, 200})
            .SetHelp("CHAMFER SEGMENTS:", "Number of tube's chamfer divisions."),
        Row::MakeCheckBox("No Smoothing", tube(&TubeSettings::noSmoothing))
            .SetHelp("NO SMOOTHING:", "Turn this off to make the tube smother."),
    });
}

// Both ring radii are lengths with the same bounds, and neither row knows the other's value, so
// the table lets the second be larger than the first, say 2 and 5. Ring segments and sides each
// run around a closed loop and so start at 3. Twists are whole numbers, with 0 for a ring that is
// not twisted.
ControlList Torus() {
    return Rebuilding({
        Row::MakeHeader("Torus", SectionIcon::Shape),
        Row::MakeNumber("Ring Radius 1", Type::Float, torus(&TorusSettings::ringRadius1),
                        {0.01f, 100})
            .SetHelp("RING RADIUS 1", "Torus' external radius."),
        Row::MakeNumber("Ring Radius 2", Type::Float, torus(&TorusSettings::ringRadius2),
                        {0.01f, 100})
            .SetHelp("RING RADIUS 2:", "Torus' internal radius."),
        Row::MakeNumber("Ring Segments", Type::Integer, torus(&TorusSettings::ringSegments),
                        {3, 500})
            .SetHelp("RING SEGMENTS:", "Number of tours' segments."),
        Row::MakeNumber("Sides", Type::Integer, torus(&TorusSettings::sides), {3, 500})
            .SetHelp("SIDES:", "Number of tours sides' per ring segment."),
        Row::MakeNumber("Twists", Type::Integer, torus(&TorusSettings::twists), {0, 20})
            .SetHelp("TWISTS:", "Number of twists along the tours."),
        Row::MakeCheckBox("No Smoothing", torus(&TorusSettings::noSmoothing))
            .SetHelp("NO SMOOTHING:", "Turn this off to make the tube smother."),
    });
}

// Only one radius is offered, and there are no chamfer rows, so the table is shorter than those of
// the cylinder and the tube. The sides start at 3, which makes a pyramid on a triangle. Height and
// cap segments are counted apart, each from 1, so the side and the base can be divided
// differently.
ControlList Cone() {
    return Rebuilding({
        Row::MakeHeader("Cone", SectionIcon::Shape),
        Row::MakeNumber("Height", Type::Float, cone(&ConeSettings::height), {0.01f, 100})
            .SetHelp("HEIGHT:", "Cone height."),
        Row::MakeNumber("Radius", Type::Float, cone(&ConeSettings::radius), {0.01f, 100})
            .SetHelp("RADIUS:", "Cone radius."),
        Row::MakeNumber("Sides", Type::Integer, cone(&ConeSettings::sides), {3, 500})
            .SetHelp("SIDES:", "Number of cone's sides."),
        Row::MakeNumber("Height Segments", Type::Integer, cone(&ConeSettings::heightSegments),
                        {1, 200})
            .SetHelp("HEIGHT SEGMENTS:", "Number of cone's vertical divisions."),
        Row::MakeNumber("Cap Segments", Type::Integer, cone(&ConeSettings::capSegments), {1, 200})
            .SetHelp("CAP SEGMENTS:", "Number of cone's cap divisions."),
        Row::MakeCheckBox("No Smoothing", cone(&ConeSettings::noSmoothing))
            .SetHelp("NO SMOOTHING:", "Turn this off to make the cone smother."),
    });
}

// Two-component rows let one row edit X and Y with common bounds, 0.01 to 100 for the size and 1
// to 200 for the segments. The two-sided switch gets the rebuild flag like the numbers do, because
// Rebuilding makes no difference between a check box and a number, only between headers and the
// rest.
ControlList Plane() {
    return Rebuilding({
        Row::MakeHeader("Plane", SectionIcon::Shape),
        Row::MakeNumber("Size XY", Type::Float2, plane(&PlaneSettings::size), {0.01f, 100})
            .SetHelp("SIZE XY:", "Adjust model's X and Y size."),
        Row::MakeNumber("Segments XY", Type::Integer2, plane(&PlaneSettings::segments), {1, 200})
            .SetHelp("SEGMENTS XY:", "Number of plane's X and Y sub divisions."),
        Row::MakeCheckBox("2-Sided Plane", plane(&PlaneSettings::twoSided))
            .SetHelp("2-SIDED PLANE:", "Turn this on to render a two sided plane."),
    });
}

// The roundness of the caps is a plain number from 0.01 to 100, not a fraction from 0 to 1 like
// the percent rows of the tube, star and gear, so 1 is not its upper end. Height segments and cap
// segments are separate settings, and each starts at 1.
ControlList Capsule() {
    return Rebuilding({
        Row::MakeHeader("Capsule", SectionIcon::Shape),
        Row::MakeNumber("Height", Type::Float, capsule(&CapsuleSettings::height), {0.01f, 100})
            .SetHelp("HEIGHT:", "Capsule height."),
        Row::MakeNumber("Radius", Type::Float, capsule(&CapsuleSettings::radius), {0.01f, 100})
            .SetHelp("RADIUS:", "Capsule radius."),
        Row::MakeNumber("Sides", Type::Integer, capsule(&CapsuleSettings::sides), {3, 200})
            .SetHelp("SIDES:", "Number of capsule's sides."),
        Row::MakeNumber("Height Segments", Type::Integer, capsule(&CapsuleSettings::heightSegments),
                        {1, 200})
            .SetHelp("HEIGHT SEGMENTS:", "Number of capsule's vertical divisions."),
        Row::MakeNumber("Cap Roundness", Type::Float, capsule(&CapsuleSettings::capRoundness),
                        {0.01f, 100})
            .SetHelp("CAP ROUNDNESS:", "Capsule caps' roundness."),
        Row::MakeNumber("Cap Segments", Type::Integer, capsule(&CapsuleSettings::capSegments),
                        {1, 200})
            .SetHelp("CAP SEGMENTS:", "Number of capsule's cap divisions."),
        Row::MakeCheckBox("No Smoothing", capsule(&CapsuleSettings::noSmoothing))
            .SetHelp("NO SMOOTHING:", "Turn this on to make the capsule smother."),
    });
}

// `armProportion` is a fraction from 0 to 1, while the arm length is a length from 0.01. Extrusion
// and bevel depth may both be 0, so the geometry has to cope with a star that has no thickness
// between its faces. Sides, faces and extrusion are divided separately, and each of the three
// counts starts at 1 because a surface has at least one piece.
ControlList Star() {
    return Rebuilding({
        Row::MakeHeader("Star", SectionIcon::Shape),
        Row::MakeNumber("Arms", Type::Integer, star(&StarSettings::arms), {3, 100})
            .SetHelp("ARMS:", "Star's number of arms."),
        Row::MakeNumber("Arm Length", Type::Float, star(&StarSettings::armLength), {0.01f, 100})
            .SetHelp("ARM LENGTH:", "Arm's size."),
        Row::MakeNumber("Arm Proportion", Type::Percent, star(&StarSettings::armProportion), {0, 1})
            .SetHelp("ARM PROPORTION:", "Arm's junction relative position"),
        Row::MakeNumber("Extrude", Type::Float, star(&StarSettings::extrude), {0, 100})
            .SetHelp("EXTRUSION:", "Extrusion between star faces."),
        Row::MakeNumber("Bevel Depth", Type::Float, star(&StarSettings::bevelDepth), {0, 100})
            .SetHelp("BEVEL DEPTH:", "Star faces bevel depth."),
        Row::MakeNumber("Side Segments", Type::Integer, star(&StarSettings::sideSegments), {1, 200})
            .SetHelp("SIDE SEGMENTS:", "Number of star's arm side sub divisions."),
        Row::MakeNumber("Faces Segments", Type::Integer, star(&StarSettings::faceSegments),
                        {1, 200})
            .SetHelp("FACES SEGMENTS:", "Number of star's arm face sub divisions."),
        Row::MakeNumber("Extrude Segments", Type::Integer, star(&StarSettings::extrudeSegments),
                        {1, 200})
            .SetHelp("EXTRUDE SEGMENTS:", "Number of star's extrusion sub divisions per arm."),
        Row::MakeCheckBox("No Smoothing", star(&StarSettings::noSmoothing))
            .SetHelp("NO SMOOTHING:", "Turn this on to make the star smother."),
    });
}

// The one shape with two headers. Rebuilding leaves both unmarked, and when Join builds the page
// each header takes the record of the row right below it: "Gear" from "Teeths", "Gear Segments"
// from "Teeth Socket Segments". A header moved to the end of this list would take the record of
// whatever section is joined next. Hole radius and tooth pitch are fractions from 0 to 1, and the
// other sizes are lengths apart from the angle, which goes from 0 to 90. Three of the segment
// counts start at 2, the taper's at 1.
ControlList Gear() {
    return Rebuilding({
        Row::MakeHeader("Gear", SectionIcon::Shape),
        Row::MakeNumber("Teeths", Type::Integer, gear(&GearSettings::teethCount), {4, 100})
            .SetHelp("TEETHS:", "Gear's teeth ."),
        Row::MakeNumber("Teeth Width", Type::Float, gear(&GearSettings::teethWidth), {0.01f, 100})
            .SetHelp("TEETH WIDTH:", "Teeth's width."),
        Row::MakeNumber("Teeth Height", Type::Float, gear(&GearSettings::teethHeight), {0.01f, 100})
            .SetHelp("TEETH HEIGHT:", "Gear's teeths height."),
        Row::MakeNumber("Teeth Angle", Type::Angle, gear(&GearSettings::teethAngle), {0, 90, 5})
            .SetHelp("TEETH ANGLE:", "Teeth's junction relative position"),
        Row::MakeNumber("Gear Depth", Type::Float, gear(&GearSettings::gearDepth), {0, 100})
            .SetHelp("GEAR DEPTH:", "Gear Depth."),
        Row::MakeNumber("Gear Hole Radius", Type::Percent, gear(&GearSettings::holeRadius), {0, 1})
            .SetHelp("GEAR HOLE SIZE:", "Gear's central hole size."),
        Row::MakeNumber("Edge Taper", Type::Float, gear(&GearSettings::edgeTaper), {0, 50})
            .SetHelp("EDGE TAPER:", "Gear's edge taper size."),
        Row::MakeNumber("Teeth Pitch", Type::Percent, gear(&GearSettings::teethPitch), {0, 1})
            .SetHelp("TEETH PITCH", "Gear's teeth pitch height percentage."),
        Row::MakeCheckBox("No Smoothing", gear(&GearSettings::noSmoothing))
            .SetHelp("NO SMOOTHING:", "Turn this on to make the star smother."),
        Row::MakeHeader("Gear Segments", SectionIcon::GearSegments),
        Row::MakeNumber("Teeth Socket Segments", Type::Integer, gear(&GearSettings::socketSegments),
                        {2, 200})
            .SetHelp("TEETH SOCKET SEGMENTS:", "Number of gear's socket horizontal sub divisions."),
        Row::MakeNumber("Teeth Horizontal Segments", Type::Integer,
                        gear(&GearSettings::horizontalSegments), {2, 200})
            .SetHelp("TEETH HORIZONTAL SEGMENTS:",
                     "Number of gear's teeth horizontal sub divisions."),
        Row::MakeNumber("Teeth Depth Segments", Type::Integer, gear(&GearSettings::depthSegments),
                        {2, 200})
            .SetHelp("TEETH VERTICAL SEGMENTS:", "Number of gear's teeth vertical sub divisions."),
        Row::MakeNumber("Teeth Taper Segments", Type::Integer, gear(&GearSettings::taperSegments),
                        {1, 200})
            .SetHelp("TEETH DEPTH SEGMENTS:", "Number of gear's teeth depth sub divisions."),
    });
}

}  // namespace voxtrel::sections
