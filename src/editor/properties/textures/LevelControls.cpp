/*
 * Sliders with several handles on one track, for the input and output levels. LevelControl follows
 * the mouse, remembers the held and hovered handles and sends Begin, Change and End; the two
 * derived controls say where handles lie, which one the cursor hits and what a move does to the
 * levels. Positions are worked out from the levels each time, so there is no second copy to keep
 * in step.
 */
#include "editor/properties/textures/LevelControls.h"

#include "foundation/math/Convert.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXPoint kHandleSize(11, 6);
constexpr int kTrackInset = kHandleSize.x / 2;
constexpr const char* kHandleArtwork[] = {"properties/handle_black", "properties/handle_middle",
                                          "properties/handle_white"};
enum HandleFrame { kNormalFrame, kHoveredFrame, kHeldFrame };

constexpr KXRect kInputGrabZone(-6, -7, 23, 23);
constexpr KXRect kOutputGrabZone(-13, -11, 37, 40);
constexpr int kInputTrackHeight = 2, kOutputTrackHeight = 11;
/// Any closer together, and the middle handle would keep the other two from being taken.
constexpr float kNarrowestRangeWithMiddle = 0.1f;

}  // namespace

LevelControl::LevelControl(KXObject* parent, KXPoint position, KXPoint size)
    : KXPanelControl(parent, position, size) {}

KXRect LevelControl::GetTrack(int height) const {
    // Half a handle is left free at each end: a control 210 wide has a track from 5, 200 wide. A
    // handle's left edge at ToPixel(value) thus puts its middle on the value's place on the track.
    return {kTrackInset, 0, GetSize().x - 2 * kTrackInset, height};
}

int LevelControl::ToPixel(float value) const {
    return TruncateToInt(float(GetTrack(0).width) * std::clamp(value, 0.0f, 1.0f));
}

float LevelControl::ToValue(int x) const {
    return std::clamp(float(x) / float(GetTrack(0).width), 0.0f, 1.0f);
}

std::optional<LevelControl::Handle> LevelControl::FindFirstHit(
    std::initializer_list<Handle> handles, const KXRect& zone, KXPoint cursor) const {
    // The zone is relative to the handle's left edge. Where zones overlap, the handle listed first
    // wins.
    for (const Handle handle : handles) {
        if (zone.Contains(cursor - KXPoint(GetHandleX(handle), 0))) return handle;
    }
    return std::nullopt;
}

void LevelControl::PaintHandle(KXPaintContext& context, Handle handle, int y) const {
    const int frame = handle == held_      ? kHeldFrame
                      : handle == hovered_ ? kHoveredFrame
                                           : kNormalFrame;
    context.DrawImage(GetArtwork(kHandleArtwork[int(handle)]),
                      {GetHandleX(handle), y, kHandleSize.x, kHandleSize.y},
                      {frame * kHandleSize.x, 0, kHandleSize.x, kHandleSize.y});
}

void LevelControl::OnMouse(KXMouse code) {
    const KXPoint cursor = GetCursorPosition();
    if (IsLeftPress(code)) {
        CaptureMouse();
        held_ = FindHandle(cursor, /*pressing=*/true);
        // Keeps the handle from jumping to the cursor: taken at 104 with its edge at 100, it goes
        // to 116 when the cursor reaches 120.
        if (held_) grabOffset_ = cursor.x - GetHandleX(*held_);
        Notify(KXPhase::Begin);
    } else if (code == KXMouse::Move && held_) {
        MoveHandle(*held_, cursor.x - grabOffset_);
        changed_ = true;
        Notify(KXPhase::Change);
    } else if (code == KXMouse::LeftUp) {
        ReleaseMouseCapture();
    }
    hovered_ =
        held_ || code == KXMouse::Leave ? std::nullopt : FindHandle(cursor, /*pressing=*/false);
    Redraw();
}

void LevelControl::OnCaptureChanged() {
    // The only place where a handle is let go, so a normal release and a capture lost to another
    // window end alike. End is sent only if a handle was moved.
    held_.reset();
    if (std::exchange(changed_, false)) Notify(KXPhase::End);
}

// Input

int InputLevelControl::GetHandleX(Handle handle) const {
    const int black = ToPixel(levels_.black), white = ToPixel(levels_.white);
    if (handle != Handle::Middle) return handle == Handle::Black ? black : white;
    // The middle is a fraction of the stretch between the other two: with black at 20, white at
    // 120 and 0.5 it lies at 70, and it travels along when either moves.
    return black + TruncateToInt(float(white - black) * std::clamp(levels_.middle, 0.0f, 1.0f));
}

std::optional<LevelControl::Handle> InputLevelControl::FindHandle(KXPoint cursor,
                                                                  bool pressing) const {
    const auto find = [&](std::initializer_list<Handle> handles) {
        return FindFirstHit(handles, kInputGrabZone, cursor);
    };
    if (!pressing) return find({Handle::Black, Handle::Middle, Handle::White});
    if (levels_.white - levels_.black > kNarrowestRangeWithMiddle && find({Handle::Middle})) {
        return Handle::Middle;
    }
    // Of two that lie on top of each other, the one that has room to move.
    return levels_.black <= 1 - levels_.white ? find({Handle::White, Handle::Black})
                                              : find({Handle::Black, Handle::White});
}

void InputLevelControl::MoveHandle(Handle handle, int x) {
    if (handle == Handle::Black) {
        levels_.black = std::min(ToValue(x), levels_.white);
    } else if (handle == Handle::White) {
        levels_.white = std::max(ToValue(x), levels_.black);
    } else {
        const int black = GetHandleX(Handle::Black);
        // At least 1, so that black and white on the same pixel don't divide by zero.
        const int span = std::max(GetHandleX(Handle::White) - black, 1);
        levels_.middle = std::clamp(float(x - black) / float(span), 0.0f, 1.0f);
    }
}

void InputLevelControl::OnPaint(KXPaintContext& context) {
    KXPanel::OnPaint(context);
    context.FillVerticalGradient(GetTrack(kInputTrackHeight), HexColor(0xffbee4f1),
                                 HexColor(0xffe2fbfe));
    // The middle handle is painted last and so lies on top.
    for (const Handle handle : {Handle::Black, Handle::White, Handle::Middle}) {
        PaintHandle(context, handle, kInputTrackHeight);
    }
}

// Output

int OutputLevelControl::GetHandleX(Handle handle) const {
    return ToPixel(handle == Handle::Black ? levels_.black : levels_.white);
}

std::optional<LevelControl::Handle> OutputLevelControl::FindHandle(KXPoint cursor,
                                                                   bool /*pressing*/) const {
    return FindFirstHit({Handle::Black, Handle::White}, kOutputGrabZone, cursor);
}

void OutputLevelControl::MoveHandle(Handle handle, int x) {
    (handle == Handle::Black ? levels_.black : levels_.white) = ToValue(x);
}

void OutputLevelControl::OnPaint(KXPaintContext& context) {
    KXPanel::OnPaint(context);
    const KXRect bar = GetTrack(kOutputTrackHeight);
    context.FillHorizontalGradient(bar, kNoColor, kWhite);
    context.DrawFrame(bar, HexColor(0xffb0b0b0));
    for (const Handle handle : {Handle::Black, Handle::White}) {
        PaintHandle(context, handle, kOutputTrackHeight);
    }
}

}  // namespace voxtrel
