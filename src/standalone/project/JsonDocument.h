#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace voxtrel::standalone {

/// Members keep the order in which they are written.
using Json = nlohmann::ordered_json;

/// Printing and copying a document, and reading one, recurse through it: values nested in more
/// containers than this are refused.
constexpr size_t kDeepestJson = 64;

/// Takes the parser's events for a text, and can tell a fault of its own where in the text it is.
class JsonEvents : public nlohmann::json_sax<Json> {
public:
    bool binary(binary_t&) final { return false; }  // JSON text has none
    [[noreturn]] bool parse_error(std::size_t offset, const std::string& token,
                                  const nlohmann::detail::exception& error) final;

protected:
    /// Throws `HostError` with `problem` and where the byte at `offset` is, as "(line 3, column
    /// 7)".
    [[noreturn]] void FailAt(size_t offset, std::string_view problem) const;
    /// Throws `HostError` unless a container opened inside `open` others may be kept: the bracket
    /// that the parser has just read is named.
    void CheckDepth(size_t open) const;
    /// Where the text begins that the parser last gave as a name or a text.
    size_t TextStart() const;

private:
    friend void ReadJsonEvents(std::string_view text, JsonEvents& events);

    std::string_view text_;
    const char* read_ = nullptr;  ///< Past the last byte that the parser has read.
};

/// Gives the parser's events for `text` to `events`. A fault throws `HostError` with its line and
/// column.
void ReadJsonEvents(std::string_view text, JsonEvents& events);

/// Throws `HostError` as `ReadJsonEvents` does, or when the document is nested too deeply. Time and
/// memory grow in proportion to the text.
Json ParseJson(std::string_view text);

}  // namespace voxtrel::standalone
