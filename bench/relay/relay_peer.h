#pragma once

// A relay client of the benchmarks: registers on connecting, notes its room,
// hands on the moves it is sent.

#include <functional>
#include <string>

#include "platform/net/net_client.h"
#include "relay/wire/key_codes.h"
#include "relay/wire/network_message.h"

namespace velmora::bench {

struct RelayPeer {
    RelayPeer(net::EventLoop& loop, std::string uid, net::NetLimits limits = {})
        : client(loop, limits), id(std::move(uid)) {
        client.onMessage<relay::TwmNetworkMessage>(
            [this](relay::TwmNetworkMessage m) { handle(m); });
    }
    void handle(const relay::TwmNetworkMessage& m) {
        switch (m.keyCode) {
            case relay::TwmKeyCodes::OnConnectedToServer:
                connected = true;
                if (registerOnConnect)
                    send(relay::TwmKeyCodes::UniqueId,
                         relay::gameModeName(relay::GameMode::ClassicVelmora));
                break;
            case relay::TwmKeyCodes::CountOfPlayersInRoom:
                registered = true;
                break;
            case relay::TwmKeyCodes::OnCreatedRoomSuccess:
            case relay::TwmKeyCodes::OnJoinedRoomSuccess:
                inRoom = true;
                break;
            case relay::TwmKeyCodes::InRoomMessage:
                if (onMove) onMove(*m.content);
                break;
            default:
                break;
        }
    }
    void send(std::int32_t code, std::string content) {
        client.send(relay::TwmNetworkMessage(
            std::move(content), std::string("Request"), id,
            std::string(code == relay::TwmKeyCodes::InRoomMessage ? "InRoom" : "Global"), code));
    }
    net::NetClient client;
    std::string id;
    bool registerOnConnect = true;
    bool connected = false, registered = false, inRoom = false;
    std::function<void(const std::string&)> onMove;
};

// The options of a room of our game, as the client writes them.
inline std::string roomOptions(const std::string& name, int maxPlayers = 2) {
    const std::string A = "\xC3\xA6";
    return name + A + "True" + A + "True" + A + std::to_string(maxPlayers) + A + "1" + A +
           "MainGame*ClassicVelmora^GameVariant*Standard" + A + "test^GameVariant";
}

}  // namespace velmora::bench
