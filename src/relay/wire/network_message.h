#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/net_types.h"

namespace velmora::relay {

// An absent text and the empty text are different values on the wire.
using WireText = std::optional<std::string>;

// The relay's one record: four texts and a key code, in this order on the wire.
// A text is a 16-bit little-endian count, 0 for absent, else the byte length
// plus one, then its UTF-8 bytes; the key code is four bytes, little-endian.
struct TwmNetworkMessage {
    static constexpr std::size_t kMaxTextBytes = 65534;

    WireText content;
    WireText content2;
    WireText sender;
    WireText channel;
    std::int32_t keyCode = 0;
    // Local only, never on the wire: "Unknown" when made here, absent when
    // received; the chat server notes the sender's game in it.
    WireText GameMode;

    TwmNetworkMessage() = default;
    TwmNetworkMessage(WireText content_, WireText content2_, WireText sender_, WireText channel_,
                      std::int32_t keyCode_)
        : content(std::move(content_)),
          content2(std::move(content2_)),
          sender(std::move(sender_)),
          channel(std::move(channel_)),
          keyCode(keyCode_),
          GameMode(std::string("Unknown")) {}

    void SetMyGameMode(WireText mode) { GameMode = std::move(mode); }
    const WireText& GetMyGameMode() const { return GameMode; }

    // Whether every text is short enough for the wire.
    bool fitsWire() const;
    // False, with nothing written, when a text is longer than the wire allows.
    bool encode(std::vector<std::uint8_t>& out) const;
    // The bytes its encoding takes.
    std::size_t wireSize() const;
    // The whole body or nothing: a short, long or malformed body is refused.
    static std::optional<TwmNetworkMessage> decode(net::Bytes body);

    // Equal on the wire (GameMode is not compared).
    bool sameOnWire(const TwmNetworkMessage& other) const {
        return content == other.content && content2 == other.content2 && sender == other.sender &&
               channel == other.channel && keyCode == other.keyCode;
    }
};

}  // namespace velmora::relay
