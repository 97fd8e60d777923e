/*
 * Launches a relay process and wraps one client connection to it, turning incoming messages into
 * flags, times and callbacks. startRelay yields the Server, and connecting a Peer's client to its
 * port is left to the caller. While the event loop runs, handle notes each message, so a caller
 * runs the loop until the flag it needs is set. Registration follows the welcome by itself unless
 * registerOnWelcome is cleared beforehand.
 */
#pragma once

// What the crowd benchmark needs around its clients: the relay as a child
// process, and one relay client that records what it hears.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "bench/relay/bench_process.h"
#include "platform/net/event_loop.h"
#include "platform/net/net_client.h"
#include "relay/wire/key_codes.h"
#include "relay/wire/network_message.h"

namespace velmora::bench {

using Clock = std::chrono::steady_clock;
using relay::TwmKeyCodes;
using relay::TwmNetworkMessage;

inline std::uint64_t nowNs() {
    // The steady clock's epoch is unspecified, so only the difference of two readings on the same
    // machine means anything.
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
            .count());
}

// Starts the relay headless on a free port and waits until it listens.
inline Server startRelay(const std::string& program, const std::string& dataDir) {
    const std::uint16_t port = freePort();
    return spawn(
        {program},
        withManyAddresses({"VELMORA_HEADLESS=1", "VELMORA_RELAY_PORT=" + std::to_string(port),
                           "VELMORA_DATA_DIR=" + dataDir}),
        port);
}

// One relay client: registers when welcomed and keeps what it was told.
struct Peer {
    Peer(net::EventLoop& loop, std::string uid) : client(loop), id(std::move(uid)) {
        // Both callbacks capture `this`, so a Peer must stay at one address for as long as its
        // client can call back.
        client.onMessage<TwmNetworkMessage>([this](TwmNetworkMessage m) { handle(m); });
        client.onDisconnected([this] { closed = true; });
    }
    void handle(const TwmNetworkMessage& m) {
        switch (m.keyCode) {
            case TwmKeyCodes::OnConnectedToServer:
                welcomedAt = Clock::now();
                welcomed = true;
                if (registerOnWelcome) send(TwmKeyCodes::UniqueId, "ClassicVelmora");
                break;
            case TwmKeyCodes::CountOfPlayersInRoom:
                // A message without content counts as 0, which stays distinct from the initial -1,
                // meaning that no count has arrived yet.
                count = std::stol(m.content.value_or("0"));
                countAt = Clock::now();
                break;
            case TwmKeyCodes::OnCreatedRoomSuccess:
            case TwmKeyCodes::OnJoinedRoomSuccess:
                inRoom = true;
                break;
            case TwmKeyCodes::InRoomMessage:
                if (onMove) onMove(*m.content);
                break;
            case TwmKeyCodes::SubscriptionDelivery:
                subscribed = true;
                break;
            case TwmKeyCodes::Global:
                if (onChat) onChat(m.content.value_or(""));
                break;
            default:
                break;
        }
    }
    void send(std::int32_t code, std::string content) {
        // In-room moves are addressed to "InRoom" and every other code to "Global".
        client.send(TwmNetworkMessage(
            std::move(content), std::string("Request"), id,
            std::string(code == TwmKeyCodes::InRoomMessage ? "InRoom" : "Global"), code));
    }
    void chat(std::int32_t code, std::string content, std::string channel = "ServerMessage") {
        client.send(TwmNetworkMessage(std::move(content),
                                      std::string(code == TwmKeyCodes::Global ? "Global" : ""), id,
                                      std::move(channel), code));
    }

    net::NetClient client;
    std::string id;
    bool registerOnWelcome = true;
    bool welcomed = false, closed = false, inRoom = false, subscribed = false;
    long count = -1;
    // countAt is overwritten by each count, so it ends as the time of the latest one.
    Clock::time_point welcomedAt{}, countAt{};
    std::function<void(const std::string&)> onMove;
    std::function<void(const std::string&)> onChat;
};

inline std::string roomOptions(const std::string& name) {
    // The two bytes form one UTF-8 character that divides the fields of the option text.
    const std::string A = "\xC3\xA6";
    return name + A + "True" + A + "True" + A + "2" + A + "1" + A +
           "MainGame*ClassicVelmora^GameVariant*Standard" + A + "test^GameVariant";
}

}  // namespace velmora::bench
