/*
 * Holds a tree of layers whose settings are described by one table, with a row for the id, initial
 * value, index and limits of each. The constructor, the reader and the parameter access all search
 * that table by kind, so they agree on which settings exist. Access from outside arrives as one
 * number that combines a layer id and a setting index; it is split, the layer is looked up in the
 * tree, and the index is mapped to a setting id. Folders hold a list of their own, so reading,
 * copying and comparing recurse.
 */
#include "c4d/customdata/BlendLayers.h"

#include <algorithm>
#include <limits>

#include "c4d/base/KitAssert.h"
#include "c4d/customdata/curves/GradientData.h"
#include "c4d/file/HyperFile.h"
#include "c4d/scene/BaseList2D.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

using Kind = BlendLayer::Kind;

constexpr int32_t kEnabledParameter = 1000;
constexpr int32_t kSelectedParameter = 1001;
constexpr int32_t kModeParameter = 1002;
constexpr int32_t kShaderLinkParameter = 2002;
// Ids from 2000 on are counted anew for each kind, so 2003 is the first child in a folder but the
// colorize switch in a hue layer.
constexpr int32_t kFirstChildParameter = 2003;
constexpr int32_t kHueColorizeParameter = 2003;
constexpr int32_t kStoredGradientId = 1;

constexpr int32_t kFirstLayerParameter = 10000;
// A parameter is 10000 + 20 * layer id + index, so indexes must stay below 20: 10043 is index 3 of
// layer 2.
constexpr int32_t kParametersPerLayer = 20;

// The kind, the selection, the name, the id and the mode.
constexpr int64_t kMinLayerBytes = 22;

struct Limits {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
};

constexpr int32_t kNoIndex = -1;
constexpr int32_t kAnyLevel = std::numeric_limits<int32_t>::min();

/// One setting of a kind of layer.
struct Field {
    Kind kind;
    int32_t id;
    // Its alternative also picks the tag for reading the setting from a file and the setter, so
    // turning a 1 into 1.0 changes what is read.
    std::optional<Setting::Value> initial;  ///< none for the gradient
    int32_t index = kNoIndex;
    Limits limits = {};
    int32_t sinceLevel = kAnyLevel;
};

/// In the order in which they are stored.
constexpr Field kFields[] = {
    {Kind::Folder, 2000, 1},
    {Kind::Folder, 2001, 1.0, 0, {0, 1}},
    {Kind::Folder, 2002, true},
    {Kind::Shader, 2000, 1},
    {Kind::Shader, 2001, 1.0, 0, {0, 1}},
    {Kind::BrightnessContrast, 2000, 0.0, 0, {-1, 1}},
    {Kind::BrightnessContrast, 2001, 0.0, 1, {-1, 1}},
    {Kind::BrightnessContrast, 2002, 1.0, 2, {0.1, 10}},
    {Kind::HueSaturation, 2000, 0.0, 0, {-180, 180}},
    {Kind::HueSaturation, 2001, 0.0, 1, {-1, 1}},
    {Kind::HueSaturation, 2002, 0.0, 2, {-1, 1}},
    {Kind::HueSaturation, 2003, false, 3},
    {Kind::Posterize, 2001, 0.1, 0, {0, 1}},
    {Kind::Posterize, 2000, 5, 1, {1, 255}},
    {Kind::Colorize, 2000, 0, 0, {0, 6}},
    {Kind::Colorize, 2001, std::nullopt, 1},
    {Kind::Colorize, 2002, false},
    {Kind::Colorize, 2003, false, 2, {}, 1},
    {Kind::Clamp, 2000, 0.0, 0, {0, 1000}},
    {Kind::Clamp, 2001, 1.0, 1, {0, 1000}},
    {Kind::Clip, 2000, 0.0, 0, {0, 1000}},
    {Kind::Clip, 2001, 1.0, 1, {0, 1000}},
    {Kind::Distort, 2000, 13},
    {Kind::Distort, 2001, 0.1, 0, {-1, 1}},
    {Kind::Distort, 2006, 3},
    {Kind::Distort, 2005, false},
    {Kind::Distort, 2002, 5.0, 1, {0, 20}},
    {Kind::Distort, 2003, 1.0, 2},
    {Kind::Distort, 2004, 1.0, 3},
    {Kind::Transform, 2000, 0.0, 0},
    {Kind::Transform, 2001, false, 1},
    {Kind::Transform, 2002, false, 2},
    {Kind::Transform, 2003, kOneVector, 3, {}, 3},
    {Kind::Transform, 2004, kZeroVector, 4, {}, 3},
};

/// The tag of a stored setting, by the alternative of its initial value.
constexpr ValueTag kFieldTags[] = {ValueTag::Bool, ValueTag::Int32, ValueTag::Float,
                                   ValueTag::Vector};

// Ordered by kind, starting at 1. The empty name belongs to the shader layer, which GetName names
// after its shader.
constexpr const char16_t* kDefaultNames[] = {u"Folder",    u"",         u"B/C/G", u"HLS",
                                             u"Posterize", u"Colorize", u"Clamp", u"Clip",
                                             u"Distort",   u"Transform"};

std::span<const Field> FieldsOf(Kind kind) {
    // A binary search, so the table must stay sorted by kind.
    return std::ranges::equal_range(kFields, kind, {}, &Field::kind);
}

const Field* FindField(Kind kind, int32_t Field::*key, int32_t value) {
    for (const Field& field : FieldsOf(kind)) {
        if (field.*key == value) return &field;
    }
    return nullptr;
}

const Field* FieldAtIndex(Kind kind, int32_t index) {
    // Without this test -1 would find the first field that has no index, and Locate can produce
    // it: 9999 - 10000 = -1, whose remainder is -1.
    return index != kNoIndex ? FindField(kind, &Field::index, index) : nullptr;
}

/// Hue and saturation are absolute, not offsets, while the layer colorizes.
Limits LimitsOf(const Field& field, const IdValueContainer& settings) {
    const bool absolute =
        field.kind == Kind::HueSaturation && settings.GetBool(kHueColorizeParameter);
    if (absolute && field.index == 0) return {0, 360};
    if (absolute && field.index == 1) return {0, 1};
    return field.limits;
}

DescriptionId PathInto(const Field& field, const DescriptionId& rest) {
    auto path = DescriptionId::FromLevel(
        field.id, field.initial ? static_cast<int32_t>(ValueType::Vector) : GradientData::kTypeId);
    for (int32_t i = 0; i < rest.Depth(); ++i) path.PushLevel(rest.LevelAt(i));
    return path;
}

bool IsCompound(const Field& field) {
    return !field.initial || std::holds_alternative<C4DVector>(*field.initial);
}

// Searches depth first: a folder comes before its children, and these before its next sibling. The
// result points into the list itself.
template <class Predicate>
BlendLayer* FindLayer(CBlendLayers& list, const Predicate& isWanted) {
    for (BlendLayer& layer : list.layers) {
        if (isWanted(layer)) return &layer;
        if (BlendLayer* inner = FindLayer(layer.children, isWanted)) return inner;
    }
    return nullptr;
}

/// Which shaders the layers link to is not compared, so that a layer equals its copy.
bool LinksAgree(const BaseList2D* a, const BaseList2D* b) {
    return a && b ? a->IsInstanceOf(kShaderType) && b->IsInstanceOf(kShaderType) : a == b;
}

struct LayerAddress {
    BlendLayer* layer;
    int32_t index;
};

LayerAddress Locate(CBlendLayers& list, const DescriptionId& path) {
    // 64 bits keep the subtraction from overflowing for ids near the lowest int32.
    const int64_t number = int64_t{path.LevelAt(0).id} - kFirstLayerParameter;
    return {list.FindLayerById(static_cast<int32_t>(number / kParametersPerLayer)),
            static_cast<int32_t>(number % kParametersPerLayer)};
}

}  // namespace

BlendLayer::BlendLayer(Kind kind)
    : kind_(kind), name_(kDefaultNames[static_cast<int32_t>(kind) - 1]) {
    // Every field gets an entry now, so settings that a file of a lower level lacks keep their
    // initial value, and SetFloat finds the int32 entries that it leaves as such.
    for (const Field& field : FieldsOf(kind)) {
        if (field.initial) {
            settings_.SetEach({field.id}, *field.initial);
        } else {
            settings_.SetValue(field.id, TaggedValue::WithDefault(GradientData::kTypeId));
        }
    }
}

Utf16String BlendLayer::GetName() const {
    if (kind_ != Kind::Shader) return name_;
    return shader.Target() ? shader.Target()->NameRef() : u"BlendShader";
}

bool BlendLayer::Read(HyperFile& file, int32_t level) {
    // The order of the reads is the file layout: common part, settings, children or link, and from
    // level 2 on the enabled switch.
    if (!file.ReadValues(selected, name_, id, mode) || !ReadSettings(file, level)) return false;
    if (kind_ == Kind::Folder && !children.Read(file)) return false;
    if (kind_ == Kind::Shader && !shader.Read(file)) return false;
    return level < 2 || file.ReadValue(enabled);
}

bool BlendLayer::ReadSettings(HyperFile& file, int32_t level) {
    for (const Field& field : FieldsOf(kind_)) {
        if (level < field.sinceLevel) continue;
        if (field.initial) {
            settings_.ReadEach(file, kFieldTags[field.initial->index()], {field.id});
        } else if (!SetParameter(field.id,
                                 file.Next<IdValueContainer>().FindValue(kStoredGradientId))) {
            return false;
        }
    }
    return !file.Failed();
}

bool BlendLayer::CopyTo(BlendLayer& destination, TransArray* links) const {
    // The kind is never copied, so the destination must have been built with the same one; on a
    // mismatch it is left unchanged.
    if (destination.kind_ != kind_ || !children.CopyTo(destination.children, links)) return false;
    destination.id = id;
    destination.mode = mode;
    destination.selected = selected;
    destination.enabled = enabled;
    destination.name_ = name_;
    destination.settings_ = settings_;
    shader.CopyTo(destination.shader, links);
    return true;
}

bool BlendLayer::operator==(const BlendLayer& other) const {
    return kind_ == other.kind_ && name_ == other.name_ && selected == other.selected &&
           id == other.id && mode == other.mode && enabled == other.enabled &&
           settings_ == other.settings_ && children == other.children &&
           LinksAgree(shader.Target(), other.shader.Target());
}

// Compares the shape of the tree: kinds, names, nesting and, for colorize layers, setting 2002.
// Other settings, modes, ids and selection may differ.
bool BlendLayer::Matches(const BlendLayer& other) const {
    constexpr int32_t kColorizeOpen = 2002;
    return kind_ == other.kind_ && name_ == other.name_ && children.Matches(other.children) &&
           (kind_ != Kind::Colorize ||
            settings_.GetBool(kColorizeOpen) == other.settings_.GetBool(kColorizeOpen));
}

bool BlendLayer::GetParameter(int32_t parameter, TaggedValue& value) const {
    // These and the two pointers below are not rows of the table, so they are handled before the
    // search in it.
    if (parameter == kEnabledParameter || parameter == kSelectedParameter) {
        value = ToValue(parameter == kEnabledParameter ? enabled : selected);
    } else if (parameter == kModeParameter) {
        value = ToValue(mode);
    } else if (kind_ == Kind::Folder && parameter == kFirstChildParameter) {
        value =
            TaggedValue::FromPointer(children.layers.empty() ? nullptr : children.layers.data());
    } else if (kind_ == Kind::Shader && parameter == kShaderLinkParameter) {
        value = TaggedValue::FromPointer(&shader);
    } else if (FindField(kind_, &Field::id, parameter)) {
        value = settings_.FindValue(parameter);
    } else {
        return false;
    }
    return true;
}

// Sets by id and applies no limits, which is left to SetParameterByIndex. An id that the kind
// lacks, or a value of another type for the gradient, gives false and changes nothing. The
// pointers that GetParameter hands out cannot be set.
bool BlendLayer::SetParameter(int32_t parameter, const TaggedValue& value) {
    switch (parameter) {
        case kEnabledParameter: enabled = value.GetInt32() != 0; return true;
        case kSelectedParameter: selected = value.GetInt32() != 0; return true;
        case kModeParameter: mode = value.GetInt32(); return true;
    }
    const Field* field = FindField(kind_, &Field::id, parameter);
    if (!field || (!field->initial && !value.IsCustomData(GradientData::kTypeId))) return false;
    if (!field->initial) {
        settings_.SetValue(parameter, value);
        return true;
    }
    switch (kFieldTags[field->initial->index()]) {
        case ValueTag::Bool: settings_.SetBool(parameter, value.GetInt32() != 0); break;
        case ValueTag::Vector: settings_.SetVector(parameter, value.GetVector()); break;
        default: settings_.SetFloat(parameter, value.GetFloat());  // an int32 entry stays one
    }
    return true;
}

bool BlendLayer::GetParameterByIndex(int32_t index, const DescriptionId& path,
                                     TaggedValue& value) const {
    const Field* field = FieldAtIndex(kind_, index);
    if (!field) return false;
    return IsCompound(*field) ? settings_.GetByDescriptionId(PathInto(*field, path), value)
                              : GetParameter(field->id, value);
}

bool BlendLayer::SetParameterByIndex(int32_t index, const DescriptionId& path,
                                     const TaggedValue& value) {
    const Field* field = FieldAtIndex(kind_, index);
    if (!field) return false;
    if (IsCompound(*field)) {
        // An empty path replaces the whole gradient or vector, a longer one sets a part of it.
        return path.Depth() == 0 ? SetParameter(field->id, value)
                                 : settings_.SetByDescriptionId(PathInto(*field, path), value);
    }
    if (std::holds_alternative<bool>(*field->initial))
        return SetParameter(field->id, ToValue(value.GetBool()));
    // Posterize index 1 turns 300 into 255. For hue the limits follow the current colorize switch:
    // 270 is stored as 180 while it is off and as 270 while it is on, so the switch has to be set
    // first.
    const auto [low, high] = LimitsOf(*field, settings_);
    return SetParameter(field->id, ToValue(std::clamp(value.GetFloat(), low, high)));
}

// Ids are not checked for being unique; the first match in depth-first order wins.
BlendLayer* CBlendLayers::FindLayerById(int32_t id) {
    return FindLayer(*this, [id](const BlendLayer& layer) { return layer.id == id; });
}

BlendLayer* CBlendLayers::FirstSelected() {
    return FindLayer(*this, [](const BlendLayer& layer) { return layer.selected; });
}

void CBlendLayers::ClearSelection() {
    for (BlendLayer& layer : layers) {
        layer.selected = false;
        layer.children.ClearSelection();
    }
}

// Replaces the layers. A failure partway leaves those made so far in the list, the last perhaps
// incomplete.
bool CBlendLayers::Read(HyperFile& file) {
    const HyperFile::NestingScope nesting(file);
    // BlendLayer::Read calls back here for folders, so the file decides how deep the recursion
    // goes, and the check has to come before any reading.
    if (nesting.TooDeep()) return file.DeclineTooDeep();
    layers.clear();
    int32_t count = 0, level = 0;
    if (!file.ReadCountOrNone(count, kMinLayerBytes) || !file.ReadValue(level)) return false;

    for (int32_t i = 0; i < count; ++i) {
        const Kind kind{file.Next<int32_t>()};
        // The constructor uses the kind as an index into the default names, so an unknown one has
        // to stop here.
        if (kind < Kind::Folder || kind > Kind::Transform) {
            KitAssert();
            return false;
        }
        if (!layers.emplace_back(kind).Read(file, level)) return false;
    }
    return true;
}

bool CBlendLayers::CopyTo(CBlendLayers& destination, TransArray* links) const {
    // The destination must be another list, as it is emptied first. A failing layer ends the
    // copying and leaves the copies made until then.
    destination.layers.clear();
    return std::ranges::all_of(layers, [&](const BlendLayer& layer) {
        return layer.CopyTo(destination.layers.emplace_back(layer.GetKind()), links);
    });
}

bool CBlendLayers::operator==(const CBlendLayers& other) const {
    return layers == other.layers;
}

bool CBlendLayers::Matches(const CBlendLayers& other) const {
    return std::ranges::equal(layers, other.layers, &BlendLayer::Matches);
}

// The level goes unused, since each list stores its own.
bool BlendLayersData::Read(HyperFile& file, int32_t /*level*/) {
    return list.Read(file) && file.ReadValue(mode);
}

bool BlendLayersData::CopyTo(BlendLayersData& destination, TransArray* links) const {
    destination.mode = mode;
    return list.CopyTo(destination.list, links);
}

bool BlendLayersData::GetParameter(const DescriptionId& path, TaggedValue& value) {
    const auto [layer, index] = Locate(list, path);
    if (layer) layer->GetParameterByIndex(index, path.TailFrom(1), value);
    // Tells only whether the layer exists: an index without a setting leaves the value as it was
    // and still gives true.
    return layer != nullptr;
}

bool BlendLayersData::SetParameter(const DescriptionId& path, const TaggedValue& value) {
    const auto [layer, index] = Locate(list, path);
    if (layer) layer->SetParameterByIndex(index, path.TailFrom(1), value);
    return layer != nullptr;
}

}  // namespace c4d
