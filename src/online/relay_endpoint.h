#pragma once

// The relay endpoint as the title data and the preferences hold it: address,
// port and transport joined by "_".

#include <optional>
#include <string>
#include <string_view>

#include "core_state/app_settings.h"
#include "relay/client/tarnwick_mirror.h"

namespace velmora::online {

struct RelayEndpoint {
    std::string address;
    int port = 0;
    bool isUdp = false;
};

// Absent when the value has fewer than three parts or its port is not a whole
// number from 1 to 65535.
std::optional<RelayEndpoint> parseEndpoint(std::string_view value);

// Hands an endpoint to the relay client; the next connection uses it.
void applyEndpoint(relay::TarnwickMirror& mirror, const core_state::AppSettings& settings);

}  // namespace velmora::online
