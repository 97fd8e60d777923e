/*
 * Carries the game's requests to the relay server and turns the server's records into state
 * changes and listener calls. Connecting needs an id from SetUniqueId and a valid port in the
 * settings; the server's welcome then supplies the connection id and is answered with the unique
 * id. Requests leave through send, which drops them while there is no connection. Incoming records
 * pass through Dispatch, which first applies the room text some of them carry, then calls the
 * listeners or the chat client. Losing the connection clears the room and the welcome, so both
 * must be won again.
 */
#include "relay/client/tarnwick_mirror.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace velmora::relay {
namespace {

constexpr const char* kRequest = "Request";
constexpr std::int32_t kPlaceholderIds = 100;

// 112 carries the new master's id and connection id joined by "|".
std::optional<PlayerText> readMasterSwitch(const std::string& content) {
    const auto parts = splitAll(content, sep::Bar);
    // "u7|42" gives id u7, connection id 42, master true and no properties. Content with another
    // number of parts, or a second part that is no number, is tried as a full player text instead.
    if (parts.size() == 2) {
        if (auto id = parseInt32(parts[1])) return PlayerText{std::string(parts[0]), *id, true, {}};
    }
    return parsePlayerText(content);
}

// A listener's text form: the name of its class.
std::string textOf(const ITwmCallbacks& listener) {
    const char* mangled = typeid(listener).name();
    int status = 0;
    // The demangler returns a malloc'd buffer that the caller owns, so it is released with free
    // rather than delete.
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

// The records whose content is what a player wrote.
bool carriesWords(std::int32_t code) {
    // Dispatch leaves the content of these out of its ordinary trace unless tracing of words is on
    // as well.
    return code == TwmKeyCodes::InRoomMessage || code == TwmKeyCodes::Global ||
           code == TwmKeyCodes::Whisper || code == TwmKeyCodes::Redirect;
}

}  // namespace

TarnwickMirror::TarnwickMirror(net::EventLoop& loop, engine::Random& random, RelayLog& log,
                               TarnwickMirrorConfig config)
    : loop_(loop),
      random_(random),
      log_(log),
      config_(std::move(config)),
      debug_(log, config_.DebugMode),
      client_(loop) {
    client_.onConnected([this] { OnConnectedEvent(); });
    client_.onDisconnected([this] { OnDisconnectedEvent(); });
    client_.onMessage<TwmNetworkMessage>(
        [this](const TwmNetworkMessage& record) { Dispatch(record); });
}

TarnwickMirror::~TarnwickMirror() {
    // Posted tasks capture this and use posted_ and listeners_, so those still waiting must not
    // run once the object is gone.
    for (auto task : posted_) loop_.cancel(task);
    client_.onConnected(nullptr);
    client_.onDisconnected(nullptr);
}

void TarnwickMirror::Start() {
    if (myUniqueId_.empty()) {
        // A placeholder: it names the player in logs but does not let it connect.
        myUniqueId_ = "UID" + std::to_string(random_.range(0, kPlaceholderIds));
    }
    // Connection id 1 is given on both sides so that the player counts as local; the server's
    // welcome puts the real id in its place.
    localPlayer_ = TwmPlayer(PlayerText{myUniqueId_, 1, false, {{"test", "test"}}}, 1, debug_);
    localPlayer_.isLocal = true;
    if (config_.ConnectToMasterOnStart) ConnectToTheMaster();
}

void TarnwickMirror::AddListener(ITwmCallbacks* listener) {
    // A second add of the same pointer is ignored, so a listener hears each event once. The list
    // does not own its listeners: each must be removed before it is destroyed.
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    if (debug_.on()) debug_("adding listener: " + textOf(*listener));
    listeners_.push_back(listener);
}

void TarnwickMirror::RemoveListener(ITwmCallbacks* listener) {
    // Removing an unknown pointer does nothing. Because raise walks a copy of the list, a listener
    // may remove itself from inside a callback, but it must stay alive until that round of calls
    // ends.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void TarnwickMirror::SetUniqueId(const std::string& id) {
    // Sends nothing by itself. The id goes out as the sender of later requests and, after the
    // welcome, through SendUniqueId.
    myUniqueId_ = id;
    uIdSet_ = true;
}

void TarnwickMirror::ConnectToTheMaster() {
    // The cases run in order: no id set, still waiting for the welcome, already welcomed, and
    // idle. Just the last one opens a connection.
    if (!uIdSet_) {
        log_.engine("Uid wasn't set, not connecting to the mirror master", true);
        reportFailedAttempt();
        return;
    }
    if (client_.active() && !registered_) {
        // Still connecting: the server's welcome (105) tells the listeners.
        connectedFromHere_ = true;
        return;
    }
    if (client_.active()) {
        // Raised from the loop: never inside the call that asked.
        auto holder = std::make_shared<net::Scheduler::TaskId>(0);
        *holder = loop_.post([this, holder] {
            posted_.erase(std::remove(posted_.begin(), posted_.end(), *holder), posted_.end());
            raise([](ITwmCallbacks& l) { l.OnTwConnectedToMaster(); });
        });
        posted_.push_back(*holder);
        return;
    }
    // Makes the welcome raise OnTwConnectedToMaster. StartClient does not set it, so a connection
    // the chat client opens by itself does not turn that call on.
    connectedFromHere_ = true;
    StartClient();
}

void TarnwickMirror::StartClient() {
    // The range is checked before the cast to 16 bits below, which would turn 65536 into 0. The
    // default port of 0 also ends here, so connecting before the settings arrive is reported as a
    // failed attempt.
    if (appSettings_.PortRealtime <= 0 || appSettings_.PortRealtime > 65535) {
        log_.engine("no relay endpoint set, not connecting", true);
        reportFailedAttempt();
        return;
    }
    const auto transport = appSettings_.Protocol == ConnectionProtocol::Udp ? net::Transport::Udp
                                                                            : net::Transport::Tcp;
    client_.connect(transport, appSettings_.Server,
                    static_cast<std::uint16_t>(appSettings_.PortRealtime));
}

void TarnwickMirror::reportFailedAttempt() {
    // An attempt that cannot start ends like one that failed, so whoever
    // waits for it hears of it.
    auto holder = std::make_shared<net::Scheduler::TaskId>(0);
    *holder = loop_.post([this, holder] {
        posted_.erase(std::remove(posted_.begin(), posted_.end(), *holder), posted_.end());
        raise([](ITwmCallbacks& l) { l.OnTwDisconnected(kDisconnectCause); });
    });
    posted_.push_back(*holder);
}

void TarnwickMirror::Disconnect() {
    client_.disconnect();
}

double TarnwickMirror::RoundPing(double seconds) {
    // In the default rounding mode 0.0625 s is 62.5 and gives 62, while 0.1875 s is 187.5 and
    // gives 188.
    return std::nearbyint(seconds * 1000.0);
}

double TarnwickMirror::Ping() const {
    if (!client_.active()) return 0;
    const auto rtt = client_.pingSeconds();
    // A connection with no round trip measured yet also reads 0, so 0 does not prove that the
    // client is offline.
    return rtt ? RoundPing(*rtt) : 0;
}

void TarnwickMirror::send(const TwmNetworkMessage& message) {
    // A request made too early is logged and lost, not queued, and the caller gets no result to
    // check.
    if (!client_.connected()) {
        log_.engine("not connected: request " + std::to_string(message.keyCode) + " dropped", true);
        return;
    }
    if (!client_.send(message))
        log_.engine("request " + std::to_string(message.keyCode) + " cannot be sent", true);
}

void TarnwickMirror::request(std::int32_t code, std::string content, std::string sender,
                             std::string channel) {
    // The second text is a fixed word here. JoinRandomRoom needs that place for its expected
    // properties, so it calls send directly.
    send(TwmNetworkMessage(std::move(content), std::string(kRequest), std::move(sender),
                           std::move(channel), code));
}

void TarnwickMirror::CreateRoom(RoomOptions* opt, const std::optional<std::string>& roomName) {
    log_.engine("CreateSpecificRoom 4");
    std::optional<RoomOptions> made;
    // The fallback options live in made until the function returns, so the pointer stays valid
    // through the request.
    if (!opt) opt = &made.emplace(random_);
    // These additions, and the name set below, are written into the caller's own options and
    // remain there after the call.
    opt->CustomRoomProperties.add("MainGame", gameModeName(config_.Game));
    opt->CustomRoomProperties.add("GameVariant", config_.GameVariant);
    // Appended on every creation, as options reused for several rooms show.
    opt->CustomPropertiesForLobby.emplace_back("GameVariant");
    for (const auto& [key, value] : opt->CustomRoomProperties) {
        log_.engine(key, true);
        log_.engine(value, true);
    }
    if (roomName) opt->Name = *roomName;
    // GetRawString must come last, since it takes a snapshot of the options; a property or name
    // set after it would not reach the server.
    request(TwmKeyCodes::CreateRoom, opt->GetRawString(debug_), myUniqueId_);
}

void TarnwickMirror::JoinRandomRoom(std::optional<PropertyTable> expected, RoomOptions* opt) {
    std::optional<RoomOptions> made;
    if (!opt) opt = &made.emplace(random_);
    // The expected table was passed by value, so unlike the options in CreateRoom the caller's
    // table does not gain the two entries added here.
    if (!expected) expected.emplace();
    expected->add("test", "test");
    expected->add("GameVariant", config_.GameVariant);
    send(TwmNetworkMessage(opt->GetRawString(debug_),
                           writePairs(*expected, sep::RoomPair, sep::RoomKey), myUniqueId_,
                           std::string("Global"), TwmKeyCodes::JoinRandomRoom));
}

void TarnwickMirror::JoinRoom(const std::string& roomName) {
    log_.engine("JoinRoomMessage: " + roomName);
    request(TwmKeyCodes::JoinRoom, roomName, myUniqueId_);
}

void TarnwickMirror::LeaveRoom() {
    // The local room stays in place until the server's OnLeftRoom record arrives, so InRoom() is
    // still true right after this call.
    request(TwmKeyCodes::LeaveRoom, "", myUniqueId_);
}
void TarnwickMirror::JoinLobby(const std::string& lobbyName) {
    request(TwmKeyCodes::JoinLobby, lobbyName, myUniqueId_);
}
void TarnwickMirror::LeaveLobby(const std::string& lobbyName) {
    request(TwmKeyCodes::LeaveLobby, lobbyName, myUniqueId_);
}

void TarnwickMirror::SendInRoomMessage(const std::string& message) {
    debug_.words("Sending InRoom message: " + message);
    request(TwmKeyCodes::InRoomMessage, message, myUniqueId_, "InRoom");
}

void TarnwickMirror::SendUniqueId() {
    debug_("sending unique id: " + myUniqueId_);
    // The content is the game mode's name; the unique id itself travels as the sender.
    request(TwmKeyCodes::UniqueId, gameModeName(config_.Game), myUniqueId_);
}

void TarnwickMirror::SetRoomMaxPlayers(std::int32_t maxPlayers) {
    request(TwmKeyCodes::RoomMaxPlayers, std::to_string(maxPlayers), "");
    // The local copy changes at once, without waiting for the server, and the next room text that
    // gets applied overwrites it. SetRoomOpen and SetRoomVisible work the same way.
    if (currentRoom_) currentRoom_->maxPlayer = maxPlayers;
}

void TarnwickMirror::SetRoomOpen(bool open) {
    request(TwmKeyCodes::MakeRoomOpen, flagText(open), "");
    if (currentRoom_) currentRoom_->Open = open;
}

void TarnwickMirror::SetRoomVisible(bool visible) {
    request(TwmKeyCodes::MakeRoomVisible, flagText(visible), "");
    if (currentRoom_) currentRoom_->Visible = visible;
}

void TarnwickMirror::SetRoomCustomProperties(const PropertyTable& table) {
    log_.engine("SetCustomProperties: ");
    for (const auto& [key, value] : table) {
        log_.engine("key: " + key);
        log_.engine("value: " + value);
    }
    // The room's own table changes when the server's 110 brings it back.
    request(TwmKeyCodes::UpdateRoomProperties, writePairs(table, sep::RoomPair, sep::RoomKey), "");
}

void TarnwickMirror::RemovePlayerFromRoom(const TwmPlayer& player) {
    if (!currentRoom_) return;
    auto& members = currentRoom_->playersInRoom;
    // Matched by connection id alone, so the caller may pass a copy of the member.
    auto it = std::find_if(members.begin(), members.end(), [&](const TwmPlayer& m) {
        return m.connectionId == player.connectionId;
    });
    if (it == members.end()) return;
    // The request must go before the erase: player may refer to an element of this very list, and
    // erasing it would change or end the object the id is read from.
    request(TwmKeyCodes::KickFromRoom, std::to_string(player.connectionId), "");
    members.erase(it);
}

void TarnwickMirror::SetPlayerCustomProperties(TwmPlayer& player, const PropertyTable& table) {
    // Merged first because the request carries the player's whole table, not just the entries
    // passed in. The caller's player changes right away, and its own id goes out as the sender.
    player.customProperties.merge(table);
    request(TwmKeyCodes::UpdatePlayerProperties,
            writePairs(player.customProperties, sep::Bar, sep::PlayerKey), player.uniqueId);
}

void TarnwickMirror::OnConnectedEvent() {
    debug_("OnConnectedEvent from tarnwickMirror");
    // The transport is up but the server's welcome has not come yet, so IsWelcomed() is still
    // false at this point.
    if (chat_) chat_->OnClientConnected();
}

void TarnwickMirror::OnDisconnectedEvent() {
    debug_("OnDisconnectedEvent from tarnwickMirror");
    // State is cleared before the calls, so a listener that asks from inside its callback already
    // sees no room and no welcome. OnTwLeftRoom is raised even when there was no room, and comes
    // before OnTwDisconnected.
    currentRoom_.reset();
    registered_ = false;
    raise([](ITwmCallbacks& l) { l.OnTwLeftRoom(); });
    raise([](ITwmCallbacks& l) { l.OnTwDisconnected(kDisconnectCause); });
    if (chat_) chat_->OnClientDisConnected();
}

void TarnwickMirror::Dispatch(const TwmNetworkMessage& record) {
    const std::int32_t code = record.keyCode;
    if (debug_.on()) {
        std::string line =
            "Message from: " + record.sender.value_or("") + " " + std::to_string(code);
        if (!carriesWords(code) || debug_.wordsOn()) line += "\n" + record.content.value_or("");
        debug_(line);
    }
    // Room traffic carries the recipient's room text, applied before the
    // listeners hear of the record. A chat record's second text is its
    // sender's to choose and is no room text; one that does not read is
    // skipped, and the record is still handled.
    if (code < TwmKeyCodes::FirstChatCode && record.content2 && !record.content2->empty()) {
        // The name is a filler that a readable text replaces. The fresh room becomes the current
        // one only after its text has been read, so a bad text never puts the client in a room.
        TwmRoom fresh("test roon");
        TwmRoom& room = currentRoom_ ? *currentRoom_ : fresh;
        if (!room.SetRoomData(*record.content2, myConnectionId_, debug_)) {
            debug_("room text skipped");
        } else if (!currentRoom_) {
            currentRoom_ = std::move(fresh);
        }
    }
    const std::string content = record.content.value_or("");
    switch (code) {
        case TwmKeyCodes::OnConnectedToServer: {
            auto id = parseInt32(content);
            // An unreadable id leaves the client unwelcomed: no unique id is sent and no listener
            // is called.
            if (!id) return;
            myConnectionId_ = *id;
            // Set before the id is sent and the listeners are called, so that IsWelcomed() is
            // already true inside OnTwConnectedToMaster.
            registered_ = true;
            localPlayer_.connectionId = *id;
            SendUniqueId();
            if (connectedFromHere_) raise([](ITwmCallbacks& l) { l.OnTwConnectedToMaster(); });
            return;
        }
        case TwmKeyCodes::OnCreatedRoomSuccess:
            // The creator is also in the room, so creation raises both calls, in this order, and a
            // listener that handles just OnTwJoinedRoom still works.
            raise([](ITwmCallbacks& l) { l.OnTwCreatedRoom(); });
            raise([](ITwmCallbacks& l) { l.OnTwJoinedRoom(); });
            return;
        case TwmKeyCodes::OnJoinedRoomSuccess:
            raise([](ITwmCallbacks& l) { l.OnTwJoinedRoom(); });
            return;
        case TwmKeyCodes::OnCreatedRoomFailed:
            // Also discards a room that this record's own second text may have set up a moment
            // ago. The two join failures below do the same.
            currentRoom_.reset();
            raise([&](ITwmCallbacks& l) { l.OnTwCreateRoomFailed(0, content); });
            return;
        case TwmKeyCodes::OnJoinedRoomFailed:
            currentRoom_.reset();
            raise([&](ITwmCallbacks& l) { l.OnTwJoinRandomFailed(0, content); });
            return;
        case TwmKeyCodes::OnJoinedSpecificRoomFailed:
            currentRoom_.reset();
            raise([&](ITwmCallbacks& l) { l.OnTwJoinRoomFailed(0, content); });
            return;
        case TwmKeyCodes::OnLeftRoom:
            currentRoom_.reset();
            raise([](ITwmCallbacks& l) { l.OnTwLeftRoom(); });
            return;
        case TwmKeyCodes::OnPlayerEnteredRoom:
        case TwmKeyCodes::OnPlayerLeftRoom:
        case TwmKeyCodes::OnMasterClientSwitched: {
            auto text = code == TwmKeyCodes::OnMasterClientSwitched ? readMasterSwitch(content)
                                                                    : parsePlayerText(content);
            if (!text) return;
            // Built for these calls alone, so a listener that wants to keep the player must copy
            // it. The member list is not touched here; it changes when a room text is applied.
            const TwmPlayer player(*text, myConnectionId_, debug_);
            if (code == TwmKeyCodes::OnPlayerEnteredRoom)
                raise([&](ITwmCallbacks& l) { l.OnTwPlayerEnteredRoom(player); });
            if (code == TwmKeyCodes::OnPlayerLeftRoom)
                raise([&](ITwmCallbacks& l) { l.OnTwPlayerLeftRoom(player); });
            if (code == TwmKeyCodes::OnMasterClientSwitched) {
                raise([&](ITwmCallbacks& l) { l.OnTwMasterClientSwitched(player); });
            }
            return;
        }
        case TwmKeyCodes::OnRoomPropertiesUpdate: {
            auto table = parsePairs(content, sep::RoomPair, sep::RoomKey);
            if (!table) return;
            // The room merges the update before the listeners hear of it, while they are handed
            // just the entries this record carried.
            if (currentRoom_) currentRoom_->customProperties.merge(*table);
            raise([&](ITwmCallbacks& l) { l.OnTwRoomPropertiesUpdate(*table); });
            return;
        }
        case TwmKeyCodes::OnJoinedLobby:
            raise([](ITwmCallbacks& l) { l.OnTwJoinedLobby(); });
            return;
        case TwmKeyCodes::OnRoomListUpdate: {
            std::vector<TwmRoom> rooms;
            // Each piece is a room name and nothing more, so fields such as maxPlayer and Open
            // hold their defaults, 2 and true, not the room's real values.
            for (auto piece : splitAll(content, sep::RoomPair))
                rooms.emplace_back(std::string(piece));
            raise([&](ITwmCallbacks& l) { l.OnTwRoomListUpdate(rooms); });
            return;
        }
        case TwmKeyCodes::InRoomMessage: {
            const TwmNetworkMessage copy = record;
            raise([&](ITwmCallbacks& l) { l.OnTwMessageReceived(copy); });
            return;
        }
        case TwmKeyCodes::CountOfPlayersInRoom:
        case TwmKeyCodes::CountOfRooms: {
            // One path serves both counts. An unreadable number keeps the previous count, and no
            // listener is told of a change; callers read it through CountOfPlayers or
            // CountOfRooms.
            auto count = parseInt32(content);
            if (!count) return;
            (code == TwmKeyCodes::CountOfPlayersInRoom ? countOfPlayers_ : countOfRooms_) = *count;
            return;
        }
        // No listener hears of these. Loss of the connection is handled in OnDisconnectedEvent,
        // which the network client calls, not by a record.
        case TwmKeyCodes::OnDisconnected:
        case TwmKeyCodes::OnFriendListUpdate:
        case TwmKeyCodes::OppositeRedirect:
            return;
        case TwmKeyCodes::Global:
            debug_.words("global message: " + content);
            if (chat_) chat_->OnGlobalMessage(record.channel.value_or(""), record);
            return;
        case TwmKeyCodes::Whisper:
            debug_.words("whisper message: " + content);
            if (chat_) chat_->OnWhisperMessage(record);
            return;
        case TwmKeyCodes::Redirect:
            debug_.words("redirected message: " + content);
            // Delivered as a global message on the public channel of this client's own game mode;
            // the channel named in the record is not used to choose it.
            if (chat_)
                chat_->OnGlobalMessage(std::string("publicChatRoom_") + gameModeName(config_.Game),
                                       record);
            return;
        default:
            // Codes not handled above belong to the chat client and are dropped when none is set.
            if (chat_) chat_->ProcessSystemMessage(record);
            return;
    }
}

}  // namespace velmora::relay
