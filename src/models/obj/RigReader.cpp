#include "models/obj/RigReader.h"

#include <unordered_map>

namespace voxtrel {
namespace {

constexpr size_t kLongestName = 254;

std::string ReadName(ByteReader& reader) {
    std::string name;
    while (const char c = reader.Read<char>()) {
        name += c;
        if (name.size() > kLongestName) reader.Fail();
    }
    return name;
}

/// Calls `readItem` as often as a stored count says, or until the bytes run out.
template <typename ReadItem>
void ReadList(ByteReader& reader, ReadItem readItem) {
    for (uint32_t left = reader.Read<uint32_t>(); left > 0 && !reader.Failed(); --left) readItem();
}

PoseKey ReadPose(ByteReader& reader) {
    PoseKey pose;
    pose.rotation = reader.Read<Quaternion>();
    std::swap(pose.rotation.y, pose.rotation.z);
    pose.position = -reader.Read<Float3>();
    return pose;
}

ModelNode ReadControl(ByteReader& reader) {
    ModelNode control{.name = ReadName(reader)};
    control.first = reader.Read<float>();
    control.second = reader.Read<float>();
    control.third = reader.Read<float>();
    ReadList(reader, [&] {
        std::vector<PoseKey>& poses = control.poses[ReadName(reader)];
        ReadList(reader, [&] { poses.push_back(ReadPose(reader)); });
    });
    return control;
}

/// Up to the end of the file, or to a record that it cuts short.
ModelNodeMap ReadBones(ByteReader& reader) {
    ModelNodeMap bones;
    reader.Read<int32_t>();
    while (reader.Remaining() > 0) {
        std::string name = ReadName(reader);
        std::string parent = ReadName(reader);
        reader.Read<Float4>();
        const Float3 position = reader.Read<Float3>();
        if (reader.Failed()) break;
        bones[std::move(name)] = {std::move(parent), Matrix4::Translation(-position)};
    }
    return bones;
}

// Climbs from every bone, and notes who passed each one first. A climb that meets its own trail is
// in a cycle; one that meets an earlier trail is known to end.
bool HasCycle(const ModelNodeMap& bones) {
    std::unordered_map<const ModelNodeRest*, const ModelNodeRest*> firstPassedBy;
    for (auto start = bones.begin(); start != bones.end(); ++start) {
        for (auto at = start; at != bones.end(); at = bones.find(at->second.parent)) {
            const auto [mark, isNew] = firstPassedBy.try_emplace(&at->second, &start->second);
            if (isNew) continue;
            if (mark->second == &start->second) return true;
            break;
        }
    }
    return false;
}

}  // namespace

std::optional<ObjRig> ReadRig(ByteView bytes) {
    ByteReader reader(bytes);
    ObjRig rig;
    // What precedes a damaged tail is kept: a control only when all of it was read.
    ReadList(reader, [&] {
        ModelNode control = ReadControl(reader);
        if (!reader.Failed()) rig.nodes.push_back(std::move(control));
    });
    if (!reader.Failed()) rig.nodeMap = ReadBones(reader);
    const bool isEmpty = rig.nodes.empty() && rig.nodeMap.empty();
    if (isEmpty || HasCycle(rig.nodeMap)) return std::nullopt;
    return rig;
}

}  // namespace voxtrel
