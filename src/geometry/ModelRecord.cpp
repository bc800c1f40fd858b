// The binary record of a model: the body of a model cache entry and of a content pack's member.

#include <algorithm>

#include "foundation/files/Bytes.h"
#include "geometry/ModelData.h"

namespace voxtrel {
namespace {

/// The version that first carried each addition.
enum Version : uint32_t {
    kOldest = 3,
    kWithRig = 4,
    kWithMaterialSettings = 5,
    kWithAnimation = 6,
    kWithMeshBounds = 7,
    kWithKeyRotation = 8,
    kWithKeySpare = 9,  ///< Until kWithLayers.
    kWithLayers = 11,
};

// The writer and the reader both walk this table, so its order is the layout of the record: a swap
// would misread the colours of stored records.
constexpr Float3 ModelMaterial::*kMaterialColors[] = {
    &ModelMaterial::diffuseColor,    &ModelMaterial::specularColor,   &ModelMaterial::emissiveColor,
    &ModelMaterial::reflectionColor, &ModelMaterial::refractionColor,
};

constexpr float ModelMaterial::*kMaterialScalars[] = {
    &ModelMaterial::diffuseAmount,    &ModelMaterial::specularExponent,
    &ModelMaterial::ambientAmount,    &ModelMaterial::reflectionAmount,
    &ModelMaterial::refractionAmount, &ModelMaterial::emissiveAmount,
    &ModelMaterial::opacity,          &ModelMaterial::shininess,
};

// These are stored as raw bytes, so another size would shift whatever follows them in the record.
static_assert(sizeof(PoseKey) == 28 && sizeof(ModelTimeInfo) == 12 && sizeof(Matrix4) == 64);

/// Takes a ByteWriter's place to measure a record before it is written.
struct ByteCounter {
    size_t size = 0;

    // Has the three calls that RecordWriter makes on its sink, and counts a value as its size in
    // memory.
    void WriteBytes(ByteView bytes) { size += bytes.size(); }
    template <class T>
    void Write(const T&) {
        size += sizeof(T);
    }
    template <class T>
    void WriteArray(const std::vector<T>& values) {
        size += values.size() * sizeof(T);
    }
};

// Sends a model to a sink in the one order that RecordReader expects. As both sinks go through the
// same code, the measured size cannot drift from what is written. A new field goes into the reader
// too, behind a check for the version that first carried it.
template <class Sink>
class RecordWriter {
public:
    explicit RecordWriter(Sink& sink) : sink_(sink) {}

    void WriteModel(const ModelData& model, uint32_t sourceSize) {
        // The record must begin with these two words, which ReadStamp reads on their own.
        Write(ModelData::kRecordVersion, sourceSize);
        // The counts stand ahead of the rig, far from their lists, so the reader keeps them until
        // it gets there.
        Write(CountOf(model.vertices), CountOf(model.materials), CountOf(model.meshes));
        Write(model.halfExtent, model.centre, model.boundsMin, model.boundsMax);
        Write(model.hasNodes, model.hasAnimation);
        WriteRig(model);
        sink_.WriteArray(model.vertices);
        for (const ModelMaterial& material : model.materials) WriteMaterial(material);
        for (const ModelMesh& mesh : model.meshes) WriteMesh(mesh);
        Write(model.timeInfo);
    }

private:
    static uint32_t CountOf(const auto& items) { return static_cast<uint32_t>(items.size()); }

    // The comma fold writes the values from left to right, so the order of the arguments is the
    // order in the record.
    void Write(const auto&... values) { (sink_.Write(values), ...); }

    void WriteText(const std::string& text) {
        Write(CountOf(text));
        sink_.WriteBytes(TextAsBytes(text));
    }

    void WriteRig(const ModelData& model) {
        Write(CountOf(model.nodes));
        for (const ModelNode& node : model.nodes) {
            WriteText(node.name);
            // ReadRig takes the three in this same order.
            Write(node.third, node.first, node.second, CountOf(node.poses));
            for (const auto& [bone, poses] : node.poses) {
                WriteText(bone);
                Write(CountOf(poses));
                sink_.WriteArray(poses);
            }
        }
        Write(CountOf(model.nodeMap));
        for (const auto& [name, bone] : model.nodeMap) {
            WriteText(name);
            WriteText(bone.parent);
            Write(bone.rest);
        }
    }

    void WriteMaterial(const ModelMaterial& material) {
        WriteText(material.name);
        for (auto color : kMaterialColors) Write(material.*color);
        for (auto scalar : kMaterialScalars) Write(material.*scalar);
        for (const ModelMaterialChannel& channel : material.channels) {
            Write(channel.gamma, channel.contrast, channel.uvOffset, channel.uvScale);
            WriteText(channel.path);
        }
    }

    void WriteMesh(const ModelMesh& mesh) {
        Write(mesh.centre, mesh.boundsMin, mesh.boundsMax);
        // The length of the name sits between the other two counts and apart from its text, so
        // WriteText does not fit here.
        Write(CountOf(mesh.groups), CountOf(mesh.name), CountOf(mesh.animationLayers));
        sink_.WriteBytes(TextAsBytes(mesh.name));
        for (const ModelMaterialGroup& group : mesh.groups) {
            Write(group.material, CountOf(group.triangles));
            sink_.WriteArray(group.triangles);
        }
        for (const ModelAnimationLayer& layer : mesh.animationLayers) {
            Write(CountOf(layer.keyframes), layer.defaultPosition, layer.defaultRotation,
                  layer.defaultScale, layer.rotationOrder);
            for (const auto& [frame, value] : layer.keyframes) {
                Write(frame, value.quaternion, value.position, value.scale, value.rotation,
                      value.hasValue, value.curves);
            }
        }
    }

    // Borrowed: the sink must outlive the writer.
    Sink& sink_;
};

/// Lists grow only as their items are read, so a false count runs into the end of the record long
/// before it can exhaust memory.
class RecordReader {
public:
    explicit RecordReader(ByteView record) : in_(record) {}

    bool ReadModel(ModelData& model) {
        version_ = in_.Read<ModelData::RecordStamp>().version;
        // A version above the current one is read as the oldest layout: 23 counts as 3, without
        // rig, material settings or animation.
        if (version_ > ModelData::kRecordVersion) version_ = kOldest;

        const auto [vertexCount, materialCount, meshCount] = in_.Read<std::array<uint32_t, 3>>();
        Read(model.halfExtent, model.centre, model.boundsMin, model.boundsMax);
        if (version_ >= kWithRig) Read(model.hasNodes);
        if (version_ >= kWithAnimation) Read(model.hasAnimation);
        if (version_ >= kWithRig) ReadRig(model);
        // Vertices and materials come before the meshes, as ReadGroup checks its indices against
        // them.
        model.vertices = in_.ReadArray<ModelVertex>(vertexCount);
        Repeat(materialCount, [&] { ReadMaterial(model.materials.emplace_back()); });
        Repeat(meshCount, [&] { ReadMesh(model.meshes.emplace_back(), model); });
        if (version_ >= kWithAnimation) Read(model.timeInfo);
        // Failure is looked at once for the whole record, since Deserialize discards a model that
        // was half read.
        return !in_.Failed();
    }

private:
    template <class... Values>
    void Read(Values&... values) {
        ((values = in_.Read<Values>()), ...);
    }

    uint32_t ReadCount() { return in_.Read<uint32_t>(); }
    std::string ReadText() { return std::string(BytesAsText(in_.ReadBytes(ReadCount()))); }

    // Tests before each item, so a count of four billion in a short record stops at the item that
    // runs past its end.
    void Repeat(uint32_t count, auto readItem) {
        for (uint32_t i = 0; i < count && !in_.Failed(); ++i) readItem();
    }

    void ReadRig(ModelData& model) {
        Repeat(ReadCount(), [&] {
            ModelNode& node = model.nodes.emplace_back();
            node.name = ReadText();
            Read(node.third, node.first, node.second);
            Repeat(ReadCount(), [&] {
                // A name that comes twice adds its poses to the same list.
                std::vector<PoseKey>& poses = node.poses[ReadText()];
                Repeat(ReadCount(), [&] { Read(poses.emplace_back()); });
            });
        });
        Repeat(ReadCount(), [&] {
            ModelNodeRest& bone = model.nodeMap[ReadText()];
            bone.parent = ReadText();
            Read(bone.rest);
        });
    }

    void ReadMaterial(ModelMaterial& material) {
        material.name = ReadText();
        // Before version 5 a record held the name alone; the other settings keep their defaults.
        if (version_ < kWithMaterialSettings) return;
        for (auto color : kMaterialColors) Read(material.*color);
        for (auto scalar : kMaterialScalars) Read(material.*scalar);
        for (ModelMaterialChannel& channel : material.channels) {
            Read(channel.gamma, channel.contrast, channel.uvOffset, channel.uvScale);
            channel.path = ReadText();
        }
    }

    void ReadMesh(ModelMesh& mesh, const ModelData& model) {
        Read(mesh.centre);
        if (version_ >= kWithMeshBounds) Read(mesh.boundsMin, mesh.boundsMax);
        const uint32_t groupCount = ReadCount();
        const uint32_t nameLength = ReadCount();
        const uint32_t animationCount = version_ >= kWithAnimation ? ReadCount() : 0;
        mesh.name = BytesAsText(in_.ReadBytes(nameLength));
        Repeat(groupCount, [&] { ReadGroup(mesh.groups.emplace_back(), model); });

        // Before there were layers, the count was that of the mesh's keys.
        if (version_ >= kWithLayers) {
            Repeat(animationCount, [&] { ReadLayer(mesh.animationLayers.emplace_back()); });
        } else if (version_ >= kWithAnimation) {
            // Versions 6 to 10 give each mesh a single layer with default position, rotation and
            // scale, even when it has no keys.
            ReadKeys(mesh.animationLayers.emplace_back(), animationCount);
        }
        // Needs the check for failure: ReadGroup may have stopped at an index past the vertices,
        // and ComputeBounds indexes without looking.
        if (version_ < kWithMeshBounds && !in_.Failed()) mesh.ComputeBounds(model.vertices);
    }

    void ReadGroup(ModelMaterialGroup& group, const ModelData& model) {
        Read(group.material);
        // The cast makes a negative index huge, so one comparison covers both ends. With three
        // materials, 0 to 2 stay, and 3 or -1 become the default.
        if (static_cast<uint32_t>(group.material) >= model.materials.size()) {
            group.material = ModelMaterialGroup::kDefaultMaterial;
        }
        group.triangles = in_.ReadArray<Triangle>(ReadCount());
        // Taking the index as unsigned rejects negative ones too. Unlike a wrong material, a wrong
        // vertex fails the whole record.
        const auto isOutside = [&](uint32_t index) { return index >= model.vertices.size(); };
        for (const Triangle& triangle : group.triangles) {
            if (std::ranges::any_of(triangle, isOutside)) return in_.Fail();
        }
    }

    void ReadLayer(ModelAnimationLayer& layer) {
        // The count comes before the layer's defaults, its keys after them.
        const uint32_t keyCount = ReadCount();
        Read(layer.defaultPosition, layer.defaultRotation, layer.defaultScale, layer.rotationOrder);
        ReadKeys(layer, keyCount);
    }

    void ReadKeys(ModelAnimationLayer& layer, uint32_t count) {
        Repeat(count, [&] {
            auto& [frame, value] = layer.keyframes.emplace_back();
            Read(frame, value.quaternion, value.position, value.scale);
            if (version_ >= kWithKeyRotation) Read(value.rotation);
            if (version_ >= kWithLayers) {
                Read(value.hasValue, value.curves);
            } else if (version_ >= kWithKeySpare) {
                // Versions 9 and 10 have one word here; it is read to reach the next key and then
                // dropped.
                in_.ReadBytes(sizeof(uint32_t));
            }
        });
    }

    ByteReader in_;
    // Set at the start of ReadModel; the other readers choose their fields by it.
    uint32_t version_ = 0;
};

}  // namespace

std::vector<uint8_t> ModelData::Serialize(uint32_t sourceSize) const {
    // The first pass only measures, so the second writes into memory reserved at once.
    ByteCounter counter;
    RecordWriter(counter).WriteModel(*this, sourceSize);
    ByteWriter writer;
    writer.Reserve(counter.size);
    RecordWriter(writer).WriteModel(*this, sourceSize);
    return writer.Take();
}

bool ModelData::Deserialize(std::span<const uint8_t> record) {
    // Filled apart from *this, so a failure leaves the old model whole, and fields that an old
    // record lacks get defaults instead of former values.
    ModelData model;
    if (!RecordReader(record).ReadModel(model)) return false;
    *this = std::move(model);
    return true;
}

std::optional<ModelData::RecordStamp> ModelData::ReadStamp(std::span<const uint8_t> record) {
    // Eight bytes are enough; the version is not judged here.
    if (record.size() < sizeof(RecordStamp)) return std::nullopt;
    return ByteReader(record).Read<RecordStamp>();
}

}  // namespace voxtrel
