#include "standalone/project/MeantKeys.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "foundation/text/Text.h"

namespace voxtrel::standalone {
namespace {

/// Keys are short, and a longer text is no key misspelt.
constexpr size_t kLongestCompared = 64;

/// The fewest letters to add, remove, change or swap with the next, in any case, that turn one
/// text into the other.
size_t CountEdits(std::string_view from, std::string_view to) {
    const std::string a = ToLower(from), b = ToLower(to);
    // Three rows of the table: two back, one back, this one.
    std::vector<size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
    std::iota(last.begin(), last.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                row[j] = std::min(row[j], before[j - 2] + 1);
            }
        }
        std::swap(before, last);
        std::swap(last, row);
    }
    return last[b.size()];
}

/// One slip in a short key, two in a longer one: more, and another key is as likely.
size_t MostEdits(std::string_view key) {
    constexpr size_t kShortKey = 4;
    return key.size() <= kShortKey ? 1 : 2;
}

}  // namespace

std::optional<std::string_view> FindMeantKey(std::string_view written,
                                             std::span<const std::string_view> keys) {
    if (written.size() > kLongestCompared) return std::nullopt;
    std::optional<std::string_view> meant;
    size_t fewest = SIZE_MAX;
    for (const std::string_view key : keys) {
        const size_t edits = CountEdits(written, key);
        if (edits <= MostEdits(key) && edits < fewest) {
            meant = key;
            fewest = edits;
        }
    }
    return meant;
}

}  // namespace voxtrel::standalone
