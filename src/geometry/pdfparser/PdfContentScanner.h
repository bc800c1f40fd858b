#pragma once

#include <string_view>
#include <vector>

namespace voxtrel::pdfparser {

/// One operator of a content stream and the tokens in front of it.
struct PdfContentOp {
    std::string_view name;
    /// In file order. Strings keep their brackets and names their slash; the members of an array or
    /// a dictionary count as operands themselves.
    std::vector<std::string_view> operands;

    /// Operand `index` of an operator that takes `count`. They are counted back from the operator,
    /// and those that are missing are empty, which reads as 0.
    std::string_view Text(size_t index, size_t count) const;
    float Number(size_t index = 0, size_t count = 1) const;
};

/// Splits a content stream into operations, passing over comments and inline images.
class PdfContentScanner {
public:
    explicit PdfContentScanner(std::string_view content) : data_(content) {}

    /// Replaces `op` with the next operation; false at the end of the stream.
    bool Next(PdfContentOp& op);

private:
    std::string_view NextToken();
    void SkipInlineImage();

    std::string_view data_;
    size_t position_ = 0;
};

}  // namespace voxtrel::pdfparser
