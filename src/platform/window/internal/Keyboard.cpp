/*
 * Turns Qt key events into virtual key codes and the text that they type. VirtualKey goes from the
 * most specific source to the most general: the X11 symbol of a modifier, the keypad, the function
 * keys, the named keys and last the printable characters. TypedText uses its result for
 * combinations with Ctrl, and Qt's own text for other keys apart from Backtab. A key that is not
 * recognised gives 0. Nothing is kept between calls.
 */
#include "platform/window/internal/Keyboard.h"

#include <span>

#include "platform/window/Keys.h"

namespace voxtrel::platform {
namespace {

struct KeyPair {
    int from, virtualKey;
};

/// X11 key symbols of the modifiers, which Qt's key codes do not tell apart.
constexpr KeyPair kModifierSymbols[] = {
    {0xffe1, key::kLeftShift},    {0xffe2, key::kRightShift}, {0xffe3, key::kLeftControl},
    {0xffe4, key::kRightControl}, {0xffe9, key::kLeftAlt},    {0xffea, key::kRightAlt},
};

constexpr KeyPair kKeypadKeys[] = {
    {'*', key::kMultiply}, {'+', key::kAdd},     {'-', key::kSubtract},
    {'.', key::kDecimal},  {',', key::kDecimal}, {'/', key::kDivide},
};

constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, key::kBackspace},
    {Qt::Key_Tab, key::kTab},
    {Qt::Key_Backtab, key::kTab},
    {Qt::Key_Return, key::kEnter},
    {Qt::Key_Enter, key::kEnter},
    {Qt::Key_Escape, key::kEscape},
    {Qt::Key_Space, key::kSpace},
    {Qt::Key_Pause, key::kPause},
    {Qt::Key_CapsLock, key::kCapsLock},
    {Qt::Key_PageUp, key::kPageUp},
    {Qt::Key_PageDown, key::kPageDown},
    {Qt::Key_End, key::kEnd},
    {Qt::Key_Home, key::kHome},
    {Qt::Key_Left, key::kLeft},
    {Qt::Key_Up, key::kUp},
    {Qt::Key_Right, key::kRight},
    {Qt::Key_Down, key::kDown},
    {Qt::Key_Insert, key::kInsert},
    {Qt::Key_Delete, key::kDelete},
    {Qt::Key_Dead_Grave, key::kBackquote},
};

/// Qt names a key by what it types, so each is here with and without Shift.
constexpr struct {
    char plain, shifted;
    int virtualKey;
} kPunctuationKeys[] = {
    {';', ':', key::kSemicolon},    {'=', '+', key::kPlus},        {',', '<', key::kComma},
    {'-', '_', key::kMinus},        {'.', '>', key::kPeriod},      {'/', '?', key::kSlash},
    {'`', '~', key::kBackquote},    {'[', '{', key::kOpenBracket}, {'\\', '|', key::kBackslash},
    {']', '}', key::kCloseBracket}, {'\'', '"', key::kQuote},
};

// The place in the string is the digit on a US keyboard: '%' is at 5, so it stands for the 5 key.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";
constexpr char32_t kDeleteCharacter = 0x7f;

int Find(std::span<const KeyPair> table, int from) {
    for (const KeyPair& pair : table) {
        if (pair.from == from) return pair.virtualKey;
    }
    return 0;
}

int PrintableKey(char character) {
    // Capitals and digits are their own virtual key codes. Qt names letter keys by their capitals,
    // so small letters need no case.
    if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9')) {
        return character;
    }
    for (const auto& entry : kPunctuationKeys) {
        if (entry.plain == character || entry.shifted == character) return entry.virtualKey;
    }
    const size_t digit = kShiftedDigits.find(character);
    return digit == std::string_view::npos ? 0 : '0' + int(digit);
}

}  // namespace

int VirtualKey(const QKeyEvent& event) {
    const int code = event.key();
    if (const int modifier = Find(kModifierSymbols, int(event.nativeVirtualKey()))) return modifier;
    // Comes before the general cases, which would take a keypad 5 for the one in the top row.
    // Keypad keys such as Home match nothing here and go on to the named keys.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (code >= '0' && code <= '9') return key::kNumpad0 + (code - '0');
        if (const int keypad = Find(kKeypadKeys, code)) return keypad;
    }
    if (code >= Qt::Key_F1 && code <= Qt::Key_F24) return key::kF1 + (code - Qt::Key_F1);
    if (const int named = Find(kNamedKeys, code)) return named;
    // The range is checked before the narrowing to char, which could turn a larger code into an
    // unrelated character.
    return code > 0 && code < 128 ? PrintableKey(char(code)) : 0;
}

std::u32string TypedText(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backtab) return U"\t";
    if (event.modifiers() & Qt::ControlModifier) {
        const int virtualKey = VirtualKey(event);
        if (virtualKey == key::kEnter) return U"\n";
        // Ctrl with a letter types a control character: for C, 'C' - 'A' + 1 is 3.
        if (virtualKey >= 'A' && virtualKey <= 'Z') return {char32_t(virtualKey - 'A' + 1)};
        return {};
    }
    std::u32string text = event.text().toStdU32String();
    // The Delete key can bring this character as its text, though it types nothing.
    std::erase(text, kDeleteCharacter);
    return text;
}

}  // namespace voxtrel::platform
