// The matchmaking service: connection attempts, the random search, friend rooms
// by name, and every room event of the relay.

#include <algorithm>

#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "model/opponent_profile.h"
#include "online/online_play.h"
#include "online/peer_protocol.h"
#include "platform/engine/engine.h"

namespace velmora::online {
namespace {

constexpr float kFakeConnectSeconds = 5.0F;
constexpr int kRoomOfTwo = 2;
// The longest the opponent's leave waits for its last moves to be applied:
// a deal of this phone's own, or the result a rematch waits for, comes within it.
constexpr float kLeaveBehindMovesSeconds = 4.0F;
// And how long the table has to take the last of them.
constexpr float kLeaveSettlesSeconds = 0.5F;

}  // namespace

PhotonMatchMakingService::PhotonMatchMakingService(OnlinePlay& play)
    : play_(play), randomRoomOptions_(play.engine().random()) {
    randomRoomOptions_.MaxPlayer = kRoomOfTwo;
    play_.mirror().AddListener(this);
}

PhotonMatchMakingService::~PhotonMatchMakingService() {
    play_.mirror().RemoveListener(this);
}

bool PhotonMatchMakingService::forming() const {
    return play_.contexts().core.isFormingOnlineGameUsingFriendsSection();
}

bool PhotonMatchMakingService::onScoreScreen() const {
    // From the last card on the match is decided: a leave then is no forfeit,
    // until both seats have agreed on the next match, which seat 1 may
    // already have dealt.
    model::Contexts& contexts = play_.contexts();
    const bool nextAgreed = contexts.core.isRematchAcceptedByBothPlayers();
    return (contexts.core.isOnWinnerPanel() && !nextAgreed) || contexts.game.isMatchFinish() ||
           contexts.game.hasWiner();
}

void PhotonMatchMakingService::runConnectedAction() {
    if (connectedToMasterAction_) {
        auto action = connectedToMasterAction_;
        action();
    }
}

void PhotonMatchMakingService::raiseConnectedToMaster() {
    auto& core = play_.contexts().core;
    if (!core.isPhotonSearchingForOpponent()) core.isPhotonSearchingForOpponent(true);
    core.isPhotonConnectedToMaster(false);
    core.isPhotonConnectedToMaster(true);
}

void PhotonMatchMakingService::AuthenticateToPhotonMasterServer() {
    auto& core = play_.contexts().core;
    connectedToMasterAction_ = nullptr;
    core.isPhotonFakeConnect(false);
    // A new attempt: an earlier leave says nothing of how this one ends.
    leaving_ = false;
    if (core.isInternetAvailable()) {
        core.isPhotonTryingToConnectTomaster(true);
        play_.mirror().ConnectToTheMaster();
        return;
    }
    const bool reachable = play_.hooks().networkReachable && play_.hooks().networkReachable();
    if (!reachable) {
        core.isNoInternet(true);
        return;
    }
    if (!forming()) core.isPhotonTryingToConnectTomaster(true);
    engine::Scheduler& tasks = play_.engine().tasks();
    tasks.stop(fakeConnect_);
    engine::Task task;
    task.call([this] { play_.contexts().core.isPhotonFakeConnect(true); })
        .wait(kFakeConnectSeconds)
        .call([this] {
            auto& c = play_.contexts().core;
            if (!forming()) {
                if (!c.isPhotonSearchingForOpponent()) c.isPhotonSearchingForOpponent(true);
                c.isPhotonTryingToConnectTomaster(false);
                c.isPhotonConnectedToMaster(false);
                c.isPhotonConnectedToMaster(true);
            }
            runConnectedAction();
        });
    fakeConnect_ = tasks.start(lifetime_, std::move(task));
}

void PhotonMatchMakingService::DisconnectFromTheMaster() {
    if (play_.mirror().IsConnected()) play_.mirror().Disconnect();
}

void PhotonMatchMakingService::JoinRandomRoom() {
    if (forming() || !play_.mirror().IsWelcomed()) return;
    auto& core = play_.contexts().core;
    if (!core.isPhotonSearchingForOpponent()) core.isPhotonSearchingForOpponent(true);
    play_.mirror().JoinRandomRoom();
}

void PhotonMatchMakingService::CreateRandomRoom() {
    if (forming() || !play_.mirror().IsWelcomed()) return;
    auto& core = play_.contexts().core;
    if (!core.isPhotonSearchingForOpponent()) core.isPhotonSearchingForOpponent(true);
    play_.mirror().CreateRoom(&randomRoomOptions_);
}

void PhotonMatchMakingService::JoinSpecificRoom(const std::string& roomName) {
    wantedRoom_ = roomName;
    if (play_.mirror().IsWelcomed()) {
        play_.mirror().JoinRoom(roomName);
        return;
    }
    AuthenticateToPhotonMasterServer();
    connectedToMasterAction_ = [this, roomName] {
        connectedToMasterAction_ = nullptr;
        auto& core = play_.contexts().core;
        if (core.isILeftFriendRoom()) {
            core.isILeftFriendRoom(false);
            return;
        }
        JoinSpecificRoom(roomName);
    };
}

void PhotonMatchMakingService::CreateSpecificRoom(const std::string& roomName,
                                                  relay::RoomOptions options) {
    wantedRoom_ = roomName;
    if (!play_.mirror().IsWelcomed()) {
        AuthenticateToPhotonMasterServer();
        return;
    }
    play_.mirror().CreateRoom(&options, roomName);
}

void PhotonMatchMakingService::CreatePlayfabBasedRoom() {
    auto& core = play_.contexts().core;
    const core_state::CoreEntity* backend = core.playfabEntity();
    if (!play_.mirror().IsWelcomed() || backend == nullptr || !backend->isPlayfabAuthenticate()) {
        return;
    }
    relay::RoomOptions options(play_.engine().random());
    options.IsOpen = true;
    options.IsVisible = true;
    options.MaxPlayer = kRoomOfTwo;
    play_.mirror().CreateRoom(&options);
}

void PhotonMatchMakingService::CreateSelf() {
    const auto& room = play_.mirror().CurrentRoom();
    if (!room || room->PlayerCount() != kRoomOfTwo) return;
    std::vector<std::string> ids;
    for (const auto& player : room->playersInRoom) ids.push_back(player.uniqueId);
    std::sort(ids.begin(), ids.end());
    auto& core = play_.contexts().core;
    const std::string& mine = play_.mirror().MyUniqueId();
    core.ReplaceSelf(ids.front() == mine ? 1 : 2);
    if (opponentId_.empty() || !roomStarted_) opponentId_ = ids.front() == mine ? ids[1] : ids[0];
}

void PhotonMatchMakingService::LeaveRoom() {
    relay::TarnwickMirror& mirror = play_.mirror();
    auto& core = play_.contexts().core;
    leaving_ = true;
    // A search without a server ends here too: its wait must not set it again.
    play_.engine().tasks().stop(fakeConnect_);
    if (mirror.InRoom()) mirror.LeaveRoom();
    mirror.Disconnect();
    if (forming()) {
        core.isILeftFriendRoom(true);
        core.isFormingOnlineGameUsingFriendsSection(false);
    }
    if (core.isPhotonSearchingForOpponent()) core.isPhotonSearchingForOpponent(false);
    // Whoever leaves ends the search: the bot takes over no search that is gone.
    if (play_.contexts().game.isBotMatchAllowed()) play_.contexts().game.isBotMatchAllowed(false);
}

void PhotonMatchMakingService::MakeMyRoomNotJoinable() {
    relay::TarnwickMirror& mirror = play_.mirror();
    if (!mirror.InRoom()) return;
    mirror.SetRoomOpen(false);
    mirror.SetRoomVisible(false);
}

void PhotonMatchMakingService::OnApplicationPause() {
    DisconnectFromTheMaster();
}

void PhotonMatchMakingService::peerMatchStarted() {
    // Only a match in a relay room can be left through the relay; a Bluetooth
    // match holds none.
    if (play_.mirror().InRoom()) matchRunning_ = true;
}

void PhotonMatchMakingService::endForBreach() {
    auto& core = play_.contexts().core;
    opponentLeaving_ = false;
    if (onScoreScreen()) {
        matchRunning_ = false;
        core.createEntity().isOpponentLeftScoreScreen(true);
        LeaveRoom();
    } else if (matchRunning_) {
        // Its reaction leaves the room, as when the relay tells of the leave.
        matchRunning_ = false;
        core.createEntity().isOpponentLeftOnlineMatch(true);
    } else {
        LeaveRoom();
    }
}

void PhotonMatchMakingService::startRandomMatchOnce(bool dealer) {
    if (roomStarted_) return;
    roomStarted_ = true;
    auto& core = play_.contexts().core;
    core.createEntity().isPhotonOpponentJoinedRoom(true);
    core.isPhotonOnlineGameStarting(false);
    core.isPhotonOnlineGameStarting(true);
    if (dealer) {
        core.createEntity().isPhotonSendOnlineRandomSeed(true);
    } else {
        play_.roomFormed();
    }
    peerMatchStarted();
}

void PhotonMatchMakingService::OnTwConnectedToMaster() {
    auto& core = play_.contexts().core;
    core.isPhotonTryingToConnectTomaster(false);
    play_.engine().tasks().stop(fakeConnect_);
    leaving_ = false;
    if (!forming()) raiseConnectedToMaster();
    runConnectedAction();
}

void PhotonMatchMakingService::OnTwDisconnected(const std::string&) {
    model::Contexts& contexts = play_.contexts();
    auto& core = contexts.core;
    core.isPhotonTryingToConnectTomaster(false);
    // Only a search that is still running starts again, with its bot in
    // reserve; a cancel, a leave, a forfeit or a friend room ends here.
    const bool searching =
        !forming() && !leaving_ && !matchRunning_ && contexts.game.isBotMatchAllowed();
    leaving_ = false;
    if (searching) {
        if (!core.isPhotonSearchingForOpponent()) core.isPhotonSearchingForOpponent(true);
        if (!core.isPhotonConnectedToMaster()) core.isPhotonConnectedToMaster(true);
        if (!contexts.game.isBotOperator()) contexts.game.isBotOperator(true);
        contexts.game.botOperatorEntity()->ReplaceGameTimer(0.0F);
    }
    roomStarted_ = false;
    createdRoom_ = false;
    friendRoom_ = false;
    if (opponentLeaving_) opponentLeft();
    opponentId_.clear();
    runConnectedAction();
}

void PhotonMatchMakingService::OnTwCreatedRoom() {
    play_.engine().log().info("On Created Room");
    createdRoom_ = true;
    const auto& room = play_.mirror().CurrentRoom();
    if (forming()) {
        friendRoom_ = true;
        // Two friends who tapped together both create; the later room is
        // renamed by the relay. Its maker leaves it and joins the friend's.
        if (room && !wantedRoom_.empty() && room->Name != wantedRoom_) {
            play_.mirror().LeaveRoom();
            createdRoom_ = false;
            play_.mirror().JoinRoom(wantedRoom_);
            return;
        }
        if (play_.friends().panel.closeRoomLoading) play_.friends().panel.closeRoomLoading();
    } else if (!roomStarted_ && !matchRunning_) {
        // A new opponent: what an earlier one told goes before the new one's arrives.
        // A late answer, after a join that came at once has started the match,
        // finds the opponent's details already in: they stay.
        model::forgetOpponentProfile(play_.contexts().core);
        play_.contexts().core.isPhotonInRoom(true);
    }
    CreateSelf();
}

void PhotonMatchMakingService::OnTwCreateRoomFailed(std::int16_t returnCode,
                                                    const std::string& message) {
    play_.engine().log().info("OnCreateRoomFailed: " + std::to_string(returnCode) + " " + message);
    if (play_.contexts().core.isPhotonSearchingForOpponent()) CreateRandomRoom();
}

void PhotonMatchMakingService::OnTwJoinRandomFailed(std::int16_t, const std::string&) {
    auto& core = play_.contexts().core;
    if (forming()) {
        core.createEntity().isFriendRoomNotFound(true);
        return;
    }
    if (core.isPhotonSearchingForOpponent()) CreateRandomRoom();
}

void PhotonMatchMakingService::OnTwJoinRoomFailed(std::int16_t, const std::string& message) {
    play_.engine().log().info("Joining Room Failed " + message);
    if (forming()) play_.contexts().core.createEntity().isFriendRoomNotFound(true);
}

void PhotonMatchMakingService::OnTwJoinedRoom() {
    auto& core = play_.contexts().core;
    const auto& room = play_.mirror().CurrentRoom();
    if (forming() && room && !wantedRoom_.empty() && room->Name != wantedRoom_) return;
    // The join's answer may come with the opponent's first messages: what an
    // earlier opponent told goes now, before those are read. Once the match
    // is on, the answer comes late and the details are the present opponent's.
    if (!roomStarted_ && !matchRunning_) {
        model::forgetOpponentProfile(core);
        core.isPhotonInRoom(false);
        core.isPhotonInRoom(true);
    }
    testText_ = "Joined a room";
    const bool two = room && room->PlayerCount() == kRoomOfTwo;
    if (forming()) {
        friendRoom_ = true;
        if (play_.friends().panel.closeRoomLoading) play_.friends().panel.closeRoomLoading();
        if (two) {
            core.createEntity().isBothFriendsInRoom(true);
            play_.roomFormed();
        }
    } else if (two && !createdRoom_) {
        // The maker of the room starts when it hears the other come in.
        startRandomMatchOnce(false);
    }
    CreateSelf();
}

void PhotonMatchMakingService::OnTwLeftRoom() {
    model::Contexts& contexts = play_.contexts();
    auto& core = contexts.core;
    core.isPhotonInRoom(false);
    play_.leftRoom();
    // The opponent's leave came first: it is told first.
    if (opponentLeaving_) opponentLeft();
    const bool running = matchRunning_;
    matchRunning_ = false;
    roomStarted_ = false;
    createdRoom_ = false;
    if (core.isOnMainMenu()) return;
    if (onScoreScreen()) {
        core.createEntity().isYouLeftScoreScreen(true);
    } else if (!contexts.game.isVsBotGame() && running) {
        core.createEntity().isYouLeftOnlineMatch(true);
    }
}

void PhotonMatchMakingService::OnTwPlayerEnteredRoom(const relay::TwmPlayer& player) {
    // Once the match of the room is on, nobody else counts.
    if (roomStarted_ || matchRunning_) return;
    CreateSelf();
    auto& core = play_.contexts().core;
    if (forming()) {
        core.createEntity().isBothFriendsInRoom(true);
        play_.roomFormed();
        return;
    }
    const auto& room = play_.mirror().CurrentRoom();
    if (room && room->PlayerCount() != kRoomOfTwo) return;
    opponentId_ = player.uniqueId;
    startRandomMatchOnce(true);
}

void PhotonMatchMakingService::OnTwPlayerLeftRoom(const relay::TwmPlayer& player) {
    play_.engine().log().info("OnPlayerLeftRoom");
    auto& core = play_.contexts().core;
    // A third player who comes and goes is nobody's opponent.
    if (!opponentId_.empty() && player.uniqueId != opponentId_) return;
    const auto& waiting = play_.pendingMoves();
    const bool rematchWaits = std::any_of(waiting.begin(), waiting.end(), [](const PeerMove& m) {
        return m.opcode == PhotonOpCodes::Rematch;
    });
    if (!forming() && ((matchRunning_ && !onScoreScreen()) || rematchWaits)) {
        // Its last moves, or its answer to a rematch, came before its leave
        // and may still wait here, or wait for the table to take them: the
        // leave is told after them, as its own phone had them.
        opponentLeaving_ = true;
        opponentLeavingFor_ = 0;
        return;
    }
    if (forming() && !onScoreScreen()) {
        opponentId_.clear();
        core.createEntity().isFriendLeftRoom(true);
        return;
    }
    opponentLeft();
}

void PhotonMatchMakingService::opponentLeft() {
    auto& core = play_.contexts().core;
    opponentLeaving_ = false;
    if (onScoreScreen()) {
        matchRunning_ = false;
        core.createEntity().isOpponentLeftScoreScreen(true);
    } else if (matchRunning_) {
        matchRunning_ = false;
        core.createEntity().isOpponentLeftOnlineMatch(true);
    }
}

void PhotonMatchMakingService::settleOpponentLeave(float seconds) {
    if (!opponentLeaving_) return;
    opponentLeavingFor_ += seconds;
    const bool settled = play_.pendingMoves().empty() && opponentLeavingFor_ > kLeaveSettlesSeconds;
    if (settled || opponentLeavingFor_ > kLeaveBehindMovesSeconds) {
        opponentLeft();
    }
}

void PhotonMatchMakingService::OnTwMessageReceived(const relay::TwmNetworkMessage& message) {
    play_.multiPlayer().NetworkingClientOnEventReceived(message.content.value_or(""));
}

}  // namespace velmora::online
