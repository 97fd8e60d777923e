#pragma once

#include <string>
#include <string_view>

namespace velmora::text {

// The shaping routine for Persian text that the program composes at run time.
// shapeLine() takes one line in logical order and returns it in visual order,
// left to right as drawn:
//  - every Arabic-script letter it knows becomes its contextual presentation
//    form (isolated, final, initial, medial), and lam-alef becomes a ligature;
//  - diacritic marks are removed;
//  - Western digits become Arabic-Indic digits;
//  - the characters are reversed, except that runs of Latin letters, digits,
//    symbols and punctuation (with single spaces inside them) keep their own
//    order when they hold a letter or digit; other runs of symbols go with
//    the right-to-left text, and their brackets are mirrored.
// It knows U+0621 to U+063A, U+0641 to U+064A and the Persian letters U+067E,
// U+0686, U+0698, U+06A9 and U+06AF; not the Persian yeh U+06CC.
std::u16string shapeLine(std::u16string_view line);

// Each line shaped by itself; lines are separated by line feeds.
std::u16string shape(std::u16string_view text);

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace velmora::text
