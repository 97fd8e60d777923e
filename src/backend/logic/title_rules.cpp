/*
 * Parses short operator texts and compares versions and dates, with no state and no side effects.
 * The readers return nullopt for a text out of form, so a caller can tell a bad value from a real
 * one. Update offers pass through versionParts, and its number lists are what isLaterVersion
 * compares.
 */
#include "backend/logic/title_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace velmora::backend {

namespace {
std::optional<int> number(std::string_view text) {
    int value = 0;
    // from_chars skips no blanks, takes no leading "+" and reports overflow as a fault. The check
    // on the end pointer refuses a partly read text such as "10b".
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || fault != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

std::optional<std::vector<int>> versionParts(std::string_view version) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const auto dot = version.find('.', start);
        // For the last part the count is npos, which takes the rest of the text. An empty part, as
        // in "1..2" or "1.", fails in number and refuses the whole version.
        const auto part =
            number(version.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (!part || *part < 0) return std::nullopt;
        parts.push_back(*part);
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

std::optional<long long> versionNumber(std::string_view version) {
    // The result does not order versions: 1.1.0 gives 110, below the 1010 of 1.0.10. Comparison
    // belongs to isLaterVersion.
    std::string digits;
    for (const char c : version) {
        if (c != '.') digits += c;
    }
    long long value = 0;
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || fault != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

bool isLaterVersion(const std::vector<int>& offered, const std::vector<int>& running) {
    const std::size_t length = std::max(offered.size(), running.size());
    for (std::size_t i = 0; i < length; ++i) {
        // Padding with 0 makes 1.0 and 1.0.0 equal, and equal versions are not later.
        const int a = i < offered.size() ? offered[i] : 0;
        const int b = i < running.size() ? running[i] : 0;
        if (a != b) return a > b;
    }
    return false;
}

std::optional<UpdateOffer> readUpdateOffer(std::string_view value) {
    const auto blank = value.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    auto version = versionParts(value.substr(0, blank));
    std::string_view rest = value.substr(blank + 1);
    // Text after a second blank is ignored: "1.2.0 True x" gives 1.2.0, forced. Two blanks in a
    // row leave an empty word, which is refused.
    rest = rest.substr(0, rest.find(' '));
    const std::string word = lower(rest);
    if (!version || (word != "true" && word != "false")) return std::nullopt;
    return UpdateOffer{std::move(*version), word == "true"};
}

std::optional<std::pair<int, std::string>> readAdminMessage(std::string_view value) {
    const auto dash = value.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    // "7-a-b" gives 7 and "a-b"; "x-hi" gives 0 and "hi".
    return std::pair{number(value.substr(0, dash)).value_or(0),
                     std::string(value.substr(dash + 1))};
}

std::optional<std::pair<std::string, std::string>> splitBan(std::string_view value) {
    const auto dash = value.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    return std::pair{std::string(value.substr(0, dash)), std::string(value.substr(dash + 1))};
}

int banDaysLeft(const core_state::TwDateTime& end, const core_state::TwDateTime& now) {
    constexpr std::int64_t kDaysInYear = 365;
    constexpr std::int64_t kSecondsInMinute = 60;
    constexpr std::int64_t kSecondsInHour = 60 * kSecondsInMinute;
    constexpr std::int64_t kSecondsInDay = 24 * kSecondsInHour;
    const auto seconds = [](const core_state::TwDateTime& t) {
        // Both dates are counted on the same 365-day year, so only their difference has a meaning.
        // The sum needs 64 bits: the year 2024 alone is about 64 billion seconds.
        const std::int64_t day = t.year * kDaysInYear + core_state::dayOfYear(t);
        return day * kSecondsInDay + t.hour * kSecondsInHour + t.minute * kSecondsInMinute +
               t.second;
    };
    const std::int64_t left = seconds(end) - seconds(now);
    // Division drops the part day, so 36 hours left gives 1.
    return left <= 0 ? 0 : static_cast<int>(left / kSecondsInDay);
}

bool looksEnglish(std::string_view text) {
    return text.find_first_of("aeoyu") != std::string_view::npos;
}

std::string withArabicYeh(std::string text) {
    static constexpr std::string_view kPersianYeh = "\xDB\x8C";  // U+06CC
    static constexpr std::string_view kArabicYeh = "\xD9\x8A";   // U+064A
    // Both letters take two bytes in UTF-8, so the text keeps its length, and the search resumes
    // just behind each replacement.
    for (auto at = text.find(kPersianYeh); at != std::string::npos;
         at = text.find(kPersianYeh, at + kArabicYeh.size())) {
        text.replace(at, kPersianYeh.size(), kArabicYeh);
    }
    return text;
}

}  // namespace velmora::backend
