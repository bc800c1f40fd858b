/*
 * Paints one row of the folder tree. The row stores just its hover state; selection, depth, name,
 * count and open state are read from the tree and the node at each paint. Both are held by
 * reference and must outlive the row, so rows have to be rebuilt when nodes go.
 */
#include "editor/library/folders/FolderObject.h"

#include "editor/library/common/BrowserStyle.h"
#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

// Pixels per level of depth: at depth 2 the indent is 34, which puts the icon at 56 and the text
// at 79.
constexpr int kIndent = 17;
constexpr int kArrowLeft = 2, kIconLeft = 22, kTextLeft = 45;
constexpr int kIconTop = 2, kTextTop = 4;
constexpr int kTextRightMargin = 4;
constexpr int kIconSize = 20;

constexpr KXColor kSelectedRow = HexColor(0xff854a25), kHoveredRow = HexColor(0xff2d2c2b);
constexpr KXColor kSelectedText = HexColor(0xffdddcdc), kText = HexColor(0xffafaeae);

// The artwork holds two frames side by side, so the second one starts `kIconSize` pixels in.
void DrawIcon(KXPaintContext& context, std::string_view artwork, int x, bool secondFrame) {
    context.DrawImage(GetArtwork(artwork), {x, kIconTop, kIconSize, kIconSize},
                      {secondFrame ? kIconSize : 0, 0, kIconSize, kIconSize});
}

}  // namespace

FolderObject::FolderObject(KXObject* parent, const FolderTree& tree, FolderNode& node)
    : KXPanel(parent, {}, {parent->GetSize().x, kHeight}), tree_(tree), node_(node) {}

void FolderObject::OnPaint(KXPaintContext& context) {
    const bool selected = &node_ == tree_.GetSelected();
    const KXColor unselected = hovered_ ? kHoveredRow : kTreeBackground;
    context.FillRect(GetClientRect(), selected ? kSelectedRow : unselected);

    const int indent = kIndent * node_.GetDepth();
    DrawIcon(context, node_.IsPack() ? "library/pack" : "library/folder", indent + kIconLeft,
             selected);
    // A folder whose children are all hidden gets no arrow, as there is nothing to unfold.
    if (!node_.children.empty() && node_.hasVisibleChildren) {
        DrawIcon(context, "library/arrow", indent + kArrowLeft, tree_.IsOpen(node_));
    }

    std::string label = node_.name;
    // A count of zero leaves the bare name.
    if (node_.itemCount != 0) label += " (" + std::to_string(node_.itemCount) + ')';
    context.SetFont(kBrowserFont, kBrowserFontSize,
                    selected ? KXPaintContext::kBold : KXPaintContext::kRegular);
    context.SetTextColor(selected ? kSelectedText : kText);
    const int left = indent + kTextLeft;
    // A row 200 wide at depth 1 leaves 200 - 4 - 62 = 134 pixels for the label.
    context.DrawText(context.FitText(label, GetSize().x - kTextRightMargin - left),
                     KXPoint(left, kTextTop));
}

void FolderObject::OnMouse(KXMouse code) {
    TrackHover(*this, code, hovered_);
}

}  // namespace voxtrel
