/*
 * Scans a chatter's channel list in stored order, to find a name or join all names into one text.
 */
#include "relay/chat/chatter.h"

#include <algorithm>

#include "relay/wire/wire_texts.h"

namespace velmora::relay {

bool Chatter::subscribedTo(const std::string& channel) const {
    return std::find(roomSubscriptions.begin(), roomSubscriptions.end(), channel) !=
           roomSubscriptions.end();
}

std::string Chatter::GetroomSubscriptionsForDelivery() const {
    std::string out;
    // Must come before back(), which is undefined on an empty vector.
    if (roomSubscriptions.empty()) return out;
    const std::string& last = roomSubscriptions.back();
    for (const auto& channel : roomSubscriptions) {
        out += channel;
        // Compares text, not position, so it relies on names being unique: a, b gives "aôb", but
        // a, b, a would give "abôa".
        if (channel != last) out += sep::Channel;
    }
    return out;
}

}  // namespace velmora::relay
