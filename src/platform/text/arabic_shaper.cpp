/*
 * Prepares Arabic-script text by choosing each letter's joined form and writing each line in
 * reversed order, with left-to-right runs kept readable. shape splits the text at line feeds and
 * gives each piece to shapeLine, which first has joinLetters pick the forms while the letters
 * still stand in reading order, since a form depends on its neighbours there. Only then are the
 * runs marked and the line turned round. toUtf16 and toUtf8 convert between this and UTF-8, and no
 * state is kept between calls.
 */
#include "platform/text/arabic_shaper.h"

#include <array>
#include <optional>
#include <vector>

namespace velmora::text {

namespace {

// How a letter connects: None to neither side, Right only to the letter before it, Dual to both
// sides.
enum class Joining { None, Right, Dual };

// Presentation forms of one letter: isolated, final, initial, medial. Letters
// that join only to the letter before them have no initial or medial form.
struct Letter {
    char16_t code;
    Joining joining;
    // A 0 stands for a form that does not exist. joinLetters does not pick one: forms 2 and 3 need
    // a Dual letter, and a None letter stays at form 0.
    std::array<char16_t, 4> forms;
};

constexpr char16_t kLam = 0x0644;

// clang-format off
constexpr std::array kLetters{
    Letter{0x0621, Joining::None,  {0xFE80, 0, 0, 0}},
    Letter{0x0622, Joining::Right, {0xFE81, 0xFE82, 0, 0}},
    Letter{0x0623, Joining::Right, {0xFE83, 0xFE84, 0, 0}},
    Letter{0x0624, Joining::Right, {0xFE85, 0xFE86, 0, 0}},
    Letter{0x0625, Joining::Right, {0xFE87, 0xFE88, 0, 0}},
    Letter{0x0626, Joining::Dual,  {0xFE89, 0xFE8A, 0xFE8B, 0xFE8C}},
    Letter{0x0627, Joining::Right, {0xFE8D, 0xFE8E, 0, 0}},
    Letter{0x0628, Joining::Dual,  {0xFE8F, 0xFE90, 0xFE91, 0xFE92}},
    Letter{0x0629, Joining::Right, {0xFE93, 0xFE94, 0, 0}},
    Letter{0x062A, Joining::Dual,  {0xFE95, 0xFE96, 0xFE97, 0xFE98}},
    Letter{0x062B, Joining::Dual,  {0xFE99, 0xFE9A, 0xFE9B, 0xFE9C}},
    Letter{0x062C, Joining::Dual,  {0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0}},
    Letter{0x062D, Joining::Dual,  {0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4}},
    Letter{0x062E, Joining::Dual,  {0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8}},
    Letter{0x062F, Joining::Right, {0xFEA9, 0xFEAA, 0, 0}},
    Letter{0x0630, Joining::Right, {0xFEAB, 0xFEAC, 0, 0}},
    Letter{0x0631, Joining::Right, {0xFEAD, 0xFEAE, 0, 0}},
    Letter{0x0632, Joining::Right, {0xFEAF, 0xFEB0, 0, 0}},
    Letter{0x0633, Joining::Dual,  {0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4}},
    Letter{0x0634, Joining::Dual,  {0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8}},
    Letter{0x0635, Joining::Dual,  {0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC}},
    Letter{0x0636, Joining::Dual,  {0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0}},
    Letter{0x0637, Joining::Dual,  {0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4}},
    Letter{0x0638, Joining::Dual,  {0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8}},
    Letter{0x0639, Joining::Dual,  {0xFEC9, 0xFECA, 0xFECB, 0xFECC}},
    Letter{0x063A, Joining::Dual,  {0xFECD, 0xFECE, 0xFECF, 0xFED0}},
    Letter{0x0641, Joining::Dual,  {0xFED1, 0xFED2, 0xFED3, 0xFED4}},
    Letter{0x0642, Joining::Dual,  {0xFED5, 0xFED6, 0xFED7, 0xFED8}},
    Letter{0x0643, Joining::Dual,  {0xFED9, 0xFEDA, 0xFEDB, 0xFEDC}},
    Letter{0x0644, Joining::Dual,  {0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0}},
    Letter{0x0645, Joining::Dual,  {0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4}},
    Letter{0x0646, Joining::Dual,  {0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8}},
    Letter{0x0647, Joining::Dual,  {0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC}},
    Letter{0x0648, Joining::Right, {0xFEED, 0xFEEE, 0, 0}},
    Letter{0x0649, Joining::Dual,  {0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF}},
    Letter{0x064A, Joining::Dual,  {0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4}},
    Letter{0x067E, Joining::Dual,  {0xFB56, 0xFB57, 0xFB58, 0xFB59}},
    Letter{0x0686, Joining::Dual,  {0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D}},
    Letter{0x0698, Joining::Right, {0xFB8A, 0xFB8B, 0, 0}},
    Letter{0x06A9, Joining::Dual,  {0xFB8E, 0xFB8F, 0xFB90, 0xFB91}},
    Letter{0x06AF, Joining::Dual,  {0xFB92, 0xFB93, 0xFB94, 0xFB95}},
};

// Lam followed by one of these alefs makes a ligature: isolated and final form.
struct LamAlef { char16_t alef; char16_t isolated; char16_t final; };
// Two forms are enough: these alefs do not join to the letter after them, so neither does the
// ligature.
constexpr std::array kLamAlefs{
    LamAlef{0x0622, 0xFEF5, 0xFEF6},
    LamAlef{0x0623, 0xFEF7, 0xFEF8},
    LamAlef{0x0625, 0xFEF9, 0xFEFA},
    LamAlef{0x0627, 0xFEFB, 0xFEFC},
};
// clang-format on

const Letter* findLetter(char16_t c) {
    for (const auto& letter : kLetters) {
        if (letter.code == c) return &letter;
    }
    // Null covers whatever the table lacks, such as a space or a digit; joinLetters copies it
    // unchanged and the letters on either side do not join across it.
    return nullptr;
}

std::optional<LamAlef> lamAlef(char16_t alef) {
    for (const auto& ligature : kLamAlefs) {
        if (ligature.alef == alef) return ligature;
    }
    return std::nullopt;
}

bool isDiacritic(char16_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}
bool isArabicScript(char16_t c) {
    // The digits 0x0660 to 0x0669 are left out, so that a number made of them forms a
    // left-to-right run and is not reversed.
    return (c >= 0x0600 && c <= 0x06FF && !(c >= 0x0660 && c <= 0x0669)) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool joinsToNext(const Letter* letter) {
    // Right letters fail here: they connect backwards only, so the letter after them begins a new
    // group.
    return letter != nullptr && letter->joining == Joining::Dual;
}
bool joins(const Letter* letter) {
    return letter != nullptr && letter->joining != Joining::None;
}

// A bracket in reversed text must be exchanged for its partner, or a pair would open away from
// what it encloses.
char16_t mirrored(char16_t c) {
    switch (c) {
        case u'(':
            return u')';
        case u')':
            return u'(';
        case u'[':
            return u']';
        case u']':
            return u'[';
        case u'<':
            return u'>';
        case u'>':
            return u'<';
        default:
            return c;
    }
}

// Joins the letters of one line, still in logical order.
std::u16string joinLetters(std::u16string_view line) {
    std::u16string plain;
    for (const char16_t c : line) {
        // Marks go before any joining is worked out; one left between two letters would be taken
        // for their neighbour and break the join.
        if (isDiacritic(c)) continue;
        // Western digits become Arabic-Indic ones by their distance from '0': '7' gives 0x0660 + 7
        // = 0x0667.
        plain += (c >= u'0' && c <= u'9') ? static_cast<char16_t>(0x0660 + (c - u'0')) : c;
    }
    std::u16string shaped;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const Letter* letter = findLetter(plain[i]);
        if (letter == nullptr) {
            shaped += plain[i];
            continue;
        }
        // Neighbours are looked up in the unshaped text, because the presentation forms already
        // written are not codes in the table.
        const Letter* before = i > 0 ? findLetter(plain[i - 1]) : nullptr;
        const bool joinedBefore = joinsToNext(before) && joins(letter);
        if (letter->code == kLam && i + 1 < plain.size()) {
            // Lam and alef merge into one character, and the extra step of i skips the alef. Lam
            // with 0x0627 gives 0xFEFB alone, and 0xFEFC after a beh, which joins to it.
            if (const auto ligature = lamAlef(plain[i + 1])) {
                shaped += joinedBefore ? ligature->final : ligature->isolated;
                ++i;
                continue;
            }
        }
        const Letter* after = i + 1 < plain.size() ? findLetter(plain[i + 1]) : nullptr;
        const bool joinedAfter = joinsToNext(letter) && joins(after);
        // The number is the index into forms. For 0x0628 0x0627 0x0628 the first beh joins only
        // onward and takes form 2 (0xFE91), the alef joins only backward and takes form 1
        // (0xFE8E), and the last beh, which an alef does not join to, takes form 0 (0xFE8F).
        const std::size_t form = joinedBefore ? (joinedAfter ? 3 : 1) : (joinedAfter ? 2 : 0);
        shaped += letter->forms[form];
    }
    return shaped;
}

// Whether the character belongs to a left-to-right run: everything but
// Arabic-script letters and white space.
bool isLeftToRight(char16_t c) {
    // Punctuation counts as left-to-right at first; shapeLine takes the mark off again where a run
    // holds nothing strong.
    return !isArabicScript(c) && c != u' ' && c != u'\t';
}

// Letters and digits that give a run its left-to-right direction.
bool isStrong(char16_t c) {
    // There is no test for '0' to '9', because joinLetters has already turned them into 0x0660 to
    // 0x0669. The two values excluded below are the multiplication and division signs, which are
    // symbols among accented letters.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0x0660 && c <= 0x0669) ||
           (c >= 0x00C0 && c < 0x0600 && c != 0x00D7 && c != 0x00F7) || (c >= 0x1E00 && c < 0x2000);
}

}  // namespace

std::u16string shapeLine(std::u16string_view line) {
    const std::u16string logical = joinLetters(line);
    // Mark the left-to-right runs; a single space between two such characters
    // belongs to the run, so that "Guest Player" stays in its order.
    std::vector<bool> ltr(logical.size());
    for (std::size_t i = 0; i < logical.size(); ++i) ltr[i] = isLeftToRight(logical[i]);
    // The bounds leave out the first and last character, which lack a neighbour on one side. Of
    // two spaces in a row neither is taken in, so they split the run.
    for (std::size_t i = 1; i + 1 < logical.size(); ++i) {
        if (logical[i] == u' ' && ltr[i - 1] && isLeftToRight(logical[i + 1])) ltr[i] = true;
    }
    // A run of nothing but symbols and punctuation has no direction of its own:
    // it goes with the right-to-left text around it, brackets mirrored.
    for (std::size_t start = 0; start < logical.size();) {
        if (!ltr[start]) {
            ++start;
            continue;
        }
        std::size_t end = start;
        bool strong = false;
        while (end < logical.size() && ltr[end]) {
            if (isStrong(logical[end])) strong = true;
            ++end;
        }
        // One strong character keeps the whole run: a number with a percent sign stays together,
        // while a lone "(" or "..." loses its mark.
        if (!strong)
            std::fill(ltr.begin() + static_cast<std::ptrdiff_t>(start),
                      ltr.begin() + static_cast<std::ptrdiff_t>(end), false);
        start = end;
    }
    // Reverse the whole line, then put each left-to-right run back in order.
    std::u16string visual;
    visual.reserve(logical.size());
    std::size_t end = logical.size();
    // Walks from the end, copying unmarked characters one by one and marked runs whole. Arabic
    // letters X and Y, a space and the number 12 come out as the number 12, a space, Y and X.
    while (end > 0) {
        if (!ltr[end - 1]) {
            visual += mirrored(logical[end - 1]);
            --end;
            continue;
        }
        std::size_t start = end;
        while (start > 0 && ltr[start - 1]) --start;
        // Runs are copied without mirroring, so the brackets in "f(x)" stay as they were typed.
        visual.append(logical, start, end - start);
        end = start;
    }
    return visual;
}

// Lines are shaped one at a time, so the reversal never carries text across a feed and the lines
// keep their order. A feed at the end is kept, followed by an empty line, and empty text gives an
// empty result.
std::u16string shape(std::u16string_view text) {
    std::u16string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find(u'\n', start);
        result += shapeLine(text.substr(
            start, feed == std::u16string_view::npos ? std::u16string_view::npos : feed - start));
        if (feed == std::u16string_view::npos) break;
        result += u'\n';
        start = feed + 1;
    }
    return result;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // The default for a byte that starts no sequence, or whose sequence is cut off by the end
        // of the text: it becomes 0xFFFD, and only that one byte is stepped over.
        char32_t code = 0xFFFD;
        std::size_t length = 1;
        if (byte < 0x80) {
            code = byte;
        } else if ((byte >> 5U) == 0x6 && i + 1 < utf8.size()) {
            // The lead byte gives the upper five bits and the next byte the lower six: 0xD9 0x84
            // is 0x19 shifted by six, plus 0x04, which makes 0x0644.
            code = ((byte & 0x1FU) << 6U) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3FU);
            length = 2;
        } else if ((byte >> 4U) == 0xE && i + 2 < utf8.size()) {
            code = ((byte & 0x0FU) << 12U) |
                   ((static_cast<unsigned char>(utf8[i + 1]) & 0x3FU) << 6U) |
                   (static_cast<unsigned char>(utf8[i + 2]) & 0x3FU);
            length = 3;
        } else if ((byte >> 3U) == 0x1E && i + 3 < utf8.size()) {
            code = ((byte & 0x07U) << 18U) |
                   ((static_cast<unsigned char>(utf8[i + 1]) & 0x3FU) << 12U) |
                   ((static_cast<unsigned char>(utf8[i + 2]) & 0x3FU) << 6U) |
                   (static_cast<unsigned char>(utf8[i + 3]) & 0x3FU);
            length = 4;
        }
        i += length;
        if (code >= 0x10000) {
            // Codes beyond 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
            // upper bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10U));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FFU));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // A surrogate pair is put back into one code first, as UTF-8 writes it as a single
            // four-byte sequence; the extra step of i passes the second half.
            code = 0x10000 + ((code - 0xD800) << 10U) + (utf16[i + 1] - 0xDC00U);
            ++i;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            // The reverse of the two-byte case in toUtf16: 0x0644 gives 0xC0 with 0x19, which is
            // 0xD9, and 0x80 with 0x04, which is 0x84.
            out += static_cast<char>(0xC0U | (code >> 6U));
            out += static_cast<char>(0x80U | (code & 0x3FU));
        } else if (code < 0x10000) {
            // The presentation forms fall here, so a shaped letter takes three bytes where the
            // plain one took two: 0xFE8E becomes 0xEF 0xBA 0x8E.
            out += static_cast<char>(0xE0U | (code >> 12U));
            out += static_cast<char>(0x80U | ((code >> 6U) & 0x3FU));
            out += static_cast<char>(0x80U | (code & 0x3FU));
        } else {
            out += static_cast<char>(0xF0U | (code >> 18U));
            out += static_cast<char>(0x80U | ((code >> 12U) & 0x3FU));
            out += static_cast<char>(0x80U | ((code >> 6U) & 0x3FU));
            out += static_cast<char>(0x80U | (code & 0x3FU));
        }
    }
    return out;
}

}  // namespace velmora::text
