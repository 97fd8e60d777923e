#pragma once

#include <string>
#include <string_view>

namespace velmora::shell {

// Persian text composed at run time (toasts, chat, admin messages, counters)
// is turned into shaped letters in the order the right-to-left label draws
// them. The result always ends with a line feed; an empty or blank text gives
// just the line feed.
std::string convertToPersian(std::string_view text);

// Each line's characters in reverse order, each line followed by a line feed.
std::string reverseText(std::string_view text);

}  // namespace velmora::shell
