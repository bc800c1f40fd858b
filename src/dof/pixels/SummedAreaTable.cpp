/*
 * Expresses a sum over an endlessly continued axis through running sums inside the picture, as the
 * prefix up to `to` minus the prefix up to `from`. The cost therefore does not depend on the
 * length of the interval.
 */
#include "dof/pixels/SummedAreaTable.h"

namespace voxtrel::dof {
namespace {

/// The running sum of the continued axis up to `position`, counted from position 0.
std::array<PrefixTerm, 2> SplitPrefix(int position, int length, EdgeMode mode) {
    const int last = length - 1;
    if (position >= -1 && position <= last) return {{{position, 1}}};

    if (mode == EdgeMode::Clamp) {
        if (position < 0) return {{{0, position + 1.0}}};
        const double beyond = position - last;
        // Each step beyond adds the last value once more, which is the difference of the last two
        // sums. With length 4, position 5 gives 3 * S(3) - 2 * S(2).
        return {{{last, 1 + beyond}, {last - 1, -beyond}}};
    }
    if (mode == EdgeMode::Mirror || mode == EdgeMode::Repeat) {
        const int periods = int(std::floor((position + 1.0) / length));
        const int rest = position + 1 - periods * length;
        const bool reversed = mode == EdgeMode::Mirror && periods % 2 != 0;
        // An odd period runs backwards, so its part is the whole sum less the prefix before it.
        // With length 4, position 5 gives 2 * S(3) - S(1).
        if (reversed) return {{{last, periods + 1.0}, {last - rest, -1}}};
        return {{{last, double(periods)}, {rest - 1, 1}}};
    }
    return {{{position < 0 ? -1 : last, 1}}};
}

}  // namespace

std::array<PrefixTerm, 4> SplitInterval(int from, int to, int length, EdgeMode mode) {
    const auto [a, b] = SplitPrefix(to, length, mode);
    const auto [c, d] = SplitPrefix(from, length, mode);
    return {{a, b, {c.index, -c.factor}, {d.index, -d.factor}}};
}

}  // namespace voxtrel::dof
