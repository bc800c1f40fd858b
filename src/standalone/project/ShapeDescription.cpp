/*
 * Fills the settings of a parametric shape or of an extrusion from the keys of a model's JSON
 * object. For a primitive, the kPrimitives table links the written name to its kind and to a
 * reader, which picks the matching member of ParametricSettings and passes it to the Read overload
 * for that type. The overloads list keys against fields through ReadFields, so an absent key
 * leaves its default. Neither entry point rejects unknown members of the model; only the bevels,
 * which are objects of their own, are closed to them.
 */
#include "standalone/project/ShapeDescription.h"

#include "standalone/project/SceneFields.h"

namespace voxtrel::standalone {
namespace {

// "flat" is the opposite of smoothing, so true sets `noSmoothing`. The other shapes that take the
// key treat it the same way.
void Read(JsonNode& node, BoxSettings& box) {
    ReadFields(node, {{"size", box.size},
                      {"segments", box.segments},
                      {"chamfer", box.chamfer},
                      {"chamfer_segments", box.chamferSegments},
                      {"flat", box.noSmoothing}});
}

void Read(JsonNode& node, SphereSettings& sphere) {
    ReadFields(node, {{"diameter", sphere.diameter},
                      {"segments", sphere.segments},
                      {"flat", sphere.noSmoothing}});
}

/// What cylinders, tubes, cones and capsules have in common.
template <typename Round>
void ReadRound(JsonNode& node, Round& shape) {
    // The settings are separate types, so this binds by member name: a type passed here must have
    // all six fields under these names.
    ReadFields(node, {{"radius", shape.radius},
                      {"height", shape.height},
                      {"sides", shape.sides},
                      {"height_segments", shape.heightSegments},
                      {"cap_segments", shape.capSegments},
                      {"flat", shape.noSmoothing}});
}

void Read(JsonNode& node, CylinderSettings& cylinder) {
    // The shared keys and the cylinder's own are read from the same object in two passes, which
    // works because ReadFields ignores keys that it does not know.
    ReadRound(node, cylinder);
    ReadFields(node, {{"taper", cylinder.taper},
                      {"chamfer", cylinder.chamfer},
                      {"chamfer_segments", cylinder.chamferSegments}});
}

void Read(JsonNode& node, TubeSettings& tube) {
    ReadRound(node, tube);
    ReadFields(node, {{"inner_radius", tube.innerRadius},
                      {"chamfer", tube.chamfer},
                      {"chamfer_segments", tube.chamferSegments}});
}

void Read(JsonNode& node, ConeSettings& cone) {
    // A cone has no keys beyond the shared ones.
    ReadRound(node, cone);
}

void Read(JsonNode& node, CapsuleSettings& capsule) {
    ReadRound(node, capsule);
    ReadFields(node, {{"cap_roundness", capsule.capRoundness}});
}

// "radius" and "inner_radius" are also keys of a tube, but here they fill the two ring radii, and
// "segments" fills `ringSegments`.
void Read(JsonNode& node, TorusSettings& torus) {
    ReadFields(node, {{"radius", torus.ringRadius1},
                      {"inner_radius", torus.ringRadius2},
                      {"segments", torus.ringSegments},
                      {"sides", torus.sides},
                      {"twists", torus.twists},
                      {"flat", torus.noSmoothing}});
}

void Read(JsonNode& node, PlaneSettings& plane) {
    ReadFields(node,
               {{"size", plane.size}, {"segments", plane.segments}, {"two_sided", plane.twoSided}});
}

void Read(JsonNode& node, StarSettings& star) {
    ReadFields(node, {{"arms", star.arms},
                      {"arm_length", star.armLength},
                      {"arm_proportion", star.armProportion},
                      {"bevel_depth", star.bevelDepth},
                      {"extrude", star.extrude},
                      {"face_segments", star.faceSegments},
                      {"side_segments", star.sideSegments},
                      {"extrude_segments", star.extrudeSegments},
                      {"flat", star.noSmoothing}});
}

void Read(JsonNode& node, GearSettings& gear) {
    ReadFields(node, {{"teeth", gear.teethCount},
                      {"teeth_width", gear.teethWidth},
                      {"teeth_height", gear.teethHeight},
                      {"teeth_angle", gear.teethAngle},
                      {"teeth_pitch", gear.teethPitch},
                      {"hole_radius", gear.holeRadius},
                      {"depth", gear.gearDepth},
                      {"edge_taper", gear.edgeTaper},
                      {"socket_segments", gear.socketSegments},
                      {"horizontal_segments", gear.horizontalSegments},
                      {"depth_segments", gear.depthSegments},
                      {"taper_segments", gear.taperSegments},
                      {"flat", gear.noSmoothing}});
}

// One row per shape. The plain function pointer gives all rows the same signature, though each
// reader fills a settings type of its own.
struct Primitive {
    std::string_view name;
    ParametricKind kind;
    void (*read)(JsonNode&, ParametricSettings&);
};

// `settings` is a pointer to a member of ParametricSettings, fixed at compile time. The type of
// that member selects the Read overload, so a new shape needs an overload and a row in the table.
template <auto settings>
void ReadInto(JsonNode& node, ParametricSettings& shape) {
    Read(node, shape.*settings);
}

// The order of the rows is free, since each carries its own kind and the names are taken from the
// table.
constexpr Primitive kPrimitives[] = {
    {"box", ParametricKind::Box, ReadInto<&ParametricSettings::box>},
    {"sphere", ParametricKind::Sphere, ReadInto<&ParametricSettings::sphere>},
    {"cylinder", ParametricKind::Cylinder, ReadInto<&ParametricSettings::cylinder>},
    {"tube", ParametricKind::Tube, ReadInto<&ParametricSettings::tube>},
    {"torus", ParametricKind::Torus, ReadInto<&ParametricSettings::torus>},
    {"cone", ParametricKind::Cone, ReadInto<&ParametricSettings::cone>},
    {"plane", ParametricKind::Plane, ReadInto<&ParametricSettings::plane>},
    {"capsule", ParametricKind::Capsule, ReadInto<&ParametricSettings::capsule>},
    {"star", ParametricKind::Star, ReadInto<&ParametricSettings::star>},
    {"gear", ParametricKind::Gear, ReadInto<&ParametricSettings::gear>},
};

void ReadBevel(JsonNode node, BevelCopy& bevel) {
    ReadFields(node, {
                         {"extrude", bevel.extrude},
                         {"z_offset", bevel.zOffset},
                         {"expand_edges", bevel.expandEdges},
                         {"size", bevel.bevelSize},
                         {"depth", bevel.bevelDepth},
                         {"curve", bevel.bevelCurve},
                         {"segments", bevel.bevelSegments},
                         {"backside", bevel.bevelBackside},
                         {"outline", bevel.bevelOutline},
                         {"outline_width", bevel.outlineWidth},
                         {"inside_bevel", bevel.insideBevel},
                         {"outside_bevel", bevel.outsideBevel},
                         {"use_layer_as_uv", bevel.useLayerAsUV},
                     });
    // A bevel's object is read in full above, so a misspelt key is reported here and not passed
    // over.
    node.RejectOthers();
}

}  // namespace

void ReadPrimitive(JsonNode& model, ParametricSettings& shape) {
    std::vector<std::string_view> names;
    for (const Primitive& primitive : kPrimitives) names.push_back(primitive.name);
    // Choice gives the position of the name, which is also the row: "tube" gives 3, and so
    // ParametricKind::Tube and the reader for `shape.tube`. Require is used because no shape is
    // assumed when the key is missing.
    const Primitive& primitive = kPrimitives[model.Require("primitive").Choice(names)];
    shape.kind = primitive.kind;
    // Only the member for the chosen kind is filled; those of the other kinds keep their values.
    primitive.read(model, shape);
}

void ReadExtrusion(JsonNode& model, ExtrusionSettings& extrusion) {
    // The names of a choice must stand in the order of the enum's values, as the position is
    // converted directly: "relative" is at 1 and gives the value 1.
    ReadFields(model, {
                          {"bevel_scale", extrusion.bevelScale},
                          {"offset_mode", extrusion.offsetMode, {"absolute", "relative"}},
                          {"separate_objects", extrusion.separateObjects},
                          {"path_expand", extrusion.pathExpand},
                          {"path_resolution",
                           extrusion.pathResolution,
                           {"low", "normal", "high", "ultra", "extreme"}},
                          {"depth_segments", extrusion.depthSegments},
                          {"fix_holes", extrusion.fixHoles},
                          {"real_world_scale", extrusion.realWorldScale},
                      });

    const auto list = model.Find("bevels");
    // Without the key, both the count and the bevels stay as the caller set them.
    if (!list) return;
    constexpr std::string_view kExpected = "expected one to five bevels";
    // Checked before the items are fetched, so that a list that is too long gets this message.
    if (!list->Is(JsonNode::Kind::List) || list->ItemCount() > kMaxBevelCopies)
        list->Fail(kExpected);
    const std::vector<JsonNode> bevels = list->Items(kMaxBevelCopies);
    // An empty list would otherwise store a count of -1 below.
    if (bevels.empty()) list->Fail(kExpected);
    // Counts the copies beyond the first bevel: one bevel stores 0, three store 2.
    extrusion.bevelCopies = static_cast<int32_t>(bevels.size()) - 1;
    // The limit checked above keeps `i` within the bevels. Entries past the end of the list are
    // not touched.
    for (size_t i = 0; i < bevels.size(); ++i) ReadBevel(bevels[i], extrusion.bevels[i]);
}

}  // namespace voxtrel::standalone
