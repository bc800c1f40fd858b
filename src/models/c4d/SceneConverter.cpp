#include "models/c4d/SceneConverter.h"

#include <algorithm>
#include <atomic>

#include "c4d/materials/Material.h"
#include "c4d/objects/PointObject.h"
#include "c4d/scene/BaseDocument.h"
#include "foundation/math/Convert.h"
#include "foundation/text/Format.h"
#include "models/c4d/MeshConversion.h"

namespace voxtrel {
namespace {

using c4d::BaseObject;

enum MaterialParameter : int32_t {
    kSpecularHeight = 1016,
    kSpecularWidth = 1017,
    kSpecularFalloff = 1137,
    kUseLuminance = 2002,
    kUseReflection = 2004,
    kColor = 2100,
    kColorBrightness = 2101,
    kLuminanceColor = 2300,
    kLuminanceBrightness = 2301,
    kReflectionColor = 2500,
    kReflectionBrightness = 2501,
    kSpecularColor = 3100,
    kSpecularBrightness = 3101,
};

/// Which of ModelMaterial's channels each of the document's shader links fills.
constexpr struct {
    int32_t link;
    int channel;
} kTextureLinks[] = {{8000, 0}, {8008, 1}, {8002, 3}, {8012, 4}, {8005, 5}, {8004, 6}};

/// A highlight fainter than this also gets this as its shininess.
constexpr float kFaintHighlight = 0.05f;

ModelMaterial DescribeMaterial(const c4d::Material& source) {
    const auto color = [&](int32_t id) { return ToFloat3(source.Parameter(id).GetVector()); };
    const auto number = [&](int32_t id) { return source.Parameter(id).GetFloat(); };
    const auto amount = [&](int32_t switchId, int32_t id) {
        return source.Parameter(switchId).GetBool() ? ToFloat(number(id)) : 0.0f;
    };

    ModelMaterial material;
    material.name = source.NameRef().ToUtf8();
    material.diffuseColor = color(kColor);
    material.diffuseAmount = ToFloat(number(kColorBrightness));
    material.specularColor = color(kSpecularColor);
    material.specularExponent = ToFloat(number(kSpecularBrightness) * number(kSpecularWidth));
    material.shininess =
        material.specularExponent < kFaintHighlight
            ? kFaintHighlight
            : ToFloat(5 * number(kSpecularHeight) * (number(kSpecularFalloff) + 1) / 2);
    material.reflectionColor = color(kReflectionColor);
    material.reflectionAmount = amount(kUseReflection, kReflectionBrightness);
    material.emissiveColor = color(kLuminanceColor);
    material.emissiveAmount = amount(kUseLuminance, kLuminanceBrightness);

    for (const auto& [link, channel] : kTextureLinks) {
        if (const c4d::BaseShader* shader = source.ChannelShader(link)) {
            material.channels[channel].path = shader->BitmapFileName().GetPath().ToUtf8();
        }
    }
    return material;
}

std::string GetNodeName(const BaseObject& object) {
    static std::atomic<int> unnamedCount;
    if (object.NameRef().HasText()) return object.NameRef().ToUtf8();
    return FormatText("__unknown__%d__", unnamedCount++);
}

bool IsOnHiddenLayer(const BaseObject& object) {
    const c4d::BaseList2D* layer = object.AssignedLayer();
    return layer && !layer->Parameter(c4d::LayerObject::kVisible).GetBool();
}

}  // namespace

void SceneConverter::ConvertTimeRange(const c4d::BaseDocument& document) {
    const c4d::DocumentPref& settings = document.Settings();
    const auto frameOf = [&](const c4d::RationalTime& time) {
        return static_cast<float>(TruncateToInt(settings.framesPerSecond * time.Seconds()));
    };
    store_.SetTimeInfo(
        {settings.framesPerSecond, frameOf(settings.minTime), frameOf(settings.maxTime)});
}

bool SceneConverter::ConvertMaterial(const c4d::Material& material) {
    if (importMaterials_) store_.AddMaterial(DescribeMaterial(material));
    return importMaterials_;
}

bool SceneConverter::ConvertNull(const BaseObject& object) {
    convertedObjects_[&object] = BuildNodeRecord(object);
    return true;
}

bool SceneConverter::ConvertPrimitive(const BaseObject& object) {
    // Its children are left to the scene walk.
    ConvertNull(object);
    ConvertCaches(object);
    return true;
}

bool SceneConverter::ConvertPolygonObject(const BaseObject& object) {
    C4DNodeRecord record = BuildNodeRecord(object);
    // An object of any class can have been given a polygon object's data by its file.
    const auto* polygons = dynamic_cast<const c4d::PolygonObject*>(&object);
    if (polygons && !IsOnHiddenLayer(object)) {
        store_.AddMesh(GetNodeName(object));
        const c4d::C4DMatrix pointMatrix = CollectNodeAnimation(record, object);
        if (!ConvertPolygonMesh(*polygons, pointMatrix, store_)) return false;
    }
    convertedObjects_[&object] = std::move(record);
    return true;
}

C4DNodeRecord SceneConverter::BuildNodeRecord(const BaseObject& object) const {
    c4d::C4DMatrix matrix = object.LocalMatrix();
    for (const BaseObject* parent = object.ParentObject();
         parent && !convertedObjects_.contains(parent); parent = parent->ParentObject()) {
        matrix = parent->LocalMatrix() * matrix;
    }

    C4DNodeRecord record;
    record.SetRestMatrix(matrix);
    if (importAnimation_) record.CollectTrackKeys(object, store_.GetTimeInfo().fps);
    return record;
}

/// Gives the mesh its animation, if it or an ancestor moves. Returns the placement of its points:
/// the first pose of that animation, or else the pose in which the document was saved.
c4d::C4DMatrix SceneConverter::CollectNodeAnimation(const C4DNodeRecord& record,
                                                    const BaseObject& object) {
    static const C4DNodeRecord identity;
    std::vector<const C4DNodeRecord*> chain{&record};
    for (auto* parent = object.ParentObject(); parent; parent = parent->ParentObject()) {
        const auto found = convertedObjects_.find(parent);
        chain.push_back(found != convertedObjects_.end() ? &found->second : &identity);
    }
    if (std::ranges::all_of(chain, [](const C4DNodeRecord* link) { return link->keys.empty(); })) {
        return object.GlobalMatrix();
    }

    store_.AddAnimation(chain);
    c4d::C4DMatrix matrix = c4d::kIdentityMatrix;
    for (const C4DNodeRecord* link : chain) matrix = link->KeyedMatrix() * matrix;
    return matrix;
}

/// False when the object has neither cache.
bool SceneConverter::ConvertCaches(const BaseObject& object) {
    const BaseObject* deformed = object.FirstDeformCacheObject();
    const BaseObject* cached = deformed ? deformed : object.FirstCacheObject();
    if (cached) ConvertCacheTree(*cached);
    return cached != nullptr;
}

void SceneConverter::ConvertCacheTree(const BaseObject& object) {
    if (!ConvertCaches(object) && !object.TestFlags(BaseObject::kCacheFlag) &&
        object.TypeId() == c4d::kPolygonObjectType) {
        ConvertPolygonObject(object);
    }
    for (const BaseObject& child : object.Children()) {
        if (!IsPrimitiveType(child.TypeId())) ConvertCacheTree(child);
    }
}

}  // namespace voxtrel
