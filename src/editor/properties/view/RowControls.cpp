/*
 * Turns a row's descriptor into its control, and later connects that control to the records being
 * edited. CreateRowControl picks the class and the place from the row's type, and the controls
 * start without a value. BindRowControl looks the value up in the records and hands the control a
 * pointer to it, or null when there is none. Both switch on the same type, and the casts in the
 * second rely on the choice made in the first, so the two must be changed together.
 */
#include "editor/properties/view/RowControls.h"

#include <algorithm>

#include "editor/properties/textures/KXPathBox.h"
#include "editor/properties/visibility/KXVisibilityControl.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/controls/KXColorPicker.h"
#include "ui/kx/controls/KXComboBox.h"
#include "ui/kx/controls/KXControlMultiFloat.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

// Most controls begin here. The wide ones begin 45 pixels further left, which leaves less room for
// their labels.
constexpr int kControlX = 160;
constexpr int kWideControlX = 115;
constexpr int kSmallControlDrop = 2;

// A choice box is at least as wide as the toolkit makes it, and wider where an item's label would
// be cut: its text is centred beside the arrow, and clipped before it.
constexpr std::string_view kChoiceFont = "Tahoma";
constexpr float kChoiceFontSize = 10;
// Added to the widest label for the arrow and the space around the text.
constexpr int kChoiceTextMargin = 30;

// How a type of number is shown: in how many fields, and in which format.
struct NumberStyle {
    ControlType type;
    int count;
    KXDisplayMode mode;
};

// A count of 1 makes a KXControlFloat and a larger one a KXControlMultiFloat. BindRowControl casts
// by type, so a row moved between the two kinds here needs its case changed there.
constexpr NumberStyle kNumberStyles[] = {
    {ControlType::Float, 1, KXDisplayMode::TwoDecimals},
    {ControlType::Integer, 1, KXDisplayMode::Integer},
    {ControlType::Percent, 1, KXDisplayMode::Fraction},
    {ControlType::Angle, 1, KXDisplayMode::Degrees},
    {ControlType::Float2, 2, KXDisplayMode::TwoDecimals},
    {ControlType::Integer2, 2, KXDisplayMode::Integer},
    {ControlType::Float3, 3, KXDisplayMode::TwoDecimals},
    {ControlType::Orientation, 3, KXDisplayMode::Angle},
    {ControlType::Scale3, 3, KXDisplayMode::Fraction},
    {ControlType::Integer3, 3, KXDisplayMode::Integer},
};

KXPanelControl* CreateNumberControl(KXObject* page, const ControlDescriptor& row,
                                    KXPoint position) {
    const auto style = std::ranges::find(kNumberStyles, row.type, &NumberStyle::type);
    // Headers end up here, as they are not in the table. The panel takes the null to mean a row
    // without a control.
    if (style == std::end(kNumberStyles)) return nullptr;

    const KXNumberFormat format{row.range.min, row.range.max, style->mode, row.range.dragSpeed};
    if (style->count == 1) {
        auto* field = CreateChild<KXControlFloat>(page, position, nullptr, format);
        field->SetAutoWidth(true);
        return field;
    }
    auto* fields = CreateChild<KXControlMultiFloat>(page, position, style->count, nullptr, format,
                                                    /*withLink=*/bool(row.link));
    fields->SetAutoWidth(true);
    return fields;
}

/// Null unless the value is, or begins with, a T.
template <class T>
T* PointerTo(const BoundValue& value) {
    // Floats and bools are held as spans, because a row may have several of them, and the first
    // one's address is returned. Other types are held as plain pointers. A value of another kind
    // gives null in both branches.
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, bool>) {
        const auto* values = std::get_if<std::span<T>>(&value);
        return values ? values->data() : nullptr;
    } else {
        T* const* pointer = std::get_if<T*>(&value);
        return pointer ? *pointer : nullptr;
    }
}

KXComboBox* CreateChoiceBox(KXObject* page, const ControlDescriptor& row, KXPoint position) {
    auto* box = CreateChild<KXComboBox>(page, position, row.options, nullptr);
    int width = box->GetSize().x;
    for (const KXComboBox::Item& item : box->GetItems()) {
        // Measured in bold, so that the result is wide enough for an item drawn that way.
        const int textWidth =
            MeasureText(item.label, kChoiceFont, kChoiceFontSize, KXPaintContext::kBold).x;
        // A label of 90 pixels needs 120, so a box of 100 grows to 120 and one of 140 stays.
        width = std::max(width, textWidth + kChoiceTextMargin);
    }
    box->SetSize({width, box->GetSize().y});
    return box;
}

}  // namespace

KXPanelControl* CreateRowControl(KXObject* page, EditorContext& editor,
                                 const ControlDescriptor& row, int top) {
    const KXPoint normal(kControlX, top), wide(kWideControlX, top);
    // These controls sit a little lower in the row: for a top of 100 they begin at (160, 102).
    const KXPoint small(kControlX, top + kSmallControlDrop);
    switch (row.type) {
        case ControlType::TexturePath: return CreateChild<KXPathBox>(page, wide, editor);
        case ControlType::Color: return CreateChild<KXColorPicker>(page, small, nullptr);
        case ControlType::CheckBox: return CreateChild<KXCheckBox>(page, small, nullptr);
        case ControlType::CheckBoxXYZ: return CreateChild<KXMultiCheckBox>(page, small);
        case ControlType::Choice:
            // The shader's box starts further left than other choices, which gives it more room.
            return CreateChoiceBox(page, row, row.id == ControlId::ShaderType ? wide : normal);
        case ControlType::MeshVisibility:
            return CreateChild<KXVisibilityControl>(page, KXPoint(kControlX, top + 1), editor);
        // Number types come here, and so does a header, for which the result is null.
        default: return CreateNumberControl(page, row, normal);
    }
}

void BindRowControl(KXPanelControl& control, const ControlDescriptor& row,
                    const BoundRecords& records) {
    // The lookup is repeated at each binding, since the records may be different ones each time.
    const BoundValue value = row.FindValue(records);
    switch (row.type) {
        // A header has no control, and the panel does not call this for one.
        case ControlType::Header: return;
        case ControlType::TexturePath:
            return static_cast<KXPathBox&>(control).Bind(records.material,
                                                         PointerTo<TextureChannel>(value));
        case ControlType::Color:
            return static_cast<KXColorPicker&>(control).Bind(PointerTo<Color8>(value));
        case ControlType::CheckBox:
            return static_cast<KXCheckBox&>(control).Bind(PointerTo<bool>(value));
        case ControlType::CheckBoxXYZ:
            // The control receives the address of the first of its bools.
            return static_cast<KXMultiCheckBox&>(control).Bind(PointerTo<bool>(value));
        case ControlType::Choice:
            return static_cast<KXComboBox&>(control).Bind(PointerTo<int32_t>(value));
        case ControlType::MeshVisibility:
            // This control works on the whole model, so the value found above is not used.
            return static_cast<KXVisibilityControl&>(control).Bind(records.model);
        // These are the types with a count of 1 in kNumberStyles, and the cast is right only for
        // them.
        case ControlType::Float:
        case ControlType::Integer:
        case ControlType::Percent:
        case ControlType::Angle:
            return static_cast<KXControlFloat&>(control).Bind(PointerTo<float>(value));
        // Whatever has no case above is taken for a row of several numbers. A new type with
        // another control needs its own case, or the cast would be to the wrong class.
        default:
            return static_cast<KXControlMultiFloat&>(control).Bind(PointerTo<float>(value),
                                                                   row.FindLink(records));
    }
}

}  // namespace voxtrel
