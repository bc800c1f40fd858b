/*
 * Parses written values and evaluates or edits tracks of keyframes. At and Set search by
 * bisection, so they rely on the order by frame that Animated establishes.
 */
#include "standalone/project/Track.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace voxtrel::standalone {

// Numbers past the fourth are dropped.
Value::Value(std::initializer_list<double> list)
    : count(static_cast<int>(std::min(list.size(), numbers.size()))) {
    std::copy_n(list.begin(), count, numbers.begin());
}

Value::Value(std::string written) : text(written) {
    if (written.size() != std::string_view("#rrggbb").size() || written[0] != '#') return;
    const char* end = written.data() + written.size();
    unsigned rgb = 0;
    // All six digits must parse; otherwise the value stays a text with a count of 0. "#ff8000"
    // gives 255, 128 and 0.
    if (std::from_chars(written.data() + 1, end, rgb, 16).ptr != end) return;

    const auto channel = [&](int shift) { return static_cast<double>(rgb >> shift & 0xFF); };
    numbers = {channel(16), channel(8), channel(0)};
    count = 3;
}

Track Track::Animated(std::vector<Keyframe> keys) {
    // Keys are most often written in order, and a stable sort would take room for half of them.
    if (!std::ranges::is_sorted(keys, {}, &Keyframe::frame)) {
        std::ranges::stable_sort(keys, {}, &Keyframe::frame);
    }
    Track track;
    track.keys = std::move(keys);
    track.animated = true;
    return track;
}

Numbers Track::At(double frame) const {
    const auto next = std::ranges::upper_bound(keys, frame, {}, &Keyframe::frame);
    // Before the first keyframe its value holds, as the last one's does after the end.
    if (next == keys.begin()) return next->value.numbers;
    const Keyframe& last = *std::prev(next);
    if (next == keys.end() || last.toNext == Interpolation::Hold) return last.value.numbers;

    // `next` lies strictly after `frame`, so the divisor is above zero.
    double t = (frame - last.frame) / (next->frame - last.frame);
    // Slows both ends: 0.25 becomes 0.15625.
    if (last.toNext == Interpolation::Ease) t = t * t * (3.0 - 2.0 * t);
    Numbers result;
    for (size_t i = 0; i < result.size(); ++i) {
        result[i] = std::lerp(last.value.numbers[i], next->value.numbers[i], t);
    }
    return result;
}

void Track::Set(double frame, Value value) {
    const auto place =
        animated ? std::ranges::lower_bound(keys, frame, {}, &Keyframe::frame) : keys.begin();
    if (!animated || (place != keys.end() && place->frame == frame)) {
        // A replaced keyframe keeps its `toNext`; an inserted one is Linear.
        place->value = std::move(value);
    } else {
        keys.insert(place, {frame, std::move(value)});
    }
}

}  // namespace voxtrel::standalone
