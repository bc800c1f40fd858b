/*
 * Parses the text of a photometric profile into an IESLight. Parse handles keyword lines until it
 * meets TILT, after which ReadPhotometry reads a plain sequence of numbers and finishes with the
 * flux. ReadLine cuts lines from unread_, and NextToken cuts tokens from lineRest_; ReadNumber
 * joins the two by fetching further lines when the current one is used up. This shared position
 * only moves forward, so the reads must follow the order of the file exactly.
 */
#include "c4d/lights/IesFileReader.h"

#include <span>
#include <utility>

#include "c4d/lights/IESLight.h"
#include "c4d/math/Scalars.h"

namespace c4d {

namespace {

using namespace std::string_view_literals;

// A longer line is not an error: what exceeds the limit is delivered as the next line.
constexpr size_t kMaxLineLength = 512;
constexpr size_t kMaxTokenLength = 256;
constexpr int32_t kMaxAngles = 1024;
constexpr std::string_view kBlanks = " \t";
// The sv suffix is essential: without it the view would end at the null character, which is itself
// one of the delimiters.
constexpr std::string_view kDelimiters = " \t,=\0"sv;

/// In the order of IESLight::Format, from 1.
constexpr std::string_view kFormatKeywords[] = {"IESNA91", "IESNA:LM-63-1995", "IESNA:LM-63-2002"};
/// In the order of IESLight::Text.
constexpr std::string_view kTextKeywords[] = {"[MANUFAC]", "[LUMCAT]", "[LUMINAIRE]", "[LAMPCAT]",
                                              "[LAMP]"};

// The returned position is the link to the enumerations, so the keyword tables must keep their
// order.
std::optional<int32_t> IndexOf(std::span<const std::string_view> keywords, std::string_view token) {
    const auto found = std::ranges::find(keywords, token);
    if (found == keywords.end()) return std::nullopt;
    return static_cast<int32_t>(found - keywords.begin());
}

/// More lenient than from_chars, as these files need: "+" may stand anywhere, and nothing is 0.
std::optional<double> ParseNumber(std::string_view token) {
    constexpr int kMaxExponent = 9999;

    // Collects digits into the whole part, the fraction or the exponent, depending on what came
    // before. "-1.5e2" gives 1, then 1.5, then an exponent of 2, and so -150.
    double value = 0, place = 0.1;
    int exponent = 0;
    bool negative = false, inFraction = false, inExponent = false, negativeExponent = false;
    for (size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (c >= '0' && c <= '9') {
            const int digit = c - '0';
            if (inExponent) {
                // The cap keeps a long run of exponent digits from overflowing the int.
                exponent = std::min(exponent * 10 + digit, kMaxExponent);
            } else if (inFraction) {
                value += digit * place;
                place *= 0.1;
            } else {
                value = value * 10 + digit;
            }
        } else if (c == '-' && (inExponent || i == 0)) {
            (inExponent ? negativeExponent : negative) = true;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else if ((c == 'E' || c == 'e') && !inExponent) {
            inExponent = true;
        } else if (c != '+') {
            return std::nullopt;
        }
    }
    if (inExponent) value *= std::pow(10.0, negativeExponent ? -exponent : exponent);
    // A huge exponent turns the value into infinity, which is refused here like an invalid
    // character.
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

/// The signs of the width, length and height say what shape the opening has.
struct OpeningRule {
    std::string_view signs;
    IESLight::Shape shape;
    std::string_view dimensions;  ///< which of the three gives each one
};

// Each entry maps a sign pattern to a shape and names the source of each dimension. Width -2,
// length 0 and height 3 give "-0+", a cylinder with "WWH", hence the dimensions 2, 2, 3. Patterns
// must be unique, since the first match wins.
constexpr OpeningRule kOpeningRules[] = {
    {"++0", IESLight::kRectangle, "WL0"},     {"+0+", IESLight::kRectangle, "WH0"},
    {"0++", IESLight::kRectangle, "HL0"},     {"+++", IESLight::kBox, "WLH"},
    {"-00", IESLight::kDisc, "WWW"},          {"-0-", IESLight::kSphere, "WWW"},
    {"-0+", IESLight::kCylinder, "WWH"},      {"0+-", IESLight::kLyingCylinder, "LHH"},
    {"+0-", IESLight::kLyingCylinder, "WHH"}, {"-++", IESLight::kDisc, "WL0"},
    {"+-+", IESLight::kDisc, "WL0"},          {"-+-", IESLight::kSphere, "WLH"},
    {"+--", IESLight::kSphere, "WLH"},
};

void SetOpening(IESLight& light, const C4DVector& size, int32_t unitsType) {
    constexpr int32_t kFeet = 1;
    constexpr double kMetresPerFoot = 0.3048;

    std::string signs;
    for (int axis = 0; axis < 3; ++axis) signs += size[axis] > 0 ? '+' : size[axis] < 0 ? '-' : '0';
    const auto* rule = std::ranges::find(kOpeningRules, signs, &OpeningRule::signs);
    // Stays in force for a pattern that is not in the table, such as "000": a point without
    // dimensions.
    light.shape = IESLight::kPoint;
    light.dimensions = {};
    if (rule == std::end(kOpeningRules)) return;

    light.shape = rule->shape;
    for (int axis = 0; axis < 3; ++axis) {
        const size_t source = "WLH"sv.find(rule->dimensions[axis]);
        // A '0' in the rule names no source, so that dimension keeps its zero.
        if (source == std::string_view::npos) continue;
        // The sign has served its purpose in choosing the rule; only the magnitude is kept,
        // converted from feet where needed.
        light.dimensions[axis] =
            std::abs(size[static_cast<int>(source)]) * (unitsType == kFeet ? kMetresPerFoot : 1);
    }
}

}  // namespace

bool IesFileReader::Parse(IESLight& light) {
    while (ReadLine()) {
        // A line of blanks yields the empty keyword, which matches nothing and is passed over.
        const std::string_view keyword = NextToken().value_or("");
        if (const auto format = IndexOf(kFormatKeywords, keyword)) {
            // The table counts from 0, but the enumeration reserves 0 for an unknown format.
            light.format = *format + 1;
        } else if (const auto text = IndexOf(kTextKeywords, keyword)) {
            const std::string_view rest = RestOfLine();
            if (!rest.empty()) light.texts[*text] = Utf16String::FromText(rest);
        } else if (keyword == "TILT") {
            // The equals sign is a delimiter, so "TILT=NONE" arrives as two tokens. A word other
            // than the two below leaves light.tilt as it was.
            const auto tilt = NextToken();
            if (tilt == "NONE") light.tilt = IESLight::kTiltNone;
            if (tilt == "INCLUDE") light.tilt = IESLight::kTiltIncluded;
            // The keyword part ends here for good; the numbers that follow decide the result. A
            // text without this line fails at the end of the input.
            return tilt && ReadPhotometry(light);
        }
    }
    return false;
}

bool IesFileReader::ReadPhotometry(IESLight& light) {
    constexpr double kSmallestLampFactor = 0.0001;

    // A tilt table in a file of its own is not supported.
    if (light.tilt != IESLight::kTiltNone &&
        !(light.tilt == IESLight::kTiltIncluded && SkipTiltTable())) {
        return false;
    }

    // Skipped: the lamps and their lumens, the photometric type, and the input watts.
    double multiplier = 0, ballastFactor = 0, lampFactor = 0;
    int32_t verticalCount = 0, horizontalCount = 0, unitsType = 0;
    C4DVector size;
    // The short-circuit chain reads in file order and stops at the first bad number, so neither
    // the calls nor the skips between them can be rearranged.
    if (!SkipNumbers(2) || !ReadNumber(multiplier) || !ReadInt(verticalCount) ||
        !ReadInt(horizontalCount) || !SkipNumbers(1) || !ReadInt(unitsType) ||
        !ReadNumber(size.x) || !ReadNumber(size.y) || !ReadNumber(size.z)) {
        return false;
    }
    SetOpening(light, size, unitsType);
    if (!ReadNumber(ballastFactor) || !ReadNumber(lampFactor) || !SkipNumbers(1)) return false;
    // A factor of zero or close to it would make the whole profile dark, so it counts as 1.
    if (lampFactor < kSmallestLampFactor) lampFactor = 1;

    const auto [fewest, most] = std::minmax(verticalCount, horizontalCount);
    // The limits are checked before any allocation. They also keep the product of the counts at no
    // more than 1024 * 1024, which fits in an int.
    if (fewest < 0 || most > kMaxAngles || !ReadNumbers(verticalCount, light.verticalAngles) ||
        !ReadNumbers(horizontalCount, light.horizontalAngles) ||
        !ReadNumbers(verticalCount * horizontalCount, light.candela)) {
        return false;
    }
    for (double& value : light.candela) {
        // The factors have to be applied before ComputeFlux, which takes the maximum from these
        // values.
        value *= ballastFactor * multiplier * lampFactor;
        if (!std::isfinite(value)) return false;
    }
    light.ComputeFlux();
    return true;
}

bool IesFileReader::SkipTiltTable() {
    // The lamp's geometry, then an angle and a factor for each entry.
    int32_t count = 0;
    // Three entries mean six numbers to skip. Doubling in 64 bits avoids overflow for a large
    // count.
    return SkipNumbers(1) && ReadInt(count) && SkipNumbers(2 * int64_t{count});
}

bool IesFileReader::ReadLine() {
    line_.clear();
    while (!unread_.empty() && line_.size() < kMaxLineLength) {
        const char c = unread_.front();
        unread_.remove_prefix(1);
        // A newline ends the line only when something has been collected, so empty lines are
        // skipped and an empty result means the end of the input.
        if (c == '\n' && !line_.empty()) break;
        if (c != '\n' && c != '\r') line_ += c;
    }
    // lineRest_ and the tokens cut from it point into line_, so they are valid only until the next
    // ReadLine.
    lineRest_ = line_;
    return !line_.empty();
}

std::optional<std::string_view> IesFileReader::NextToken() {
    const size_t start = lineRest_.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) return std::nullopt;
    // Blanks are skipped before a token but commas are not. "1,,2" therefore gives "1", an empty
    // token and "2", and ParseNumber reads the empty one as 0.
    const size_t end = std::min(lineRest_.find_first_of(kDelimiters, start), lineRest_.size());
    const std::string_view token = lineRest_.substr(start, std::min(end - start, kMaxTokenLength));
    // Removes the token with one delimiter. The full length is removed even when the returned
    // token was shortened, so its tail does not appear as another token.
    lineRest_.remove_prefix(std::min(end + 1, lineRest_.size()));
    return token;
}

std::string_view IesFileReader::RestOfLine() {
    const size_t start = std::min(lineRest_.find_first_not_of(kBlanks), lineRest_.size());
    // Empties the rest of the line, so the next NextToken finds nothing until another line is
    // read.
    return std::exchange(lineRest_, {}).substr(start, kMaxTokenLength);
}

bool IesFileReader::ReadNumber(double& number) {
    std::optional<std::string_view> token;
    // A list of numbers may be spread over lines in any way; only the end of the input makes this
    // loop fail.
    while (!(token = NextToken())) {
        if (!ReadLine()) return false;
    }
    const std::optional<double> parsed = ParseNumber(*token);
    // An unreadable token sets the number to 0 as well as returning false.
    number = parsed.value_or(0);
    return parsed.has_value();
}

bool IesFileReader::ReadInt(int32_t& number) {
    double real = 0;
    if (!ReadNumber(real)) return false;
    number = TruncateToInt(real);
    // A fraction is cut off and accepted, so 2.7 gives 2. The comparison fails for a value whose
    // whole part does not fit in an int32_t.
    return number == std::trunc(real);
}

bool IesFileReader::ReadNumbers(size_t count, std::vector<double>& numbers) {
    numbers.assign(count, 0);
    // The vector is sized first and then filled in place, stopping at the first failure. A count
    // of 0 succeeds with an empty list.
    return std::ranges::all_of(numbers, [this](double& number) { return ReadNumber(number); });
}

bool IesFileReader::SkipNumbers(int64_t count) {
    double unused = 0;
    // A negative count skips nothing and succeeds. The skipped tokens still have to be valid
    // numbers.
    for (int64_t i = 0; i < count; ++i) {
        if (!ReadNumber(unused)) return false;
    }
    return true;
}

}  // namespace c4d
