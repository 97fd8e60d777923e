#include "relay/server/relay_server_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace velmora::relay {
namespace {

std::int32_t seedFromClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::int32_t>(now & 0x7FFFFFFF);
}

}  // namespace

RelayServerConfig readRelayConfig(const engine::Settings& settings) {
    RelayServerConfig config;
    config.address = settings.listenAddress;
    config.port = settings.relayPort;
    config.transport = settings.relayTransport == engine::RelayTransport::Udp ? net::Transport::Udp
                                                                              : net::Transport::Tcp;
    const auto present = [](const char* name) {
        const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read once at start
        return value != nullptr && *value != '\0';
    };
    const bool display =
        present("DISPLAY") || present("WAYLAND_DISPLAY") || present("QT_QPA_PLATFORM");
    config.headless = settings.headless.value_or(!display);
    config.debug = settings.debug;
    config.dataDir = settings.dataDir.string();
    const auto& shares = settings.relayShares;
    if (shares.connections) config.netLimits.maxConnectionsPerAddress = *shares.connections;
    if (shares.rooms) config.relayLimits.roomsPerAddress = *shares.rooms;
    if (shares.keptRooms) config.relayLimits.keptRoomsPerAddress = *shares.keptRooms;
    return config;
}

std::optional<std::string> prepareDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto probe = dir / ".velmora-relay-probe";
    std::FILE* file = ec ? nullptr : std::fopen(probe.c_str(), "w");
    if (file == nullptr) {
        return "VELMORA_DATA_DIR=\"" + dir.string() +
               "\" is not usable: expected a folder the relay can write";
    }
    std::fclose(file);
    std::filesystem::remove(probe, ec);
    return std::nullopt;
}

class RelayServerApp::Port : public ServerPort {
  public:
    explicit Port(net::NetServer& server) : server_(server) {}
    bool hasConnection(net::ConnectionId id) const override { return server_.has(id); }
    bool send(net::ConnectionId id, const TwmNetworkMessage& message) override {
        return server_.send(id, message);
    }
    void close(net::ConnectionId id) override { server_.close(id); }
    std::string address(net::ConnectionId id) const override { return server_.address(id); }
    std::size_t connectionCount() const override { return server_.connectionCount(); }
    net::Backlog backlog(net::ConnectionId id) const override { return server_.backlog(id); }

  private:
    net::NetServer& server_;
};

RelayServerApp::RelayServerApp(net::EventLoop& loop, RelayServerConfig config,
                               RelayLog::Sink logSink)
    : loop_(loop),
      config_(std::move(config)),
      log_(linesPerSecondAtMost(kLogLinesPerSecond,
                                logSink ? std::move(logSink) : standardErrorSink())),
      random_(seedFromClock()),
      preferences_(config_.dataDir / kPreferencesFile),
      network_(loop, config_.netLimits),
      port_(std::make_unique<Port>(network_)),
      saver_(preferences_, loop),
      portTester_(network_) {
    bans_ = std::make_unique<TWBanManager>(saver_, log_);
    chat_ = std::make_unique<TarnwickMirrorServer_CHAT>(*port_, loop_, log_, saver_, *bans_,
                                                        config_.relayLimits);
    master_ = std::make_unique<TwmMasterServer>(*port_, loop_, log_, random_, *chat_,
                                                config_.relayLimits);
    network_.setTransport(config_.transport);
    network_.onConnected([this](net::ConnectionId id) { master_->OnConnectedEvent(id); });
    network_.onDisconnected([this](net::ConnectionId id) { master_->OnDisconnectedEvent(id); });
    network_.onMessage<TwmNetworkMessage>(
        [this](net::ConnectionId id, const TwmNetworkMessage& message) {
            master_->RegisterHandlers(id, message);
        });
    bans_->Load();
    master_->Start();
}

RelayServerApp::~RelayServerApp() {
    network_.onConnected(nullptr);
    network_.onDisconnected(nullptr);
    network_.stop();
    saver_.flushNow();
}

std::optional<std::string> RelayServerApp::StartServer() {
    if (network_.active()) return std::nullopt;
    log_.engine("adding chat listeners");
    if (auto error = network_.start(config_.address, config_.port)) return error;
    log_.engine("listeners added");
    chat_->OnServerStarted();
    return std::nullopt;
}

void RelayServerApp::StopServer() {
    if (!network_.active()) return;
    network_.stop();
    chat_->OnServerStopped();
}

void RelayServerApp::DeletePrefs() {
    preferences_.clear();
    saver_.flushNow();
}

}  // namespace velmora::relay
