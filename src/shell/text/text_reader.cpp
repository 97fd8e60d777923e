/*
 * Both functions decode UTF-8 to UTF-16, work on the code units and encode the result again.
 * convertToPersian shapes before it reverses, because a letter takes its joined form from its
 * neighbours in reading order, which the reversal turns round.
 */
#include "shell/text/text_reader.h"

#include <algorithm>

#include "platform/text/arabic_shaper.h"

namespace velmora::shell {

namespace {

constexpr char16_t kPersianYeh = 0x06CC;
constexpr char16_t kArabicYeh = 0x064A;

bool isWhiteSpace(char16_t c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The last line has no feed to find, so it gets one as well: "ab\ncd" becomes "ba\ndc\n", and
// "ab\n" becomes "ba\n\n".
std::u16string reversedLines(std::u16string_view source) {
    std::u16string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = source.find(u'\n', start);
        const auto line = source.substr(
            start, feed == std::u16string_view::npos ? std::u16string_view::npos : feed - start);
        result.append(line.rbegin(), line.rend());
        result += u'\n';
        if (feed == std::u16string_view::npos) break;
        start = feed + 1;
    }
    return result;
}

}  // namespace

std::string reverseText(std::string_view text) {
    return text::toUtf8(reversedLines(text::toUtf16(text)));
}

std::string convertToPersian(std::string_view input) {
    std::u16string text = text::toUtf16(input);
    // The shaping routine joins the Arabic yeh but not the Persian one.
    std::replace(text.begin(), text.end(), kPersianYeh, kArabicYeh);
    const auto first = std::find_if_not(text.begin(), text.end(), isWhiteSpace);
    // base() turns the reverse position into one past the last visible character. In a blank text
    // first is the end and last the beginning, so the test below gives an empty string.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isWhiteSpace).base();
    const std::u16string trimmed = first < last ? std::u16string(first, last) : std::u16string();
    return text::toUtf8(reversedLines(text::shape(trimmed)));
}

}  // namespace velmora::shell
