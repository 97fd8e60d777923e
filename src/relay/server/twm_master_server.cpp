/*
 * Keeps the registered players and the rooms, answers requests by their code and removes rooms
 * that have run out. A message enters at RegisterHandlers and goes to the chat server or, once its
 * connection has registered, to the handler for its code; answers leave through SendMessageToUser,
 * which adds the text of the player's first room. Rooms are owned by one map and indexed by name,
 * listing, creator and address, and destroyRoom takes a room out of these together. Delayed work
 * captures `this`, so task ids are kept for cancelling.
 */
#include "relay/server/twm_master_server.h"

#include <algorithm>

#include "relay/wire/key_codes.h"

namespace velmora::relay {
namespace {

constexpr const char* kServer = "SERVER";
constexpr const char* kCallBacks = "CallBacks";

}  // namespace

TwmMasterServer::TwmMasterServer(ServerPort& port, net::Scheduler& scheduler, RelayLog& log,
                                 engine::Random& random, TarnwickMirrorServer_CHAT& chat,
                                 RelayLimits limits)
    : port_(port),
      scheduler_(scheduler),
      log_(log),
      random_(random),
      chat_(chat),
      limits_(limits),
      playerCounts_{TwmKeyCodes::CountOfPlayersInRoom, &TwmMasterServer::playerCount, {}},
      roomCounts_{TwmKeyCodes::CountOfRooms, &TwmMasterServer::roomCount, {}} {
    // The chat server gets a pointer back to this object, which the destructor has to take away
    // again.
    chat_.SetDirectory(this);
}

// The scheduler and the chat server outlive this object. The tasks cancelled here capture `this`,
// so one left behind would run on freed memory.
TwmMasterServer::~TwmMasterServer() {
    chat_.SetDirectory(nullptr);
    if (loop_) scheduler_.cancel(*loop_);
    cancelCountWindows();
    for (auto& [conn, tasks] : connectionTasks_) {
        for (auto task : tasks) scheduler_.cancel(task);
    }
    for (auto& [seq, room] : rooms_) {
        for (auto task : room->expiryChecks) scheduler_.cancel(task);
    }
}

void TwmMasterServer::Start() {
    players_.clear();
    registry_.clear();
    rooms_.clear();
    roomsByName_.clear();
    joinable_.clear();
    roomsCreated_.clear();
    roomsOfAddress_.clear();
    keptOfAddress_.clear();
    // Cancelling the waiting pass first keeps a second Start from leaving two loops running side
    // by side.
    if (loop_) scheduler_.cancel(*loop_);
    cancelCountWindows();
    loop_ = scheduler_.after(kLoopEvery, [this] { loop(); });
}

// A null view detaches the screen; rows already made stay on their records, which is why other
// methods test both `myView` and `view_`. Attaching a view replaces the rows and reports each one,
// and the counters follow last.
void TwmMasterServer::SetAdminView(MasterAdminView* view) {
    view_ = view;
    if (!view_) return;
    // Rows are made only while a screen shows them.
    for (auto& [seq, room] : rooms_) {
        room->myView = std::make_unique<RoomView_Server>();
        room->myView->key = seq;
        room->myView->SetData(*room);
        view_->roomRowChanged(*room->myView);
    }
    for (auto& [seq, player] : registry_) {
        player->myView = std::make_unique<PlayerView_Server>();
        player->myView->key = seq;
        player->myView->SetAttachedPlayer(*player);
        player->myView->SetData(player->connectionId, port_.address(player->connectionId), log_);
        view_->playerRowAdded(*player->myView);
    }
    view_->countersChanged(counters());
}

TwmNetworkMessage TwmMasterServer::callback(std::int32_t code, WireText content) const {
    return TwmNetworkMessage(std::move(content), std::string(), std::string(kServer),
                             std::string(kCallBacks), code);
}

TwmPlayer_Server* TwmMasterServer::requester(net::ConnectionId conn) {
    auto it = players_.find(conn);
    return it == players_.end() ? nullptr : it->second.get();
}

const TwmPlayer_Server* TwmMasterServer::playerOn(net::ConnectionId conn) const {
    auto it = players_.find(conn);
    return it == players_.end() ? nullptr : it->second.get();
}

const std::string* TwmMasterServer::GameModeOn(net::ConnectionId conn) const {
    const auto* player = playerOn(conn);
    return player ? &player->GameMode : nullptr;
}

// The map is ordered by creation number, so its first entry is the oldest room that holds the
// player.
TwmRoom_Server* TwmMasterServer::firstRoomOf(const TwmPlayer_Server& player) {
    if (player.rooms.empty()) return nullptr;
    return player.rooms.begin()->second;
}

const TwmRoom_Server* TwmMasterServer::roomNamed(const std::string& name) const {
    auto it = roomsByName_.find(name);
    // The index holds only the number, and `at` throws if the room is gone, so a name must leave
    // `roomsByName_` together with its room.
    return it == roomsByName_.end() ? nullptr : rooms_.at(it->second).get();
}

std::vector<const TwmRoom_Server*> TwmMasterServer::roomsInOrder() const {
    std::vector<const TwmRoom_Server*> out;
    for (const auto& [seq, room] : rooms_) out.push_back(room.get());
    return out;
}

// An active loop, one open count window, two connection tasks and three expiry checks make 7.
std::size_t TwmMasterServer::pendingTasks() const {
    std::size_t count =
        (loop_ ? 1U : 0U) + (playerCounts_.task ? 1U : 0U) + (roomCounts_.task ? 1U : 0U);
    for (const auto& [conn, tasks] : connectionTasks_) count += tasks.size();
    for (const auto& [seq, room] : rooms_) count += room->expiryChecks.size();
    return count;
}

void TwmMasterServer::dropped(const std::string& why, net::ConnectionId conn) {
    log_.SharedDebug("request of connection " + std::to_string(conn) + " dropped: " + why,
                     TwDebugLevel::Important);
}

// Sizes equal to a limit pass, and so does an empty table. The number of entries is not looked at.
bool TwmMasterServer::withinCaps(const PropertyTable& table) const {
    return std::all_of(table.begin(), table.end(), [this](const auto& entry) {
        return entry.first.size() <= limits_.keyBytes && entry.second.size() <= limits_.valueBytes;
    });
}

// Schedules work that ends with its connection: OnDisconnectedEvent cancels whatever is still
// listed here. The id sits in a shared holder because the lambda is built before after() returns
// it.
net::Scheduler::TaskId TwmMasterServer::connectionTask(net::ConnectionId conn,
                                                       std::chrono::milliseconds delay,
                                                       std::function<void()> task) {
    // The id is known only once scheduled; the task removes itself by it.
    auto holder = std::make_shared<net::Scheduler::TaskId>(0);
    *holder = scheduler_.after(delay, [this, conn, holder, task = std::move(task)] {
        // The task leaves the list before its work runs, so the work may schedule another task for
        // the same connection. An empty list goes too, which keeps the map to connections that
        // have something waiting.
        auto it = connectionTasks_.find(conn);
        if (it != connectionTasks_.end()) {
            auto& tasks = it->second;
            tasks.erase(std::remove(tasks.begin(), tasks.end(), *holder), tasks.end());
            if (tasks.empty()) connectionTasks_.erase(it);
        }
        task();
    });
    connectionTasks_[conn].push_back(*holder);
    return *holder;
}

// Takes the message by value because `content2` is overwritten for each receiver with the text of
// that player's first room, or with an empty string when there is none. The room keeps its text,
// so telling ten members about an unchanged room makes it once.
void TwmMasterServer::SendMessageToUser(TwmNetworkMessage message, net::ConnectionId conn,
                                        bool soon) {
    if (!port_.hasConnection(conn)) {
        log_.engine("connection doesn't exist: " + std::to_string(conn));
        return;
    }
    const TwmPlayer_Server* player = playerOn(conn);
    TwmRoom_Server* room = player ? firstRoomOf(*player) : nullptr;
    message.content2 = room ? room->GetRoomRawData(&log_) : std::string();
    if (log_.tracing()) {
        log_.trace("to " + std::to_string(conn) + " code " + std::to_string(message.keyCode) +
                   ": " + message.content.value_or(""));
    }
    if (!(soon ? port_.sendSoon(conn, message) : port_.send(conn, message))) {
        // A record too long for the wire is an error, not a silence. A
        // connection that is closing (or was dropped for not reading) refuses
        // what comes after: the callback is lost with it.
        const bool fits = message.fitsWire();
        log_.engine(
            "could not send code " + std::to_string(message.keyCode) + " to connection " +
                std::to_string(conn) +
                (fits ? ": the connection is closing" : ": the record does not fit the wire"),
            !fits);
    }
}

void TwmMasterServer::toEveryPlayer(std::int32_t code, const std::string& content) {
    // Told to every player: each may wait a moment for company.
    const TwmNetworkMessage told = callback(code, content);
    // Goes by registration order and reaches registered players only; a connection that has not
    // sent its id hears nothing.
    for (auto& [seq, player] : registry_) SendMessageToUser(told, player->connectionId, true);
}

// Passing null for `except` leaves nobody out.
void TwmMasterServer::toMembers(TwmRoom_Server& room, std::int32_t code, const WireText& content,
                                const TwmPlayer_Server* except) {
    // The list is copied so that the loop does not depend on the room's own list staying unchanged
    // while messages go out.
    const auto members = room.playersInRoom;
    for (auto* member : members) {
        if (member != except) SendMessageToUser(callback(code, content), member->connectionId);
    }
}

// Limits how often a count is told. The first change goes out at once and opens a window; later
// ones only mark it. Five quick changes thus send two messages: one for the first, and one at the
// end of the window with the count as it is then.
void TwmMasterServer::countChanged(CountWindow& window) {
    if (window.task) {
        window.pending = true;
        return;
    }
    toEveryPlayer(window.code, std::to_string((this->*window.count)()));
    // Capturing the window by reference works because both windows are members of this object and
    // their tasks are cancelled before it goes.
    window.task = scheduler_.after(kCountWindow, [this, &window] { countWindowEnded(window); });
}

void TwmMasterServer::countWindowEnded(CountWindow& window) {
    window.task.reset();
    if (!window.pending) return;
    window.pending = false;
    // Telling the pending count opens the next window, so steady changes stay limited to one
    // message per window.
    countChanged(window);
}

void TwmMasterServer::cancelCountWindows() {
    for (auto* window : {&playerCounts_, &roomCounts_}) {
        if (window->task) scheduler_.cancel(*window->task);
        window->task.reset();
        window->pending = false;
    }
}

void TwmMasterServer::OnConnectedEvent(net::ConnectionId conn) {
    log_.engine("client: " + std::to_string(conn) + " connected.");
    chat_.OperateTheChatter(conn);
    // Sent from the loop: the connection is listed by then.
    connectionTask(conn, std::chrono::milliseconds{0}, [this, conn] {
        SendMessageToUser(callback(TwmKeyCodes::OnConnectedToServer, std::to_string(conn)), conn);
        log_.trace("SendFirstMessage 1");
    });
}

// The order matters: waiting tasks end first, then the player leaves its rooms, then its record
// goes, and the new count is told last so that it is not sent to the player who left. A connection
// that never registered skips to its created rooms.
void TwmMasterServer::OnDisconnectedEvent(net::ConnectionId conn) {
    log_.engine("client: " + std::to_string(conn) + " disconnected.");
    chat_.OnPlayerDisconnect(conn);
    // What the connection was waiting for ends with it.
    if (auto it = connectionTasks_.find(conn); it != connectionTasks_.end()) {
        for (auto task : it->second) scheduler_.cancel(task);
        connectionTasks_.erase(it);
    }
    // The refusal task that would clear this mark may just have been cancelled, so the mark is
    // removed here.
    refusing_.erase(conn);
    auto found = players_.find(conn);
    if (found == players_.end()) return keepRoomsOf(conn);
    TwmPlayer_Server& player = *found->second;
    if (player.myView && view_) view_->playerRowRemoved(player.myView->key);
    // Every room that holds the player is left, each telling its members.
    const auto rooms = player.rooms;
    for (const auto& [seq, held] : rooms) {
        auto room = rooms_.find(seq);
        if (room == rooms_.end()) continue;
        // Copied before the player is taken out: the kept text can be dropped by a change, and the
        // remaining members are to be told who left.
        const std::string text = player.GetPlayerRawData();
        removeMember(*room->second, player);
        toMembers(*room->second, TwmKeyCodes::OnPlayerLeftRoom, text, nullptr);
        DestroyRoomAfterTtl(*room->second);
    }
    // `player` refers into `players_`, so the registry entry, found through its number, has to go
    // first.
    registry_.erase(player.seq);
    players_.erase(found);
    countChanged(playerCounts_);
    keepRoomsOf(conn);
}

// Codes from FirstChatCode up go to the chat server if they are listed here and are ignored
// otherwise. Below that, the id message is handled before the player look-up because it is what
// creates the player; other requests from an unregistered connection are dropped without an
// answer.
void TwmMasterServer::RegisterHandlers(net::ConnectionId conn, const TwmNetworkMessage& msg) {
    if (log_.tracing()) {
        log_.trace("RegisterHandlers: " + std::to_string(conn) + " " + std::to_string(msg.keyCode) +
                   " " + msg.content.value_or(""));
    }
    const std::int32_t code = msg.keyCode;
    if (code >= TwmKeyCodes::FirstChatCode) {
        switch (code) {
            case TwmKeyCodes::Global:
            case TwmKeyCodes::Whisper:
            case TwmKeyCodes::StorePlayfabId:
            case TwmKeyCodes::FriendList:
            case TwmKeyCodes::StatusToServer:
            case TwmKeyCodes::Subscription:
            case TwmKeyCodes::UnSubscription:
                chat_.HandleRequest(conn, msg);
                break;
            default:
                break;
        }
        return;
    }
    if (code == TwmKeyCodes::UniqueId) return Register(conn, msg);
    if (code == TwmKeyCodes::UpdateFriendList) {
        log_.trace("RegisterHandlers: 16");
        return;
    }
    TwmPlayer_Server* player = requester(conn);
    if (!player) return;
    switch (code) {
        case TwmKeyCodes::CreateRoom:
            CreateRoom(*player, msg);
            break;
        case TwmKeyCodes::JoinRoom:
            // A join without a room name is ignored, while the handlers below receive their
            // content even when it is absent.
            if (msg.content) AppendPlayerToSpecificRoom(*player, *msg.content);
            break;
        case TwmKeyCodes::JoinRandomRoom:
            AppendPlayerToRandomRoom(*player, msg.content2);
            break;
        case TwmKeyCodes::LeaveRoom:
            LeaveRoom(*player);
            break;
        case TwmKeyCodes::UpdateRoomProperties:
            UpdateRoomProperties(*player, msg.content);
            break;
        case TwmKeyCodes::SwitchMasterClient:
            SwitchMaster(*player, msg.content);
            break;
        case TwmKeyCodes::UpdatePlayerProperties:
            UpdatePlayerProperties(*player, msg.content);
            break;
        case TwmKeyCodes::JoinLobby:
            Lobby(*player, msg.content, true);
            break;
        case TwmKeyCodes::LeaveLobby:
            Lobby(*player, msg.content, false);
            break;
        case TwmKeyCodes::MakeRoomOpen:
        case TwmKeyCodes::MakeRoomVisible:
        case TwmKeyCodes::RoomMaxPlayers:
            RoomFlag(*player, msg.content, code);
            break;
        case TwmKeyCodes::InRoomMessage:
            InRoomMessage(*player, msg);
            break;
        default:
            break;  // 13, 16 and codes nobody sends
    }
}

void TwmMasterServer::Register(net::ConnectionId conn, const TwmNetworkMessage& msg) {
    // A repeated registration changes nothing: the first id and game mode stay for as long as the
    // connection does.
    if (requester(conn)) return;
    const std::string uniqueId = msg.sender.value_or("");
    // An id with a separator would break the player text every member reads.
    if (hasSeparator(uniqueId)) return dropped("the unique id holds a separator", conn);
    if (uniqueId.size() > limits_.idBytes) return dropped("the unique id is too long", conn);
    if (msg.content.value_or("").size() > limits_.nameBytes)
        return dropped("the game mode name is too long", conn);
    auto player = std::make_unique<TwmPlayer_Server>();
    player->seq = nextPlayer_++;
    player->uniqueId = uniqueId;
    player->connectionId = conn;
    player->GameMode = msg.content.value_or("");
    // Taken before the move. The record lives on the heap, so this reference and the pointer in
    // `registry_` stay valid until `players_` drops it.
    auto& ref = *player;
    players_.emplace(conn, std::move(player));
    registry_.emplace(ref.seq, &ref);
    chat_.SyncGameType(conn, ref.GameMode);
    if (view_) {
        ref.myView = std::make_unique<PlayerView_Server>();
        ref.myView->key = ref.seq;
        ref.myView->SetAttachedPlayer(ref);
        ref.myView->SetData(conn, port_.address(conn), log_);
        view_->playerRowAdded(*ref.myView);
    }
    // Told after the player is in the registry, so the newcomer receives the count too, unless a
    // window is already open.
    countChanged(playerCounts_);
}

// Walks the players and rooms on each call. One with another game name counts in the totals only,
// so the totals can exceed the sum of the named counts.
MasterCounters TwmMasterServer::counters() const {
    MasterCounters c;
    c.Total_PlayerCount = players_.size();
    c.Total_RoomCount = rooms_.size();
    for (const auto& [conn, player] : players_) {
        if (player->GameMode == "ClassicVelmora") ++c.ClassicVelmora_PlayerCount;
        if (player->GameMode == "RemasteredVelmora") ++c.RemasteredVelmora_PlayerCount;
        if (player->GameMode == "MireluneCafe") ++c.Mirelune_PlayerCount;
    }
    for (const auto& [seq, room] : rooms_) {
        if (room->game == "ClassicVelmora") ++c.ClassicVelmora_RoomCount;
        if (room->game == "RemasteredVelmora") ++c.RemasteredVelmora_RoomCount;
        if (room->game == "MireluneCafe") ++c.Mirelune_RoomCount;
    }
    return c;
}

void TwmMasterServer::SetPlayersAndRoomsData() {
    if (view_) view_->countersChanged(counters());
}

void TwmMasterServer::loop() {
    // The next pass is scheduled first, so `loop_` names a waiting task and not the one now
    // running.
    loop_ = scheduler_.after(kLoopEvery, [this] { loop(); });
    SetPlayersAndRoomsData();
    DestroyUnusedRooms();
}

void TwmMasterServer::DestroyUnusedRooms() {
    // A disconnection leaves every room of the player, so a gone member is
    // never left behind; this pass stays as a guard, and tells nobody.
    std::vector<Seq> gone;
    for (const auto& [seq, room] : rooms_) {
        for (const auto* member : room->playersInRoom) {
            if (!playerOn(member->connectionId)) {
                gone.push_back(seq);
                break;
            }
        }
    }
    // Destroying inside the loop above would invalidate its iterator, so the numbers are collected
    // first.
    for (Seq seq : gone) destroyRoom(seq);
}

// Called when a member has left. The room is not removed here even with a ttl of 0, because the
// check runs from the scheduler and the caller may go on using the reference. Once the limit is
// reached no further check is added, and those already waiting still run.
void TwmMasterServer::DestroyRoomAfterTtl(TwmRoom_Server& room) {
    if (room.expiryChecks.size() >= limits_.expiryChecksPerRoom) {
        log_.SharedDebug("expiry checks of room " + room.Name + " past their limit",
                         TwDebugLevel::Important);
        return;
    }
    const Seq seq = room.seq;
    auto holder = std::make_shared<net::Scheduler::TaskId>(0);
    *holder = scheduler_.after(std::chrono::seconds{std::max(room.ttl, 0)}, [this, seq, holder] {
        auto it = rooms_.find(seq);
        if (it == rooms_.end()) return;
        auto& checks = it->second->expiryChecks;
        checks.erase(std::remove(checks.begin(), checks.end(), *holder), checks.end());
        // Someone is in the room again, so it stays; their leaving schedules a check of its own.
        if (it->second->PlayerCount() != 0) return;
        destroyRoom(seq);
        countChanged(roomCounts_);
    });
    room.expiryChecks.push_back(*holder);
}

void TwmMasterServer::refuseCreate(const std::string& why, net::ConnectionId conn) {
    dropped(why, conn);
    // One answer waits at a time: a phone sends its next create only once
    // told, so only a client that does not wait has creates left unanswered.
    if (!refusing_.insert(conn).second) return;
    connectionTask(conn, kRefusedDelay, [this, conn] {
        // The mark goes before the answer, so the next refused create can be answered in turn.
        refusing_.erase(conn);
        SendMessageToUser(callback(TwmKeyCodes::OnCreatedRoomFailed, "TooManyRooms"), conn);
    });
}

// Runs when a creator disconnects: its rooms move from the per-connection index to the per-address
// one, where a cap applies. With a cap of 2 and rooms 4 and 7 kept, adding 9 makes three; if 4 has
// members it is passed over, and an empty 7 is destroyed. If all have members, the cap is
// exceeded.
void TwmMasterServer::keepRoomsOf(net::ConnectionId conn) {
    auto created = roomsCreated_.find(conn);
    if (created == roomsCreated_.end()) return;
    // Copied and erased first, because destroyRoom edits the same index.
    const std::set<Seq> rooms = created->second;
    roomsCreated_.erase(created);
    bool removed = false;
    for (Seq seq : rooms) {
        auto it = rooms_.find(seq);
        if (it == rooms_.end()) continue;
        const std::string address = it->second->creatorAddress;
        auto& kept = keptOfAddress_[address];
        kept.insert(seq);
        // Past the address's share the oldest empty rooms go at once, as
        // their expiry would remove them; one with members stays for them.
        for (auto old = kept.begin();
             kept.size() > limits_.keptRoomsPerAddress && old != kept.end();) {
            // Stepping on before the destroy keeps `old` valid, since destroyRoom erases the
            // candidate from this very set.
            const Seq candidate = *old++;
            if (rooms_.at(candidate)->PlayerCount() != 0) continue;
            destroyRoom(candidate);
            removed = true;
            // With a cap of 0 the last number may just have gone, and destroyRoom then erases the
            // address's entry. `kept` would refer to nothing, so the loop must not test it again.
            if (keptOfAddress_.count(address) == 0) break;
        }
    }
    if (removed) countChanged(roomCounts_);
}

// The one place where a room leaves the indexes; a new index over rooms needs its erase here as
// well. An unknown number is ignored. Members are not messaged and the count is not announced,
// which is left to the caller.
void TwmMasterServer::destroyRoom(Seq seq) {
    auto it = rooms_.find(seq);
    if (it == rooms_.end()) return;
    TwmRoom_Server& room = *it->second;
    // Includes the check that called this, if one did: it has already taken itself off the list,
    // so only the others are cancelled.
    for (auto task : room.expiryChecks) scheduler_.cancel(task);
    for (auto* member : room.playersInRoom) {
        member->rooms.erase(seq);
    }
    if (room.listedAs) {
        auto listed = joinable_.find(*room.listedAs);
        if (listed != joinable_.end() && listed->second.erase(seq) != 0 && listed->second.empty()) {
            joinable_.erase(listed);
        }
    }
    roomsByName_.erase(room.Name);
    if (auto created = roomsCreated_.find(room.creator); created != roomsCreated_.end()) {
        if (created->second.erase(seq) != 0 && created->second.empty())
            roomsCreated_.erase(created);
    }
    if (auto held = roomsOfAddress_.find(room.creatorAddress); held != roomsOfAddress_.end()) {
        // A plain count per address, lowered once per room; the entry goes at 0, so the map does
        // not grow with addresses that hold no rooms.
        if (--held->second == 0) roomsOfAddress_.erase(held);
    }
    if (auto kept = keptOfAddress_.find(room.creatorAddress); kept != keptOfAddress_.end()) {
        if (kept->second.erase(seq) != 0 && kept->second.empty()) keptOfAddress_.erase(kept);
    }
    if (room.myView && view_) view_->roomRowRemoved(seq);
    // Comes last because `room`, with the name and address used above, lives in this entry.
    rooms_.erase(it);
}

}  // namespace velmora::relay
