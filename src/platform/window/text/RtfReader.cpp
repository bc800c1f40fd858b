/*
 * Turns RTF into runs of styled text in one pass over the bytes. Braces save and restore a State,
 * control words change it, and text goes through Put, which sends it to the runs, the font table
 * or the colour table as the State's destination says. Append looks fonts and colours up as text
 * arrives, so the tables must come before the text that uses them. EscapeRtf does the reverse for
 * plain text, writing what Reader reads back as the same characters.
 */
#include "platform/window/text/RtfReader.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <map>

namespace voxtrel::platform {
namespace {

// At 96 pixels and 144 half-points to the inch, \fs24, which is 12 points, gives 16 pixels.
constexpr float kPixelsPerHalfPoint = 96.0f / 144.0f;
constexpr int kMaxHalfPoints = 400;

/// Code page 1252 from 0x80 on; the rest of it is Latin-1.
constexpr std::u16string_view kCodePage1252 = u"€ ‚ƒ„…†‡ˆ‰Š‹Œ Ž  ‘’“”•–—˜™š›œ žŸ";

constexpr std::pair<std::string_view, std::string_view> kTextWords[] = {
    {"par", "\n"},      {"line", "\n"},     {"tab", "\t"},   {"emdash", "—"}, {"endash", "–"},
    {"ldblquote", "“"}, {"rdblquote", "”"}, {"lquote", "‘"}, {"rquote", "’"}, {"bullet", "•"},
};

constexpr std::string_view kSkippedGroups[] = {"stylesheet", "info", "pict", "header", "footer"};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Holds a view of the document, which must outlive it. Good for one Read, which uses up the input
// and moves the runs out.
class Reader {
public:
    explicit Reader(std::string_view document) : rest_(document) {}

    // Raw line breaks mean nothing in RTF and are skipped, as is a closing brace with no open
    // group. A backslash that ends the input is kept as text.
    std::vector<TextRun> Read() {
        while (!rest_.empty()) {
            const char c = Take();
            if (c == '{') {
                outer_.push_back(state_);
            } else if (c == '}' && !outer_.empty()) {
                state_ = outer_.back();
                outer_.pop_back();
            } else if (c == '\\' && !rest_.empty()) {
                IsLetter(rest_.front()) ? ReadWord() : ReadSymbol();
            } else if (c != '\r' && c != '\n' && c != '}') {
                // A UTF-8 character of several bytes passes through one byte at a time, and Append
                // joins them again in the same run.
                Put({&c, 1});
            }
        }
        return std::move(runs_);
    }

private:
    enum class Destination { Text, FontTable, ColorTable, Skipped };

    /// What a group inherits, and gives back at its end.
    struct State {
        Destination destination = Destination::Text;
        Font font{.pixelSize = 24 * kPixelsPerHalfPoint};
        int fontNumber = 0;
        size_t colorNumber = 0;
        int fallbackLength = 1;
    };

    char Take() {
        const char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }

    // Takes an optional minus sign, which counts towards maxDigits. Without digits nothing is
    // consumed. A number too large for int is consumed but gives no value.
    std::optional<int> TakeNumber(size_t maxDigits, int base) {
        int number = 0;
        const char* first = rest_.data();
        const auto [end, error] =
            std::from_chars(first, first + std::min(maxDigits, rest_.size()), number, base);
        rest_.remove_prefix(size_t(end - first));
        return error == std::errc() ? std::optional(number) : std::nullopt;
    }

    void ReadSymbol() {
        const char symbol = Take();
        if (symbol == '*') {
            // Holds until the closing brace of this group restores the outer State.
            state_.destination = Destination::Skipped;
        } else if (symbol == '\'') {
            const size_t byte = size_t(TakeNumber(2, 16).value_or('?') & 0xff);
            // Only bytes within the table are looked up: \'e9 lies past it and becomes U+00E9
            // directly.
            const bool special = byte >= 0x80 && byte < 0x80 + kCodePage1252.size();
            PutUnit(special ? kCodePage1252[byte - 0x80] : char16_t(byte));
        } else if (symbol == '~') {
            PutUnit(u'\u00a0');
        } else if (symbol == '\\' || symbol == '{' || symbol == '}' || symbol == '\n') {
            // A backslash before a line feed acts as \par. Symbols not handled here are dropped.
            Put({&symbol, 1});
        }
    }

    void ReadWord() {
        const size_t length = size_t(std::ranges::find_if_not(rest_, IsLetter) - rest_.begin());
        const std::string_view word = rest_.substr(0, length);
        rest_.remove_prefix(length);
        const std::optional<int> number = TakeNumber(rest_.size(), 10);
        // One space ends the word and belongs to it: "\fs24 Hi" leaves "Hi", and a second space
        // would be text.
        if (rest_.starts_with(' ')) Take();

        for (const auto& [name, text] : kTextWords) {
            if (name == word) return Put(text);
        }
        if (word == "u") {
            // RTF writes units above 32767 as negative numbers, and the cast wraps them: -10179
            // becomes 0xD83D, the first half of a surrogate pair.
            PutUnit(char16_t(number.value_or('?')));
            // Set after PutUnit, or the escape itself would be skipped.
            toSkip_ = state_.fallbackLength;
        } else {
            SetDestination(word);
            // A missing number means on: \b is bold, \b0 is not.
            SetStyle(word, number.value_or(1));
        }
    }

    void SetDestination(std::string_view word) {
        if (word == "fonttbl") state_.destination = Destination::FontTable;
        if (word == "colortbl") state_.destination = Destination::ColorTable;
        if (std::ranges::count(kSkippedGroups, word)) state_.destination = Destination::Skipped;
    }

    void SetStyle(std::string_view word, int number) {
        Font& font = state_.font;
        if (word == "b") font.weight = number ? FontWeight::Bold : FontWeight::Regular;
        if (word == "i") font.italic = number != 0;
        if (word == "ul" || word == "ulnone") font.underline = word == "ul" && number != 0;
        if (word == "fs")
            font.pixelSize = float(std::clamp(number, 1, kMaxHalfPoints)) * kPixelsPerHalfPoint;
        if (word == "plain") font = State().font;
        // Inside the font table this names the entry being defined; in text it selects one.
        if (word == "f" || word == "deff") state_.fontNumber = number;
        // A negative number turns into a huge index, which Append finds outside the table and
        // treats as no colour.
        if (word == "cf") state_.colorNumber = size_t(number);
        if (word == "uc") state_.fallbackLength = number;
        if (word == "red") NextColor().r = uint8_t(number);
        if (word == "green") NextColor().g = uint8_t(number);
        if (word == "blue") NextColor().b = uint8_t(number);
    }

    // Begins an entry at its first component, so a ";" with none before it stores an empty one.
    // After "\colortbl;\red255;" \cf0 means the viewer's colour and \cf1 the one with red 255.
    Color& NextColor() { return nextColor_ ? *nextColor_ : nextColor_.emplace(); }

    // A high surrogate waits in units_ for its other half, as the two convert to UTF-8 only
    // together. While skipping, the unit just counts as one character.
    void PutUnit(char16_t unit) {
        if (toSkip_ > 0) return Put({});
        units_ += QChar(unit);
        if (!QChar(unit).isHighSurrogate()) Put(std::exchange(units_, {}).toStdString());
    }

    // Each call counts as one skipped character, whatever its length. The tests for ";" work
    // because Read passes plain text byte by byte.
    void Put(std::string_view text) {
        // What follows a Unicode escape is for readers that do not know those.
        if (toSkip_ > 0) {
            --toSkip_;
        } else if (state_.destination == Destination::Text) {
            Append(text);
        } else if (state_.destination == Destination::FontTable && text != ";") {
            families_[state_.fontNumber] += text;
        } else if (state_.destination == Destination::ColorTable && text == ";") {
            colors_.push_back(std::exchange(nextColor_, std::nullopt));
        }
    }

    void Append(std::string_view text) {
        Font font = state_.font;
        // A number that the font table lacks leaves the default family.
        if (families_.contains(state_.fontNumber)) font.family = families_[state_.fontNumber];
        const auto color =
            state_.colorNumber < colors_.size() ? colors_[state_.colorNumber] : std::nullopt;
        // A new run starts only where the font or colour really differs, so a control word that
        // changes nothing does not split the text.
        if (runs_.empty() || runs_.back().font != font || runs_.back().color != color) {
            runs_.push_back({.font = font, .color = color});
        }
        runs_.back().text += text;
    }

    std::string_view rest_;
    State state_;
    std::vector<State> outer_;
    std::map<int, std::string> families_;
    std::vector<std::optional<Color>> colors_;
    std::optional<Color> nextColor_;
    QString units_;
    int toSkip_ = 0;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ReadRtf(std::string_view document) {
    // The plain run has Font's own defaults, not the 16 pixels that Reader starts with. An empty
    // document gives one empty run.
    if (!document.starts_with("{\\rtf")) return {{.text = std::string(document)}};
    return Reader(document).Read();
}

std::string EscapeRtf(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '{' || c == '}') escaped += '\\';
        // The line feed after \par ends the control word; without it, "\par" and a following "abc"
        // would read as one word. Reader skips that line feed.
        escaped += c == '\n' ? std::string_view("\\par\n") : std::string_view(&c, 1);
    }
    return escaped;
}

}  // namespace voxtrel::platform
