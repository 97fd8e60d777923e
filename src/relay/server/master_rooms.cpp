// The room handlers of the master server: create, join by name, join at
// random, leave, properties, lobbies, flags, the master flag and the relay.

#include <algorithm>

#include "relay/server/twm_master_server.h"
#include "relay/wire/key_codes.h"

namespace velmora::relay {
namespace {

bool anyHasSeparator(const std::vector<std::string>& texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [](const std::string& t) { return hasSeparator(t); });
}

// What a table's keys and values hold, as counted against a cap.
std::size_t pairBytes(const PropertyTable& properties) {
    std::size_t bytes = 0;
    for (const auto& [key, value] : properties) bytes += key.size() + value.size();
    return bytes;
}

// What a room's properties and lobby keys hold, as counted against its cap.
// A room keeps each lobby key once (options reused for several rooms list a
// key once more for each room made with them), so every key kept counts.
std::size_t propertyBytes(const PropertyTable& properties, const std::vector<std::string>& lobby) {
    std::size_t bytes = pairBytes(properties);
    for (const auto& key : lobby) bytes += key.size();
    return bytes;
}

constexpr std::size_t kMaxText = TwmNetworkMessage::kMaxTextBytes;

// A room takes no new member once it holds its own maximum or the server's,
// however it is joined.
bool roomFull(const TwmRoom_Server& room, const RelayLimits& limits) {
    const auto count = static_cast<std::int64_t>(room.PlayerCount());
    return count >= room.maxPlayers || count >= static_cast<std::int64_t>(limits.membersPerRoom);
}

// A random join expecting more keys than this, "test" among them, looks a
// room's keys up among the expected ones rather than the other way round.
constexpr std::size_t kFewExpectedKeys = 4;

// Whether the room lists every wanted key for lobbies and holds it with the
// wanted value. A room keeps each lobby key once and each property key once,
// so counting the hits on either side tells whether all are there.
bool holdsAll(const TwmRoom_Server& room,
              const std::unordered_map<std::string_view, std::string_view>& wanted) {
    const auto& lobby = room.propertiesListedInLobbies;
    if (wanted.size() > lobby.size() || wanted.size() > room.customProperties.size()) return false;
    std::size_t listed = 0;
    for (const auto& key : lobby) listed += wanted.count(key);
    if (listed != wanted.size()) return false;
    std::size_t held = 0;
    for (const auto& [key, value] : room.customProperties) {
        auto it = wanted.find(key);
        if (it != wanted.end() && it->second == value) ++held;
    }
    return held == wanted.size();
}

}  // namespace

void TwmMasterServer::playerChanged(TwmPlayer_Server& player) {
    player.touch();
    for (auto& [seq, room] : player.rooms) room->touch();
}

void TwmMasterServer::roomChanged(TwmRoom_Server& room, bool refreshRow) {
    room.touch();
    relist(room);
    if (refreshRow && room.myView && view_) {
        room.myView->SetData(room);
        view_->roomRowChanged(*room.myView);
    }
}

void TwmMasterServer::relist(TwmRoom_Server& room) {
    const std::string* mainGame = room.customProperties.find("MainGame");
    std::optional<std::string> want;
    if (room.isOpen && room.isVisible && mainGame && !roomFull(room, limits_)) {
        want = *mainGame;
    }
    if (want == room.listedAs) return;
    if (room.listedAs) {
        auto it = joinable_.find(*room.listedAs);
        if (it != joinable_.end() && it->second.erase(room.seq) != 0 && it->second.empty())
            joinable_.erase(it);
    }
    room.listedAs = want;
    if (want) joinable_[*want].insert(room.seq);
}

void TwmMasterServer::addMember(TwmRoom_Server& room, TwmPlayer_Server& player) {
    log_.trace("adding player " + std::to_string(player.connectionId));
    if (room.holds(player)) return;
    log_.trace("adding player 1");
    room.playersInRoom.push_back(&player);
    player.rooms.emplace(room.seq, &room);
    roomChanged(room, true);
}

void TwmMasterServer::removeMember(TwmRoom_Server& room, TwmPlayer_Server& player) {
    auto it = std::find(room.playersInRoom.begin(), room.playersInRoom.end(), &player);
    if (it == room.playersInRoom.end()) return;
    room.playersInRoom.erase(it);
    player.rooms.erase(room.seq);
    roomChanged(room, true);
}

void TwmMasterServer::CreateRoom(TwmPlayer_Server& creator, const TwmNetworkMessage& msg) {
    const net::ConnectionId conn = creator.connectionId;
    // The caps are met while reading: a list past one is not read further.
    // Each lobby key is kept once, so a room costs what the caps allow
    // whatever its list.
    const RoomOptionsCaps caps{limits_.roomProperties, limits_.roomLobbyKeys, true};
    auto parsed = parseRoomOptionsText(msg.content.value_or(""), caps);
    if (!parsed) return dropped("room options do not read or pass a cap", conn);
    RoomOptionsText options = std::move(*parsed);
    if (log_.tracing()) {
        for (const auto& [k, v] : options.properties)
            log_.trace(std::string("room option ").append(k).append(": ").append(v));
        for (const auto& key : options.lobbyKeys) log_.trace("lobby key: " + key);
    }
    if (hasSeparator(options.name) || tableHasSeparator(options.properties) ||
        anyHasSeparator(options.lobbyKeys)) {
        return dropped("a room name, key or value holds a separator", conn);
    }
    const auto longKey = [this](const std::string& key) { return key.size() > limits_.keyBytes; };
    if (options.name.size() > limits_.nameBytes || !withinCaps(options.properties) ||
        std::any_of(options.lobbyKeys.begin(), options.lobbyKeys.end(), longKey)) {
        return dropped("a room name, key or value is too long", conn);
    }
    if (propertyBytes(options.properties, options.lobbyKeys) > limits_.roomPropertyBytes)
        return dropped("the room properties are too long", conn);
    options.emptyRoomTtl = std::min(options.emptyRoomTtl, limits_.roomTtlSeconds);
    // Past a cap of rooms the creator is told, as an honest phone may meet one.
    const std::string address = port_.address(conn);
    if (auto created = roomsCreated_.find(conn);
        created != roomsCreated_.end() &&
        created->second.size() >= limits_.roomsCreatedPerConnection)
        return refuseCreate("too many rooms created", conn);
    if (creator.rooms.size() >= limits_.roomsPerPlayer)
        return refuseCreate("in too many rooms", conn);
    if (rooms_.size() >= limits_.openRooms) return refuseCreate("too many rooms open", conn);
    if (auto held = roomsOfAddress_.find(address);
        held != roomsOfAddress_.end() && held->second >= limits_.roomsPerAddress)
        return refuseCreate("too many rooms open from " + address, conn);

    // A clash appends a counter's digits to the name as it now stands:
    // abc, abc1, abc12, abc123...
    std::string name = options.name;
    for (int counter = 1; roomsByName_.count(name) != 0; ++counter) {
        name += std::to_string(counter);
        if (name.size() > limits_.grownRoomNameBytes)
            return dropped("the room name is too long", conn);
    }
    options.name = name;

    auto room = std::make_unique<TwmRoom_Server>();
    room->seq = nextRoom_++;
    room->Name = name;
    room->isOpen = options.isOpen;
    room->isVisible = options.isVisible;
    room->maxPlayers = options.maxPlayer;
    room->ttl = options.emptyRoomTtl;
    room->game = creator.GameMode;
    room->creator = conn;
    room->creatorAddress = address;
    // The room's table and lobby list are its options' own: kept once, not
    // copied, as they make most of what an open room costs.
    room->customProperties = std::move(options.properties);
    room->propertiesListedInLobbies = std::move(options.lobbyKeys);
    room->options = std::move(options);

    const bool wasMaster = creator.isMaster;
    creator.isMaster = true;
    creator.touch();
    room->playersInRoom.push_back(&creator);
    if (room->GetRoomRawData().size() > kMaxText) {
        creator.isMaster = wasMaster;
        creator.touch();
        return dropped("the room text would pass the wire's limit", conn);
    }
    room->playersInRoom.clear();
    playerChanged(creator);

    auto& ref = *room;
    rooms_.emplace(ref.seq, std::move(room));
    roomsByName_.emplace(name, ref.seq);
    roomsCreated_[conn].insert(ref.seq);
    ++roomsOfAddress_[address];
    if (view_) {
        ref.myView = std::make_unique<RoomView_Server>();
        ref.myView->key = ref.seq;
    }
    addMember(ref, creator);

    countChanged(roomCounts_);
    connectionTask(conn, kCreatedDelay, [this, conn] {
        SendMessageToUser(callback(TwmKeyCodes::OnCreatedRoomSuccess, "RoomCreated"), conn);
    });
}

bool TwmMasterServer::join(TwmPlayer_Server& player, TwmRoom_Server& room) {
    if (!room.holds(player)) {
        if (player.rooms.size() >= limits_.roomsPerPlayer) {
            dropped("in too many rooms", player.connectionId);
            return false;
        }
        const std::size_t grown =
            room.textBytes() + sep::Member.size() + player.GetPlayerRawData().size();
        if (grown > kMaxText) {
            dropped("the room text would pass the wire's limit", player.connectionId);
            return false;
        }
        addMember(room, player);
    }
    SendMessageToUser(callback(TwmKeyCodes::OnJoinedRoomSuccess, room.Name), player.connectionId);
    toMembers(room, TwmKeyCodes::OnPlayerEnteredRoom, player.GetPlayerRawData(), &player);
    return true;
}

void TwmMasterServer::AppendPlayerToSpecificRoom(TwmPlayer_Server& player,
                                                 const std::string& roomName) {
    log_.trace("JoinRoom: " + roomName + " game: " + player.GameMode);
    if (log_.tracing()) {
        for (const auto& [seq, listed] : rooms_) {
            log_.trace("name: " + listed->Name + " gametype: " + listed->game + " Open: " +
                       flagText(listed->isOpen) + " visible: " + flagText(listed->isVisible));
        }
    }
    auto it = roomsByName_.find(roomName);
    TwmRoom_Server* room = it == roomsByName_.end() ? nullptr : rooms_.at(it->second).get();
    // Visibility is not asked: a friend joins by the name it was given. Nor is
    // a member refused that is in already; but no join makes a room hold more
    // than its maximum or the server's, and a full room answers as none.
    if (!room || !room->isOpen || room->game != player.GameMode ||
        (!room->holds(player) && roomFull(*room, limits_))) {
        SendMessageToUser(callback(TwmKeyCodes::OnJoinedRoomFailed, "NoSpecificRoomFound"),
                          player.connectionId);
        return;
    }
    join(player, *room);
}

void TwmMasterServer::AppendPlayerToRandomRoom(TwmPlayer_Server& player,
                                               const WireText& expectedText) {
    // A room holds at most `roomProperties` keys, and "test" never decides: a
    // list of more keys than that matches no room, so it is not read further
    // than the cap, only checked to read, for the answer it always had.
    const std::string_view text = expectedText ? std::string_view(*expectedText) : "";
    auto expected = parsePairs(text, sep::RoomPair, sep::RoomKey, limits_.roomProperties + 1);
    if (!expected) {
        if (!countPairs(text, sep::RoomPair, sep::RoomKey))
            return dropped("expected properties do not read", player.connectionId);
        log_.engine("(allAvailableRooms.Count: 0");
        SendMessageToUser(callback(TwmKeyCodes::OnJoinedRoomFailed, "NoRandomRoomFound"),
                          player.connectionId);
        return;
    }
    expected->add("test", "test");
    // Asking each room for each of many expected keys would cost the rooms
    // times the keys times what each room lists: past a few keys, each room's
    // own keys are looked up among the expected ones instead.
    std::optional<WantedKeys> wanted;
    if (!log_.tracing() && expected->size() > kFewExpectedKeys) {
        wanted.emplace();
        for (const auto& [key, value] : *expected) {
            if (key != "test") wanted->emplace(key, value);
        }
    }

    std::vector<TwmRoom_Server*> candidates;
    if (log_.tracing()) {
        // Every room, to say why each one is passed over; the same rooms in
        // the same order as the index gives.
        for (auto& [seq, room] : rooms_) {
            if (fitsRandomJoin(*room, player, *expected)) candidates.push_back(room.get());
        }
    } else if (auto listed = joinable_.find(player.GameMode); listed != joinable_.end()) {
        for (Seq seq : listed->second) {
            TwmRoom_Server& room = *rooms_.at(seq);
            if (fitsRandomJoin(room, player, *expected, wanted ? &*wanted : nullptr))
                candidates.push_back(&room);
        }
    }
    if (candidates.empty()) {
        log_.engine("(allAvailableRooms.Count: 0");
        SendMessageToUser(callback(TwmKeyCodes::OnJoinedRoomFailed, "NoRandomRoomFound"),
                          player.connectionId);
        return;
    }
    // A room someone waits in comes before the empty ones, which only wait
    // for their time to live: two players searching at once meet.
    const auto waited = std::stable_partition(candidates.begin(), candidates.end(),
                                              [](auto* room) { return room->PlayerCount() != 0; });
    if (waited != candidates.begin()) candidates.erase(waited, candidates.end());
    const auto pick = random_.range(0, static_cast<std::int32_t>(candidates.size()));
    join(player, *candidates[static_cast<std::size_t>(pick)]);
}

bool TwmMasterServer::fitsRandomJoin(const TwmRoom_Server& room, const TwmPlayer_Server& player,
                                     const PropertyTable& expected, const WantedKeys* wanted) {
    if (!room.isVisible || !room.isOpen) return false;
    const std::string* mainGame = room.customProperties.find("MainGame");
    if (!mainGame || *mainGame != player.GameMode) {
        if (log_.tracing()) {
            log_.trace("MainGames are different: " + (mainGame ? *mainGame : std::string()) + " " +
                       player.GameMode);
        }
        return false;
    }
    if (roomFull(room, limits_)) {
        log_.trace("room max player cap reached: " + std::to_string(room.maxPlayers));
        return false;
    }
    if (wanted) return holdsAll(room, *wanted);
    bool fits = true;
    for (const auto& [key, value] : expected) {
        if (key == "test") continue;
        const auto& lobby = room.propertiesListedInLobbies;
        const std::string* actual = room.customProperties.find(key);
        if (std::find(lobby.begin(), lobby.end(), key) == lobby.end()) {
            log_.trace("lobby props doesn't contain the key: " + key);
            fits = false;
        } else if (!actual) {
            log_.trace("doesn't ContainsKey: " + key);
            fits = false;
        } else if (*actual != value) {
            if (log_.tracing()) {
                log_.trace("ContainsKey: " + key + " but value is different");
                log_.trace("value on room: " + *actual);
                log_.trace("value on request: " + value);
            }
            fits = false;
        }
    }
    return fits;
}

void TwmMasterServer::LeaveRoom(TwmPlayer_Server& player) {
    TwmRoom_Server* room = firstRoomOf(player);
    if (!room) return;
    const std::string text = player.GetPlayerRawData();
    removeMember(*room, player);
    SendMessageToUser(callback(TwmKeyCodes::OnLeftRoom, text), player.connectionId);
    toMembers(*room, TwmKeyCodes::OnPlayerLeftRoom, text, nullptr);
    DestroyRoomAfterTtl(*room);
}

void TwmMasterServer::UpdateRoomProperties(TwmPlayer_Server& player, const WireText& content) {
    TwmRoom_Server* room = firstRoomOf(player);
    if (!room) return;
    log_.trace("UpdateRoomProperties");
    log_.trace("UpdateRoomProperties1");
    log_.trace("UpdateRoomProperties2: " + content.value_or(""));
    auto changes =
        parsePairs(content.value_or(""), sep::RoomPair, sep::RoomKey, limits_.roomProperties);
    if (!changes) {
        return dropped("room properties do not read or pass their cap", player.connectionId);
    }
    if (tableHasSeparator(*changes))
        return dropped("a key or value holds a separator", player.connectionId);
    if (!withinCaps(*changes)) return dropped("a key or value is too long", player.connectionId);
    if (room->customProperties.sizeAfterMerge(*changes) > limits_.roomProperties) {
        return dropped("too many room properties", player.connectionId);
    }
    PropertyTable merged = room->customProperties;
    merged.merge(*changes);
    if (propertyBytes(merged, room->propertiesListedInLobbies) > limits_.roomPropertyBytes)
        return dropped("the room properties are too long", player.connectionId);
    if (room->textBytesWith(merged) > kMaxText) {
        return dropped("the room text would pass the wire's limit", player.connectionId);
    }
    room->customProperties = std::move(merged);
    roomChanged(*room, false);
    toMembers(*room, TwmKeyCodes::OnRoomPropertiesUpdate,
              writePairs(*changes, sep::RoomPair, sep::RoomKey), nullptr);
}

void TwmMasterServer::UpdatePlayerProperties(TwmPlayer_Server& player, const WireText& content) {
    auto changes =
        parsePairs(content.value_or(""), sep::Bar, sep::PlayerKey, limits_.playerProperties);
    if (!changes) {
        return dropped("player properties do not read or pass their cap", player.connectionId);
    }
    if (tableHasSeparator(*changes))
        return dropped("a key or value holds a separator", player.connectionId);
    if (!withinCaps(*changes)) return dropped("a key or value is too long", player.connectionId);
    if (player.customProperties.sizeAfterMerge(*changes) > limits_.playerProperties) {
        return dropped("too many player properties", player.connectionId);
    }
    PropertyTable merged = player.customProperties;
    merged.merge(*changes);
    // A player's text goes with every callback to every room it is in.
    if (pairBytes(merged) > limits_.playerPropertyBytes)
        return dropped("the player properties are too long", player.connectionId);
    const std::size_t before = player.textBytes();
    const std::size_t after =
        playerTextBytes(player.uniqueId, player.connectionId, player.isMaster, false, merged);
    for (auto& [seq, room] : player.rooms) {
        if (room->textBytes() - before + after > kMaxText) {
            return dropped("a room text would pass the wire's limit", player.connectionId);
        }
    }
    player.customProperties = std::move(merged);
    playerChanged(player);
}

void TwmMasterServer::Lobby(TwmPlayer_Server& player, const WireText& name, bool joinIt) {
    const std::string lobby = name.value_or("");
    if (joinIt && lobby.size() > limits_.nameBytes)
        return dropped("the lobby name is too long", player.connectionId);
    if (joinIt) {
        const auto& lobbies = player.Lobbies;
        const bool present = std::find(lobbies.begin(), lobbies.end(), lobby) != lobbies.end();
        if (!present && lobbies.size() >= limits_.lobbiesPerPlayer) {
            return dropped("too many lobbies", player.connectionId);
        }
        if (!present && joinAll(lobbies, sep::Bar).size() + lobby.size() + 1 > kMaxText) {
            return dropped("lobby names too long", player.connectionId);
        }
    }
    const auto& lobbies = joinIt ? player.JoinLobby(lobby) : player.LeaveLobby(lobby);
    SendMessageToUser(callback(joinIt ? TwmKeyCodes::OnJoinedLobby : TwmKeyCodes::OnLeftLobby,
                               joinAll(lobbies, sep::Bar)),
                      player.connectionId);
}

void TwmMasterServer::RoomFlag(TwmPlayer_Server& player, const WireText& content,
                               std::int32_t code) {
    TwmRoom_Server* room = firstRoomOf(player);
    if (!room) return;
    // A longer number, or "False" for "True", can push a full room text past
    // the wire's limit, and then no member would hear of the room again. Only
    // that one piece of the text changes, so its new length is counted from
    // the old one; a value the room holds already changes nothing.
    const auto fitsWith = [&](std::string_view old, std::string_view now) {
        return room->textBytes() - old.size() + now.size() <= kMaxText;
    };
    if (code == TwmKeyCodes::RoomMaxPlayers) {
        auto value = parseInt32(content.value_or(""));
        if (!value) return dropped("not a number", player.connectionId);
        if (*value == room->maxPlayers) return;
        if (!fitsWith(std::to_string(room->maxPlayers), std::to_string(*value)))
            return dropped("a room text would pass the wire's limit", player.connectionId);
        room->maxPlayers = *value;
        roomChanged(*room, false);
        return;
    }
    auto flag = parseFlag(content.value_or(""));
    if (!flag) return dropped("not a flag", player.connectionId);
    bool& target = code == TwmKeyCodes::MakeRoomOpen ? room->isOpen : room->isVisible;
    if (*flag == target) return;
    if (!fitsWith(flagText(target), flagText(*flag)))
        return dropped("a room text would pass the wire's limit", player.connectionId);
    target = *flag;
    roomChanged(*room, true);
}

bool TwmMasterServer::roomTextFits(TwmRoom_Server& room) {
    room.touch();
    return room.textBytes() <= kMaxText;
}

void TwmMasterServer::SwitchMaster(TwmPlayer_Server& player, const WireText& content) {
    TwmRoom_Server* room = firstRoomOf(player);
    if (!room) return;
    auto& members = room->playersInRoom;
    auto master = std::find_if(members.begin(), members.end(), [](auto* m) { return m->isMaster; });
    if (master == members.end() || *master != &player) return;
    auto id = parseInt32(content.value_or(""));
    if (!id) return dropped("not a number", player.connectionId);
    auto next = std::find_if(members.begin(), members.end(),
                             [&](auto* m) { return m->connectionId == *id; });
    if (next == members.end()) return;
    TwmPlayer_Server* newMaster = *next;
    player.isMaster = false;
    newMaster->isMaster = true;
    // "True" is one byte shorter than "False": the new master's other rooms may
    // grow past the wire's limit.
    for (TwmPlayer_Server* changed : {&player, newMaster}) {
        changed->touch();
        for (auto& [seq, other] : changed->rooms) {
            if (!roomTextFits(*other)) {
                player.isMaster = true;
                newMaster->isMaster = false;
                player.touch();
                newMaster->touch();
                for (auto& [s1, r1] : player.rooms) r1->touch();
                for (auto& [s2, r2] : newMaster->rooms) r2->touch();
                return dropped("a room text would pass the wire's limit", player.connectionId);
            }
        }
    }
    playerChanged(player);
    playerChanged(*newMaster);
    toMembers(*room, TwmKeyCodes::OnMasterClientSwitched,
              newMaster->uniqueId + std::string(sep::Bar) + std::to_string(newMaster->connectionId),
              nullptr);
}

void TwmMasterServer::InRoomMessage(TwmPlayer_Server& player, const TwmNetworkMessage& msg) {
    TwmRoom_Server* room = firstRoomOf(player);
    if (!room) return;
    log_.trace("InRoomMessage");
    toMembers(*room, TwmKeyCodes::InRoomMessage, msg.content, &player);
}

}  // namespace velmora::relay
