#include "standalone/project/Excerpt.h"

#include "foundation/text/Text.h"

namespace voxtrel::standalone {
namespace {

/// Bytes: about a third of a line, which leaves room for its place and its reason.
constexpr size_t kLongestQuote = 40;

}  // namespace

std::string Excerpt(std::string_view text) {
    if (text.size() <= kLongestQuote) return std::string(text);
    // Cut between characters, never inside one.
    size_t end = kLongestQuote;
    while (end > 0 && IsUtf8Continuation(text[end])) --end;
    return std::string(text.substr(0, end)) + "…";
}

}  // namespace voxtrel::standalone
