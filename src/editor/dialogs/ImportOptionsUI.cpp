/*
 * Lets the user edit a copy of the default import options, fitted to the model at hand. The
 * constructor copies the defaults, switches off what the file or the caller rules out, and only
 * then creates the controls, which are bound to that copy. Tables of switches drive both the
 * creation of the check boxes and the painting of their labels, so that the two stay aligned.
 * Check boxes are bound to the options themselves, while combo boxes work on separate integers
 * that OnAccept converts when OK is pressed. Enter and Escape are taken through a global input
 * hook.
 */
#include "editor/dialogs/ImportOptionsUI.h"

#include "editor/context/EditorContext.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/files/ReferencedFiles.h"
#include "foundation/text/Text.h"
#include "models/obj/TextScanning.h"
#include "platform/system/MappedFile.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/controls/KXCheckBox.h"
#include "ui/kx/controls/KXComboBox.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXPoint kClientSize(400, 385);
constexpr int kModelTop = 224;
constexpr int kAnimationTop = kModelTop + 75;
constexpr int kTitleRise = 30;  ///< From a section's first row up to its title.

/// A section's switches stand at its left, the materials' own in two columns below it, one row
/// apart. A switch's label follows its box.
constexpr int kSectionLeft = 25, kLeftColumn = 40, kRightColumn = 240;
constexpr int kRowPitch = 20;
constexpr int kMaterialTop = 75;
constexpr KXPoint kLabelOffset(20, 0), kLabelSize(120, 20);

// Row 3 lies at 75 + 3 * 20 = 135. The right column has no switch there, as the bump's combo box
// takes that place at 133.
constexpr int MaterialRow(int row) {
    return kMaterialTop + row * kRowPitch;
}

constexpr KXPoint kLoadMaterialPosition(kSectionLeft, 42);
/// The shader's choice at the right of the "Load Material" row, the bump's after its switch.
constexpr int kShaderChoiceFromRight = 135, kShaderChoiceTop = 40;
constexpr KXPoint kBumpChoice(263, 133);
constexpr int kBumpChoiceWidth = 90;
constexpr KXPoint kMapTypesHint(kRightColumn, 183);
constexpr KXPoint kAnimationNoteSize(400, 15);
constexpr KXColor kDisabledColor = HexColor(0xff6e6e6f);
constexpr KXColor kHintColor = HexColor(0xff828282);

// The member pointer says which option a row edits, so one table entry serves any ImportOptions
// object, and adding a row is enough to get both its box and its label.
struct Switch {
    const char* label;
    KXPoint position;
    bool ImportOptions::*value;
};

constexpr Switch kLoadMaterial{"Load Material", kLoadMaterialPosition,
                               &ImportOptions::loadMaterials};
constexpr Switch kMaterialSwitches[] = {
    {"Diffuse Color", KXPoint(kLeftColumn, MaterialRow(0)), &ImportOptions::diffuseColor},
    {"Specular Color", KXPoint(kLeftColumn, MaterialRow(1)), &ImportOptions::specularColor},
    {"Specular Coefficient", KXPoint(kLeftColumn, MaterialRow(2)),
     &ImportOptions::specularCoefficient},
    {"Opacity", KXPoint(kLeftColumn, MaterialRow(3)), &ImportOptions::opacity},
    {"Diffuse Map", KXPoint(kRightColumn, MaterialRow(0)), &ImportOptions::diffuseMap},
    {"Specular Map", KXPoint(kRightColumn, MaterialRow(1)), &ImportOptions::specularMap},
    {"Bump Map:", KXPoint(kRightColumn, MaterialRow(2)), &ImportOptions::bumpMap},
    {"Reflection Map", KXPoint(kRightColumn, MaterialRow(4)), &ImportOptions::reflectionMap},
};
constexpr Switch kModelSwitches[] = {
    {"Use Auto-Normals", KXPoint(kSectionLeft, kModelTop), &ImportOptions::autoNormals},
    {"Invert Normals", KXPoint(kSectionLeft, kModelTop + kRowPitch), &ImportOptions::invertNormals},
};
constexpr Switch kLoadAnimation{"Load Animation", KXPoint(kSectionLeft, kAnimationTop),
                                &ImportOptions::loadAnimation};

// The check box receives the address of a field inside `options`, so that object must stay in
// place for as long as the box does.
KXCheckBox* CreateSwitch(KXObject* parent, const Switch& row, ImportOptions& options) {
    return CreateChild<KXCheckBox>(parent, row.position, &(options.*row.value));
}

void PaintLabel(KXPaintContext& context, const Switch& row) {
    const KXPoint corner = row.position + kLabelOffset;
    context.DrawText(row.label, {corner.x, corner.y, kLabelSize.x, kLabelSize.y});
}

// Clears otherMaterialValues as well, which has no switch in this dialog.
void ClearMaterialOptions(ImportOptions& options) {
    options.loadMaterials = options.otherMaterialValues = false;
    options.diffuseColor = options.specularColor = options.specularCoefficient = false;
    options.diffuseMap = options.specularMap = options.bumpMap = options.reflectionMap = false;
}

// Returns at the first statement whose file is found, so with several of them one existing library
// is enough. The name is trimmed before the lookup, and a keyword with nothing but blanks after it
// doesn't count.
bool NamesAnExistingLibrary(const std::string& objPath, std::string_view text) {
    constexpr std::string_view kKeyword = "mtllib";
    ReferencedFiles referenced(objPath);
    bool found = false;
    // As the reader takes the statement: its keyword is all the letters that start the line.
    obj::ForEachLine(text, [&](std::string_view line) {
        // Returning true asks for the next line. The test is on the very start of the line, so an
        // indented statement isn't matched.
        if (!line.starts_with(kKeyword)) return true;
        const std::string_view name = line.substr(kKeyword.size());
        // A letter right after the keyword makes it a longer, different one: "mtllibs a.mtl" is
        // passed over, while "mtllib a.mtl" is looked up.
        if (name.empty() || !obj::IsKeywordLetter(name.front())) {
            found = !Trim(name).empty() && !referenced.Find(Trim(name)).empty();
        }
        return !found;
    });
    return found;
}

}  // namespace

bool HasMaterialLibrary(const std::string& objPath) {
    return platform::ReadMappedFile(objPath, [&](std::span<const uint8_t> bytes) {
        return NamesAnExistingLibrary(objPath, BytesAsText(bytes));
    });
}

// The initialisers rely on the order of the members in the class: options_ comes first because the
// three choices are read from it. For a path that doesn't end in .obj, the empty one included, the
// test for a library stops at the extension and no file is read.
ImportOptionsUI::ImportOptionsUI(KXObject* owner, EditorContext& editor, const std::string& title,
                                 const std::string& modelPath, bool noAnimation)
    : OptionsDialog(owner, kClientSize, title),
      options_(editor.GetPreferences().importOptions),
      isC4D_(GetExtensionLower(modelPath) == ".c4d"),
      noAnimation_(noAnimation),
      hasMaterialLibrary_(
          GetExtensionLower(modelPath) != ".obj" ||
          HasMaterialLibrary(editor.GetRenderer().GetLibrary().GetAbsolutePath(modelPath))),
      shaderChoice_(int(options_.shaderType)),
      bumpChoice_(options_.bumpIsNormalMap),
      alignmentChoice_(int(options_.alignment)) {
    // Both adjustments come before the controls are made, since EnableMaterialControls reads
    // loadMaterials at the end of their creation.
    if (noAnimation_) options_.loadAnimation = false;
    if (!hasMaterialLibrary_) ClearMaterialOptions(options_);

    CreateMaterialControls();
    CreateModelControls();
    // Other formats get neither this switch nor its painted section, though loadAnimation keeps
    // its value in the options.
    if (isC4D_) CreateSwitch(this, kLoadAnimation, options_)->Enable(!noAnimation_);
    AddGlobalInputHook();
}

// The shader's combo box is left out of materialControls_, so it stays usable when "Load Material"
// is off. The bump's is in the list and follows the switch.
void ImportOptionsUI::CreateMaterialControls() {
    KXCheckBox* loadMaterial = CreateSwitch(this, kLoadMaterial, options_);
    loadMaterial->Enable(hasMaterialLibrary_);
    loadMaterial->SetNotify([this](KXPhase phase) {
        // Waits for the End phase, then brings the dependent controls in line with the option.
        if (phase == KXPhase::End) EnableMaterialControls();
    });
    CreateChild<KXComboBox>(this, KXPoint(kClientSize.x - kShaderChoiceFromRight, kShaderChoiceTop),
                            "Standard Shader|Physical Shader", &shaderChoice_);

    for (const Switch& row : kMaterialSwitches) {
        materialControls_.push_back(CreateSwitch(this, row, options_));
    }
    auto* bump = CreateChild<KXComboBox>(this, kBumpChoice, "Bump|Normal", &bumpChoice_);
    bump->SetSize({kBumpChoiceWidth, bump->GetSize().y});
    materialControls_.push_back(bump);
    // Sets the initial state, since the notification runs only on a later change.
    EnableMaterialControls();
}

void ImportOptionsUI::CreateModelControls() {
    for (const Switch& row : kModelSwitches) CreateSwitch(this, row, options_);
    CreateChild<KXComboBox>(this, KXPoint(kClientSize.x / 2, kModelTop + kRowPitch),
                            "Model Center|From Model|Top|Bottom|Front|Back|Left|Right",
                            &alignmentChoice_);
}

// The labels aren't part of the check boxes but are painted by this window in a colour that
// depends on loadMaterials, so the window must be redrawn too.
void ImportOptionsUI::EnableMaterialControls() {
    for (KXObject* control : materialControls_) control->Enable(options_.loadMaterials);
    Redraw();
}

// Turns the combo boxes' indices back into options. The casts need the order of the entries to
// match that of the enumerators. As the check boxes are bound to options_ directly, a cancelled
// dialog may hold changed switches beside unchanged choices, so its options should not be used.
void ImportOptionsUI::OnAccept() {
    options_.shaderType = ShaderType(shaderChoice_);
    options_.bumpIsNormalMap = bumpChoice_ == 1;
    options_.alignment = Alignment(alignmentChoice_);
}

void ImportOptionsUI::OnGlobalInput(KXInputEvent& event) {
    if (event.code != KXInput::KeyDown) return;
    if (event.value == key::kEnter) {
        // Marks the key as handled before the dialog ends, so that it doesn't go on to another
        // receiver.
        event.proceed = false;
        Accept();
    } else if (event.value == key::kEscape) {
        event.proceed = false;
        Close();
    }
}

// The base paints first because it fills the whole client area, and would cover the sections
// otherwise.
void ImportOptionsUI::OnPaint(KXPaintContext& context) {
    OptionsDialog::OnPaint(context);
    PaintMaterialSection(context);
    PaintModelSection(context);
    if (isC4D_) PaintAnimationSection(context);
}

void ImportOptionsUI::PaintMaterialSection(KXPaintContext& context) const {
    PaintSection(context, "Materials", kLoadMaterial.position.y - kTitleRise);
    // "Load Material" is greyed by the lack of a library, the rows below it by the switch itself.
    context.SetTextColor(hasMaterialLibrary_ ? kLabelColor : kDisabledColor);
    PaintLabel(context, kLoadMaterial);
    context.SetTextColor(options_.loadMaterials ? kLabelColor : kDisabledColor);
    for (const Switch& row : kMaterialSwitches) PaintLabel(context, row);
    context.SetTextColor(kHintColor);
    context.DrawText(".JPG, .PNG, .HDR, .EXR", kMapTypesHint);
}

// Depends on PaintSection to set the label colour again, as the material section ends with the
// hint's colour.
void ImportOptionsUI::PaintModelSection(KXPaintContext& context) const {
    PaintSection(context, "Model", kModelTop - kTitleRise);
    for (const Switch& row : kModelSwitches) PaintLabel(context, row);
    context.DrawText("Force Alignment :", {kClientSize.x / 2, kModelTop});
}

void ImportOptionsUI::PaintAnimationSection(KXPaintContext& context) const {
    PaintSection(context, "C4D Options", kAnimationTop - kTitleRise);
    if (noAnimation_) {
        context.SetTextColor(kDisabledColor);
        // The grey set for this note stays in force for the label painted after it, which matches
        // the disabled check box.
        context.DrawText("(Can't load embedded animation when importing a 3D sequence)",
                         {kLoadAnimation.position.x, kAnimationTop + kRowPitch,
                          kAnimationNoteSize.x, kAnimationNoteSize.y});
    }
    PaintLabel(context, kLoadAnimation);
}

}  // namespace voxtrel
