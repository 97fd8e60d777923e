#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/random.h"
#include "platform/net/event_loop.h"
#include "platform/net/net_client.h"
#include "relay/chat/chat_client.h"
#include "relay/client/app_settings.h"
#include "relay/client/client_records.h"
#include "relay/client/twm_callbacks.h"
#include "relay/wire/key_codes.h"
#include "relay/wire/relay_log.h"

namespace velmora::relay {

struct TarnwickMirrorConfig {
    GameMode Game = GameMode::ClassicVelmora;
    std::string GameVariant = "Standard";
    bool ConnectToMasterOnStart = false;
    bool DebugMode = false;
};

// The game's side of the relay: connects to the master server, sends the room
// requests and turns the server's callbacks into calls on its listeners. One
// belongs to each running app (two phones in one test process have two); all
// its state is its own.
class TarnwickMirror : public ChatLink {
  public:
    static constexpr const char* kDisconnectCause = "we don't know yet";

    TarnwickMirror(net::EventLoop& loop, engine::Random& random, RelayLog& log,
                   TarnwickMirrorConfig config = {});
    ~TarnwickMirror() override;
    TarnwickMirror(const TarnwickMirror&) = delete;
    TarnwickMirror& operator=(const TarnwickMirror&) = delete;

    // The object's start: the placeholder id, the local player, and the
    // connection when the config asks for one at start.
    void Start();

    void AddListener(ITwmCallbacks* listener);
    void RemoveListener(ITwmCallbacks* listener);
    void SetChatClient(TarnwickMirrorClientManager_CHAT* chat) { chat_ = chat; }

    void SetUniqueId(const std::string& id);
    // The backend id arrived: it becomes the relay id.
    void OnPlayfabId(const std::string& id) { SetUniqueId(id); }
    // The relay endpoint arrived; the next connection uses it.
    void OnDorranSelfHostedPhotonRealtimeServerSettings(const AppSettings& settings) {
        appSettings_ = settings;
    }
    AppSettings& appSettings() { return appSettings_; }

    void ConnectToTheMaster();
    void Disconnect();

    void CreateRoom(RoomOptions* opt = nullptr,
                    const std::optional<std::string>& roomName = std::nullopt);
    void JoinRoom(const std::string& roomName);
    void JoinRandomRoom(std::optional<PropertyTable> expectedCustomProperties = std::nullopt,
                        RoomOptions* opt = nullptr);
    void LeaveRoom();
    void JoinLobby(const std::string& lobbyName);
    void LeaveLobby(const std::string& lobbyName);
    void SendInRoomMessage(const std::string& message);
    void SendUniqueId();

    // The room and player setters, which ask the server (requests 7, 10, 14,
    // 15, 16 and 18).
    void SetRoomMaxPlayers(std::int32_t maxPlayers);
    void SetRoomOpen(bool open);
    void SetRoomVisible(bool visible);
    void SetRoomCustomProperties(const PropertyTable& table);
    void RemovePlayerFromRoom(const TwmPlayer& player);
    void SetPlayerCustomProperties(TwmPlayer& player, const PropertyTable& table);

    // Milliseconds there and back, halves to the even neighbour; 0 offline.
    double Ping() const;
    bool IsConnected() const { return client_.active(); }
    // Connected and welcomed by the server: only now do requests count.
    bool IsWelcomed() const { return client_.active() && registered_; }
    bool InRoom() const { return currentRoom_.has_value(); }
    const std::optional<TwmRoom>& CurrentRoom() const { return currentRoom_; }
    TwmPlayer& LocalPlayer() { return localPlayer_; }
    std::int32_t CountOfPlayers() const { return countOfPlayers_; }
    std::int32_t CountOfRooms() const { return countOfRooms_; }
    std::int32_t MyConnectionId() const { return myConnectionId_; }
    const std::string& MyUniqueId() const { return myUniqueId_; }
    GameMode staticGame() const { return config_.Game; }

    // Every record from the server goes through here.
    void Dispatch(const TwmNetworkMessage& record);

    // ChatLink: the chat client shares this connection.
    bool LinkConnected() const override { return client_.connected(); }
    void SendRecord(const TwmNetworkMessage& message) override { send(message); }
    void StartClient() override;
    void StopClient() override { Disconnect(); }

    static double RoundPing(double seconds);

  private:
    void send(const TwmNetworkMessage& message);
    void request(std::int32_t code, std::string content, std::string sender,
                 std::string channel = "Global");
    void OnConnectedEvent();
    void OnDisconnectedEvent();
    void reportFailedAttempt();
    template <class F>
    void raise(F&& call) {
        for (auto* listener : std::vector(listeners_)) call(*listener);
    }

    net::EventLoop& loop_;
    engine::Random& random_;
    RelayLog& log_;
    TarnwickMirrorConfig config_;
    net::NetClient client_;
    TarnwickMirrorClientManager_CHAT* chat_ = nullptr;

    AppSettings appSettings_;
    std::vector<ITwmCallbacks*> listeners_;
    std::string myUniqueId_;
    bool uIdSet_ = false;
    std::int32_t myConnectionId_ = 0;
    bool connectedFromHere_ = false;
    bool registered_ = false;  // the server's welcome has come
    TwmPlayer localPlayer_;
    std::optional<TwmRoom> currentRoom_;
    std::int32_t countOfPlayers_ = 0;
    std::int32_t countOfRooms_ = 0;
    std::vector<net::Scheduler::TaskId> posted_;
};

}  // namespace velmora::relay
