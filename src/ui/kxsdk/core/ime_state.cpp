#include "ui/kxsdk/core/ime_state.h"

#include <utility>

#include "foundation/text/Text.h"
#include "ui/kxsdk/core/window.h"

namespace voxtrel::kxsdk::ui {

void ime_state::Enable(const Rect& area) {
    CompleteComposition();
    window_.GetNative().GetSurface().SetCompositionArea(area);
    Switch(true);
}

void ime_state::Disable() {
    Switch(false);
    // Some input methods drop their text without a word. What the user has seen is kept.
    OnCompositionEnd(WideToUtf8(text_));
}

void ime_state::CompleteComposition() {
    if (!composing_) return;
    Disable();
    Switch(true);
}

void ime_state::OnComposition(std::string_view text, int cursor) {
    if (!std::exchange(composing_, true)) window_.RouteInput(event_id::ime, ImeStep::Start);
    text_ = Utf8ToWide(text);
    cursor_ = cursor;
    window_.RouteInput(event_id::ime, ImeStep::Update);
}

void ime_state::OnCompositionEnd(std::string_view result) {
    if (!std::exchange(composing_, false)) return;
    text_ = Utf8ToWide(result);
    cursor_ = int(text_.size());
    window_.RouteInput(event_id::ime, ImeStep::Result);
}

void ime_state::Switch(bool on) {
    window_.GetNative().GetSurface().EnableInputMethod(on);
}

}  // namespace voxtrel::kxsdk::ui
