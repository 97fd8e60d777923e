/*
 * Runs a relay server on an event loop that the caller turns by hand, and removes the data folder
 * at the end.
 */
#include "relay/server/loopback_relay.h"

#include <stdexcept>
#include <system_error>

namespace velmora::relay {

LoopbackRelay::LoopbackRelay(net::Transport transport, std::filesystem::path dataDir)
    : transport_(transport), dataDir_(std::move(dataDir)) {
    RelayServerConfig config;
    config.address = "127.0.0.1";
    // Port 0 lets the system pick a free one, read back after the start.
    config.port = 0;
    config.headless = true;
    config.transport = transport;
    config.dataDir = dataDir_;
    if (auto why = prepareDataDir(dataDir_)) throw std::runtime_error(*why);
    app_ = std::make_unique<RelayServerApp>(loop_, config, [](std::string_view, bool) {});
    if (auto why = app_->StartServer()) throw std::runtime_error(*why);
    port_ = app_->network().boundPort();
}

LoopbackRelay::~LoopbackRelay() {
    app_.reset();
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

void LoopbackRelay::serve(int rounds) {
    // Stops early once a poll returns zero.
    for (int i = 0; i < rounds && loop_.poll() > 0; ++i) {
    }
}

void LoopbackRelay::stop() {
    app_.reset();
}

}  // namespace velmora::relay
