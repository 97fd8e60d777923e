/*
 * Turns loosely written date-time text into a record, filling whatever it cannot read from the
 * injected clock. TryParse checks only the shape of the first two blank-separated tokens and
 * rewrites them as a year-first date and a three-part time; Parse then turns that normal form into
 * numbers. When the shape or a number is unusable, Parse goes to fallback, which asks the three
 * TryExtract methods for the date and takes the time from the clock.
 */
#include "core_state/date_time_parser.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace velmora::core_state {

namespace {

// Gives one part more than there are separators, so "a//b" yields "a", "" and "b", and an empty
// text yields one empty part. The result is therefore never empty, which TryParse relies on when
// it calls tokens.back().
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<int> decimal(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over here.
    if (first != last && *first == '+') ++first;
    const auto [end, fault] = std::from_chars(first, last, value);
    // The whole text must be consumed: "7x", an empty text and a number too large for int all give
    // no value.
    if (first == last || fault != std::errc{} || end != last) return std::nullopt;
    return value;
}

std::string padded(const std::string& text) {
    return text.size() == 1 ? "0" + text : text;
}

std::string join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

// The wanted part (0 year, 1 month, 2 day) of the first ten-character token.
std::optional<int> datePart(std::string_view input, std::size_t wanted) {
    const auto tokens = split(input, ' ');
    if (tokens.size() < 2) return std::nullopt;
    // Only the first token of ten characters is tried, even if it turns out to hold no date.
    const auto token = std::find_if(tokens.begin(), tokens.end(),
                                    [](const std::string& t) { return t.size() == 10; });
    if (token == tokens.end()) return std::nullopt;
    for (const char separator : {'/', '-'}) {
        const auto parts = split(*token, separator);
        if (parts.size() == 3) {
            // A part that is no number does not end the search; the other separator still gets its
            // turn.
            if (auto value = decimal(parts[wanted])) return value;
        }
    }
    return std::nullopt;
}

}  // namespace

TwTimeParser::TwTimeParser(Now now, std::vector<std::string> afternoonMarkers, Debug debug)
    : now_(std::move(now)), markers_(std::move(afternoonMarkers)), debug_(std::move(debug)) {}

TwTryParseResult TwTimeParser::TryParse(std::string_view input) const {
    // A single trailing blank would make the last token empty and hide an afternoon marker from
    // the test below.
    if (!input.empty() && input.back() == ' ') input.remove_suffix(1);
    const auto tokens = split(input, ' ');
    TwTryParseResult result;
    // Checked before the token count, so Format can be F12 even in a result that is not parsable.
    if (std::find(markers_.begin(), markers_.end(), tokens.back()) != markers_.end()) {
        result.Format = TimeFormat::F12;
    }
    if (tokens.size() < 2) return result;

    const TwDateTime now = now_();
    std::string time = tokens[1];
    // Missing time parts come from one clock reading: at minute 5 and second 9, "14" becomes
    // "14:5:9" and "14:30" becomes "14:30:9". Parse pads the single digits later.
    switch (split(time, ':').size()) {
        case 3:
            break;
        case 2:
            time += ":" + std::to_string(now.second);
            break;
        case 1:
            time += ":" + std::to_string(now.minute) + ":" + std::to_string(now.second);
            break;
        default:
            return result;
    }

    char separator = '/';
    auto date = split(tokens[0], '/');
    if (date.size() != 3) {
        separator = '-';
        date = split(tokens[0], '-');
        if (date.size() != 3) return result;
    }
    // A first part that is not four characters long marks a year-last date, so "7/5/2024" is
    // turned round to "2024/5/7".
    if (date[0].size() != 4) std::reverse(date.begin(), date.end());

    result.Parsable = true;
    result.DateSignature = static_cast<char16_t>(separator);
    result.TimeSignature = u':';
    result.ParsedString = join(date, separator) + " " + time;
    return result;
}

TwDateTime TwTimeParser::fallback(std::string_view input) const {
    const TwDateTime now = now_();
    // Made as any record from numbers is, so a month above 12 trades with the day.
    return makeDateTime(TryExtractYear(input), TryExtractMonth(input), TryExtractDay(input),
                        now.hour, now.minute, now.second, TimeFormat::F24);
}

TwDateTime TwTimeParser::Parse(std::string_view input) const {
    const TwTryParseResult parsed = TryParse(input);
    if (debug_) debug_(parsed.Parsable ? "True" : "False");
    if (!parsed.Parsable) return fallback(input);

    // The fixed indexes below hold because a parsable result has exactly one blank, three date
    // parts and three time parts.
    const auto halves = split(parsed.ParsedString, ' ');
    const auto date = split(halves[0], static_cast<char>(parsed.DateSignature));
    const auto time = split(halves[1], ':');
    TwDateTime record;
    // A readable form whose parts are not numbers ("2024-xx-07", two blanks
    // in a row) is read like any other text that is not a date.
    if (!makeDateTime(padded(date[0]), padded(date[1]), padded(date[2]), padded(time[0]),
                      padded(time[1]), padded(time[2]), parsed.Format, record)) {
        return fallback(input);
    }
    // Only a day that no month has is replaced; a 31st stays the 31st.
    if (record.day > 31) record.day = now_().day;
    if (record.month > 12) record.month = now_().month;
    return record;
}

int TwTimeParser::TryExtractYear(std::string_view input) const {
    // The argument of value_or is evaluated first, so the clock is read even when the text has a
    // year.
    return datePart(input, 0).value_or(now_().year);
}

// Unlike year and day, the month can also come from a seven-character token without a day:
// "2024-05" gives 5.
int TwTimeParser::TryExtractMonth(std::string_view input) const {
    if (auto month = datePart(input, 1)) return *month;
    const auto tokens = split(input, ' ');
    if (tokens.size() >= 2) {
        const auto token = std::find_if(tokens.begin(), tokens.end(),
                                        [](const std::string& t) { return t.size() == 7; });
        if (token != tokens.end()) {
            for (const char separator : {'/', '-'}) {
                const auto parts = split(*token, separator);
                if (parts.size() == 2) {
                    if (auto value = decimal(parts[1])) return *value;
                }
            }
        }
    }
    return now_().month;
}

int TwTimeParser::TryExtractDay(std::string_view input) const {
    return datePart(input, 2).value_or(now_().day);
}

}  // namespace velmora::core_state
