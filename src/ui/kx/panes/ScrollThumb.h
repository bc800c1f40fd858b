#pragma once

#include <cstdint>

#include "ui/kx/core/KXTypes.h"

namespace voxtrel {

/// The thumb of a scroll bar, along whichever axis the bar runs: a track of `track` pixels over
/// content `overflow` pixels longer, which is scrolled to `offset`, from 0 down to -overflow.
struct ScrollThumb {
    static constexpr int kShortest = 20;

    static ScrollThumb Place(int track, int overflow, int offset);
    /// The offset that brings the thumb's start to `start`, or as near as it goes.
    static int OffsetAt(int track, int overflow, int start);

    int start = 0;
    int length = 0;
};

/// How the toolkit's scroll bars look.
namespace scroll_look {
inline constexpr KXColor kTrack{17, 18, 20};
inline constexpr KXColor kThumb{37, 38, 42}, kHoveredThumb{46, 48, 51};
inline constexpr KXColor kGrip{80, 80, 80};
/// The grip's four lines, across the thumb's middle and short of the bar's sides.
inline constexpr int kGripLines[] = {-3, -1, 1, 3};
inline constexpr int kGripInset = 5;
}  // namespace scroll_look

}  // namespace voxtrel
