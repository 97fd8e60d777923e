#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/random.h"
#include "relay/chat/chat_server.h"
#include "relay/server/admin_rows.h"
#include "relay/server/server_records.h"
#include "relay/wire/network_message.h"
#include "relay/wire/relay_limits.h"
#include "relay/wire/relay_log.h"
#include "relay/wire/server_port.h"

namespace velmora::relay {

// The master server: players and rooms of several games, matchmaking, the
// relay of in-room messages, empty-room expiry and the admin counters. Chat
// requests go on to the chat server beside it.
//
// Players and rooms are reached through indexes (by connection, by name, by
// game among the rooms one can join), and each room's text is kept until it
// changes; what a peer sees is what scans in registration and creation order
// would give.
class TwmMasterServer : public RelayDirectory {
  public:
    static constexpr std::chrono::milliseconds kCreatedDelay{100};
    // A create refused for the count of rooms is answered after this: the
    // game creates again as soon as it is told, and would otherwise ask as
    // fast as its link allows, its options a lobby key longer each time.
    static constexpr std::chrono::milliseconds kRefusedDelay{1000};
    static constexpr std::chrono::milliseconds kLoopEvery{1000};
    // A change of the player count (or of the room count) goes out at once,
    // and further changes at most once a window: every player holds the true
    // count within a window of the last change, and a burst of arrivals or of
    // new rooms costs a broadcast per window rather than one per change.
    static constexpr std::chrono::milliseconds kCountWindow{250};

    TwmMasterServer(ServerPort& port, net::Scheduler& scheduler, RelayLog& log,
                    engine::Random& random, TarnwickMirrorServer_CHAT& chat,
                    RelayLimits limits = {});
    ~TwmMasterServer() override;
    TwmMasterServer(const TwmMasterServer&) = delete;
    TwmMasterServer& operator=(const TwmMasterServer&) = delete;

    // Empties the lists and starts the one-second loop.
    void Start();
    void SetAdminView(MasterAdminView* view);

    void OnConnectedEvent(net::ConnectionId conn);
    void OnDisconnectedEvent(net::ConnectionId conn);
    // The request switch: every record a client sends.
    void RegisterHandlers(net::ConnectionId conn, const TwmNetworkMessage& msg);
    // The one way a callback leaves the server: `message` with the room of
    // the player on `conn`; `soon` lets it wait a moment for other records to
    // the same connection.
    void SendMessageToUser(TwmNetworkMessage message, net::ConnectionId conn, bool soon = false);

    void SetPlayersAndRoomsData();
    void DestroyUnusedRooms();

    const std::string* GameModeOn(net::ConnectionId conn) const override;

    // What tests and the screen read.
    std::size_t playerCount() const { return players_.size(); }
    std::size_t roomCount() const { return rooms_.size(); }
    const TwmPlayer_Server* playerOn(net::ConnectionId conn) const;
    const TwmRoom_Server* roomNamed(const std::string& name) const;
    std::vector<const TwmRoom_Server*> roomsInOrder() const;
    std::size_t pendingTasks() const;
    MasterCounters counters() const;

  private:
    using Seq = std::uint64_t;

    TwmPlayer_Server* requester(net::ConnectionId conn);
    TwmRoom_Server* firstRoomOf(const TwmPlayer_Server& player);
    TwmNetworkMessage callback(std::int32_t code, WireText content) const;
    void toEveryPlayer(std::int32_t code, const std::string& content);
    // A count every player is told, and the window that gathers its changes.
    struct CountWindow {
        std::int32_t code;
        std::size_t (TwmMasterServer::*count)() const;
        std::optional<net::Scheduler::TaskId> task;
        bool pending = false;
    };
    // The number of registered players or of rooms changed.
    void countChanged(CountWindow& window);
    void countWindowEnded(CountWindow& window);
    void cancelCountWindows();
    void toMembers(TwmRoom_Server& room, std::int32_t code, const WireText& content,
                   const TwmPlayer_Server* except);
    void dropped(const std::string& why, net::ConnectionId conn);
    // Whether every key and value of a table is within the caps on length.
    bool withinCaps(const PropertyTable& table) const;
    net::Scheduler::TaskId connectionTask(net::ConnectionId conn, std::chrono::milliseconds delay,
                                          std::function<void()> task);

    // Registration and rooms (the handlers of the request switch).
    void Register(net::ConnectionId conn, const TwmNetworkMessage& msg);
    void CreateRoom(TwmPlayer_Server& creator, const TwmNetworkMessage& msg);
    void AppendPlayerToSpecificRoom(TwmPlayer_Server& player, const std::string& roomName);
    void AppendPlayerToRandomRoom(TwmPlayer_Server& player, const WireText& expected);
    // The expected keys of a random join other than "test", with their values.
    using WantedKeys = std::unordered_map<std::string_view, std::string_view>;
    // Whether a random join may take the room, tracing why not. With `wanted`
    // (a search expecting many keys, not traced) each of the room's own keys
    // is looked up there instead, so a room costs what it holds.
    bool fitsRandomJoin(const TwmRoom_Server& room, const TwmPlayer_Server& player,
                        const PropertyTable& expected, const WantedKeys* wanted = nullptr);
    bool join(TwmPlayer_Server& player, TwmRoom_Server& room);
    void LeaveRoom(TwmPlayer_Server& player);
    void UpdateRoomProperties(TwmPlayer_Server& player, const WireText& content);
    void UpdatePlayerProperties(TwmPlayer_Server& player, const WireText& content);
    void Lobby(TwmPlayer_Server& player, const WireText& name, bool join);
    void RoomFlag(TwmPlayer_Server& player, const WireText& content, std::int32_t code);
    // Whether the room's text, counted afresh, still fits the wire.
    static bool roomTextFits(TwmRoom_Server& room);
    void SwitchMaster(TwmPlayer_Server& player, const WireText& content);
    void InRoomMessage(TwmPlayer_Server& player, const TwmNetworkMessage& msg);

    // Membership and the indexes that follow it.
    void addMember(TwmRoom_Server& room, TwmPlayer_Server& player);
    void removeMember(TwmRoom_Server& room, TwmPlayer_Server& player);
    void playerChanged(TwmPlayer_Server& player);
    void roomChanged(TwmRoom_Server& room, bool refreshRow);
    void relist(TwmRoom_Server& room);
    void destroyRoom(Seq seq);
    void refuseCreate(const std::string& why, net::ConnectionId conn);
    void keepRoomsOf(net::ConnectionId conn);

    // Housekeeping.
    void DestroyRoomAfterTtl(TwmRoom_Server& room);
    void loop();

    ServerPort& port_;
    net::Scheduler& scheduler_;
    RelayLog& log_;
    engine::Random& random_;
    TarnwickMirrorServer_CHAT& chat_;
    RelayLimits limits_;
    MasterAdminView* view_ = nullptr;

    Seq nextPlayer_ = 1;
    Seq nextRoom_ = 1;
    std::unordered_map<net::ConnectionId, std::unique_ptr<TwmPlayer_Server>> players_;
    std::map<Seq, TwmPlayer_Server*> registry_;             // registration order
    std::map<Seq, std::unique_ptr<TwmRoom_Server>> rooms_;  // creation order
    std::unordered_map<std::string, Seq> roomsByName_;
    // Rooms one can join at random (open, visible, not full), by "MainGame".
    std::unordered_map<std::string, std::set<Seq>> joinable_;
    std::unordered_map<net::ConnectionId, std::set<Seq>> roomsCreated_;
    std::unordered_map<std::string, std::size_t> roomsOfAddress_;
    std::unordered_map<std::string, std::set<Seq>> keptOfAddress_;
    std::unordered_map<net::ConnectionId, std::vector<net::Scheduler::TaskId>> connectionTasks_;
    // Connections whose refused create waits for its answer: one at a time.
    std::unordered_set<net::ConnectionId> refusing_;
    std::optional<net::Scheduler::TaskId> loop_;
    CountWindow playerCounts_;
    CountWindow roomCounts_;
};

}  // namespace velmora::relay
