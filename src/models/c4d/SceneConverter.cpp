#include "models/c4d/SceneConverter.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "c4d/materials/Material.h"
#include "c4d/objects/PointObject.h"
#include "c4d/scene/BaseDocument.h"
#include "foundation/math/Convert.h"
#include "foundation/text/Format.h"
#include "models/c4d/MeshConversion.h"
#include "models/c4d/MirrorImages.h"
#include "models/c4d/ObjectVisibility.h"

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

/// The document's shader links, and the texture channels that each fills.
constexpr struct {
    int32_t link;
    ChannelId channel;
} kTextureLinks[] = {
    {8000, ChannelId::Diffuse},    {8012, ChannelId::NormalBump},   {8008, ChannelId::Specular},
    {8004, ChannelId::Reflection}, {8002, ChannelId::Illumination}, {8005, ChannelId::Environment},
};

/// A highlight fainter than this also gets this as its shininess.
constexpr float kFaintHighlight = 0.05f;
/// Otherwise the shininess grows with the highlight's height, and its falloff softens it.
constexpr double kShininessPerHeight = 5;

size_t DescriptionSlot(ChannelId channel) {
    const auto& channels = C4DMaterialDesc::kTextureChannels;
    return size_t(std::ranges::find(channels, int(channel)) - channels.begin());
}

C4DMaterialDesc DescribeMaterial(const c4d::Material& source) {
    const auto color = [&](int32_t id) { return ToFloat3(source.Parameter(id).GetVector()); };
    const auto number = [&](int32_t id) { return source.Parameter(id).GetFloat(); };
    const auto amount = [&](int32_t switchId, int32_t id) {
        return source.Parameter(switchId).GetBool() ? ToFloat(number(id)) : 0.0f;
    };

    C4DMaterialDesc description;
    description.diffuseColor = color(kColor);
    description.scalarA = ToFloat(number(kColorBrightness));
    description.specularColor = color(kSpecularColor);
    description.specularExponent = ToFloat(number(kSpecularBrightness) * number(kSpecularWidth));
    description.scalarB = description.specularExponent < kFaintHighlight
                              ? kFaintHighlight
                              : ToFloat(kShininessPerHeight * number(kSpecularHeight) *
                                        (number(kSpecularFalloff) + 1) / 2);
    description.colorC = color(kReflectionColor);
    description.scalarC = amount(kUseReflection, kReflectionBrightness);
    description.emissiveColor = color(kLuminanceColor);
    description.scalarD = amount(kUseLuminance, kLuminanceBrightness);

    // Names and paths go on in UTF-8, as everywhere else in the program: only so are textures
    // with other than Latin names found.
    for (const auto& [link, channel] : kTextureLinks) {
        const c4d::BaseShader* shader = source.ChannelShader(link);
        if (shader && shader->HasBitmapFileName()) {
            description.texturePaths[DescriptionSlot(channel)] =
                shader->BitmapFileName().GetPath().ToUtf8();
        }
    }
    return description;
}

}  // namespace

std::string GetNodeName(const BaseObject& object) {
    static std::atomic<int> unnamedCount;
    if (object.NameRef().HasText()) return object.NameRef().ToUtf8();
    return FormatText("__unknown__%d__", unnamedCount++);
}

void SceneConverter::ConvertTimeRange(const c4d::BaseDocument& document) {
    const c4d::DocumentPref& settings = document.Settings();
    const auto frameOf = [&](const c4d::RationalTime& time) {
        return static_cast<float>(TruncateToInt(settings.framesPerSecond * time.Seconds()));
    };
    store_.SetTimeInfo(
        {settings.framesPerSecond, frameOf(settings.minTime), frameOf(settings.maxTime)});
}

bool SceneConverter::ConvertMaterial(const c4d::Material& material) {
    if (store_.SkipMaterials()) return false;
    // Materials of one name are each their own: the texture tags link them, not name them.
    materials_[&material] =
        store_.AddDistinctMaterial(material.NameRef().ToUtf8(), DescribeMaterial(material));
    return true;
}

bool SceneConverter::ConvertNull(const BaseObject& object) {
    C4DNodeRecord record = BuildNodeRecord(object, false);
    CollectNodeAnimation(record, object);
    convertedObjects_[&object] = std::move(record);
    return true;
}

bool SceneConverter::ConvertPrimitive(const BaseObject& object) {
    ConvertNull(object);
    const std::string& name = convertedObjects_[&object].name;
    if (const std::optional<LeftOut> why = WhyNotDrawn(object)) {
        LeaveOut(object, name, *why);
        return true;
    }
    // Only its caches: its children are left to the scene walk, which would otherwise meet the
    // polygon objects among them a second time. Its settings alone would have to be made into the
    // shape that its maker draws, which a file that keeps the polygons does not need.
    if (!ConvertCaches(object)) LeaveOut(object, name, LeftOut::PrimitiveWithoutPolygons);
    return true;
}

bool SceneConverter::ConvertPolygonObject(const BaseObject& object) {
    // An object of any class can have been given a polygon object's data by its file.
    const auto* polygons = dynamic_cast<const c4d::PolygonObject*>(&object);
    C4DNodeRecord record = BuildNodeRecord(object, polygons != nullptr);
    CollectNodeAnimation(record, object);
    if (record.isMesh &&
        !ConvertPolygonMesh(record, *polygons, FindMirrorImages(object, {}, store_), materials_,
                            store_)) {
        return false;
    }
    convertedObjects_[&object] = std::move(record);
    return true;
}

C4DNodeRecord SceneConverter::BuildNodeRecord(const BaseObject& object, bool isPolygonObject) {
    c4d::C4DMatrix matrix = object.LocalMatrix();
    for (const BaseObject* parent = object.ParentObject();
         parent && !convertedObjects_.contains(parent); parent = parent->ParentObject()) {
        matrix = parent->LocalMatrix() * matrix;
    }

    C4DNodeRecord record;
    record.name = GetNodeName(object);
    record.SetRestMatrix(matrix);
    record.isPolygonObject = isPolygonObject;
    const std::optional<LeftOut> why = isPolygonObject ? WhyNotDrawn(object) : std::nullopt;
    if (why) LeaveOut(object, record.name, *why);
    record.isMesh = isPolygonObject && !why;
    if (record.isMesh) record.meshIndex = int32_t(store_.AddMesh(record.name));
    return record;
}

/// Gives a mesh its animation, if it or an ancestor moves, and places its points: at the first
/// pose of that animation, or else at the pose in which the document was saved.
void SceneConverter::CollectNodeAnimation(C4DNodeRecord& record, const BaseObject& object) {
    size_t total = 0;
    if (!store_.SkipAnimation()) {
        total = record.CollectTrackKeys(object, store_.GetTimeInfo().fps);
    }
    if (!record.isPolygonObject) return;

    // An ancestor that was not converted stands for no movement: it is not stored, so that an
    // object converted later still finds its own nearest ancestor.
    static const C4DNodeRecord identity;
    std::vector<const C4DNodeRecord*> ancestors;
    for (auto* parent = object.ParentObject(); parent; parent = parent->ParentObject()) {
        const auto found = convertedObjects_.find(parent);
        ancestors.push_back(found != convertedObjects_.end() ? &found->second : &identity);
        total += ancestors.back()->keys.size();
    }
    if (!record.isMesh) return;

    record.pointMatrix = object.GlobalMatrix();
    if (total == 0) return;
    store_.AddAnimation(record, ancestors);
    c4d::C4DMatrix matrix = record.KeyedMatrix();
    for (const C4DNodeRecord* ancestor : ancestors) matrix = ancestor->KeyedMatrix() * matrix;
    record.pointMatrix = matrix;
}

void SceneConverter::LeaveOut(const BaseObject& object, const std::string& name, LeftOut why,
                              const std::string& reference) {
    if (leftOut_.emplace(&object, why).second) store_.LeaveOut(name, why, reference);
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
        if (!IsPrimitiveObject(child.TypeId())) ConvertCacheTree(child);
    }
}

}  // namespace voxtrel
