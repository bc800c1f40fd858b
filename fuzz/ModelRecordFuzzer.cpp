/*
 * Reads bytes as a serialized ModelData and, if they are accepted, computes its tangents and
 * serializes it again; the seed is a plane given a node, a pose and an animation layer, so that
 * its record has those parts too.
 */
#include "Fuzzer.h"
#include "geometry/ModelData.h"
#include "geometry/primitives/ParametricModel.h"

namespace voxtrel::fuzz {

Seeds MakeSeeds() {
    ModelData model;
    BuildParametricModel(model, {.kind = ParametricKind::Plane});
    model.hasNodes = model.hasAnimation = true;
    model.nodes.push_back({.name = "control", .poses = {{"bone", {{}, {}}}}});
    model.nodeMap["bone"] = {};
    model.meshes[0].animationLayers.push_back({.keyframes = {{}, {}}});
    return {model.Serialize(0)};
}

void FuzzOne(ByteView input) {
    ModelData model;
    if (!model.Deserialize(input)) return;
    model.ComputeTangents();
    model.Serialize(0);
}

}  // namespace voxtrel::fuzz
