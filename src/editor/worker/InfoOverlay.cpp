/*
 * Writes the selection's name and totals as a column of right-aligned labels beside a column of
 * left-aligned values. The lines are built once and then drawn once per ink, so the whole shadow
 * is down before the first face is drawn.
 */
#include "editor/worker/InfoOverlay.h"

#include <string>

#include "render/text/GLTextRenderer.h"

namespace voxtrel {
namespace {

constexpr int kLabelRight = 70;
constexpr int kValueLeft = 75;
constexpr int kFirstLine = 36;  // below the drop-downs
constexpr int kLineHeight = 17;

struct Ink {
    Float4 color;
    Int2 offset;
};
// The order matters: black goes first, and white, moved one pixel left and one up, covers most of
// it.
constexpr Ink kShadowThenFace[] = {{{0, 0, 0, 1}, {0, 0}}, {{1, 1, 1, 1}, {-1, 1}}};

struct Line {
    std::string label;
    std::string value;
};

std::vector<Line> Describe(const SelectionSet& selection, const SelectionTotals& totals) {
    if (selection.IsEmpty()) return {{"No Model", ""}};

    std::string name = "Multiple Models";
    // An item's name is taken for exactly one selected model; another count keeps the general
    // title.
    if (const std::vector<SceneEntry> entries = selection.GetModelSelection();
        entries.size() == 1) {
        // The name that the tree shows, and a rename changes; the file's, for an item without.
        const SceneModel& item = *entries.front().item;
        name = item.name.empty() ? item.path : item.name;
    }
    return {{"Model:", name},
            {"Vertices:", std::to_string(totals.vertices)},
            {"Faces:", std::to_string(totals.faces)}};
}

}  // namespace

void DrawInfoOverlay(GLTextRenderer& text, const SelectionSet& selection,
                     const SelectionTotals& totals, Int2 size) {
    const std::vector<Line> lines = Describe(selection, totals);
    for (const auto& [color, offset] : kShadowThenFace) {
        // y is measured from the bottom edge: a height of 400 puts the lines at 364, 347 and 330.
        int y = size.y - kFirstLine;
        for (const auto& [label, value] : lines) {
            text.DrawText(label, Int2(kLabelRight, y) + offset, color, TextAlignment::Right, size);
            text.DrawText(value, Int2(kValueLeft, y) + offset, color, TextAlignment::Left, size);
            y -= kLineHeight;
        }
    }
}

}  // namespace voxtrel
