#include "shell/text/text_reader.h"

#include <gtest/gtest.h>

#include "platform/text/arabic_shaper.h"

namespace velmora::shell {
namespace {

std::u16string converted(std::string_view text) {
    return text::toUtf16(convertToPersian(text));
}

TEST(ReverseText, EachLineAloneAndEveryLineEnded) {
    EXPECT_EQ(reverseText(""), "\n");
    EXPECT_EQ(reverseText("ab"), "ba\n");
    EXPECT_EQ(reverseText("a\nb"), "a\nb\n");
    EXPECT_EQ(reverseText("ab\r\ncd"), "\rba\ndc\n");
}

TEST(ConvertToPersian, BlankTextGivesOneLineFeed) {
    EXPECT_EQ(convertToPersian(""), "\n");
    EXPECT_EQ(convertToPersian("   "), "\n");
}

TEST(ConvertToPersian, LettersJoinByTheirNeighbours) {
    struct Case {
        const char* text;
        std::u16string expected;  // in logical order, after the two reversals
    };
    const Case cases[] = {
        // beh alone; beh-beh: initial then final
        {"ب", {0xFE8F, u'\n'}},
        {"بب", {0xFE91, 0xFE90, u'\n'}},
        // seen, medial lam? no: salam = seen lam alef meem
        {"سلام", {0xFEB3, 0xFEFC, 0xFEE1, u'\n'}},
        // a word ending in the Persian yeh takes the Arabic yeh's final form
        {"کی", {0xFB90, 0xFEF2, u'\n'}},
        // alef joins only to the letter before it: dal-alef-dal all unjoined after alef
        {"داد", {0xFEA9, 0xFE8D, 0xFEA9, u'\n'}},
        // diacritics go; the letters around them still join
        {"بَب", {0xFE91, 0xFE90, u'\n'}},
        // peh, tcheh, gaf, jeh
        {"پچگژ", {0xFB58, 0xFB7D, 0xFB95, 0xFB8B, u'\n'}},
    };
    for (const auto& c : cases) EXPECT_EQ(converted(c.text), c.expected) << c.text;
}

TEST(ConvertToPersian, DigitsBecomeArabicIndicInTheirOwnOrder) {
    // After both reversals the run of digits is reversed in the string, so the
    // right-to-left label draws it left to right again: 1 then 2 on screen.
    EXPECT_EQ(converted("12"), (std::u16string{0x0662, 0x0661, u'\n'}));
    const auto visual = text::shapeLine(u"ب 12");
    EXPECT_EQ(visual, (std::u16string{0x0661, 0x0662, u' ', 0xFE8F}));
}

TEST(ConvertToPersian, LatinRunsKeepTheirOrderAndBracketsMirror) {
    EXPECT_EQ(text::shapeLine(u"Guest Player"), u"Guest Player");
    // Outside a left-to-right run a bracket is mirrored as the line is reversed.
    EXPECT_EQ(text::shapeLine(u"(ب)"), (std::u16string{u'(', 0xFE8F, u')'}));
}

TEST(ConvertToPersian, DoesNotAccumulate) {
    const auto once = convertToPersian("سکه‌های شما: 24");
    EXPECT_EQ(convertToPersian("سکه‌های شما: 24"), once);
}

}  // namespace
}  // namespace velmora::shell
