// The tangents of a curve's keys, and its values between them.

#include <algorithm>

#include "c4d/animation/CCurve.h"
#include "c4d/base/KitAssert.h"
#include "c4d/math/Scalars.h"

namespace c4d {

namespace {

/// A handle is a quarter of the slope of its segment.
constexpr double kSlopePerHandle = 4;
// Twenty halvings narrow the parameter to about a millionth of the segment.
constexpr int kBisectionSteps = 20;

/// The time or the value of a spline segment, as a cubic over [0, 1].
struct Hermite {
    double start;
    double end;
    double rightHandle;  ///< of the key at the start
    double leftHandle;   ///< of the key at the end

    // A left handle is an offset back from its key, normally negative, hence the minus sign. From
    // 0 to 1, handles of 0.25 and -0.25 make a straight line.
    double At(double s) const {
        const double s2 = s * s, s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * start + (3 * s2 - 2 * s3) * end +
               kSlopePerHandle * ((s3 - 2 * s2 + s) * rightHandle - (s3 - s2) * leftHandle);
    }

    /// The right handle that a key at `s` would have if its segment were as long as this one.
    double HandleAt(double s) const {
        // This is the derivative of At divided by kSlopePerHandle, so it gives rightHandle at 0
        // and the negated leftHandle at 1.
        const double s2 = s * s;
        return (6 * s - 6 * s2) * (end - start) / kSlopePerHandle +
               (3 * s2 - 4 * s + 1) * rightHandle - (3 * s2 - 2 * s) * leftHandle;
    }

    /// Where a rising cubic reaches `x`.
    double Solve(double x) const {
        if (x <= start) return 0;
        if (x >= end) return 1;
        // At(low) stays at or below x and At(high) above it, so a crossing always lies between
        // them.
        double low = 0, high = 1, middle = 0;
        for (int step = 0; step < kBisectionSteps; ++step) {
            middle = (low + high) / 2;
            (At(middle) > x ? high : low) = middle;
        }
        return middle;
    }
};

struct SplineSpan {
    Hermite time;
    Hermite value;

    // One factor for both parts shortens the handle but keeps its direction.
    void ScaleHandle(double Hermite::*handle, double factor) {
        time.*handle *= factor;
        value.*handle *= factor;
    }

    /// Handles that overlap would make time run backwards.
    void FitHandles() {
        const double length = time.end - time.start;
        if (time.rightHandle - time.leftHandle <= length) return;
        constexpr double Hermite::*kHandles[] = {&Hermite::rightHandle, &Hermite::leftHandle};
        for (auto handle : kHandles) {
            if (time.*handle > length) ScaleHandle(handle, length / time.*handle);
        }
        // Makes the two handles together span exactly the segment. With a length of 1, handles of
        // 3 and -1 are first cut to 1 and -1, then halved to 0.5 and -0.5.
        const double factor = length / (time.rightHandle - time.leftHandle);
        for (auto handle : kHandles) ScaleHandle(handle, factor);
    }
};

Handles<double> InSeconds(const Handles<RationalTime>& h) {
    return {h.valueLeft, h.valueRight, h.timeLeft.Seconds(), h.timeRight.Seconds()};
}

Handles<RationalTime> AsFractions(const Handles<double>& h) {
    return {h.valueLeft, h.valueRight, RationalTime::FromSeconds(h.timeLeft),
            RationalTime::FromSeconds(h.timeRight)};
}

// KeyTangents recomputes the handles of a key that has kAutoTangents set, so without clearing that
// bit the stored ones would be ignored.
void FixHandles(CKey& key, const Handles<double>& handles) {
    key.SetTangents(AsFractions(handles));
    key.SetBit(CKey::kAutoTangents, false);
    key.SetBit(CKey::kBrokenTangents, true);
}

}  // namespace

// With both neighbours, the nearer one weighs more. For keys at 0, 1 and 4 seconds with values 0,
// 2 and 2, the middle key has w = 0.25, both spans are 1.5 and both right handles 0.375. With one
// neighbour the handles follow the straight line to it, and with none they are zero.
Handles<RationalTime> CCurve::ComputeAutoTangents(int32_t index) const {
    const CKey* key = KeyAt(index);
    if (!key) return {};
    const CKey* previous = PreviousFreeKey(index - 1);
    const CKey* next = NextFreeKey(index + 1);

    double timeSpan = 0, valueSpan = 0;
    if (previous && next) {
        const double start = previous->Time().Seconds(), end = next->Time().Seconds();
        const double before = key->Time().Seconds() - start, after = end - key->Time().Seconds();
        const double w = end != start ? before / (end - start) : 0;
        timeSpan = (1 - w) * before + w * after;
        valueSpan =
            (1 - w) * (key->Value() - previous->Value()) + w * (next->Value() - key->Value());
    } else if (previous || next) {
        const CKey& from = previous ? *previous : *key;
        const CKey& to = next ? *next : *key;
        timeSpan = (to.Time() - from.Time()).Seconds();
        valueSpan = to.Value() - from.Value();
    }
    const double value = valueSpan / kSlopePerHandle, time = timeSpan / kSlopePerHandle;
    return AsFractions({-value, value, -time, time});
}

/// Whether the curve turns or levels off at a key that has both neighbours.
bool CCurve::IsExtreme(int32_t index) const {
    // The neighbours are read unchecked, so this must not be called for the first or last key.
    const double before = keys_[index - 1]->Value();
    const double value = keys_[index]->Value();
    const double after = keys_[index + 1]->Value();
    return (before > value && value < after) || (before < value && value > after) ||
           NearlyEqualUlps(value, after) || NearlyEqualUlps(before, value);
}

Handles<double> CCurve::KeyTangents(int32_t index) const {
    const CKey* key = KeyAt(index);
    if (!key) {
        KitAssert();
        return {};
    }

    const bool automatic = key->TestBit(CKey::kAutoTangents);
    const bool clamped = key->TestBit(CKey::kClampOvershoot);
    const bool atEnd = index == 0 || index == KeyCount() - 1;
    Handles<double> handles = InSeconds(automatic ? ComputeAutoTangents(index) : key->Tangents());
    // Testing for the ends first keeps IsExtreme away from them. Only the value parts are
    // flattened; the time parts stay, so the curve still eases in and out of the key.
    if (atEnd ? automatic || clamped : clamped && IsExtreme(index)) {
        handles.valueLeft = handles.valueRight = 0;
    }
    return handles;
}

double CCurve::GetValueAt(double seconds) const {
    if (keys_.empty()) return 0;
    // Before the first key the index is raised to 0 and the overload below returns that key's
    // value. Past the last key there is no a + 1, and the last value holds.
    const int32_t a = std::max(FindIndex(RationalTime::FromSeconds(seconds), Find::AtOrBefore), 0);
    if (!KeyAt(a + 1)) return keys_[a]->Value();
    return GetValueAt(seconds, a, a + 1, keys_[a]->Time().Seconds(),
                      keys_[a + 1]->Time().Seconds());
}

// The segment runs from timeA to timeB, whatever the times of the keys themselves, and key a alone
// decides the interpolation. A missing key a gives 0, a missing key b the value of a.
double CCurve::GetValueAt(double seconds, int32_t a, int32_t b, double timeA, double timeB) const {
    const CKey* from = KeyAt(a);
    const CKey* to = KeyAt(b);
    if (!from) return 0;
    // Equal times must leave here, since the linear case divides by their difference.
    if (!to || timeA == timeB || seconds <= timeA) return from->Value();
    if (seconds >= timeB) return to->Value();

    switch (from->Interpolation()) {
        case CKey::kStep: return from->Value();
        case CKey::kLinear:
            return from->Value() +
                   (to->Value() - from->Value()) * (seconds - timeA) / (timeB - timeA);
        case CKey::kSpline: {
            const Handles<double> out = KeyTangents(a), in = KeyTangents(b);
            SplineSpan span{{timeA, timeB, out.timeRight, in.timeLeft},
                            {from->Value(), to->Value(), out.valueRight, in.valueLeft}};
            // Fitting has to come before solving, which relies on time rising with the parameter.
            span.FitHandles();
            return span.value.At(span.time.Solve(seconds));
        }
        default: return 0;
    }
}

CKey* CCurve::InsertKeyKeepShape(const RationalTime& time, int32_t* index) {
    // Read before the key is added, while the curve still has its old shape.
    const double value = GetValue(time);
    int32_t place = FindIndex(time, Find::AtOrAfter);
    // A key already at this time is skipped, so that the handles come from the keys on either side
    // of it.
    const int32_t following = FindKey(time) ? place + 1 : place;

    // Taken now, as automatic tangents change when their key gets a new neighbour.
    const bool splits = KeyAt(place - 1) && KeyAt(following);
    const Handles<double> before = splits ? KeyTangents(place - 1) : Handles<double>{};
    const Handles<double> after = splits ? KeyTangents(following) : Handles<double>{};

    if (CKey* key = AddKey(time, &place)) {
        key->SetValue(value);
        if (splits) SplitSegment(place, before, after);
    }
    return Found(place, index);
}

/// Shares out the handles of a segment between its two halves on either side of key `index`.
void CCurve::SplitSegment(int32_t index, Handles<double> before, Handles<double> after) {
    CKey &previous = *keys_[index - 1], &key = *keys_[index], &next = *keys_[index + 1];
    const Hermite time{previous.Time().Seconds(), next.Time().Seconds(), before.timeRight,
                       after.timeLeft};
    const Hermite value{previous.Value(), next.Value(), before.valueRight, after.valueLeft};
    const double s = time.Solve(key.Time().Seconds());

    // Each half covers only part of the parameter range, so its handles shrink in proportion. A
    // straight segment over 4 seconds with time handles 1 and -1, split at 1 second, has s = 0.25:
    // the outer handles become 0.25 and -0.75, those of the new key -0.25 and 0.75.
    before.timeRight *= s;
    before.valueRight *= s;
    after.timeLeft *= 1 - s;
    after.valueLeft *= 1 - s;
    const double dt = time.HandleAt(s), dv = value.HandleAt(s);

    FixHandles(previous, before);
    FixHandles(key, {-s * dv, (1 - s) * dv, -s * dt, (1 - s) * dt});
    FixHandles(next, after);
    key.SetBit(CKey::kKeepsShape, true);
}

}  // namespace c4d
