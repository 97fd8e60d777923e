// The replay of a full store over a real socket: a subscriber on a slow link
// takes every message at its own pace, and one that stops reading is dropped.

#include <gtest/gtest.h>

#include <asio.hpp>
#include <filesystem>

#include "integration/phone.h"
#include "platform/net/frame_codec.h"
#include "platform/net/net_client.h"
#include "relay/server/relay_server_app.h"

namespace velmora::relay::testing {
namespace {

using K = TwmKeyCodes;

constexpr std::size_t kStored = TarnwickMirrorServer_CHAT::kStoredMessages;
constexpr std::size_t kMessageBytes = 60 * 1024;
// What the slow client takes from its socket a turn, and how often: well
// under the pace of an unpaced replay.
constexpr std::size_t kReadBytes = 8 * 1024;
constexpr milliseconds kReadEvery{10};
// Channel messages sent, at most, before the peer that stopped reading is gone.
constexpr int kMoreMessages = 150;

TwmNetworkMessage chatRecord(std::int32_t code, const std::string& content, const std::string& id,
                             const std::string& channel = "ServerMessage") {
    return TwmNetworkMessage(content, std::string(code == K::Global ? "Global" : ""), id, channel,
                             code);
}

// A chat peer on a plain socket with a small receive buffer, so that what it
// has not read waits on the relay's side.
struct RawChatter {
    RawChatter(asio::io_context& io, std::uint16_t port, const std::string& id)
        : socket(io), reader(net::kMaxRecordBytes) {
        socket.open(asio::ip::tcp::v4());
        socket.set_option(asio::socket_base::receive_buffer_size(static_cast<int>(kReadBytes)));
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        socket.non_blocking(true);
        std::vector<std::uint8_t> out, body;
        for (const auto& record : {chatRecord(K::StorePlayfabId, id, id),
                                   chatRecord(K::Subscription, "publicChatRoom", id)}) {
            body.clear();
            record.encode(body);
            net::appendFrame(out, net::FrameKind::Record, body);
        }
        asio::write(socket, asio::buffer(out));
    }
    // One turn of reading; false once the relay closed the connection.
    bool read() {
        std::array<std::uint8_t, kReadBytes> chunk{};
        std::error_code ec;
        const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
        if (ec == asio::error::would_block) return true;
        if (ec || n == 0) return false;
        reader.feed(net::Bytes(chunk.data(), n), [this](net::FrameKind kind, net::Bytes body) {
            auto record = TwmNetworkMessage::decode(body);
            if (kind == net::FrameKind::Record && record && record->keyCode == K::Global) ++heard;
            return true;
        });
        return true;
    }

    asio::ip::tcp::socket socket;
    net::FrameReader reader;
    std::size_t heard = 0;
};

TEST(RelayReplay, ASlowReaderTakesAFullStoreAndOneThatStopsReadingIsDropped) {
    net::EventLoop loop;
    RelayServerConfig config;
    config.port = 0;
    config.dataDir = std::filesystem::temp_directory_path() /
                     ("velmora-relay-replay-" + std::to_string(::getpid()));
    // Tighter than the program's, to keep the test short; the same in kind.
    config.netLimits.maxQueuedBytes = 256 * 1024;
    config.netLimits.drainTimeout = milliseconds{1000};
    // The plain sockets below never ping.
    config.netLimits.idleTimeout = milliseconds{60000};
    RelayServerApp app(loop, config, [](std::string_view, bool) {});
    ASSERT_EQ(app.StartServer(), std::nullopt);
    const auto port = app.network().boundPort();

    // A speaker fills the store, each message heard back before the next.
    net::NetClient speaker(loop);
    std::size_t echoed = 0;
    speaker.onMessage<TwmNetworkMessage>([&](const TwmNetworkMessage& m) {
        if (m.keyCode == K::Global) ++echoed;
    });
    speaker.connect(net::Transport::Tcp, "127.0.0.1", port);
    ASSERT_TRUE(pump({&loop}, [&] { return speaker.connected(); }));
    speaker.send(chatRecord(K::StorePlayfabId, "speaker1", "speaker1"));
    speaker.send(chatRecord(K::Subscription, "publicChatRoom", "speaker1"));
    for (std::size_t i = 0; i < kStored; ++i) {
        speaker.send(chatRecord(K::Global,
                                std::string(kMessageBytes, 'a' + static_cast<char>(i % 26)),
                                "speaker1", "publicChatRoom"));
        ASSERT_TRUE(pump({&loop}, [&] { return echoed == i + 1; }));
    }

    asio::io_context io;
    RawChatter slow(io, port, "slowreader");
    RawChatter stopped(io, port, "stopped01");
    bool open = true;
    auto nextRead = net::Clock::now();
    const bool done = pump(
        {&loop},
        [&] {
            if (net::Clock::now() >= nextRead) {
                open = open && slow.read();
                nextRead += kReadEvery;
            }
            return !open || slow.heard == kStored;
        },
        milliseconds{30000});
    EXPECT_TRUE(open) << "the slow reader was dropped after " << slow.heard << " messages";
    EXPECT_TRUE(done);
    EXPECT_EQ(slow.heard, kStored);
    // The one that stopped reading is dropped once more comes for it than
    // its socket holds; the slow reader takes that too.
    const auto said = net::Clock::now();
    bool gone = false;
    for (int i = 0; i < kMoreMessages && !gone && open; ++i) {
        speaker.send(
            chatRecord(K::Global, std::string(kMessageBytes, 'z'), "speaker1", "publicChatRoom"));
        gone = pump(
            {&loop},
            [&] {
                if (net::Clock::now() >= nextRead) {
                    open = open && slow.read();
                    nextRead += kReadEvery;
                }
                return !open || app.network().connectionCount() == 2;
            },
            milliseconds{100});
    }
    EXPECT_TRUE(gone) << "still there after " << (net::Clock::now() - said).count() / 1000000
                      << " ms";
    EXPECT_TRUE(open);
    app.StopServer();
    std::filesystem::remove_all(config.dataDir);
}

}  // namespace
}  // namespace velmora::relay::testing
