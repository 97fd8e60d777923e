/*
 * Keeps one phone's side of a match with a peer: the moves waiting for the table, the capture in
 * progress, the wait for a seed and the breach flag. Peer moves enter through queuePeerMove. A
 * refused message or a stalled turn goes through endForBreach, after which moves are dropped until
 * dealt or peerDealt opens the next match. The friend room's code check, room name and panel
 * callbacks follow at the end.
 */
#include "online/online_play.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "model/game_components.h"
#include "model/meta_components.h"
#include "model/services/bluetooth_service.h"
#include "online/logic/peer_checks.h"
#include "online/peer_protocol.h"
#include "platform/engine/engine.h"

namespace velmora::online {

// The three services receive *this while it is still being built. They are declared after the
// references, the hooks and the match state, so those exist when a service constructor runs;
// lifetime_ is declared last and does not exist yet.
OnlinePlay::OnlinePlay(model::Contexts& contexts, engine::Engine& engine,
                       relay::TarnwickMirror& mirror, OnlineHooks hooks)
    : contexts_(contexts),
      engine_(engine),
      mirror_(mirror),
      hooks_(std::move(hooks)),
      multiPlayer_(*this),
      matchMaking_(*this),
      friends_(*this) {}

OnlinePlay::~OnlinePlay() = default;

// Null when no Bluetooth service is registered, so callers test the result before use.
model::IBluetoothService* OnlinePlay::bluetooth() {
    return contexts_.meta.hasBluetoothService() ? contexts_.meta.bluetoothService().instance
                                                : nullptr;
}

namespace {

// Refused messages kept for a look, the newest.
constexpr std::size_t kRefusedKept = 32;

}  // namespace

std::string peerMoveText(const PeerMove& move) {
    const std::string number = std::to_string(move.number);
    switch (move.opcode) {
        case PhotonOpCodes::Mid:
        case PhotonOpCodes::WonByPlayer:
            return peerMessage(move.opcode, {number, suitText(move.type)});
        case PhotonOpCodes::Soor:
            return peerMessage(move.opcode, {number, std::to_string(move.seat)});
        default:
            return peerMessage(move.opcode, {number});
    }
}

void OnlinePlay::clearMoves() {
    pending_.clear();
    matchDecided();
}

void OnlinePlay::matchDecided() {
    // A rematch request can wait behind the last moves of a match, and peerSeedCounts looks for it
    // in this queue. clearMoves empties the queue before calling here, so on that path the request
    // goes too.
    std::erase_if(pending_, [](const PeerMove& m) { return m.opcode != PhotonOpCodes::Rematch; });
    capture_.clear();
    localPlayed_.reset();
    match_.peerSweeps = {};
}

void OnlinePlay::peerCaptureApplied(int ordinary, bool doubled) {
    capture_.clear();
    match_.peerSweeps.ordinary += ordinary;
    if (doubled) ++match_.peerSweeps.doubles;
}

void OnlinePlay::queuePeerMove(const PeerMove& move) {
    if (match_.breached) return;
    // Tested before the push, so the queue never exceeds kMostWaitingPeerMessages; the next
    // message ends the match, since dropping one move would leave the two tables different.
    if (pending_.size() >= kMostWaitingPeerMessages) {
        refuse(peerMoveText(move), "too many messages wait");
        return;
    }
    pending_.push_back(move);
}

void OnlinePlay::refuse(const std::string& message, std::string_view why) {
    endForBreach("The other phone sent " + message + ", which it may not: " + std::string(why) +
                     ". The match ends as at its leave.",
                 message + " (" + std::string(why) + ")");
}

void OnlinePlay::endForStalledTurn() {
    endForBreach(
        "The other phone let its turn run past the clock and did not leave. The match ends as "
        "at its leave.",
        "its turn, which ran past the clock");
}

void OnlinePlay::endForBreach(const std::string& logLine, std::string record) {
    if (match_.breached) return;
    // Set before the cleanup and the leave below, so a further refusal raised during them returns
    // at the guard and one match is ended and counted once.
    match_.breached = true;
    ++refusedCount_;
    engine_.log().warning(logLine);
    // With 32 records kept, the 33rd pushes out the oldest, while refusedCount_ goes on counting.
    if (refused_.size() == kRefusedKept) refused_.erase(refused_.begin());
    refused_.push_back(std::move(record));
    clearMoves();
    auto& core = contexts_.core;
    if (core.isBluetoothGame()) {
        // As when its leave message comes: the game ends here and the radio
        // goes off, which closes the link.
        core.createEntity().isOpponentLeftBluetoothGame(true);
        return;
    }
    matchMaking_.endForBreach();
}

bool OnlinePlay::peerSeedCounts() const {
    auto& core = contexts_.core;
    const int self = core.hasSelf() ? core.self().playerID : 0;
    if (match_.seed == SeedWait::Room) {
        // In a friend room and over the link seat 1 deals; in a random room the
        // phone that waits is the one that joined, never the dealer.
        const bool seatOneDeals = matchMaking_.inFriendRoom() || core.isBluetoothGame();
        // In a friend room or over the link, seat 1 gets false and seat 2 true. In a random room
        // the seat is not tested; the Room state alone decides.
        return !(seatOneDeals && self == 1);
    }
    // Over the link the wait lasts from its start until its first seed.
    if (core.isBluetoothGame() && !match_.linkSeeded) return self == 2;
    if (self == 2 && core.isRematchAcceptedByPlayer2()) {
        // Seat 1 deals a rematch as soon as it has both answers; its own may
        // still wait here behind the moves before it.
        return core.isRematchAcceptedByPlayer1() ||
               std::any_of(pending_.begin(), pending_.end(), [](const PeerMove& m) {
                   // For a rematch message, number holds the seat that asked.
                   return m.opcode == PhotonOpCodes::Rematch && m.number == 1;
               });
    }
    return false;
}

void OnlinePlay::dealt() {
    match_.seed = SeedWait::None;
    match_.breached = false;
}

void OnlinePlay::peerDealt() {
    dealt();
    // Ends the guest's wait for the link's first seed; from then on peerSeedCounts accepts a seed
    // over the link only after an agreed rematch. Over the relay the flag becomes false.
    match_.linkSeeded = contexts_.core.isBluetoothGame();
}

void OnlinePlay::endBluetoothGame() {
    match_.seed = SeedWait::None;
    match_.linkSeeded = false;
    if (contexts_.core.isBluetoothGame()) contexts_.core.isBluetoothGame(false);
    if (model::IBluetoothService* link = bluetooth()) link->TurnOffBluetooth();
}

bool PlayWithFriendService::validCode(const std::string& code) {
    // A decimal whole number of 32 bits, with an optional sign and blanks around.
    std::size_t begin = 0;
    std::size_t end = code.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (begin < end && blank(code[begin])) ++begin;
    while (end > begin && blank(code[end - 1])) --end;
    if (begin == end) return false;
    std::string_view digits(code.data() + begin, end - begin);
    // from_chars reads a minus sign but not a plus, so the plus is taken off first: " +42 " is
    // read as 42. A lone "+" leaves nothing and fails.
    if (digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return false;
    // Parsing in 64 bits lets 2147483648 be read and then fail the range test; a number too long
    // even for 64 bits sets error. Comparing ptr with the end rejects "12a", where parsing stops
    // at the letter.
    std::int64_t value = 0;
    const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && ptr == digits.data() + digits.size() &&
           value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

void PlayWithFriendService::OnPlayWithFriendClicked(const std::string& code) {
    auto& core = play_.contexts().core;
    if (!core.isInternetAvailable()) {
        core.isNoInternet(true);
        return;
    }
    if (!validCode(code)) {
        if (panel.pleasePutNumber) panel.pleasePutNumber();
        return;
    }
    // Stored before TryJoiningRoom, which reads it; CreateRoom uses the same name later, so
    // joining and creating mean the same room.
    roomName_ = "FriendRoom" + code;
    core.isFormingOnlineGameUsingFriendsSection(true);
    core.createEntity().isHostingGameUsingFriendSection(true);
    core.isILeftFriendRoom(false);
    TryJoiningRoom();
}

void PlayWithFriendService::TryJoiningRoom() {
    play_.matchMaking().JoinSpecificRoom(roomName_);
}

void PlayWithFriendService::CreateRoom() {
    relay::RoomOptions options(play_.engine().random());
    options.IsVisible = false;
    play_.matchMaking().CreateSpecificRoom(roomName_, std::move(options));
}

void PlayWithFriendService::CopyMyCode() {
    auto& core = play_.contexts().core;
    const core_state::CoreEntity* backend = core.playfabEntity();
    if (backend != nullptr && backend->isPlayfabAuthenticate() && backend->hasPlayfabId() &&
        play_.hooks().copyToClipboard) {
        play_.hooks().copyToClipboard(backend->playfabId().value);
    }
    if (panel.copied) panel.copied();
}

void PlayWithFriendService::SendInroomTextMessage(const std::string& text) {
    if (text.empty()) return;
    play_.multiPlayer().SendTextMessage(text);
    // The player's own line is shown from the local text at once, without waiting for any answer
    // from the peer.
    ShowMyChatBubble(text);
}

void PlayWithFriendService::ShowMyChatBubble(const std::string& text) {
    // Calling an empty std::function throws, so a chat line that comes before the view has set its
    // callbacks is skipped.
    if (panel.myChat) panel.myChat(text);
}

void PlayWithFriendService::ShowFriendChatBubble(const std::string& text) {
    if (panel.friendChat) panel.friendChat(text);
}

}  // namespace velmora::online
