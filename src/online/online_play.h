#pragma once

// The online flow of one phone: the peer protocol, the matchmaking service
// that hears every room event of the relay, and the friend room. The app makes
// one for each phone and hands it to the features and to the views of its
// scene.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/card_type.h"
#include "model/contexts.h"
#include "online/peer_checks.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/scheduler.h"
#include "relay/client/tarnwick_mirror.h"
#include "relay/client/twm_callbacks.h"

namespace velmora::engine {
class Engine;
}
namespace velmora::model {
class IBluetoothService;
}

namespace velmora::online {

// What the online flow asks of the app around it; an empty call does nothing.
struct OnlineHooks {
    // The start-up object's switch that lets a player search without coins.
    std::function<bool()> unlimitedFunds;
    // Whether the operating system reports any network at all.
    std::function<bool()> networkReachable;
    std::function<void(const std::string&)> copyToClipboard;
    // The loading cover of the UI manager, and its Bluetooth panel.
    std::function<void()> turnOffLoading;
    std::function<void()> closeBluetoothPanel;
    // The start-up object's development switch: a local relay server instead
    // of the one the title data names, and that server's endpoint.
    std::function<bool()> useLocalServerInstead;
    std::string localServer = "127.0.0.1";
    int localServerPort = 7778;
    bool localServerUdp = true;
    // The build variant, carried in the endpoint record.
    std::string gameVariant = "Standard";
};

// One move message of the peer, read but not yet applied: a card played or
// won, a change of turn, a sweep count or a rematch.
struct PeerMove {
    int opcode = 0;
    int number = 0;  // card number, seat or sweep count
    model::CardType type = model::CardType::Clubs;
    int seat = 0;  // the seat of a sweep count
};

// The message as it came, for the log.
std::string peerMoveText(const PeerMove& move);

class OnlinePlay;

// The peer protocol: builds each message and hands it to the Bluetooth link or
// the relay room; reads what arrives and turns it into components.
class PhotonMultiPlayerService {
  public:
    explicit PhotonMultiPlayerService(OnlinePlay& play) : play_(play) {}

    void SendOnlineMidMessage(int cardNumber, model::CardType type);
    void SendOnlineWonByPlayerMessage(int cardNumber, model::CardType type);
    void SendOnlineChangeTurnMessage(int turn);
    void SendPlayerNameMessage(const std::string& name);
    void SendRandomSeedMessage(int seed);
    void SendEmojiToOnlineService(int packID, int emojiID, int emojiType);
    void SendOnlineSoorMessage(int amountOfSoors, int playerID);
    void SendAvatarMessage(int id);
    void SendCardBackMessage(int id);
    void SendTelegram(const std::string& value);
    void SendInstagram(const std::string& value);
    void SendState(const std::string& value);
    void SendPublic(bool isPublic);
    void SendWinsMessage(int id);
    void SendRematchMessage(int playerNumber);
    void SendPlayerNameForPlayWithFriendMessage();
    void SendTextMessage(const std::string& value);
    void SendILeftBluetooghGameMessage();

    void SendEvent(const std::string& message);
    void NetworkingClientOnEventReceived(const std::string& text);
    void OnBlueToothMessageReceveid(const std::string& bytes);

  private:
    enum class Entry { Relay, Bluetooth };
    void send(const std::string& message);
    void receive(const std::string& text, Entry entry);

    OnlinePlay& play_;
};

// Hears every room event of the relay and turns it into Core state; starts,
// cancels and leaves searches and rooms.
class PhotonMatchMakingService : public relay::ITwmCallbacks {
  public:
    explicit PhotonMatchMakingService(OnlinePlay& play);
    ~PhotonMatchMakingService() override;

    void AuthenticateToPhotonMasterServer();
    void DisconnectFromTheMaster();
    void JoinRandomRoom();
    void CreateRandomRoom();
    void JoinSpecificRoom(const std::string& roomName);
    void CreateSpecificRoom(const std::string& roomName, relay::RoomOptions options);
    void CreatePlayfabBasedRoom();
    void CreateSelf();
    void LeaveRoom();
    void MakeMyRoomNotJoinable();

    // A pause or a resume of the app.
    void OnApplicationPause();

    void OnTwConnectedToMaster() override;
    void OnTwDisconnected(const std::string& cause) override;
    void OnTwCreatedRoom() override;
    void OnTwCreateRoomFailed(std::int16_t returnCode, const std::string& message) override;
    void OnTwJoinRandomFailed(std::int16_t returnCode, const std::string& message) override;
    void OnTwJoinRoomFailed(std::int16_t returnCode, const std::string& message) override;
    void OnTwJoinedRoom() override;
    void OnTwLeftRoom() override;
    void OnTwPlayerEnteredRoom(const relay::TwmPlayer& player) override;
    void OnTwPlayerLeftRoom(const relay::TwmPlayer& player) override;
    void OnTwMessageReceived(const relay::TwmNetworkMessage& message) override;

    // The peer match of this room has begun: from here a leave is a forfeit
    // and no third player counts.
    void peerMatchStarted();
    // The match is decided (its last card is down), or over.
    void peerMatchEnded() { matchRunning_ = false; }
    // The peer broke the rules: its leave, as this phone tells it to itself.
    void endForBreach();
    bool peerMatchRunning() const { return matchRunning_; }
    bool inFriendRoom() const { return friendRoom_; }
    const std::string& lastTestText() const { return testText_; }

  private:
    bool forming() const;
    bool onScoreScreen() const;
    void startRandomMatchOnce(bool dealer);
    void runConnectedAction();
    void raiseConnectedToMaster();

    OnlinePlay& play_;
    relay::RoomOptions randomRoomOptions_;
    std::function<void()> connectedToMasterAction_;
    engine::TaskId fakeConnect_ = 0;
    std::string testText_;
    std::string wantedRoom_;  // the friend room asked for by name
    std::string opponentId_;
    bool roomStarted_ = false;
    bool createdRoom_ = false;
    bool friendRoom_ = false;
    bool matchRunning_ = false;
    bool leaving_ = false;
    engine::Lifetime lifetime_;
};

// The friend room: the code, the room made or joined by it, the copy button
// and the chat lines of the room.
class PlayWithFriendService {
  public:
    explicit PlayWithFriendService(OnlinePlay& play) : play_(play) {}

    // What the panel shows; set by the friends panel's view.
    struct Panel {
        std::function<void()> pleasePutNumber;
        std::function<void()> copied;
        std::function<void(const std::string&)> myChat;
        std::function<void(const std::string&)> friendChat;
        std::function<void()> closeRoomLoading;
    };
    Panel panel;

    // The play button with the code as typed.
    void OnPlayWithFriendClicked(const std::string& code);
    void TryJoiningRoom();
    void CreateRoom();
    void CopyMyCode();
    void SendInroomTextMessage(const std::string& text);
    void ShowMyChatBubble(const std::string& text);
    void ShowFriendChatBubble(const std::string& text);
    const std::string& roomName() const { return roomName_; }

    static bool validCode(const std::string& code);

  private:
    OnlinePlay& play_;
    std::string roomName_;
};

class OnlinePlay {
  public:
    OnlinePlay(model::Contexts& contexts, engine::Engine& engine, relay::TarnwickMirror& mirror,
               OnlineHooks hooks);
    ~OnlinePlay();
    OnlinePlay(const OnlinePlay&) = delete;
    OnlinePlay& operator=(const OnlinePlay&) = delete;

    model::Contexts& contexts() { return contexts_; }
    engine::Engine& engine() { return engine_; }
    relay::TarnwickMirror& mirror() { return mirror_; }
    const OnlineHooks& hooks() const { return hooks_; }
    model::IBluetoothService* bluetooth();

    PhotonMultiPlayerService& multiPlayer() { return multiPlayer_; }
    PhotonMatchMakingService& matchMaking() { return matchMaking_; }
    PlayWithFriendService& friends() { return friends_; }

    // The peer's moves in the order they came, until this phone's table can
    // take them.
    std::deque<PeerMove>& pendingMoves() { return pending_; }
    // The won cards of the peer's capture in progress: applied together once
    // the played card's own message comes.
    std::vector<PeerCard>& captureInProgress() { return capture_; }
    // The card this phone placed last.
    std::optional<PeerMove>& localPlayed() { return localPlayed_; }
    // The peer's captures of this match that were jacks on jacks clearing the
    // table, which count nothing here while double sweeps are off.
    int& uncountedDoubles() { return uncountedDoubles_; }
    // The peer's messages refused as ones an honest phone cannot send, each as
    // it came and why, newest last.
    const std::vector<std::string>& refusedMoves() const { return refused_; }
    std::size_t refusedCount() const { return refusedCount_; }
    // Forgets the peer's moves; at every reset of the table.
    void clearMoves();
    // Forgets the moves of a match that is decided; a rematch asked for stays.
    void forgetMovesOfTheMatch();

    // A move message of the peer joins the queue; one more than may wait is
    // a breach. Nothing joins after a breach until the next match's seed.
    void queuePeerMove(const PeerMove& move);
    // The peer sent what an honest phone cannot: the match ends here as at
    // the opponent's leave, once, and this phone leaves the room or the link.
    void refuse(const std::string& message, std::string_view why);
    // The other seat's turn has run past its clock and the grace with nothing
    // to complete it: the same end as a refused message.
    void endForStalledTurn();
    // A new match's seed: the peer is heard again.
    void newMatch() { breached_ = false; }
    // A newly formed room starts its match on the other phone's seed.
    void awaitSeed() { seedAwaited_ = true; }
    // This phone dealt, or left: no seed of the peer is waited for.
    void stopAwaitingSeed() { seedAwaited_ = false; }
    // Whether the peer's seed starts a match here: only while this phone waits
    // for one, at a room's or link's start or a rematch both agreed to, and
    // only from the seat that deals. A seed that counts ends the wait.
    bool takePeerSeed();

    // What the rematch view shows; set by the view.
    struct RematchPanel {
        std::function<void()> off;  // the rematch is off from the match's start
    };
    RematchPanel rematchPanel;

    // Ends a Bluetooth game on this phone: the flag goes and the radio is
    // switched off at once, so a reset in the same frame cannot lose it.
    void endBluetoothGame();

    // The owner of the flow's timed tasks: they end with it.
    const engine::Lifetime& lifetime() const { return lifetime_; }

  private:
    // The end of the match for a breach, once: `logLine` goes to the log and
    // `record` to the refused messages.
    void endForBreach(const std::string& logLine, std::string record);

    model::Contexts& contexts_;
    engine::Engine& engine_;
    relay::TarnwickMirror& mirror_;
    OnlineHooks hooks_;
    std::deque<PeerMove> pending_;
    std::vector<PeerCard> capture_;
    std::vector<std::string> refused_;
    std::optional<PeerMove> localPlayed_;
    int uncountedDoubles_ = 0;
    bool breached_ = false;
    bool seedAwaited_ = false;
    bool linkDealt_ = false;  // the link's first match has its seed
    std::size_t refusedCount_ = 0;
    PhotonMultiPlayerService multiPlayer_;
    PhotonMatchMakingService matchMaking_;
    PlayWithFriendService friends_;
    engine::Lifetime lifetime_;
};

}  // namespace velmora::online
