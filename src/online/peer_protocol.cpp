/*
 * Builds the bar-separated texts of a peer match and reads them back. peerMessage joins an opcode
 * and its arguments, splitFields cuts a text up again, and the readers turn one field into a value
 * or nothing, so a malformed field is not mistaken for a default. sendableText and asciiForLink
 * fit free text to what may travel.
 */
#include "online/peer_protocol.h"

#include "core_state/state_names.h"

#include <array>
#include <charconv>
#include <limits>

namespace velmora::online {
namespace {

// A name's position is the value of its CardType: readSuit and suitText cast between the two, so
// the list must keep the enum's order.
constexpr const auto& kSuits = model::kCardTypeNames;

bool continuationByte(unsigned char byte) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx: 0xA9 masks to 0x80 and
    // is one, 0xC3 masks to 0xC0 and starts a character.
    return (byte & 0xC0U) == 0x80U;
}

}  // namespace

std::string peerMessage(int opcode, const std::vector<std::string>& arguments) {
    std::string text = std::to_string(opcode);
    for (const std::string& argument : arguments) {
        text += '|';
        text += argument;
    }
    return text;
}

std::string sendableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!continuationByte(byte)) {
            // The cut comes at the first byte of character 121, when all bytes of the one before
            // are already copied.
            if (characters == kMaxPeerTextCharacters) break;
            ++characters;
        }
        out += (byte == '\n' || byte == '\r') ? ' ' : static_cast<char>(byte);
    }
    return out;
}

std::string asciiForLink(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80U) {
            out += static_cast<char>(byte);
        } else if (!continuationByte(byte)) {
            out += '?';  // one mark for each character, whatever its length
        }
    }
    return out;
}

// Gives one field more than there are bars: a||b gives a, an empty field and b, and an empty text
// gives one empty field.
std::vector<std::string> splitFields(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

std::optional<std::int32_t> readInt(std::string_view field) {
    if (field.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* begin = field.data();
    const char* end = begin + field.size();
    if (*begin == '+') return std::nullopt;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    // The whole field must be read: 5x stops before the end and is refused.
    if (error != std::errc() || ptr != end) return std::nullopt;
    // Parsing in 64 bits lets 2147483648 be read and then refused here, before the cast could
    // change it.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<model::CardType> readSuit(std::string_view field) {
    for (std::size_t i = 0; i < kSuits.size(); ++i) {
        if (field == kSuits[i]) return static_cast<model::CardType>(i);
    }
    return std::nullopt;
}

// Letter case does not matter, so the True and False that boolText writes read back.
std::optional<bool> readBool(std::string_view field) {
    auto same = [field](std::string_view word) {
        if (field.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char a =
                field[i] >= 'A' && field[i] <= 'Z' ? char(field[i] - 'A' + 'a') : field[i];
            if (a != word[i]) return false;
        }
        return true;
    };
    if (same("true")) return true;
    if (same("false")) return false;
    return std::nullopt;
}

std::optional<core_state::StatesEnum> readProvince(std::string_view field) {
    return core_state::stateNamed(field);
}

const char* suitText(model::CardType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kSuits.size() ? kSuits[index].data() : "";
}

std::string_view provinceText(core_state::StatesEnum state) {
    return core_state::nameOfState(state).value_or("");
}

const char* boolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace velmora::online
