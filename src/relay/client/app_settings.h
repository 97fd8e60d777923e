#pragma once

#include <cstdint>
#include <string>

namespace velmora::relay {

enum class ConnectionProtocol { Tcp = 0, Udp = 1 };

// The relay endpoint the client connects with.
struct AppSettings {
    std::string Server;
    std::int32_t PortRealtime = 0;
    std::int32_t PortChat = 0;
    std::int32_t PortVoice = 0;
    std::string AppVersion;
    ConnectionProtocol Protocol = ConnectionProtocol::Udp;
};

}  // namespace velmora::relay
