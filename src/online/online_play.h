#pragma once

// The online flow of one phone: the peer protocol, the matchmaking service
// that hears every room event of the relay, and the friend room. The app makes
// one for each phone and hands it to the features and to the views of its
// scene.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/card_type.h"
#include "model/contexts.h"
#include "online/logic/peer_checks.h"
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
    // A frame of `seconds` begins: the opponent's leave from a running match
    // is told once the moves it sent before it are on the table, or once the
    // match is decided, or at the latest after a moment.
    void settleOpponentLeave(float seconds);
    bool inFriendRoom() const { return friendRoom_; }
    const std::string& lastTestText() const { return testText_; }

  private:
    bool forming() const;
    bool onScoreScreen() const;
    void startRandomMatchOnce(bool dealer);
    void runConnectedAction();
    void raiseConnectedToMaster();
    void opponentLeft();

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
    // The opponent left a running match, and how long ago: the moves it sent
    // before it may still decide the match, which makes the leave no forfeit.
    bool opponentLeaving_ = false;
    float opponentLeavingFor_ = 0;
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
    // take them; the first goes once the table has taken or dropped it.
    const std::deque<PeerMove>& pendingMoves() const { return pending_; }
    void popPendingMove() { pending_.pop_front(); }
    // The won cards of the peer's capture in progress: applied together once
    // the played card's own message comes.
    const std::vector<CardFace>& captureInProgress() const { return capture_; }
    void holdCaptureCard(const CardFace& card) { capture_.push_back(card); }
    void dropCaptureInProgress() { capture_.clear(); }
    // The card this phone placed last, and its placing.
    const std::optional<PeerMove>& localPlayed() const { return localPlayed_; }
    void playedLocally(const PeerMove& move) { localPlayed_ = move; }
    // The peer's sweeps of this match as this phone saw its captures, and a
    // capture of the peer applied here: `ordinary` sweeps, and whether it was
    // a jack on jacks clearing the table.
    const PeerSweeps& peerSweeps() const { return match_.peerSweeps; }
    void peerCaptureApplied(int ordinary, bool doubled);
    // The peer's messages refused as ones an honest phone cannot send, each as
    // it came and why, newest last.
    const std::vector<std::string>& refusedMoves() const { return refused_; }
    std::size_t refusedCount() const { return refusedCount_; }
    // Forgets the peer's moves; at every reset of the table.
    void clearMoves();

    // A move message of the peer joins the queue; one more than may wait is
    // a breach. Nothing joins after a breach until the next match's seed.
    void queuePeerMove(const PeerMove& move);
    // The peer sent what an honest phone cannot: the match ends here as at
    // the opponent's leave, once, and this phone leaves the room or the link.
    void refuse(const std::string& message, std::string_view why);
    // The other seat's turn has run past its clock and the grace with nothing
    // to complete it: the same end as a refused message.
    void endForStalledTurn();

    // The seed and the match with the other phone. Over the relay a formed
    // room waits for the dealer's seed; over the link the guest waits for the
    // host's first seed from the link's start, which may come before this
    // phone's own start of the game has run; a rematch both seats agreed to
    // waits for seat 1's.
    enum class SeedWait : std::uint8_t { None, Room };
    struct MatchState {
        SeedWait seed = SeedWait::None;
        bool linkSeeded = false;  // the link's first match has its seed
        bool breached = false;    // nothing of the peer is heard until the next seed
        PeerSweeps peerSweeps;
    };
    const MatchState& matchState() const { return match_; }
    // Whether the peer's seed starts a match here: only while this phone waits
    // for one, and only from the seat that deals.
    bool peerSeedCounts() const;
    // The changes of that state. A room with two players is formed here.
    void roomFormed() { match_.seed = SeedWait::Room; }
    // This phone dealt a match, or the peer's seed that counts came: a new
    // match, whose peer is heard again.
    void dealt();
    void peerDealt();
    // The match is decided (its last card down): its moves and sweeps go; a
    // rematch asked for stays.
    void matchDecided();
    // This phone left the room: no seed of the peer is waited for.
    void leftRoom() { match_.seed = SeedWait::None; }
    // What the rematch view shows; set by the view.
    struct RematchPanel {
        std::function<void()> off;  // the rematch is off from the match's start
    };
    RematchPanel rematchPanel;

    // Ends a Bluetooth game on this phone (the link's end, for the state
    // above): the flag goes and the radio is switched off at once, so a reset
    // in the same frame cannot lose it.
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
    std::vector<CardFace> capture_;
    std::vector<std::string> refused_;
    std::optional<PeerMove> localPlayed_;
    MatchState match_;
    std::size_t refusedCount_ = 0;
    PhotonMultiPlayerService multiPlayer_;
    PhotonMatchMakingService matchMaking_;
    PlayWithFriendService friends_;
    engine::Lifetime lifetime_;
};

}  // namespace velmora::online
