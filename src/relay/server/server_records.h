#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/net/scheduler.h"
#include "relay/server/admin_rows.h"
#include "relay/wire/property_table.h"
#include "relay/wire/relay_log.h"
#include "relay/wire/wire_texts.h"

namespace velmora::relay {

struct TwmRoom_Server;

// A registered player of the master server: one per connection that sent 4.
struct TwmPlayer_Server {
    std::uint64_t seq = 0;  // registration order
    std::string uniqueId;
    net::ConnectionId connectionId = 0;
    bool isMaster = false;
    std::vector<std::string> Lobbies;
    PropertyTable customProperties;
    std::string GameMode;
    std::unique_ptr<PlayerView_Server> myView;

    // The rooms that hold this player, by creation order: the first is "its"
    // room, reached without a look-up.
    std::map<std::uint64_t, TwmRoom_Server*> rooms;

    // The player text, made once and kept until something in it changes.
    const std::string& GetPlayerRawData();
    // Its length, counted without making it.
    std::size_t textBytes();
    void touch() { text_.reset(); }

    PropertyTable& CustomProperties() { return customProperties; }
    const std::vector<std::string>& CurrentLobbies() const { return Lobbies; }
    const std::vector<std::string>& JoinLobby(const std::string& name);
    const std::vector<std::string>& LeaveLobby(const std::string& name);

  private:
    void addFiller();
    std::optional<std::string> text_;
};

// A room of the master server.
struct TwmRoom_Server {
    std::uint64_t seq = 0;  // creation order
    std::string Name;
    std::vector<TwmPlayer_Server*> playersInRoom;  // join order
    bool isOpen = true;
    bool isVisible = true;
    std::int32_t maxPlayers = 2;
    std::int32_t ttl = 1;
    std::string game;
    PropertyTable customProperties;
    std::vector<std::string> propertiesListedInLobbies;
    std::unique_ptr<RoomView_Server> myView;
    // The options it was made from, less the properties and lobby keys that
    // moved into the two fields above.
    RoomOptionsText options;

    net::ConnectionId creator = 0;
    std::string creatorAddress;
    std::vector<net::Scheduler::TaskId> expiryChecks;
    // The "MainGame" value it is listed under among joinable rooms, if listed.
    std::optional<std::string> listedAs;

    std::size_t PlayerCount() const { return playersInRoom.size(); }
    bool holds(const TwmPlayer_Server& player) const;
    // The room text, made once and kept until the room or a member changes;
    // traced when a log is given.
    const std::string& GetRoomRawData(RelayLog* log = nullptr);
    // The length of the room text, counted without making it: the caps are
    // checked against it, and only what is sent makes the text.
    std::size_t textBytes();
    // The length the text would have with `properties` in place of the room's own.
    std::size_t textBytesWith(const PropertyTable& properties);
    void touch() { text_.reset(); }
    // How many times the text was made.
    std::size_t textsMade() const { return textsMade_; }

  private:
    void addFillers();
    std::optional<std::string> text_;
    std::size_t textsMade_ = 0;
};

}  // namespace velmora::relay
