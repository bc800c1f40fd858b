#include "geometry/pdfparser/PdfContentScanner.h"

#include <algorithm>

#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {
namespace {

/// More than any operator takes, a text array of kerned glyphs included.
constexpr size_t kMaxOperands = 65536;

bool IsOperand(std::string_view token) {
    const char c = token.front();
    return IsDigit(c) || c == '-' || c == '+' || c == '.' || IsDelimiter(c);
}

/// Tells the operators that follow an inline image from more of its pixels.
bool StartsWithText(std::string_view bytes) {
    constexpr size_t kBytesToCheck = 8;
    return std::ranges::all_of(bytes.substr(0, kBytesToCheck), [](char c) {
        return (c >= ' ' && c <= '~') || IsLineEnd(c) || c == '\t';
    });
}

}  // namespace

std::string_view PdfContentOp::Text(size_t index, size_t count) const {
    const size_t fromEnd = count - index;
    return fromEnd <= operands.size() ? operands[operands.size() - fromEnd] : std::string_view();
}

float PdfContentOp::Number(size_t index, size_t count) const {
    return ParseNumber(Text(index, count));
}

bool PdfContentScanner::Next(PdfContentOp& op) {
    op.operands.clear();
    for (std::string_view token = NextToken(); !token.empty(); token = NextToken()) {
        if (!IsOperand(token)) {
            op.name = token;
            if (token == "ID") SkipInlineImage();
            return true;
        }
        op.operands.push_back(token);
        // An operator counts its operands back from itself, so a run without one keeps its tail.
        if (op.operands.size() > kMaxOperands) {
            op.operands.erase(op.operands.begin(), op.operands.begin() + kMaxOperands / 2);
        }
    }
    return false;
}

std::string_view PdfContentScanner::NextToken() {
    while ((position_ = SkipWhitespace(data_, position_)) < data_.size()) {
        const size_t start = position_;
        const char c = data_[start];
        if (c == '%') {
            position_ = FindLineEnd(data_, start);
        } else if (data_.substr(start).starts_with("<<")) {
            position_ += 2;
        } else if (c == '(' || c == '<') {
            position_ = std::min(FindStringEnd(data_, start) + 1, data_.size());
            return data_.substr(start, position_ - start);
        } else if (c == '/' || !IsDelimiter(c)) {
            position_ = FindTokenEnd(data_, start + 1);
            return data_.substr(start, position_ - start);
        } else {
            ++position_;
        }
    }
    return {};
}

// The pixels carry no length: they end at an "EI" that stands alone.
void PdfContentScanner::SkipInlineImage() {
    constexpr std::string_view kEnd = "EI";
    for (size_t at = data_.find(kEnd, position_); at != data_.npos; at = data_.find(kEnd, at + 1)) {
        const std::string_view rest = data_.substr(at + kEnd.size());
        const bool startsToken = IsWhitespace(data_[at - 1]) || data_[at - 1] == '>';
        if (startsToken && (rest.empty() || IsWhitespace(rest.front())) && StartsWithText(rest)) {
            position_ = at + kEnd.size();
            return;
        }
    }
    position_ = data_.size();
}

}  // namespace voxtrel::pdfparser
