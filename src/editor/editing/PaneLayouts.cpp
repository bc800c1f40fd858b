/*
 * Holds the built-in pane arrangements and checks that a stored tree is well formed. The check
 * descends through the tree with one position and one set of seen panes, both shared by all
 * levels: each part starts where the one before it ended, and a pane that is repeated anywhere is
 * refused.
 */
#include "editor/editing/PaneLayouts.h"

#include <bitset>

namespace voxtrel {
namespace {

constexpr uint8_t kAbove = 0, kBeside = 1;

// clang-format off
const std::array<PaneLayout, kBuiltInLayoutCount> kLayouts{{
    {.tree = {kSplitMark, kSplitMark, kPreviewPane, kMaterialPane, kAbove,
                          kSplitMark, kSplitMark, kScenePane, kEditPane, kAbove,
                                      kModelPane, kBeside, kBeside},
     .sizes = {{{500, 400}, {250, 300}, {250, 300}, {250, 300}, {250, 600}}},
     .modelBrowser = {false, {100, 150}},
     .materialBrowser = {true, {200, 150}}},
    {.tree = {kSplitMark, kSplitMark, kPreviewPane, kMaterialPane, kAbove,
                          kSplitMark, kSplitMark, kScenePane, kEditPane, kBeside,
                                      kModelPane, kBeside, kBeside},
     .sizes = {{{600, 400}, {250, 300}, {250, 300}, {600, 300}, {250, 600}}},
     .modelBrowser = {false, {100, 250}},
     .materialBrowser = {true, {200, 150}}},
    {.tree = {kSplitMark, kSplitMark, kPreviewPane,
                                      kSplitMark, kScenePane, kEditPane, kBeside, kBeside,
                          kSplitMark, kMaterialPane, kModelPane, kBeside, kAbove},
     .sizes = {{{600, 400}, {250, 400}, {250, 400}, {600, 300}, {600, 300}}},
     .modelBrowser = {true, {200, 150}},
     .materialBrowser = {true, {200, 150}}},
}};
// clang-format on

bool CheckPart(const PaneTree& tree, size_t& position, std::bitset<kPaneCount>& seen) {
    // This also ends the recursion: a tree of nothing but split marks runs out after 64 entries.
    if (position >= tree.size()) return false;
    const uint8_t mark = tree[position++];
    if (mark == kSplitMark) {
        // Left to right, as stored: split mark, pane 0, pane 1, then 1 reads as two panes side by
        // side and leaves the position at 4.
        return CheckPart(tree, position, seen) && CheckPart(tree, position, seen) &&
               position < tree.size() && tree[position++] <= kBeside;
    }
    // The range is tested first because the bitset's index operator does not check it.
    if (mark >= kPaneCount || seen[mark]) return false;
    seen.set(mark);
    return true;
}

}  // namespace

bool IsValidPaneTree(const PaneTree& tree) {
    size_t position = 0;
    std::bitset<kPaneCount> seen;
    // As all panes must be seen, a lone pane fails too. Entries after the tree are not looked at.
    return CheckPart(tree, position, seen) && seen.all();
}

const PaneLayout& GetBuiltInLayout(int index) {
    // `at` throws for an index outside the table, a negative one included.
    return kLayouts.at(index);
}

}  // namespace voxtrel
