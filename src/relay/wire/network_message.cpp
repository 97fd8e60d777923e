/*
 * Writes a record to bytes and reads it back. Both directions take the texts in the same order,
 * content, content2, sender, channel, and then the key code; since nothing in the bytes names a
 * field, changing the order on one side alone would swap texts unnoticed.
 */
#include "relay/wire/network_message.h"

namespace velmora::relay {
namespace {

bool textFits(const WireText& text) {
    return !text || text->size() <= TwmNetworkMessage::kMaxTextBytes;
}

void writeText(std::vector<std::uint8_t>& out, const WireText& text) {
    // The added one keeps absent and empty apart: absent gives 0, the empty text 1 and "hi" 3,
    // written 03 00 68 69. The longest text, 65534 bytes, gives 65535, which just fills the 16
    // bits.
    const std::size_t count = text ? text->size() + 1 : 0;
    out.push_back(static_cast<std::uint8_t>(count & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((count >> 8U) & 0xFFU));
    if (text) out.insert(out.end(), text->begin(), text->end());
}

bool readText(net::Bytes& body, WireText& text) {
    if (body.size() < 2) return false;
    const std::size_t count =
        static_cast<std::size_t>(body[0]) | (static_cast<std::size_t>(body[1]) << 8U);
    body = body.subspan(2);
    if (count == 0) {
        text.reset();
        return true;
    }
    const std::size_t length = count - 1;
    // Checked before the bytes are touched, so a count that promises more than the body holds is
    // refused.
    if (body.size() < length) return false;
    text.emplace(reinterpret_cast<const char*>(body.data()), length);
    body = body.subspan(length);
    return true;
}

}  // namespace

bool TwmNetworkMessage::fitsWire() const {
    return textFits(content) && textFits(content2) && textFits(sender) && textFits(channel);
}

// With all four texts absent this is 4 + 4 * 2 = 12 bytes.
std::size_t TwmNetworkMessage::wireSize() const {
    std::size_t bytes = sizeof(std::int32_t);
    for (const WireText* text : {&content, &content2, &sender, &channel})
        bytes += 2 + (*text ? (*text)->size() : 0);
    return bytes;
}

bool TwmNetworkMessage::encode(std::vector<std::uint8_t>& out) const {
    // Checked before the first write, so `out` is never left with half a record.
    if (!fitsWire()) return false;
    writeText(out, content);
    writeText(out, content2);
    writeText(out, sender);
    writeText(out, channel);
    const auto code = static_cast<std::uint32_t>(keyCode);
    for (unsigned shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((code >> shift) & 0xFFU));
    }
    return true;
}

std::optional<TwmNetworkMessage> TwmNetworkMessage::decode(net::Bytes body) {
    TwmNetworkMessage message;
    if (!readText(body, message.content) || !readText(body, message.content2) ||
        !readText(body, message.sender) || !readText(body, message.channel)) {
        return std::nullopt;
    }
    // Exactly the key code must remain; extra bytes after it refuse the body just as missing ones
    // do.
    if (body.size() != 4) return std::nullopt;
    std::uint32_t code = 0;
    for (unsigned i = 0; i < 4; ++i) code |= static_cast<std::uint32_t>(body[i]) << (8U * i);
    message.keyCode = static_cast<std::int32_t>(code);
    return message;
}

}  // namespace velmora::relay
