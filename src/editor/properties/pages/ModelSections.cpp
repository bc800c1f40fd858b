// The rows that models, group folders and meshes have, whatever their geometry comes from.

#include "editor/properties/pages/Sections.h"

namespace voxtrel::sections {
namespace {

// None comes first, so Channel 3 stands at position 3 when counting from 0. Adjacent literals are
// glued together, and the space that ends the first piece is part of "Channel 9". The model and
// mesh rows share this text, which keeps their names in step. A view is enough, as a string
// literal lasts as long as the program.
constexpr std::string_view kAuxChannels =
    "None|Channel 1|Channel 2|Channel 3|Channel 4|Channel 5|Channel 6|Channel 7|Channel 8|Channel "
    "9|Channel 10";

// Fields made with model or uv look in BoundRecords::model, those made with mesh in
// BoundRecords::mesh. The two are looked up separately, so a mesh row finds null when only a model
// is bound.
constexpr auto model = FieldsOf<RecordKind::Model>();
constexpr auto uv = FieldsOf<RecordKind::Model>(&SceneModel::uv);
constexpr auto mesh = FieldsOf<RecordKind::Mesh>();

// CommonModel takes these rows whole, while GroupFolder leaves some out by label. Renaming
// Normalize Size, Flip or Alignment here means changing the string there as well.
ControlList Transform() {
    // Scale is given a second field, scaleLinked, through SetLink. Both come from the model
    // factory, so the value and its link state are found in the same record; MeshTransform pairs
    // its own two through mesh.
    return {
        Row::MakeHeader("Transform", SectionIcon::Transform),
        Row::MakeNumber("Position XYZ", Type::Float3, model(&SceneModel::position),
                        {-100000, 100000, 0.02f})
            .SetHelp("POSITION:", "Adjust the position of the model on its X, Y and Z axis."),
        Row::MakeNumber("Scale", Type::Scale3, model(&SceneModel::scale), {0, 100, 0.5f})
            .SetLink(model(&SceneModel::scaleLinked))
            .SetHelp("SCALE:", "Adjust the scale of the selected model."),
        Row::MakeCheckBox("Normalize Size", model(&SceneModel::normalizeSize))
            .SetHelp("NORMALIZE SIZE:", "Defaults model to standard size."),
        Row::MakeOrientation("Orientation", model(&SceneModel::orientation))
            .SetHelp("ORIENTATION:", "Adjust the orientation of the model on its X, Y and Z axis."),
        Row::MakeCheckBoxXYZ("Flip", model(&SceneModel::flip))
            .SetRebuild()
            .SetHelp("FLIP:", "Flips model on its X, Y and Z axis."),
        Row::MakeNumber("Anchor Point XYZ", Type::Float3, model(&SceneModel::anchor),
                        {-100000, 100000, 0.02f})
            .SetId(ControlId::AnchorPoint)
            .SetHelp("ANCHOR POINT OFFSET:",
                     "Offset the anchor point on each axis. You may want to turn on Show Grid in "
                     "the preview window to see how it is adjusting."),
        Row::MakeChoice("Alignment", model(&SceneModel::alignment),
                        "Model Center|From Model|Top|Bottom|Front|Back|Left|Right")
            .SetHelp("ALIGNMENT:", "Model alignment relative to its anchor point."),
    };
}

// Shared by models and group folders. Meshes have similar rows in MeshOptions, because a field is
// tied to one kind of record when it is made. The ratio may be negative, down to -10000.
ControlList AuxiliaryAnimation() {
    return {
        Row::MakeHeader("Auxiliary Animation", SectionIcon::Auxiliary),
        Row::MakeChoice("Aux Channel", model(&SceneModel::auxChannel), kAuxChannels)
            .SetHelp("AUX TRANSFORM:", "Selected auxiliary transform channel."),
        Row::MakeNumber("Animation Ratio", Type::Percent, model(&SceneModel::animationRatio),
                        {-10000, 10000, 0.1f})
            .SetHelp("ANIMATION RATIO:", "Auxiliary transform ratio."),
    };
}

// The entries carry their own numbers, and these do not follow the order of the list: Polygon is 7
// but stands last, at position 12 counting from 0. Keep each number with its name when entries are
// moved, and give a new entry a number that is not taken; 0 to 12 are in use.
ControlList UvMapping() {
    return {
        Row::MakeHeader("UV Mapping", SectionIcon::UvMapping),
        Row::MakeChoice("Texture Mapping", model(&SceneModel::textureMapping),
                        "0/UV|3/Box (Preserve Aspect)|2/Box|8/Box Repeat (Preserve Aspect)|9/Box "
                        "Repeat|1/Sphere|10/Cylinder X Oriented|11/Cylinder Y Oriented|12/Cylinder "
                        "Z Oriented|4/Plane XY|5/Plane YZ|6/Plane XZ|7/Polygon")
            .SetRebuild()
            .SetHelp("TEXTURE MAPPING:", "Adjust how the textures wrap around your object."),
        Row::MakeNumber("UV Repeat", Type::Float2, uv(&UvTransform::repeat), {-100, 100, 0.5f})
            .SetHelp("UV REPEAT:", "Adjust how many times the texture repeats (tiles)."),
        Row::MakeNumber("UV Offset", Type::Float2, uv(&UvTransform::offset), {-100, 100, 0.5f})
            .SetHelp("UV OFFSET:", "Offset the position of the texture."),
    };
}

// Subdivision Level needs no numbers before its names, since each name equals its position: 0 is
// first and 6 is last. The rebuild mark is on the rows from Normal Threshold down.
ControlList SurfaceOptions() {
    return {
        Row::MakeHeader("Surface Options", SectionIcon::Surface),
        Row::MakeChoice("Normals", model(&SceneModel::normals),
                        "From Model|Auto Normals|Dynamic (Deform)")
            .SetHelp("NORMALS:",
                     "Auto calculates the normals for shading based on a polygons mesh's geometry. "
                     "If set to 'Dynamic', normals are recalculated on the fly for deform and "
                     "displacement."),
        Row::MakeNumber("Normal Threshold", Type::Angle, model(&SceneModel::normalThreshold),
                        {0, 180})
            .SetRebuild()
            .SetHelp("NORMAL THRESHOLD:",
                     "Adjusts the angle at which auto normals will generate a sharp edge."),
        Row::MakeCheckBox("Invert Normals", model(&SceneModel::invertNormals))
            .SetRebuild()
            .SetHelp("INVERT NORMALS:", "Inverts all polygon normals."),
        Row::MakeChoice("Edge Mode", model(&SceneModel::edgeMode), "Disconnected|Connected")
            .SetRebuild()
            .SetHelp("EDGE DISPLACEMENT:",
                     "Displace and Distort vertices either along the original vertex normal, the "
                     "average vertex normal (for smooth distortion) or create degenerated hard "
                     "edges in order to fill them when displacing a model."),
        Row::MakeChoice("Subdivision Level", model(&SceneModel::subdivisionLevel), "0|1|2|3|4|5|6")
            .SetRebuild()
            .SetHelp("SUBDIVISION LEVEL:", "Refine the mesh with more triangles."),
        Row::MakeCheckBox("Optimize Mesh", model(&SceneModel::optimizeMesh))
            .SetRebuild()
            .SetHelp("OPTIMIZE MESH:",
                     "The resulting mesh will be optimized for faster rendering, low memory "
                     "footprint and improved shading."),
    };
}

// Default is numbered 0 and Environment 3 here, while the Mode row in MeshOptions has Default as 3
// and Environment as 0. The two lists look alike but cannot share one text. GroupFolder leaves out
// Disable Environment by its label, so the two strings must stay equal.
ControlList Reflections() {
    return {
        Row::MakeHeader("Reflect Mode", SectionIcon::ReflectMode),
        Row::MakeChoice("Mode", model(&SceneModel::reflectMode),
                        "0/Default|3/Environment|1/Mirror Surface|2/Spherical")
            .SetHelp("MODE:", "Reflection mode."),
        Row::MakeCheckBox("Disable Environment", model(&SceneModel::disableEnvironment))
            .SetHelp("DISABLE ENVIRONMENT:", "Disables environment map rendering on reflection."),
        Row::MakeCheckBox("Render Self", model(&SceneModel::renderSelf))
            .SetHelp("RENDER SELF:", "Renders model on its own reflection map."),
        Row::MakeNumber("Reflect Offset", Type::Float3, model(&SceneModel::reflectOffset),
                        {-10000, 10000, 0.005f})
            .SetHelp("REFLECT OFFSET:", "Reflection point offset."),
        Row::MakeNumber("Reflect Rotation", Type::Float2, model(&SceneModel::reflectRotation),
                        {0, 360})
            .SetHelp("REFLECT ROTATION:", "Reflection point rotation offset."),
        Row::MakeChoice("Mirror Clip", model(&SceneModel::mirrorClip),
                        "Off|Above Plane|Below Plane")
            .SetHelp("MIRROR CLIP:", ""),
    };
}

// Separate from the Advanced of the material sections; the unnamed namespace keeps the two from
// clashing at link time. Rebuilding is applied to the list as a whole, where other sections mark
// single rows with SetRebuild, so a row added inside the braces is covered too.
ControlList Advanced() {
    return Rebuilding({
        Row::MakeHeader("Advanced", SectionIcon::Advanced),
        Row::MakeCheckBox("Enable Deformation", model(&SceneModel::enableDeformation))
            .SetHelp("ENABLE DEFORMATION:",
                     "Define if this model should be affected by deformation. Each submesh is "
                     "inheriting this setting by default, but can be changed in the mesh view per "
                     "individual object."),
        Row::MakeCheckBox("Enable Multi-Object", model(&SceneModel::enableMultiObject))
            .SetHelp("MULTI-OBJECT:",
                     "Define if this model should be affected by multi object animatons. Each "
                     "submesh is inheriting this setting by default, but can be changed in the "
                     "mesh view per individual object."),
    });
}

// Joined into the group folder page only, although symmetry is a member of SceneModel like the
// rest.
ControlList GroupSymmetry() {
    return {
        Row::MakeHeader("Group Symmetry", SectionIcon::Symmetry),
        Row::MakeCheckBoxXYZ("Symmetry Axis", model(&SceneModel::symmetry)),
    };
}

// Repeats the Transform rows that make sense for SceneMesh instead of reusing them, as those
// fields are tied to the model record. Limits and wording have to be kept in step by hand. The
// anchor row has the same ControlId as the one in Transform, so that id alone does not tell which
// record is edited.
ControlList MeshTransform() {
    return {
        Row::MakeHeader("Transform", SectionIcon::Transform),
        Row::MakeNumber("Position XYZ", Type::Float3, mesh(&SceneMesh::position),
                        {-100000, 100000, 0.02f})
            .SetHelp("POSITION:", "Adjust the position of the mesh on its X, Y and Z axis."),
        Row::MakeNumber("Scale", Type::Scale3, mesh(&SceneMesh::scale), {0, 100, 0.5f})
            .SetLink(mesh(&SceneMesh::scaleLinked))
            .SetHelp("SCALE:", "Adjust the scale of the selected mesh."),
        Row::MakeOrientation("Orientation", mesh(&SceneMesh::orientation))
            .SetHelp("ORIENTATION:", "Adjust the orientation of the mesh on its X, Y and Z axis."),
        Row::MakeNumber("Anchor Point XYZ", Type::Float3, mesh(&SceneMesh::anchor),
                        {-100000, 100000, 0.02f})
            .SetId(ControlId::AnchorPoint)
            .SetHelp("ANCHOR POINT OFFSET:",
                     "Offset the anchor point on each axis. You may want to turn on Show Grid in "
                     "the preview window to see how it is adjusting."),
    };
}

// Holds three short sections in one list. A row belongs to the header before it purely by
// position, so moving a row past a header moves it to another section.
ControlList MeshOptions() {
    // Deformation and Multi-Object have three states where the model's Advanced section has check
    // boxes. Inherit leaves the decision to the model; On and Off settle it for this mesh.
    return {
        Row::MakeHeader("Auxiliary Animation", SectionIcon::Auxiliary),
        Row::MakeChoice("Aux Transform", mesh(&SceneMesh::auxChannel), kAuxChannels)
            .SetHelp("AUX TRANSFORM:", "Selected auxiliary transform channel."),
        Row::MakeNumber("Animation Ratio", Type::Percent, mesh(&SceneMesh::animationRatio),
                        {-10000, 10000, 0.1f})
            .SetHelp("ANIMATION RATIO:", "Auxiliary transform ratio."),
        Row::MakeHeader("Reflect Mode", SectionIcon::ReflectMode),
        Row::MakeChoice("Mode", mesh(&SceneMesh::reflectMode), "3/Default|0/Environment")
            .SetHelp("MODE:", ""),
        Row::MakeHeader("Advanced", SectionIcon::Advanced),
        Row::MakeChoice("Deformation", mesh(&SceneMesh::deformation), "Inherit|On|Off")
            .SetHelp("DEFORMATION:", "Let this mesh be affected by the deformation transforms."),
        Row::MakeChoice("Multi-Object", mesh(&SceneMesh::multiObject), "Inherit|On|Off")
            .SetHelp("MULTI-OBJECT:", "Let this mesh be affected by the multi object transforms."),
    };
}

}  // namespace

// Holds no playback rows. BakedAnimation and Animation are separate lists because they give the
// same members different ranges.
ControlList CommonModel() {
    return Join({Transform(), AuxiliaryAnimation(), UvMapping(), SurfaceOptions(), Reflections(),
                 Advanced()});
}

// Edits the same four members as Animation, so a page should take one or the other. Start and end
// are limited to 1 to 10000 here; a start frame of -20, which Animation accepts, is outside this
// range.
ControlList BakedAnimation() {
    return {
        Row::MakeHeader("Baked Animation", SectionIcon::Animation),
        Row::MakeNumber("Start Frame", Type::Integer, model(&SceneModel::startFrame), {1, 10000})
            .SetRebuild()
            .SetHelp(
                "START FRAME:",
                "Select at what frame, or model file, the animated sequence begins playback at."),
        Row::MakeNumber("End Frame", Type::Integer, model(&SceneModel::endFrame), {1, 10000})
            .SetRebuild()
            .SetHelp("END FRAME:",
                     "Select at what frame, or model file, the animated sequence will end on."),
        Row::MakeNumber("Frame Offset", Type::Integer, model(&SceneModel::frameOffset),
                        {-10000, 10000})
            .SetRebuild()
            .SetHelp("FRAME OFFSET:", "Shift the animation forward or backwards in time."),
        Row::MakeNumber("Playback Speed", Type::Percent, model(&SceneModel::playbackSpeed),
                        {-100, 100})
            .SetHelp("PLAYBACK SPEED:",
                     " Increase or decrease the speed at which the animation plays at, slower "
                     "speeds may play choppy due to lack of model data to interpolate."),
    };
}

// Frame Offset is a Type::Float row here and a Type::Integer row in BakedAnimation, over the same
// member. Start and End may be negative, unlike there. Playback Speed has the same range in both,
// from -100 to 100.
ControlList Animation() {
    return {
        Row::MakeHeader("Animation", SectionIcon::Animation),
        Row::MakeNumber("Start Frame", Type::Integer, model(&SceneModel::startFrame),
                        {-10000, 10000})
            .SetRebuild()
            .SetHelp("START FRAME:", "Select at what frame, the animated begins playback at."),
        Row::MakeNumber("End Frame", Type::Integer, model(&SceneModel::endFrame), {-10000, 10000})
            .SetRebuild()
            .SetHelp("END FRAME:", "Select at what frame, the animated will end on."),
        Row::MakeNumber("Frame Offset", Type::Float, model(&SceneModel::frameOffset),
                        {-10000, 10000})
            .SetRebuild()
            .SetHelp("FRAME OFFSET:", "Shift the animation forward or backwards in time."),
        Row::MakeNumber("Playback Speed", Type::Percent, model(&SceneModel::playbackSpeed),
                        {-100, 100})
            .SetHelp("PLAYBACK SPEED:",
                     " Increase or decrease the speed at which the animation plays at."),
    };
}

// A folder is edited through the model record: the fields used here look in BoundRecords::model
// and find null if only a mesh is bound. UV mapping and surface options are not part of the page.
ControlList GroupFolder() {
    // Each Without sees only its own section. Transform keeps position, scale, orientation and
    // anchor point, and Reflections loses just Disable Environment. The labels are plain strings
    // that the compiler does not compare with the rows.
    return Join({Without(Transform(), {"Normalize Size", "Flip", "Alignment"}),
                 AuxiliaryAnimation(), Without(Reflections(), {"Disable Environment"}),
                 GroupSymmetry()});
}

// Both lists are made through the mesh factory alone, so this page works from BoundRecords::mesh
// and needs no model to be bound.
ControlList Mesh() {
    return Join({MeshTransform(), MeshOptions()});
}

}  // namespace voxtrel::sections
