/*
 * Opens the editor window for each test and offers the helpers that show a record in the property
 * pane, reach its rows by label and count undo steps. The row helpers search the page that is up
 * at the moment, so ShowShape, ShowMaterial or the pane itself has to show a record first.
 */
#pragma once

#include "editor/properties/EditWindow.h"
#include "editor/properties/edits/ControlClipboard.h"
#include "editor/support/EditorTest.h"

namespace voxtrel::test {

/// The property editor in the real window.
class PropertiesTest : public EditorTest {
protected:
    // The clipboard is shared by the whole process and outlives a window, so a test would
    // otherwise start with what the one before it copied.
    PropertiesTest() {
        ControlClipboard::Get().Clear();
        Open();
    }

    EditWindow& Pane() const { return static_cast<EditWindow&>(editor->GetPropertyEditor()); }

    /// Scrolls the first row with this label into view, and gives a place on its label.
    Spot RevealRow(std::string_view label) {
        const EditWindowPanel& panel = *Pane().GetRowPanel();
        const ControlSpan rows = panel.GetRows();
        const auto row = std::ranges::find(rows, label, &ControlDescriptor::label);
        const int top = panel.GetBand(size_t(row - rows.begin())).top;
        // Brings the row to 30 pixels below the top: a row at 200 needs the offset -170.
        Pane().SetListOffset(30 - top);
        ui.Settle();
        return {panel, KXPoint(50, top + 8 + panel.GetScrollOffset())};
    }

    template <class Control = KXPanelControl>
    Control& Reveal(std::string_view label) {
        RevealRow(label);
        return dynamic_cast<Control&>(*Pane().GetRowPanel()->FindControl(label));
    }

    void ChooseForRow(std::string_view label, const std::string& command) {
        const Spot spot = RevealRow(label);
        ui.ChooseInNextMenu(command);
        ui.RightClick(spot);
    }

    void Enter(Spot field, std::string_view text) {
        ui.Click(field);
        ui.Type(text);
        ui.Key(key::kEnter);
    }

    SceneModel& ShowShape(ParametricKind kind = ParametricKind::Box) {
        SceneModel& model = AddShape(kind);
        Pane().ShowModel(&model);
        return model;
    }

    /// A new material of the scene, on a page of its own.
    SceneMaterial& ShowMaterial(ShaderType type, SceneModel* extrusion = nullptr, int slot = 0) {
        auto& material =
            editor->GetScene().materials.emplace_back(std::make_shared<SceneMaterial>());
        material->shaderType = type;
        Pane().ShowMaterial(extrusion, material.get(), slot, {.lookUp = true});
        return *material;
    }

    /// Undoes them all.
    int CountUndoSteps() {
        int steps = 0;
        // Nothing is left to undo afterwards, so a second call in a row gives 0.
        for (; editor->GetUndoStack().CanUndo(); ++steps) editor->UndoRedo(/*redo=*/false);
        return steps;
    }
};

}  // namespace voxtrel::test
