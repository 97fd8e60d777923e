#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/file_preferences.h"
#include "platform/engine/random.h"
#include "platform/engine/settings.h"
#include "platform/net/event_loop.h"
#include "platform/net/net_server.h"
#include "relay/chat/ban_manager.h"
#include "relay/chat/chat_server.h"
#include "relay/server/port_tester.h"
#include "relay/server/twm_master_server.h"

namespace velmora::relay {

struct RelayServerConfig {
    std::string address = "127.0.0.1";
    std::uint16_t port = 7777;
    net::Transport transport = net::Transport::Tcp;
    bool headless = false;
    bool debug = false;
    std::filesystem::path dataDir;
    net::NetLimits netLimits;
    RelayLimits relayLimits;
};

// Reads the relay's settings from the environment; throws SettingsError
// naming a bad value.
RelayServerConfig readRelayConfig(const engine::Settings& settings);

// Makes the data folder when it is missing; the error text when the relay
// cannot keep its preferences there.
std::optional<std::string> prepareDataDir(const std::filesystem::path& dir);

// Everything one running relay server owns: the network server, the master
// and chat servers, the bans and the preferences store they keep. Plain C++:
// the program adds a screen when there is a display.
class RelayServerApp {
  public:
    static constexpr const char* kPreferencesFile = "relay-preferences";

    // What the server's log writes at most, in lines a second.
    static constexpr std::size_t kLogLinesPerSecond = 200;

    RelayServerApp(net::EventLoop& loop, RelayServerConfig config, RelayLog::Sink logSink = {});
    ~RelayServerApp();
    RelayServerApp(const RelayServerApp&) = delete;
    RelayServerApp& operator=(const RelayServerApp&) = delete;

    // Listens; the one-line error when the address or port cannot be taken.
    std::optional<std::string> StartServer();
    void StopServer();
    // Deletes every key of the preferences store (bans and stored messages).
    void DeletePrefs();

    const RelayServerConfig& config() const { return config_; }
    net::NetServer& network() { return network_; }
    RelayLog& log() { return log_; }
    TwmMasterServer& master() { return *master_; }
    TarnwickMirrorServer_CHAT& chat() { return *chat_; }
    TWBanManager& bans() { return *bans_; }
    PortTester& portTester() { return portTester_; }
    engine::FilePreferences& preferences() { return preferences_; }

  private:
    class Port;

    net::EventLoop& loop_;
    RelayServerConfig config_;
    RelayLog log_;
    engine::Random random_;
    engine::FilePreferences preferences_;
    net::NetServer network_;
    std::unique_ptr<Port> port_;
    PreferencesSaver saver_;
    std::unique_ptr<TWBanManager> bans_;
    std::unique_ptr<TarnwickMirrorServer_CHAT> chat_;
    std::unique_ptr<TwmMasterServer> master_;
    PortTester portTester_;
};

}  // namespace velmora::relay
