#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/random.h"
#include "relay/client/twm_debug.h"
#include "relay/wire/property_table.h"
#include "relay/wire/wire_texts.h"

namespace velmora::relay {

// A player as the client knows it, read from a player text.
struct TwmPlayer {
    std::string uniqueId;
    std::int32_t connectionId = 0;
    bool isMaster = false;
    bool isLocal = false;
    std::vector<std::string> Lobbies;
    PropertyTable customProperties;

    TwmPlayer() = default;
    TwmPlayer(const PlayerText& text, std::int32_t myConnectionId, const TwmDebug& debug = {}) {
        SetPlayerData(text, myConnectionId, debug);
    }

    // Applies a text already read whole; `isLocal` is whether it is this client.
    void SetPlayerData(const PlayerText& text, std::int32_t myConnectionId,
                       const TwmDebug& debug = {});

    PropertyTable& CustomProperties() { return customProperties; }
    const std::vector<std::string>& CurrentLobbies() const { return Lobbies; }
    const std::vector<std::string>& JoinLobby(const std::string& name);
    const std::vector<std::string>& LeaveLobby(const std::string& name);
};

// The room the client is in, as the latest room text shows it.
struct TwmRoom {
    std::string Name;
    std::vector<TwmPlayer> playersInRoom;
    bool Open = true;
    bool Visible = true;
    PropertyTable customProperties;
    std::vector<std::string> propertiesListedInLobbies;
    std::int32_t maxPlayer = 2;
    std::optional<std::string> roomData;

    explicit TwmRoom(std::string name = {}) : Name(std::move(name)) {}

    // Reads a room text whole and applies it; false, with nothing changed,
    // when it does not read. The members become exactly those it lists, in its
    // order, so a member who left is gone.
    bool SetRoomData(const std::string& text, std::int32_t myConnectionId,
                     const TwmDebug& debug = {});
    void Apply(const RoomText& room, std::int32_t myConnectionId, const TwmDebug& debug = {});

    std::size_t PlayerCount() const { return playersInRoom.size(); }
    // Appends the names not yet listed.
    void SetPropertiesListedInLobby(const std::vector<std::string>& names);
    const std::vector<std::string>& PropertiesListedInLobby() const {
        return propertiesListedInLobbies;
    }
};

// What a client asks for when it creates a room.
struct RoomOptions {
    std::string Name;
    PropertyTable CustomRoomProperties{{"test", "test"}};
    std::vector<std::string> CustomPropertiesForLobby{"test"};
    std::int32_t EmptyRoomTtl = 1;
    bool IsOpen = true;
    bool IsVisible = true;
    std::int32_t MaxPlayer = 10;
    std::optional<std::string> data;

    // The default name is a random whole number in [-10^9, 10^9).
    explicit RoomOptions(engine::Random& random);
    explicit RoomOptions(std::string name) : Name(std::move(name)) {}

    // The options text; kept in `data`.
    std::string GetRawString(const TwmDebug& debug = {});
    // Reads an options text whole; false, with nothing changed, when it does
    // not read. The same text as the last one changes nothing.
    bool SetDataWithRawString(const std::string& text, const TwmDebug& debug = {});
};

}  // namespace velmora::relay
