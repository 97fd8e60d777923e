// Feeds arbitrary bytes, framed as the relay sends them, to the game's relay
// client and its chat client as the server's callbacks, and checks what must
// always hold: every record reads back from its own wire form, a room text
// that does not read leaves the room as it was, one that reads makes exactly
// the members it lists (this client marked as the local one), and a failure
// or a leave leaves no room behind.

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "fuzz_check.h"
#include "platform/engine/random.h"
#include "platform/net/event_loop.h"
#include "platform/net/frame_codec.h"
#include "relay/chat/chat_client.h"
#include "relay/client/tarnwick_mirror.h"
#include "relay/wire/key_codes.h"
#include "relay/wire/wire_texts.h"

namespace {

using namespace velmora;
using relay::TwmKeyCodes;

bool samePlayers(const relay::TwmRoom& a, const relay::TwmRoom& b) {
    if (a.playersInRoom.size() != b.playersInRoom.size()) return false;
    for (std::size_t i = 0; i < a.playersInRoom.size(); ++i) {
        const auto& p = a.playersInRoom[i];
        const auto& q = b.playersInRoom[i];
        if (p.uniqueId != q.uniqueId || p.connectionId != q.connectionId ||
            p.isMaster != q.isMaster || p.isLocal != q.isLocal ||
            p.customProperties != q.customProperties)
            return false;
    }
    return true;
}

bool sameRoom(const std::optional<relay::TwmRoom>& a, const std::optional<relay::TwmRoom>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->Name == b->Name && a->Open == b->Open && a->Visible == b->Visible &&
           a->maxPlayer == b->maxPlayer && a->customProperties == b->customProperties &&
           a->roomData == b->roomData && samePlayers(*a, *b);
}

// A room text that reads, written again, reads the same; `number` is any
// number the input gives.
void checkRoomText(const std::string& text, std::int32_t number) {
    const auto room = relay::parseRoomText(text);
    if (!room) return;
    std::vector<std::string> members;
    for (const auto& m : room->members) {
        members.push_back(
            relay::writePlayerText(m.uniqueId, m.connectionId, m.isMaster, false, m.properties));
    }
    const auto again = relay::parseRoomText(
        relay::writeRoomText(room->name, room->open, room->visible, room->maxPlayers,
                             std::vector<std::string_view>(members.begin(), members.end()),
                             room->properties, room->lobbyKeys));
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->name == room->name && again->open == room->open &&
               again->visible == room->visible && again->maxPlayers == room->maxPlayers &&
               again->properties == room->properties && again->lobbyKeys == room->lobbyKeys &&
               again->members.size() == room->members.size());
    for (std::size_t i = 0; i < room->members.size(); ++i) {
        const auto& a = room->members[i];
        const auto& b = again->members[i];
        FUZZ_CHECK(a.uniqueId == b.uniqueId && a.connectionId == b.connectionId &&
                   a.isMaster == b.isMaster && a.properties == b.properties);
    }

    // The same room with the other flags and numbers of the input's own reads
    // back as it was written, so a reader that takes a number or a flag the
    // wrong way, however alike each time, is caught.
    std::vector<std::string> others;
    auto idOf = [number](std::size_t i) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(number) - i);
    };
    for (std::size_t i = 0; i < room->members.size(); ++i) {
        const auto& m = room->members[i];
        others.push_back(
            relay::writePlayerText(m.uniqueId, idOf(i), !m.isMaster, false, m.properties));
    }
    const auto other = relay::parseRoomText(
        relay::writeRoomText(room->name, !room->open, !room->visible, number,
                             std::vector<std::string_view>(others.begin(), others.end()),
                             room->properties, room->lobbyKeys));
    FUZZ_CHECK(other.has_value());
    FUZZ_CHECK(other->open == !room->open && other->visible == !room->visible &&
               other->maxPlayers == number && other->members.size() == room->members.size());
    for (std::size_t i = 0; i < room->members.size(); ++i) {
        FUZZ_CHECK(other->members[i].connectionId == idOf(i) &&
                   other->members[i].isMaster == !room->members[i].isMaster);
    }
}

// Checks each callback against the client's state as it is raised.
class Listener : public relay::ITwmCallbacks, public relay::ITWchatListener {
  public:
    explicit Listener(relay::TarnwickMirror& client) : client_(client) {}

    void OnTwCreateRoomFailed(std::int16_t code, const std::string&) override { noRoom(code); }
    void OnTwJoinRandomFailed(std::int16_t code, const std::string&) override { noRoom(code); }
    void OnTwJoinRoomFailed(std::int16_t code, const std::string&) override { noRoom(code); }
    void OnTwLeftRoom() override { noRoom(0); }
    void OnTwPlayerEnteredRoom(const relay::TwmPlayer& player) override { oneOf(player); }
    void OnTwPlayerLeftRoom(const relay::TwmPlayer& player) override { oneOf(player); }
    void OnTwMasterClientSwitched(const relay::TwmPlayer& player) override { oneOf(player); }
    void OnTwMessageReceived(const relay::TwmNetworkMessage& message) override {
        FUZZ_CHECK(message.keyCode == TwmKeyCodes::InRoomMessage);
    }

  private:
    void noRoom(std::int16_t code) {
        FUZZ_CHECK(code == 0);
        FUZZ_CHECK(!client_.InRoom());
    }
    void oneOf(const relay::TwmPlayer& player) {
        FUZZ_CHECK(player.isLocal == (player.connectionId == client_.MyConnectionId()));
    }

    relay::TarnwickMirror& client_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static net::EventLoop loop;
    engine::Random random(1);
    relay::RelayLog log([](std::string_view, bool) {});
    relay::TarnwickMirror client(loop, random, log, {});
    relay::TarnwickMirrorClientManager_CHAT chat(client, log, (data[0] & 1) != 0);
    Listener listener(client);
    client.SetChatClient(&chat);
    client.AddListener(&listener);
    chat.AddMeToList(&listener);
    client.SetUniqueId("123456789");
    client.Start();
    chat.Start();

    // The stream is cut into pieces of the sizes the first byte picks.
    const std::size_t chunk = 1 + data[0] % 64;
    net::FrameReader reader(net::kMaxRecordBytes);
    const net::Bytes stream(data + 1, size - 1);
    std::vector<std::uint8_t> wire;
    for (std::size_t at = 0; at < stream.size() && !reader.broken(); at += chunk) {
        reader.feed(
            stream.subspan(at, std::min(chunk, stream.size() - at)),
            [&](net::FrameKind kind, net::Bytes body) {
                if (kind != net::FrameKind::Record) return true;
                const auto record = relay::TwmNetworkMessage::decode(body);
                if (!record) return true;
                // What was read is what its writer writes.
                wire.clear();
                FUZZ_CHECK(record->encode(wire));
                const auto again = relay::TwmNetworkMessage::decode(wire);
                FUZZ_CHECK(again && again->sameOnWire(*record));

                const std::int32_t code = record->keyCode;
                if (record->content2) checkRoomText(*record->content2, code);
                const auto before = client.CurrentRoom();
                bool roomText = false;
                if (record->content2 && !record->content2->empty() &&
                    code < TwmKeyCodes::FirstChatCode) {
                    relay::TwmRoom copy = before.value_or(relay::TwmRoom("test roon"));
                    const relay::TwmRoom unread = copy;
                    roomText = copy.SetRoomData(*record->content2, client.MyConnectionId());
                    FUZZ_CHECK(roomText || sameRoom(copy, unread));
                }
                client.Dispatch(*record);
                const auto& after = client.CurrentRoom();
                // A new room text lists this client as the local member. (The
                // same text again is not read again, whatever came between.)
                const bool newText = roomText && (!before || before->roomData != record->content2);
                if (after && newText && code != TwmKeyCodes::OnConnectedToServer) {
                    for (const auto& player : after->playersInRoom) {
                        FUZZ_CHECK(player.isLocal ==
                                   (player.connectionId == client.MyConnectionId()));
                    }
                }
                const bool touchesRoom = roomText || code == TwmKeyCodes::OnRoomPropertiesUpdate ||
                                         code == TwmKeyCodes::OnConnectedToServer;
                if (before && !touchesRoom && after) FUZZ_CHECK(sameRoom(before, after));
                return true;
            });
    }
    client.RemoveListener(&listener);
    chat.RemoveFromList(&listener);
    return 0;
}
