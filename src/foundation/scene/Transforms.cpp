/*
 * Turns placements into poses, blends a pose with its partner's where there is one, and only then
 * builds a matrix, so that positions, angles and scales are interpolated rather than matrix
 * elements. For models, ComputeModelWorldMatrix and ParentMatrix call each other up the chain of
 * folders until it ends or meets `stopAt`. Products read from left to right: the leftmost matrix
 * acts on a point first.
 */
#include "foundation/scene/Transforms.h"

namespace voxtrel {
namespace {

/// A model that is not normalised measures a hundredth of its file's units.
constexpr float kFileUnit = 0.01f;

/// A placement in the renderer's terms, in which two of them can be blended.
struct Pose {
    // Y up, with the angles in radians.
    Float3 position, angles, scale, anchor;
    Float3 alignmentOffset;
    float naturalSize = 1;

    Matrix4 ScaleAndRotation() const {
        return Matrix4::Scale(scale) * Quaternion::FromEuler(angles).ToMatrix();
    }
};

// The anchor and alignment offset follow the position's weight, and the natural size follows the
// scale's. Angles blend as separate Euler components: halfway from 350 to 10 degrees is 180, not
// 0.
Pose Blend(const Pose& a, const Pose& b, const BlendWeights& weights) {
    return {.position = Lerp(a.position, b.position, weights.position),
            .angles = Lerp(a.angles, b.angles, weights.rotation),
            .scale = Lerp(a.scale, b.scale, weights.scale),
            .anchor = Lerp(a.anchor, b.anchor, weights.position),
            .alignmentOffset = Lerp(a.alignmentOffset, b.alignmentOffset, weights.position),
            .naturalSize = Lerp(a.naturalSize, b.naturalSize, weights.scale)};
}

/// `sizeRatio` makes up for a sequence frame having been normalised to another size than the first.
Pose PoseOf(const Placement& placement, std::span<const AuxChannel> auxChannels,
            float sizeRatio = 1) {
    // With a ratio of 2, a scale of 1 becomes 2 and a position of 10 becomes 5; the anchor is left
    // alone.
    Pose pose{.position = FlipY(placement.position) * (1 / sizeRatio),
              .angles = placement.orientation * kDegreesToRadians,
              .scale = placement.scale * sizeRatio,
              .anchor = FlipY(placement.anchor)};
    // Channels count from 1, so 0 or a number past the end means none.
    if (placement.auxChannel > 0 && placement.auxChannel <= std::ssize(auxChannels)) {
        const AuxChannel& channel = auxChannels[placement.auxChannel - 1];
        const float weight = placement.animationRatio;
        // Scale moves towards the product: 2 with a channel scale of 3 at ratio 0.5 gives 4.
        // Position and rotation are added as they are, without FlipY or a conversion from degrees.
        pose.scale = Lerp(pose.scale, pose.scale * channel.scale, weight);
        pose.position += channel.position * weight;
        pose.angles += channel.rotation * weight;
    }
    return pose;
}

Pose ModelPose(const SceneModel& model, std::span<const AuxChannel> auxChannels,
               const ModelTransformInputs& inputs) {
    // Both sizes must be positive, since each ends up as a divisor.
    const bool hasSizes = inputs.bounds && inputs.reference && inputs.bounds->halfExtent > 0 &&
                          inputs.reference->halfExtent > 0;
    const float sizeRatio = hasSizes ? inputs.bounds->halfExtent / inputs.reference->halfExtent : 1;

    // An empty span puts every channel number out of range, which is how `skipAux` takes effect.
    Pose pose = PoseOf(model, inputs.skipAux ? decltype(auxChannels)() : auxChannels, sizeRatio);
    pose.naturalSize = GetNaturalSize(&model, inputs.reference);
    if (inputs.bounds && inputs.reference) {
        pose.alignmentOffset = ComputeAlignmentOffset(model.alignment, *inputs.bounds,
                                                      *inputs.reference, 1 / sizeRatio);
    }
    return pose;
}

Pose MeshPose(const SceneMesh& mesh, std::span<const AuxChannel> auxChannels,
              const MeshTransformInputs& inputs) {
    Pose pose = PoseOf(mesh, inputs.skipAux ? decltype(auxChannels)() : auxChannels);
    pose.naturalSize = GetNaturalSize(mesh.owner, inputs.reference);
    return pose;
}

Matrix4 ParentMatrix(const SceneModel& model, const ModelTransformInputs& inputs) {
    if (&model == inputs.stopAt || model.parent == inputs.stopAt) return {};
    // Bounds, reference and both skip flags stay at their defaults, so a folder has a natural size
    // of 1, no alignment offset, and its auxiliary channel applied.
    ModelTransformInputs forParent{
        .auxChannels = inputs.auxChannels, .blend = inputs.blend, .stopAt = inputs.stopAt};
    // The partner climbs in step with the model. If its chain is shorter, the folders above are
    // not blended.
    if (inputs.blend.partner) forParent.blend.partner = inputs.blend.partner->parent;
    return ComputeModelWorldMatrix(model.parent, forParent);
}

}  // namespace

float GetNaturalSize(const SceneModel* model, const ModelBounds* reference) {
    return model && reference && !model->normalizeSize ? reference->halfExtent * kFileUnit : 1;
}

Matrix4 ComputeModelWorldMatrix(const SceneModel* model, const ModelTransformInputs& inputs) {
    if (!model) return {};
    Pose pose = ModelPose(*model, inputs.auxChannels, inputs);
    if (const auto& blend = inputs.blend; blend.partner) {
        // The partner is posed with this model's bounds and reference, but with its own auxiliary
        // channels.
        pose = Blend(pose, ModelPose(*blend.partner, blend.auxChannels, inputs), blend.weights);
    }

    // Moving the anchor to the origin makes scale and rotation act about it; the last translation
    // puts it back.
    Matrix4 matrix = Matrix4::Translation(-pose.anchor);
    if (!inputs.skipAlignment) {
        matrix = Matrix4::Translation(pose.alignmentOffset) *
                 Matrix4::Scale(Float3(pose.naturalSize)) * matrix;
    }
    matrix = matrix * pose.ScaleAndRotation() * Matrix4::Translation(pose.anchor + pose.position);
    return model->parent ? matrix * ParentMatrix(*model, inputs) : matrix;
}

Matrix4 ComputeMeshWorldMatrix(const SceneMesh& mesh, const MeshTransformInputs& inputs) {
    Pose pose = MeshPose(mesh, inputs.auxChannels, inputs);
    if (const auto& blend = inputs.blend; blend.partner) {
        pose = Blend(pose, MeshPose(*blend.partner, blend.auxChannels, inputs), blend.weights);
    }

    Float3 centre = inputs.centre;
    // A flipped axis mirrors the mesh's centre to the other side.
    for (int axis = 0; axis < 3; ++axis) {
        if (mesh.owner && mesh.owner->flip[axis]) centre[axis] = -centre[axis];
    }
    // The model's matrix multiplies by the natural size later, so the position is divided by it
    // here: 3 at size 2 is 1.5 now and 3 in the end.
    return Matrix4::Translation(-(centre + pose.anchor)) * pose.ScaleAndRotation() *
           Matrix4::Translation(centre + (pose.position + pose.anchor) / pose.naturalSize);
}

Float3 ComputeAlignmentOffset(Alignment alignment, const ModelBounds& bounds,
                              const ModelBounds& reference, float sizeFactor) {
    const Float3 fromMax = reference.centre - reference.boundsMax;
    const Float3 fromMin = reference.centre - reference.boundsMin;
    Float3 offset;
    switch (alignment) {
        case Alignment::FromModel: return bounds.centre;
        case Alignment::Top: offset.y = fromMax.y; break;
        case Alignment::Bottom: offset.y = fromMin.y; break;
        case Alignment::Front: offset.z = fromMax.z; break;
        case Alignment::Back: offset.z = fromMin.z; break;
        case Alignment::Left: offset.x = fromMax.x; break;
        case Alignment::Right: offset.x = fromMin.x; break;
        case Alignment::ModelCenter: break;
    }
    // The second term follows a frame whose centre differs from the scaled reference's. It
    // vanishes when both bounds are the same and the factor is 1: Top with a centre of 2 and a
    // maximum of 3 then shifts by -1.
    return offset * sizeFactor + (bounds.centre - reference.centre * sizeFactor);
}

}  // namespace voxtrel
