#pragma once

#include <string>

namespace velmora::core_state {

enum class RelayProtocol { Tcp, Udp };

// The relay endpoint that the relay client connects to.
struct AppSettings {
    std::string Server;
    int PortRealtime = 0;
    int PortChat = 0;
    int PortVoice = 0;
    std::string AppVersion;
    RelayProtocol Protocol = RelayProtocol::Tcp;
    bool operator==(const AppSettings&) const = default;
};

}  // namespace velmora::core_state
