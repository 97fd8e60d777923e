/*
 * Turns an endpoint text into address, port and transport, and copies the app's relay settings
 * into the relay client's own settings type. The two functions are independent and keep no state.
 */
#include "online/relay_endpoint.h"

#include <vector>

#include "online/peer_protocol.h"

namespace velmora::online {

std::optional<RelayEndpoint> parseEndpoint(std::string_view value) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = value.find('_', start);
        parts.emplace_back(value.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (parts.size() < 3) return std::nullopt;
    const auto port = readInt(parts[1]);
    if (!port || *port < 1 || *port > 65535) return std::nullopt;
    // "host_5055_Udp" gives host, 5055 and UDP. Any other third part, "udp" included, means not
    // UDP, and parts after the third are ignored.
    return RelayEndpoint{parts[0], *port, parts[2] == "Udp"};
}

void applyEndpoint(relay::TarnwickMirror& mirror, const core_state::AppSettings& settings) {
    relay::AppSettings mine;
    mine.Server = settings.Server;
    mine.PortRealtime = settings.PortRealtime;
    mine.PortChat = settings.PortChat;
    mine.PortVoice = settings.PortVoice;
    mine.AppVersion = settings.AppVersion;
    mine.Protocol = settings.Protocol == core_state::RelayProtocol::Udp
                        ? relay::ConnectionProtocol::Udp
                        : relay::ConnectionProtocol::Tcp;
    mirror.OnDorranSelfHostedPhotonRealtimeServerSettings(mine);
}

}  // namespace velmora::online
