/*
 * Names the numbers that key events carry in their value and that IsKeyDown takes.
 */
#pragma once

/// Virtual-key numbers, as Win32 has them. A letter is its capital ('W'), a digit itself ('7').
namespace voxtrel::platform::key {

constexpr int kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;
constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27, kSpace = 32;
constexpr int kShift = 16, kControl = 17, kAlt = 18, kPause = 19, kCapsLock = 20;
constexpr int kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46;
// Numpad digits and function keys run on without gaps, so the rest follow by adding: numpad 7 is
// 96 + 7 = 103, and F11 is 112 + 10 = 122.
constexpr int kNumpad0 = 96, kMultiply = 106, kAdd = 107, kSubtract = 109, kDecimal = 110;
constexpr int kDivide = 111, kF1 = 112, kF11 = 122;
constexpr int kLeftShift = 160, kRightShift = 161, kLeftControl = 162, kRightControl = 163;
constexpr int kLeftAlt = 164, kRightAlt = 165;
constexpr int kSemicolon = 186, kPlus = 187, kComma = 188, kMinus = 189, kPeriod = 190;
constexpr int kSlash = 191, kBackquote = 192, kOpenBracket = 219, kBackslash = 220;
constexpr int kCloseBracket = 221, kQuote = 222;
// One past the highest number, 255, so an array of this size can be indexed by any virtual key.
constexpr int kCount = 256;

}  // namespace voxtrel::platform::key
