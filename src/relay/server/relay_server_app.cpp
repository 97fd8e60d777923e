/*
 * Builds one relay server from its settings, starts and stops it, and batches part of its outgoing
 * traffic. The constructor wires network server, bans, chat and master together and routes
 * connection events and messages to the master; nothing listens until StartServer. Answers go back
 * through Port, which sends a record at once or holds it briefly so that several go on together,
 * keeping the order within a connection. Port's timer and the network callbacks hold bare pointers
 * to these objects, so the order of construction and teardown matters.
 */
#include "relay/server/relay_server_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace velmora::relay {
namespace {

// The mask keeps the low 31 bits, so the seed is never negative whatever the clock's width: a
// count of 0x180000005 gives 5.
std::int32_t seedFromClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::int32_t>(now & 0x7FFFFFFF);
}

}  // namespace

RelayServerConfig readRelayConfig(const engine::Settings& settings) {
    RelayServerConfig config;
    config.address = settings.listenAddress;
    config.port = settings.relayPort;
    // Any value other than Udp ends up as Tcp.
    config.transport = settings.relayTransport == engine::RelayTransport::Udp ? net::Transport::Udp
                                                                              : net::Transport::Tcp;
    // A variable that is set but empty counts as absent.
    const auto present = [](const char* name) {
        const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read once at start
        return value != nullptr && *value != '\0';
    };
    const bool display =
        present("DISPLAY") || present("WAYLAND_DISPLAY") || present("QT_QPA_PLATFORM");
    // An explicit setting wins in both directions; the display variables decide only when it is
    // unset. With none of them present and nothing set, the relay runs headless.
    config.headless = settings.headless.value_or(!display);
    config.debug = settings.debug;
    config.dataDir = settings.dataDir.string();
    const auto& shares = settings.relayShares;
    // From here on, a value that is unset leaves the default of the limits struct in place.
    if (shares.connections) config.netLimits.maxConnectionsPerAddress = *shares.connections;
    if (shares.rooms) config.relayLimits.roomsPerAddress = *shares.rooms;
    if (shares.keptRooms) config.relayLimits.keptRoomsPerAddress = *shares.keptRooms;
    if (shares.connectsPerSecond)
        config.netLimits.connectsPerAddressPerSecond = *shares.connectsPerSecond;
    if (settings.relayQueuedBytes)
        config.netLimits.maxQueuedBytesTotal = *settings.relayQueuedBytes;
    return config;
}

// Creating a folder that exists is no error, so only a write can show that the folder is usable.
// The probe file is that write, and it is removed again; a failure to remove it is not reported.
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

// Holds, per connection, a buffer of records laid end to end, each behind a four-byte length. Two
// rules must survive any change: `held_` equals the summed size of the buffers, and whatever is
// sent directly to a connection first releases what is held for it, or a later record would
// overtake an earlier one.
class RelayServerApp::Port : public ServerPort {
  public:
    Port(net::NetServer& server, net::Scheduler& scheduler)
        : server_(server), scheduler_(scheduler) {}
    // The scheduled flush captures `this`, so it must not outlive the port. Records still held at
    // this point are discarded.
    ~Port() override {
        if (flush_) scheduler_.cancel(*flush_);
    }
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    bool hasConnection(net::ConnectionId id) const override { return server_.has(id); }
    bool send(net::ConnectionId id, const TwmNetworkMessage& message) override {
        release(id);
        return server_.send(id, message);
    }
    bool sendEncoded(net::ConnectionId id, net::Bytes body) override {
        release(id);
        return server_.sendBytes(id, body);
    }
    // True means accepted, not sent. Both checks come first because the result of the later send
    // is not passed back to anyone.
    bool sendSoon(net::ConnectionId id, const TwmNetworkMessage& message) override {
        if (!server_.has(id) || !message.fitsWire()) return false;
        hold(id, [&](std::vector<std::uint8_t>& held) { message.encode(held); });
        return true;
    }
    bool sendEncodedSoon(net::ConnectionId id, net::Bytes body) override {
        if (!server_.has(id)) return false;
        hold(id, [&](std::vector<std::uint8_t>& held) {
            held.insert(held.end(), body.begin(), body.end());
        });
        return true;
    }
    // Held records are handed over before the close, so a last answer sent soon still goes ahead
    // of it.
    void close(net::ConnectionId id) override {
        release(id);
        server_.close(id);
    }
    std::string address(net::ConnectionId id) const override { return server_.address(id); }
    std::size_t connectionCount() const override { return server_.connectionCount(); }
    std::size_t queued(net::ConnectionId id) const override { return server_.queued(id); }
    // With a bound of 1000 bytes, 500 queued is not crowded and 501 is.
    bool crowded() const override { return server_.queuedTotal() > server_.queuedBound() / 2; }
    // Records held soon are not counted: whatever is sent next hands them on
    // first, so they hold nothing up.
    net::Backlog backlog(net::ConnectionId id) const override { return server_.backlog(id); }

  private:
    // Appends what `write` writes to what waits for `id`, behind its length.
    template <typename Write>
    void hold(net::ConnectionId id, const Write& write) {
        std::vector<std::uint8_t>& held = soon_[id];
        const std::size_t at = held.size();
        // The length is unknown until `write` has run, so its place is reserved and filled in
        // afterwards. A 10-byte record in an empty buffer puts the length in bytes 0 to 3 and the
        // data in 4 to 13, and `held_` grows by 14.
        held.resize(at + sizeof(std::uint32_t));
        write(held);
        const auto length = static_cast<std::uint32_t>(held.size() - at - sizeof(std::uint32_t));
        std::memcpy(held.data() + at, &length, sizeof length);
        held_ += held.size() - at;
        // Much for one connection goes on at once, where the checks on what
        // waits for it see it.
        if (held.size() > kSoonPerConnection) release(id);
        // If the buffer was just released, `held` refers to an erased entry, so nothing below may
        // use it.
        if (held_ > kSoonBytes) {
            releaseAll();
        } else if (!flush_) {
            // One timer serves the connections together; a record that arrives while it runs waits
            // less than kSoon.
            flush_ = scheduler_.after(kSoon, [this] { releaseSome(); });
        }
    }

    // How long a record sent soon may wait for company, and how much of them
    // may wait over all connections before all go at once.
    static constexpr std::chrono::milliseconds kSoon{50};
    static constexpr std::size_t kSoonBytes = std::size_t{8} * 1024 * 1024;
    static constexpr std::size_t kSoonSlice = 128;
    static constexpr std::size_t kSoonPerConnection = std::size_t{64} * 1024;

    // Hands what waits for `id` to the network server, in the order it came.
    void release(net::ConnectionId id) {
        auto it = soon_.find(id);
        if (it == soon_.end()) return;
        // The buffer is moved out, its entry erased and the total lowered before anything is sent,
        // so the bookkeeping already agrees if a send leads back into this class.
        const std::vector<std::uint8_t> held = std::move(it->second);
        soon_.erase(it);
        held_ -= held.size();
        for (std::size_t at = 0; at + sizeof(std::uint32_t) <= held.size();) {
            std::uint32_t length = 0;
            std::memcpy(&length, held.data() + at, sizeof length);
            at += sizeof length;
            server_.sendBytes(id, net::Bytes(held.data() + at, length));
            at += length;
        }
    }
    // A slice of the connections at a time, the rest after whatever else
    // waits in the loop: each is a write to the system.
    void releaseSome() {
        // The task that is running is spent; clearing its id first lets a new one be stored below.
        flush_.reset();
        for (std::size_t n = 0; n < kSoonSlice && !soon_.empty(); ++n)
            release(soon_.begin()->first);
        // With 300 connections waiting, three turns release 128, 128 and 44. Keeping the posted id
        // stops hold() from starting a second timer and lets the destructor cancel the rest.
        if (!soon_.empty()) flush_ = scheduler_.post([this] { releaseSome(); });
    }
    void releaseAll() {
        if (flush_) scheduler_.cancel(*flush_);
        flush_.reset();
        while (!soon_.empty()) release(soon_.begin()->first);
    }

    net::NetServer& server_;
    net::Scheduler& scheduler_;
    // Records sent soon, each behind its length, by connection.
    std::unordered_map<net::ConnectionId, std::vector<std::uint8_t>> soon_;
    std::size_t held_ = 0;
    std::optional<net::Scheduler::TaskId> flush_;
};

// Members are initialised in the order the class declares them, and several take references to
// earlier ones. The configuration is read from `config_` because the parameter has been moved
// from.
RelayServerApp::RelayServerApp(net::EventLoop& loop, RelayServerConfig config,
                               RelayLog::Sink logSink)
    : loop_(loop),
      config_(std::move(config)),
      log_(linesPerSecondAtMost(kLogLinesPerSecond,
                                logSink ? std::move(logSink) : standardErrorSink())),
      random_(seedFromClock()),
      preferences_(config_.dataDir / kPreferencesFile),
      network_(loop, config_.netLimits),
      port_(std::make_unique<Port>(network_, loop)),
      saver_(preferences_, loop),
      portTester_(network_) {
    // Bans come before chat and chat before master, since each is passed to the next. Destruction
    // runs the other way round, so the master can still reach the chat server while it goes.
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
    // Bans are loaded here, before StartServer can let the first connection in.
    bans_->Load();
    master_->Start();
}

// The callbacks are cleared before the stop so that closing connections no longer reach the
// master. The final flush needs `saver_` and `preferences_`, which are still alive in the
// destructor's body.
RelayServerApp::~RelayServerApp() {
    network_.onConnected(nullptr);
    network_.onDisconnected(nullptr);
    network_.stop();
    saver_.flushNow();
}

// An empty result means the server is listening, including when it already was. The chat server is
// told only after the listen succeeded.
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
    // What the store holds back goes in first, so that it is deleted too.
    saver_.flushNow();
    preferences_.clear();
    saver_.flushNow();
}

}  // namespace velmora::relay
