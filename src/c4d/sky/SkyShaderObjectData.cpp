/*
 * Gives a sky its default parameters and passes a small set of them on to a linked node. Init
 * fills the owner's container, and Read adds the links and rescales three values of older files. A
 * fetch of a shared id is answered by the linked node, while a store writes to that node and then
 * refreshes a container of copies in the owner. Other stores have at most a side effect, such as
 * marking the city as custom, and leave the value itself to the owner's container.
 */
#include "c4d/sky/SkyShaderObjectData.h"

#include "c4d/customdata/DateTimeData.h"
#include "c4d/customdata/PairFlagData.h"
#include "c4d/customdata/curves/GradientData.h"
#include "c4d/scene/BaseDocument.h"

namespace c4d {

namespace {

constexpr const char16_t* kCustomPlace = u"-----custom-----";
constexpr int32_t kPostEffectPlugin = 1001049;
constexpr int32_t kLastVersionWithOldScales = 10818;

/// The owner's parameter 9004 is the linked node's 501.
constexpr int32_t kRenamedId = 9004;
constexpr int32_t kRenamedTo = 501;
// StoreLinkedParameter copies all of these, 501 among them. IsShared leaves 501 out, because the
// owner reaches it through 9004 and its own 501 is not redirected.
constexpr int32_t kSharedIds[] = {500,  kRenamedTo, 1101, 1112, 1100, 1102, 1115,
                                  1116, 1109,       1113, 1108, 1114, 1110, 1111};

bool IsShared(int32_t id) {
    return id != kRenamedTo && std::ranges::count(kSharedIds, id) != 0;
}

/// The latitude, the longitude, and the settings of the time zone.
bool DescribesPlace(int32_t id) {
    return id == 10200 || id == 10201 || (id >= 10208 && id <= 10211);
}

// Defaults written as floats are stored with exactly that rounding.

/// The six layers of clouds have ids 11000, 12000, ... and the same parameters after each.
struct CloudLayer {
    int32_t noise;
    double shape[4];
    bool enabled;
    double motion[5];
    C4DVector color;
    double coverage;
    double offset;
};

// clang-format off
constexpr CloudLayer kCloudLayers[] = {
    {12, {2.53f, 0.35f, 1.44f, 828}, true, {1.41f, 1.41f, 211, 0, 0}, kOneVector, 0.47f, 0.1f},
    {12, {5, 0.37f, 0, 770}, true, {1.41f, 1.41f, 125, 0, 0},
     {0.9058823529411765, 0.8941176470588235, 0.9372549019607843}, 0.42f, 0.2f},
    {12, {2.97f, 0.35f, 1.44f, 732}, true, {1.4f, 1.41f, 125, 0, 0},
     {0.5568627450980392, 0.5843137254901961, 0.6745098039215687}, 0.34f, 0},
    {12, {1.65f, 0.33f, 1.44f, 696}, true, {1.4f, 1.41f, 125, 0, 0},
     {0.2901960784313725, 0.3137254901960784, 0.4}, 0.19f, -0.1f},
    {32, {1.12f, 0.42f, 0.98f, 3050}, true, {11, 5.23f, 0, 8.74f, 0.1f}, kOneVector, 0.8f, 0},
    {12, {2.25, 0.407f, 1.5, 2000}, false, {1, 1, 0, 0, 0.1f}, {0.79f, 0.79f, 0.79f}, 0.71f, 0},
};

// The pair's type turns whole numbers such as the 1 of 10208 into doubles, so they are stored as
// floats. Integer parameters belong in SetPlainDefaults, where the 1 of 10210 stays an integer.
constexpr std::pair<int32_t, double> kFloatDefaults[] = {
    {9007, 0.5}, {10200, 0.89031184f}, {10201, 0.25521562f}, {10208, 1}, {10209, 2},
    {10500, 1}, {10503, 6370}, {10504, 300}, {10505, 5.5}, {10507, 0.2f}, {10509, 0.5},
    {10512, 0.01f}, {10513, 0.1f}, {10515, 0.2f}, {10526, 1}, {10528, 0.34906587f}, {10529, 0},
    {10530, 0.06f}, {10531, 0.05f}, {10532, -0.0}, {10533, 1}, {10534, 0.12f}, {10535, 0.1f},
    {10537, 1},
    {17001, 0}, {17002, 100}, {17003, 0.2f}, {17006, 200}, {17008, 1}, {17011, 80000}, {17013, 0},
    {17014, 0},
    {18004, 0.7f}, {18005, 8}, {18008, 100}, {18010, 0.1f},
    {19001, 0.5}, {19003, 0.2f}, {19004, 0.5}, {19005, 0.69813174f}, {19006, 0.7330383f},
    {19007, 0.90757126f}, {19008, 0.9424778f}, {19009, 1000}, {19010, 10000},
    {21001, 0.4f}, {21002, 0.95f}, {21003, 1000}, {21004, 20000}, {21005, 500},
    {24003, 1}, {24004, 1}, {24005, 1}, {24006, 1}, {24007, 0}, {24008, 1}, {24010, 0}, {24011, 1},
    {24020, 2}, {24021, 0.4f},
    {25002, 1}, {25003, 2.2}, {25004, 0}, {25005, 1}, {25006, 1}, {25007, 1}, {25010, 0.65},
    {25014, 1},
    {26001, 1}, {26002, 1}, {26003, 1}, {26004, 0}, {26005, 0.5}, {26006, 0}, {26007, 0},
};
// clang-format on

void SetPlainDefaults(IdValueContainer& c) {
    c.SetEach({9002, 9004, 10003, 10004, 10005, 10311, 10321, 10331, 10450, 10501, 10506, 10538,
               18009, 21006, 24000, 25000, 25015, 27007},
              true);
    c.SetEach({10510, 10524, 10536, 10539, 16101, 17000, 18000, 18003, 19000, 19002, 21000, 24001,
               24002, 24009, 25001, 26000, 27005},
              false);
    // A city index of -1 and the custom name go together; StoreParameter writes the same pair when
    // the place is edited.
    c.SetAll({{10202, -1}, {10210, 1}, {17005, 99}, {18007, 15}});
    c.SetAll({{25011, 16}, {25012, 128}, {25013, 3}});
    for (int32_t id : {10205, 10206, 10207}) c.SetString(id, kCustomPlace);
    c.SetEach({9003, 10514, 17012}, kOneVector);
    c.SetEach({25008, 25009}, kZeroVector);
    c.SetVector(10525, {0.8627450980392157, 0.9058823529411765, 0.9372549019607843});
    c.SetVector(10527, {0.8f, 0.8f, 0.8f});
    c.SetVector(17007, {15, 1, 15});
    for (const auto& [id, value] : kFloatDefaults) c.SetFloat(id, value);
}

// The ids follow the order of the fields, so a reordered loop would give values to the wrong
// parameters. For the first layer the noise goes to 11000, the shape to 11001 to 11004, the switch
// to 11005 and the motion to 11006 to 11010. Colour, coverage and offset have fixed places at
// 11011, 11012 and 11014; 11013 gets no default.
void SetCloudLayerDefaults(IdValueContainer& c) {
    int32_t base = 11000;
    for (const CloudLayer& layer : kCloudLayers) {
        int32_t id = base;
        c.SetInt32(id++, layer.noise);
        for (double value : layer.shape) c.SetFloat(id++, value);
        c.SetBool(id++, layer.enabled);
        for (double value : layer.motion) c.SetFloat(id++, value);
        c.SetAll(
            {{base + 11, layer.color}, {base + 12, layer.coverage}, {base + 14, layer.offset}});
        base += 1000;
    }
}

void SetGradientDefaults(IdValueContainer& c) {
    GradientData sky;
    sky.InsertKnot({{0.5411764705882353, 0.7725490196078432, 0.9803921568627451}, 1, 0});
    sky.InsertKnot({{0.054901960784313725, 0.12941176470588234, 0.6392156862745098}, 1, 0.5});
    c.SetValue(10502, TaggedValue::FromCustomData(sky));

    GradientData fade;
    fade.SetData(GradientData::kAlphaMode, TaggedValue::FromInt32(GradientData::kIsAlpha));
    fade.InsertKnot({.brightness = 0, .position = 0});
    // Brightness is still 0 here, so all of the change to 1 lies between 0.9844 and 1.
    fade.InsertKnot({.brightness = 0, .position = 0.9844f});
    fade.InsertKnot({.brightness = 1, .position = 1});
    c.SetValue(16100, TaggedValue::FromCustomData(fade));
}

void AddPostEffect(BaseDocument* document) {
    RenderData* settings = document ? document->GetActiveRenderData() : nullptr;
    if (!settings) return;
    for (const BaseVideoPost& effect : settings->VideoPosts()) {
        // One effect of this type is enough, so switching the parameter on again adds nothing.
        if (effect.TypeId() == kPostEffectPlugin) return;
    }
    settings->VideoPosts().AppendNode(std::make_unique<BaseVideoPost>(kPostEffectPlugin));
}

}  // namespace

bool SkyShaderObjectData::Init() {
    if (!OwnerNode()) return false;
    IdValueContainer& c = OwnerNode()->GetDataContainer();

    DateTimeData noon{{.hour = 12}};
    // Only the date comes from the clock; the hour stays 12, so a new sky starts at noon of the
    // day it is made.
    noon.CopyParts(DateTime::FromLocalClock(), /*date=*/true, /*time=*/false);
    c.SetValue(kDate, TaggedValue::FromCustomData(noon));

    curve_.SetRange(0, 100, 1, 0, 1, 0.1);
    curve_.PresetAbsCosine(9);
    curve_.FlipVertical();

    SetPlainDefaults(c);
    SetCloudLayerDefaults(c);
    c.SetValue(9006, TaggedValue::FromCustomData(PairFlagData{.first = 2}));
    c.SetValue(17004, TaggedValue::FromCustomData(curve_));
    SetGradientDefaults(c);
    return true;
}

bool SkyShaderObjectData::Read(HyperFile& file, int32_t /*id*/, int32_t /*level*/) {
    constexpr std::pair<int32_t, double> kOldScales[] = {{10535, 2}, {24003, 1.25}, {25002, 2.5}};

    file.ReadValue(skyLink_);
    file.ReadValue(secondLink_);
    // The factors apply to whatever the container holds now, so the parameters must be in it
    // before this runs, and a second run would scale them again. A 24003 of 1 becomes 1.25, and a
    // 25002 of 1 becomes 2.5.
    if (OwnerNode() && file.GetFileVersion() <= kLastVersionWithOldScales) {
        IdValueContainer& c = OwnerNode()->GetDataContainer();
        for (const auto& [id, scale] : kOldScales) c.SetFloat(id, c.GetFloat(id) * scale);
    }
    return true;
}

// Copies the links alone; the parameters are in the owner's container, which is not touched here.
bool SkyShaderObjectData::CopyInto(PrivateChunk& destination, CopyFlags /*flags*/,
                                   TransArray* links) const {
    auto* sky = dynamic_cast<SkyShaderObjectData*>(&destination);
    if (!sky) return false;
    skyLink_.CopyTo(sky->skyLink_, links);
    secondLink_.CopyTo(sky->secondLink_, links);
    return true;
}

BaseList2D* SkyShaderObjectData::LinkedNode() const {
    // Skies that are linked to each other would pass a parameter round for ever.
    BaseList2D* node = skyLink_.Target();
    // A node without data of its own passes the test, since a dynamic_cast of null gives null.
    return node && !dynamic_cast<SkyShaderObjectData*>(node->GetNodeData()) ? node : nullptr;
}

// Returns true for a shared id even without a usable link, and value then stays as the caller
// passed it. The renamed 9004 is not a shared id, so it returns false and is not looked up in the
// linked node.
bool SkyShaderObjectData::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    const int32_t id = path.LevelAt(0).id;
    if (!IsShared(id)) return false;
    if (const BaseList2D* node = LinkedNode()) node->GetParameterById(id, value);
    return true;
}

bool SkyShaderObjectData::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    BaseObject* sky = OwnerObject();
    if (!sky) return false;

    const int32_t id = path.LevelAt(0).id;
    // At most one branch runs, since the groups of ids do not overlap. The city index 10202 is in
    // none of them, so choosing a city does not mark the place as custom.
    if (IsShared(id) || id == kRenamedId) {
        StoreLinkedParameter(id == kRenamedId ? kRenamedTo : id, value);
    } else if (id == kUsePostEffect && value.GetInt32() != 0) {
        AddPostEffect(sky->Document());
    } else if (DescribesPlace(id)) {
        sky->GetDataContainer().SetInt32(kCityIndex, -1);
        sky->GetDataContainer().SetString(kCityName, kCustomPlace);
    }
    return false;
}

void SkyShaderObjectData::StoreLinkedParameter(int32_t id, const TaggedValue& value) {
    BaseList2D* node = LinkedNode();
    if (!node) return;
    node->SetParameterById(id, value);

    // All fourteen values are read back, not just the one that was set, because the whole
    // container is replaced and a partial one would drop the other copies.
    IdValueContainer shared;
    for (int32_t sharedId : kSharedIds) shared.AppendValue(sharedId, node->Parameter(sharedId));
    OwnerNode()->GetDataContainer().SetContainer(kSharedValues, std::move(shared));
}

}  // namespace c4d
