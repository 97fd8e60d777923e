/*
 * Reads and extends stored id lists. parseIds drops whatever parseInt refuses, and the membership
 * test and the distinct count are built on it, so they agree on what a list holds.
 */
#include "progression/logic/id_list.h"

#include <charconv>
#include <set>

namespace velmora::progression {

std::optional<int> parseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string_view digits = text;
    if (digits.front() == '-' || digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    int value = 0;
    // std::from_chars accepts a minus sign but no plus, so a plus is stepped over.
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // A number too large for int, such as 3000000000, passes the digit check and is refused here.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<int> parseIds(std::string_view text, char separator) {
    std::vector<int> ids;
    std::size_t start = 0;
    // The "<=" also visits an empty last part, which parseInt refuses: "1,,2," yields 1 and 2.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        // A "-" list cannot hold negative ids: its separator is the sign.
        if (const auto id = parseInt(text.substr(start, end - start))) ids.push_back(*id);
        start = end + 1;
    }
    return ids;
}

bool hasId(std::string_view text, char separator, int id) {
    // Numbers are compared, not text, so 1 is not found in "10,11".
    for (int owned : parseIds(text, separator)) {
        if (owned == id) return true;
    }
    return false;
}

std::string appendId(std::string_view text, char separator, int id) {
    // An id already present is added again; distinctIds counts "3,3,5" as 2.
    std::string list(text);
    if (!list.empty()) list += separator;
    list += std::to_string(id);
    return list;
}

std::size_t distinctIds(std::string_view text, char separator) {
    const std::vector<int> ids = parseIds(text, separator);
    return std::set<int>(ids.begin(), ids.end()).size();
}

}  // namespace velmora::progression
