/*
 * Wraps either a native line editor or a rich text document that the panel paints itself. The
 * flags choose the window while the base class is being built, and rich_ is set only for the
 * document. Later calls test Editor() or rich_, so what has no meaning for one kind does nothing
 * there.
 */
#include "ui/kx/controls/KXTextControl.h"

#include "platform/window/text/LineEdit.h"
#include "platform/window/text/RichText.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kRichLeftMargin = 10, kRichRightMargin = 5;

// Runs inside the construction of the base class, before rich_ exists, so it may depend on nothing
// but its arguments. The other flags have no effect together with kRich.
std::unique_ptr<platform::Window> MakeWindow(platform::EventSink& sink, platform::Window& parent,
                                             const KXRect& bounds, int flags) {
    if (flags & KXTextControl::kRich)
        return std::make_unique<platform::Window>(sink, parent, bounds);
    auto editor = std::make_unique<platform::LineEdit>(sink, parent, bounds);
    editor->SetFont({.family = "Verdana", .pixelSize = 11});
    editor->SetReadOnly(flags & KXTextControl::kReadOnly);
    editor->SetCentered(flags & KXTextControl::kCentered);
    editor->SetPassword(flags & KXTextControl::kPassword);
    return editor;
}

}  // namespace

KXTextControl::KXTextControl(KXObject* parent, KXPoint position, KXPoint size,
                             std::string_view text, int flags)
    : KXPanel(parent, [&](platform::EventSink& sink, platform::Window& parentWindow) {
          return MakeWindow(sink, parentWindow, {position.x, position.y, size.x, size.y}, flags);
      }) {
    KXTextControl::SetBackgroundColor(kWhite);
    // The empty document comes first because SetText takes a null rich_ to mean a plain editor and
    // would drop the text.
    if (flags & kRich) rich_ = std::make_unique<platform::RichText>("");
    SetText(text);
}

// Defined here because destroying rich_ needs the complete RichText, which the header only
// declares.
KXTextControl::~KXTextControl() = default;

platform::LineEdit* KXTextControl::Editor() const {
    return dynamic_cast<platform::LineEdit*>(GetNativeWindow());
}

std::string KXTextControl::GetText() const {
    if (rich_) return rich_->PlainText();
    return Editor() ? Editor()->Text() : std::string();
}

void KXTextControl::SetText(std::string_view text) {
    if (Editor()) Editor()->SetText(text);
    if (!rich_) return;
    rich_ = std::make_unique<platform::RichText>(text);
    // New text may wrap to another height, so it is laid out again although the width is the same.
    KXTextControl::OnSize();
    Redraw();
}

void KXTextControl::SetLengthLimit(int characters) {
    if (Editor()) Editor()->SetLengthLimit(characters);
}

void KXTextControl::SelectAll() {
    if (Editor()) Editor()->SelectAll();
}

void KXTextControl::MoveCaretToEnd() {
    if (Editor()) Editor()->MoveCaretToEnd();
}

void KXTextControl::SetTextColor(KXColor color) {
    textColor_ = color;
    if (Editor()) Editor()->SetColors(textColor_, GetBackgroundColor());
}

void KXTextControl::SetBackgroundColor(KXColor color) {
    KXPanel::SetBackgroundColor(color);
    // The editor takes both colors in one call, which reads the background back from the panel, so
    // that must be stored first.
    SetTextColor(textColor_);
}

void KXTextControl::OnPaint(KXPaintContext& context) {
    KXPanel::OnPaint(context);
    if (rich_)
        rich_->Draw(context.GetPainter(), {kRichLeftMargin, 0}, context.GetUpdateRect(),
                    textColor_);
}

void KXTextControl::OnSize() {
    const int width = GetSize().x;
    // The width goes back unchanged and only the height follows the text. A control 200 wide wraps
    // its text at 185.
    if (rich_) SetSize({width, rich_->LayOut(width - kRichLeftMargin - kRichRightMargin)});
}

}  // namespace voxtrel
