#pragma once

#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "editor/properties/pages/Field.h"

namespace voxtrel {

enum class ControlType {
    Float,
    Header,
    TexturePath,
    Color = 4,
    CheckBox,
    CheckBoxXYZ,
    Choice,
    Integer,
    Percent,
    Angle,
    Float2,
    Float3,
    Orientation,
    MeshVisibility,
    Scale3,
    Integer3,
    Integer2,
};

/// The rows whose edits have consequences for other settings.
enum class ControlId { None, AnchorPoint, ShaderType };

/// The cells of the two strips of section icons.
enum class SectionIcon {
    None = -1,
    MaterialType,
    BasicSettings,
    Bevel,
    Surface,
    ReflectMode = 5,
    Extrusion,
    Illumination,
    UvMapping = 9,
    Reflection,
    Refraction,
    Subsurface,
    Tesselation,
    Textures,
    Transform,
    Wireframe,
    Animation,
    Auxiliary,
    Shape,
    GearSegments,
    BevelOutline = 22,
    Advanced,
    Symmetry,
};

struct NumberRange {
    float min = 0, max = 0;  ///< No limits unless min < max.
    float dragSpeed = 1;
};

/// A row's setting within a record: numbers, switches, a choice, a colour, a texture channel, or a
/// model's list of visible meshes. Nothing for a header, and when there is no record.
using BoundValue = std::variant<std::monostate, std::span<float>, std::span<bool>, int32_t*,
                                Color8*, TextureChannel*, std::vector<uint8_t>*>;

/// One row of a page: a section header, or a label and the control for one setting. Its texts are
/// literals.
struct ControlDescriptor {
    using Text = std::string_view;

    static ControlDescriptor MakeHeader(Text label, SectionIcon icon);
    static ControlDescriptor MakeCheckBox(Text label, Field<bool> field);
    static ControlDescriptor MakeCheckBoxXYZ(Text label, Field<std::array<bool, 3>> field);
    static ControlDescriptor MakeColor(Text label, Field<Color8> field);
    static ControlDescriptor MakeOrientation(Text label, Field<Float3> field);
    /// `options` are as `KXComboBox` takes them.
    static ControlDescriptor MakeChoice(Text label, Field<int32_t> field, Text options);
    static ControlDescriptor MakeTexturePath(Text label, ChannelId channel);
    static ControlDescriptor MakeMeshVisibility(Text label);
    static ControlDescriptor MakeNumber(Text label, ControlType type, Field<float> field,
                                        NumberRange range);
    static ControlDescriptor MakeNumber(Text label, ControlType type, Field<Float2> field,
                                        NumberRange range);
    static ControlDescriptor MakeNumber(Text label, ControlType type, Field<Float3> field,
                                        NumberRange range);

    ControlDescriptor& SetHelp(Text title, Text text);
    ControlDescriptor& SetId(ControlId newId);
    ControlDescriptor& SetLink(Field<bool> field);
    ControlDescriptor& SetRebuild();

    bool IsHeader() const { return type == ControlType::Header; }
    BoundValue FindValue(const BoundRecords& records) const {
        return value ? value(records) : BoundValue();
    }
    bool* FindLink(const BoundRecords& records) const { return link ? link(records) : nullptr; }

    ControlType type = ControlType::Header;
    Text label;
    Text helpTitle;  ///< Empty for no help tip.
    Text helpText;
    NumberRange range;
    ControlId id = ControlId::None;
    bool rebuild = false;  ///< An edit calls for new geometry or shaders.
    Text options;
    SectionIcon icon = SectionIcon::None;

    RecordKind record = RecordKind::Model;  ///< For a header, that of its rows.
    std::function<BoundValue(const BoundRecords&)> value;
    std::function<bool*(const BoundRecords&)> link;  ///< Of the numbers that scale together.
};

using ControlList = std::vector<ControlDescriptor>;
using ControlSpan = std::span<const ControlDescriptor>;

/// The row at `index`, and if it is a header the rest of its section.
ControlSpan GetRowsUnder(ControlSpan page, size_t index);

}  // namespace voxtrel
