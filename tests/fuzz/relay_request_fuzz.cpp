// Feeds arbitrary bytes through the TCP framing and the master server's
// request switch, on several connections, and checks what must always hold:
// nothing the server sends is too long for the wire, room options it reads
// read back as their writer writes them, and once every connection has closed
// no player, room or waiting task is left.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "fuzz_check.h"
#include "fuzz_files.h"
#include "platform/engine/file_preferences.h"
#include "platform/engine/random.h"
#include "platform/net/frame_codec.h"
#include "platform/net/manual_scheduler.h"
#include "relay/chat/ban_manager.h"
#include "relay/chat/chat_server.h"
#include "relay/server/twm_master_server.h"
#include "relay/wire/key_codes.h"
#include "relay/wire/wire_texts.h"

namespace {

using namespace velmora;

class CheckingPort : public relay::ServerPort {
  public:
    bool hasConnection(net::ConnectionId id) const override { return open.count(id) != 0; }
    bool send(net::ConnectionId id, const relay::TwmNetworkMessage& message) override {
        buffer.clear();
        FUZZ_CHECK(message.encode(buffer));  // no text past the wire's limit
        FUZZ_CHECK(hasConnection(id));
        return true;
    }
    void close(net::ConnectionId id) override { closing.insert(id); }
    std::string address(net::ConnectionId) const override { return "127.0.0.1"; }
    std::size_t connectionCount() const override { return open.size(); }
    net::Backlog backlog(net::ConnectionId) const override { return {}; }

    std::set<net::ConnectionId> open;
    std::set<net::ConnectionId> closing;
    std::vector<std::uint8_t> buffer;
};

// Room options the server reads, written again with flags turned and
// numbers of the input's own, read back as written.
void checkRoomOptions(const std::string& text, std::int32_t number) {
    const auto options = relay::parseRoomOptionsText(text);
    if (!options) return;
    relay::RoomOptionsText other = *options;
    other.isOpen = !other.isOpen;
    other.isVisible = !other.isVisible;
    other.maxPlayer = number;
    other.emptyRoomTtl = static_cast<std::int32_t>(~static_cast<std::uint32_t>(number));
    const auto again = relay::parseRoomOptionsText(relay::writeRoomOptionsText(other));
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->name == other.name && again->isOpen == other.isOpen &&
               again->isVisible == other.isVisible && again->maxPlayer == other.maxPlayer &&
               again->emptyRoomTtl == other.emptyRoomTtl && again->properties == other.properties &&
               again->lobbyKeys == other.lobbyKeys);
}

constexpr net::ConnectionId kConnections = 4;
constexpr std::size_t kMaxChunk = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const std::filesystem::path prefsFile = fuzz::scratchFile("relay-preferences");
    std::filesystem::remove(prefsFile);

    CheckingPort port;
    net::ManualScheduler clock;
    relay::RelayLog log([](std::string_view, bool) {});
    engine::Random random(1);
    engine::FilePreferences prefs(prefsFile);
    relay::PreferencesSaver saver(prefs, clock);
    relay::TWBanManager bans(saver, log);
    // A short longest time to live, so that the run can wait it out quickly.
    relay::RelayLimits limits;
    limits.roomTtlSeconds = 5;
    relay::TarnwickMirrorServer_CHAT chat(port, clock, log, saver, bans, limits);
    relay::TwmMasterServer master(port, clock, log, random, chat, limits);
    master.Start();
    chat.OnServerStarted();

    net::ConnectionId nextId = 1;
    std::map<net::ConnectionId, net::ConnectionId> slot;  // slot -> live connection
    auto open = [&](net::ConnectionId s) {
        const net::ConnectionId id = nextId++;
        port.open.insert(id);
        master.OnConnectedEvent(id);
        slot[s] = id;
        relay::TwmNetworkMessage hello(
            std::string(relay::gameModeName(relay::GameMode::ClassicVelmora)),
            std::string("Request"), "p" + std::to_string(s), std::string("Global"),
            relay::TwmKeyCodes::UniqueId);
        master.RegisterHandlers(id, hello);
    };
    auto close = [&](net::ConnectionId s) {
        const net::ConnectionId id = slot[s];
        master.OnDisconnectedEvent(id);
        port.open.erase(id);
        slot.erase(s);
    };
    for (net::ConnectionId s = 0; s < kConnections; ++s) open(s);

    // The stream is cut into pieces of the sizes the first byte picks.
    const std::size_t chunk = 1 + data[0] % kMaxChunk;
    net::FrameReader reader(net::kMaxRecordBytes);
    std::size_t frameIndex = 0;
    const net::Bytes stream(data + 1, size - 1);
    for (std::size_t at = 0; at < stream.size() && !reader.broken(); at += chunk) {
        reader.feed(
            stream.subspan(at, std::min(chunk, stream.size() - at)),
            [&](net::FrameKind kind, net::Bytes body) {
                const net::ConnectionId s =
                    static_cast<net::ConnectionId>(frameIndex++ % kConnections);
                if (kind != net::FrameKind::Record) {
                    clock.advance(std::chrono::milliseconds{static_cast<long>(body.size()) * 37});
                    return true;
                }
                auto record = relay::TwmNetworkMessage::decode(body);
                if (!record) {
                    // A peer that does not speak the protocol is closed; a new one comes.
                    close(s);
                    open(s);
                } else {
                    if (record->content) checkRoomOptions(*record->content, record->keyCode);
                    master.RegisterHandlers(slot[s], *record);
                }
                clock.advance(std::chrono::milliseconds{20});
                for (auto id : std::set<net::ConnectionId>(port.closing)) {
                    for (auto& [k, v] : std::map<net::ConnectionId, net::ConnectionId>(slot)) {
                        if (v == id) {
                            close(k);
                            open(k);
                        }
                    }
                }
                port.closing.clear();
                return true;
            });
    }

    for (net::ConnectionId s = 0; s < kConnections; ++s) {
        if (slot.count(s)) close(s);
    }
    clock.advance(std::chrono::seconds{20});
    FUZZ_CHECK(master.playerCount() == 0 && master.roomCount() == 0 && chat.chatterCount() == 0);
    // The one-second loop and the presence loop, and at most a pending save.
    FUZZ_CHECK(master.pendingTasks() == 1 && chat.pendingTasks() == 1);
    std::filesystem::remove(prefsFile);
    return 0;
}
