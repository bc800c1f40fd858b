#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace c4d {

struct IESLight;

/// Parses the text of a photometric file (LM-63, editions 1991 to 2002), once. It is safe on any
/// bytes, which must outlive it.
class IesFileReader {
public:
    explicit IesFileReader(std::string_view text) : unread_(text) {}

    /// After a failure, `light` holds what was read up to there.
    bool Parse(IESLight& light);

private:
    bool ReadPhotometry(IESLight& light);
    bool SkipTiltTable();

    /// The next line that is not empty.
    bool ReadLine();
    /// Nothing at the end of the line; an empty token between two commas.
    std::optional<std::string_view> NextToken();
    std::string_view RestOfLine();

    // These go on into the following lines.
    bool ReadNumber(double& number);
    bool ReadInt(int32_t& number);
    bool ReadNumbers(size_t count, std::vector<double>& numbers);
    bool SkipNumbers(int64_t count);

    std::string_view unread_;
    std::string line_;
    std::string_view lineRest_;
};

}  // namespace c4d
