#include "ui/kx/panes/ScrollThumb.h"

#include <algorithm>

namespace voxtrel {

ScrollThumb ScrollThumb::Place(int track, int overflow, int offset) {
    const int share = overflow > 0 ? int(int64_t(track) * track / (track + overflow)) : track;
    const int length = std::max(share, kShortest);
    const int travel = std::max(track - length, 0);
    const int start = overflow > 0 ? int(int64_t(-offset) * travel / overflow) : 0;
    return {std::clamp(start, 0, travel), length};
}

int ScrollThumb::OffsetAt(int track, int overflow, int start) {
    const int travel = track - Place(track, overflow, 0).length;
    return travel > 0 ? -int(int64_t(std::clamp(start, 0, travel)) * overflow / travel) : 0;
}

}  // namespace voxtrel
