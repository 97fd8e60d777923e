// Feeds arbitrary texts to the date-time parser, and checks what must always
// hold: every text gives a record, a parsable form has the separators it
// names, a record read back from its own text is the same record, and what
// was read gives its day of the year without fault.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core_state/date_time_parser.h"
#include "fuzz_check.h"

namespace {

using namespace velmora::core_state;

const TwDateTime kNow{2026, 12, 29, 23, 30, 15};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TwTimeParser parser([] { return kNow; }, {"PM", "\xD8\xA8.\xD8\xB8"});
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const TwTryParseResult tried = parser.TryParse(text);
    if (tried.Parsable) {
        FUZZ_CHECK(tried.DateSignature == u'/' || tried.DateSignature == u'-');
        FUZZ_CHECK(tried.TimeSignature == u':');
        FUZZ_CHECK(tried.ParsedString.find(' ') != std::string::npos);
    }
    // Any record, even one whose month the fallback leaves above 12, gives
    // the day number that stored dates and the ban's end are counted with.
    const TwDateTime read = parser.Parse(text);
    (void)dayOfYear(read);

    // A settled record, made of the first bytes, reads back from its own text.
    if (size >= 6) {
        const TwDateTime settled =
            makeDateTime(2000 + data[0] % 100, 1 + data[1] % 12, 1 + data[2] % 31, data[3] % 24,
                         data[4] % 60, data[5] % 60);
        FUZZ_CHECK(parser.Parse(toNewString(settled)) == settled);
    }
    return 0;
}
