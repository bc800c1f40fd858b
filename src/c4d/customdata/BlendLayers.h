#pragma once

#include <memory>
#include <vector>

#include "c4d/values/GeAliasLink.h"
#include "c4d/values/IdValueContainer.h"

// The layers of a layer shader. They are read, kept, copied and compared; nothing renders them.

namespace c4d {

class BlendLayer;

/// An ordered list of layers, in which folders hold further lists.
class CBlendLayers {
public:
    std::vector<BlendLayer> layers;

    /// Both search depth first.
    BlendLayer* FindLayerById(int32_t id);
    BlendLayer* FirstSelected();
    void ClearSelection();

    bool Read(HyperFile& file);
    bool CopyTo(CBlendLayers& destination, TransArray* links) const;
    bool operator==(const CBlendLayers& other) const;
    /// Whether the lists have the same shape: the same kinds and names throughout.
    bool Matches(const CBlendLayers& other) const;
};

/// A folder, a shader or an effect. The settings of each kind are parameters from 2000 up.
class BlendLayer {
public:
    enum class Kind : int32_t {
        Folder = 1,
        Shader,
        BrightnessContrast,
        HueSaturation,
        Posterize,
        Colorize,
        Clamp,
        Clip,
        Distort,
        Transform,
    };

    explicit BlendLayer(Kind kind);

    Kind GetKind() const { return kind_; }
    /// A shader layer goes by the name of its shader.
    Utf16String GetName() const;
    const IdValueContainer& Settings() const { return settings_; }

    bool Read(HyperFile& file, int32_t level);
    /// False for a layer of another kind.
    bool CopyTo(BlendLayer& destination, TransArray* links) const;
    bool operator==(const BlendLayer& other) const;
    bool Matches(const BlendLayer& other) const;

    /// By parameter id, without limits. False for an id that the kind lacks.
    bool GetParameter(int32_t parameter, TaggedValue& value) const;
    bool SetParameter(int32_t parameter, const TaggedValue& value);

    /// By the index under which a setting can be animated, within its limits. `path` leads into a
    /// vector or a gradient. False for an index that the kind lacks.
    bool GetParameterByIndex(int32_t index, const DescriptionId& path, TaggedValue& value) const;
    bool SetParameterByIndex(int32_t index, const DescriptionId& path, const TaggedValue& value);

    int32_t id = 0;
    int32_t mode = 0;
    bool selected = false;
    bool enabled = true;
    GeAliasLink shader;     ///< of a shader layer
    CBlendLayers children;  ///< of a folder

private:
    bool ReadSettings(HyperFile& file, int32_t level);

    Kind kind_;
    Utf16String name_;
    IdValueContainer settings_;
};

/// The custom data type that holds the top list.
struct BlendLayersData {
    static constexpr int32_t kTypeId = 1011131;

    CBlendLayers list;
    int32_t mode = 2;

    bool Read(HyperFile& file, int32_t level);
    bool CopyTo(BlendLayersData& destination, TransArray* links) const;
    bool operator==(const BlendLayersData&) const = default;

    /// The first level of the path is 10000 + 20 × the layer's id + the setting's index. False when
    /// there is no such layer.
    bool GetParameter(const DescriptionId& path, TaggedValue& value);
    bool SetParameter(const DescriptionId& path, const TaggedValue& value);
};

}  // namespace c4d
