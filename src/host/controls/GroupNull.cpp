/*
 * Ties a slot's parameters to a null layer by giving each an expression that reads the null's
 * transform. `DescribeSlot` pairs the parameters with their expressions for both creating and
 * releasing, so what the one links the other clears. Creating stores the layer's id in the
 * instance state, puts that id into the layer's name, moves the layer to the parameters' position
 * and then writes the expressions. Releasing starts from the stored id and leaves a slot without
 * one alone.
 */
#include "host/controls/GroupNull.h"

#include <fmt/core.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/instance/InstanceState.h"
#include "host/params/ParamReaders.h"
#include "host/params/ParamTable.h"
#include "host/road/RenderLock.h"
#include "hostapi/ProjectSuites.h"

namespace voxtrel {
namespace {

using namespace hostapi;

// The expressions, each of which follows a line that defines `nullLayer`.

constexpr char kPositionXy[] =
    "pos = nullLayer.toWorld([0,0,0]);\n"
    "value + [pos[0] - {:.6f}, pos[1] - {:.6f}];";
// The number filled in is the null's z when it was linked, so only its movement since then is
// added: a parameter of 120 linked at 120 gives 150 once the null stands at 150.
constexpr char kPositionZ[] =
    "pos = nullLayer.toWorld([0,0,0]);\n"
    "value + pos[2] - {:.6f};";

constexpr char kSizeX[] =
    "value * length(nullLayer.fromWorldVec([1, 0, 0])) * thisComp.pixelAspect;";
// Sizes are multiplied where positions and rotations are added to, so a length of 1 leaves the
// value as it is.
constexpr char kSizeY[] = "value * length(nullLayer.fromWorldVec([0, 1, 0]));";
constexpr char kSizeZ[] = "value * length(nullLayer.fromWorldVec([0, 0, 1]));";

// Near 90 degrees about y, zVec[1] and zVec[2] both approach zero and give no steady angle, so
// past 0.999999 (about 89.9 degrees) the turn is read from the x and y axes instead. Below that, a
// zVec of [0, -0.5, 0.866] adds 30. The braces are single because this text does not go through
// fmt::format, unlike the positions.
constexpr char kRotationX[] =
    "zVec = normalize(nullLayer.toWorldVec([0, 0, 1]));\n"
    "\tif (Math.abs(zVec[0]) > 0.999999)\n"
    "\t{\n"
    "\t\txVec = normalize(nullLayer.toWorldVec([1, 0, 0]));\n"
    "\t\tyVec = normalize(nullLayer.toWorldVec([0, 1, 0]));\n"
    "\t\tvalue + radiansToDegrees(Math.atan2(xVec[1], yVec[1])) * "
    "((zVec[0] < 0.0) ? -1.0 : 1.0);\n"
    "\t}\n"
    "\telse\n"
    "\t\tvalue + radiansToDegrees(Math.atan2(-zVec[1], zVec[2]));\n";
// An arcsine stays between -90 and 90: a null turned by 120 about y adds 60 here, and the x and z
// expressions add half turns.
constexpr char kRotationY[] =
    "\tzVec = normalize(nullLayer.toWorldVec([0, 0, 1]));\n"
    "\tvalue + radiansToDegrees(Math.asin(zVec[0]));";
// The bound has to match the one in `kRotationX`, which takes the whole remaining turn past it;
// with different bounds that turn would be counted twice or lost.
constexpr char kRotationZ[] =
    "\tzVec = normalize(nullLayer.toWorldVec([0, 0, 1]));\n"
    "\tif (Math.abs(zVec[0]) > 0.999999)\n"
    "\t\tvalue\n"
    "\telse\n"
    "\t{\n"
    "\t\txVec = normalize(nullLayer.toWorldVec([1, 0, 0]));\n"
    "\t\tyVec = normalize(nullLayer.toWorldVec([0, 1, 0]));\n"
    "\t\tvalue + radiansToDegrees(Math.atan2(-yVec[0], xVec[0]));\n"
    "\t}\n";

/// A null that is scaled to nothing has no axes to take a rotation from.
std::string UnlessCollapsed(const char* rotation) {
    return std::string(
               "if (length(nullLayer.fromWorldVec([1, 0, 0])) < 0.00001)\n"
               "\tvalue\n"
               "else\n"
               "{\n") +
           rotation + "}\n";
}

struct Link {
    ParamId param;
    std::string expression;
};

// The positions stand apart because their expressions need the null's starting point, while those
// of the links are fixed text.
struct GroupNullSlot {
    std::string layerName;
    ParamId positionXy;
    ParamId positionZ;
    std::vector<Link> sizesAndRotations;
};

GroupNullSlot DescribeSlot(int slot) {
    if (slot == kWorldTransformSlot) {
        // The world has one scale, which follows the null's z axis.
        return {"World Transform Null",
                ParamId::WorldPositionXy,
                ParamId::WorldPositionZ,
                {{ParamId::WorldScale, kSizeZ},
                 {ParamId::XRotationWorld, UnlessCollapsed(kRotationX)},
                 {ParamId::YRotationWorld, UnlessCollapsed(kRotationY)},
                 {ParamId::ZRotationWorld, UnlessCollapsed(kRotationZ)}}};
    }
    if (slot == kWorldPositionSlot) {
        return {"World Position Pass Null",
                ParamId::MattePositionXy,
                ParamId::MattePositionZ,
                {{ParamId::MatteXRotation, UnlessCollapsed(kRotationX)},
                 {ParamId::MatteYRotation, UnlessCollapsed(kRotationY)}}};
    }
    return {fmt::format("Group {} Null", slot + 1),
            IdOf(slot, GroupParam::PositionXy),
            IdOf(slot, GroupParam::PositionZ),
            {{IdOf(slot, GroupParam::XSize), kSizeX},
             {IdOf(slot, GroupParam::YSize), kSizeY},
             {IdOf(slot, GroupParam::ZSize), kSizeZ},
             {IdOf(slot, GroupParam::XRotation), UnlessCollapsed(kRotationX)},
             {IdOf(slot, GroupParam::YRotation), UnlessCollapsed(kRotationY)},
             {IdOf(slot, GroupParam::ZRotation), UnlessCollapsed(kRotationZ)}}};
}

/// At full resolution.
Float3 ReadPosition(CommandContext& context, ParamId xy, ParamId z) {
    // A ratio of 1/2 inverts to 2, so a point read as (100, 50) becomes (200, 100); z is used as
    // read.
    const Float2 point =
        GetPointParam(context, xy) * static_cast<float>(context.in.downsampleX.Inverse());
    return {point.x, point.y, GetFloatParam(context, z)};
}

/// An empty text also switches the expression off.
void SetExpression(const ButtonAction& action, ParamId param, std::string_view text) {
    CommandContext& context = action.context;
    auto& streams = context.Suite<StreamSuite>();
    const ScopedStream stream(context, action.effect, HostIndexOf(param));
    streams.SetExpression(context.pluginId, stream.Get(), text);
    streams.SetExpressionEnabled(context.pluginId, stream.Get(), !text.empty());
}

}  // namespace

LayerRef Create3DNullLayer(CommandContext& context, std::string_view name) {
    const LayerRef layer = context.Suite<CompSuite>().CreateNull(context.Comp(), name);
    context.Suite<LayerSuite>().SetFlag(layer, kLayerIs3d, true);
    return layer;
}

void CreateGroupNull(const ButtonAction& action, int slot) {
    CommandContext& context = action.context;
    // Declared before the state's handle, so that it is released after it.
    const std::scoped_lock lock(RenderLock());
    const LockedHandle<InstanceState> state(context, context.in.sequenceData);
    if (!state) return;

    const UndoGroup undo(context, "Create Group Null");
    const GroupNullSlot linked = DescribeSlot(slot);
    auto& layers = context.Suite<LayerSuite>();
    const LayerRef layer = Create3DNullLayer(context, linked.layerName);
    state->nullLayerIds[slot] = layers.Id(layer);
    // The expressions find the null by its name, so it has to be unique.
    const std::string name = fmt::format("{} ({})", linked.layerName, layers.Id(layer));
    layers.SetName(layer, name);

    Float3 start = ReadPosition(context, linked.positionXy, linked.positionZ);
    // The expressions subtract this same sum, so a world position of 100 with an anchor point of
    // 960 starts the null at 1060 and still reads 100.
    if (slot == kWorldTransformSlot) {
        start += ReadPosition(context, ParamId::WorldAnchorPointXy, ParamId::WorldAnchorPointZ);
    }
    ScopedStream(context, layer, LayerStream::Position)
        .Write(action.compTime, {start.x, start.y, start.z});

    // The name consists of fixed text and an id, so it holds no quote that could end the string
    // early.
    const std::string findNull = fmt::format("nullLayer = thisComp.layer(\"{}\");\n", name);
    SetExpression(action, linked.positionXy, findNull + fmt::format(kPositionXy, start.x, start.y));
    SetExpression(action, linked.positionZ, findNull + fmt::format(kPositionZ, start.z));
    for (const Link& link : linked.sizesAndRotations) {
        SetExpression(action, link.param, findNull + link.expression);
    }
}

void ReleaseGroupNull(const ButtonAction& action, int slot, bool deleteLayer) {
    CommandContext& context = action.context;
    const std::scoped_lock lock(RenderLock());
    const LockedHandle<InstanceState> state(context, context.in.sequenceData);
    if (!state || state->nullLayerIds[slot] == InstanceState::kNoNull) return;

    const UndoGroup undo(context, "Delete Group Null");
    auto& layers = context.Suite<LayerSuite>();
    const LayerRef layer = layers.LayerById(context.Comp(), state->nullLayerIds[slot]);
    if (!layer) return;

    const GroupNullSlot linked = DescribeSlot(slot);
    SetExpression(action, linked.positionXy, {});
    SetExpression(action, linked.positionZ, {});
    for (const Link& link : linked.sizesAndRotations) SetExpression(action, link.param, {});
    // The layer goes last, so that no expression is left naming a layer that has been deleted.
    if (deleteLayer) layers.DeleteLayer(layer);
}

}  // namespace voxtrel
