#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core_state/date_time_ops.h"

namespace velmora::core_state {

struct TwTryParseResult {
    bool Parsable = false;
    char16_t DateSignature = u' ';  // "/" or "-" when parsable
    char16_t TimeSignature = u' ';  // ":" when parsable
    std::string ParsedString;       // year-first date, one blank, a three-part time
    TimeFormat Format = TimeFormat::F24;
};

// Reads date-time texts back: those that toNewString writes, and the dates
// operators type (with "/" or "-", year first or last, a time of one to three
// parts, an afternoon marker). What it cannot read falls back to a date found
// elsewhere in the text and to the current values, so every text gives a record.
class TwTimeParser {
  public:
    using Now = std::function<TwDateTime()>;
    // Told "True" or "False" at every Parse: whether the text was readable.
    using Debug = std::function<void(std::string_view)>;

    TwTimeParser(Now now, std::vector<std::string> afternoonMarkers, Debug debug = {});

    TwDateTime Parse(std::string_view input) const;
    TwTryParseResult TryParse(std::string_view input) const;
    int TryExtractYear(std::string_view input) const;
    int TryExtractMonth(std::string_view input) const;
    int TryExtractDay(std::string_view input) const;

  private:
    TwDateTime fallback(std::string_view input) const;

    Now now_;
    std::vector<std::string> markers_;
    Debug debug_;
};

}  // namespace velmora::core_state
