// The peer protocol: the send operations and both entry points of what arrives.

#include <algorithm>
#include <array>

#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "model/services/avatar_service.h"
#include "model/services/bluetooth_service.h"
#include "model/services/chat_service.h"
#include "online/online_play.h"
#include "online/peer_protocol.h"
#include "platform/engine/engine.h"

namespace velmora::online {
namespace {

using Op = PhotonOpCodes;

std::string number(int value) {
    return std::to_string(value);
}

// The order the entry points compare opcodes in; 16 and 17 only from the
// relay, 18 only from the link.
constexpr std::array<int, 15> kCommonOrder = {1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

// The transport is chosen anew for each message: the Bluetooth link while the Bluetooth game flag
// is up, the relay otherwise. A Bluetooth game with no link drops the message; it does not fall
// back to the relay.
void PhotonMultiPlayerService::send(const std::string& message) {
    model::Contexts& contexts = play_.contexts();
    if (contexts.core.isBluetoothGame()) {
        if (model::IBluetoothService* link = play_.bluetooth()) link->send(message);
        return;
    }
    SendEvent(message);
}

// Outside a room the message is dropped without a sign to the caller, and nothing is kept for a
// later room.
void PhotonMultiPlayerService::SendEvent(const std::string& message) {
    if (!play_.mirror().InRoom()) return;
    play_.mirror().SendInRoomMessage(message);
}

// The field order is a contract with receive, which reads the card number at index 1 and the suit
// at index 2. Changing it here means changing it there, and both phones must agree.
void PhotonMultiPlayerService::SendOnlineMidMessage(int cardNumber, model::CardType type) {
    send(peerMessage(Op::Mid, {number(cardNumber), suitText(type)}));
}
void PhotonMultiPlayerService::SendOnlineWonByPlayerMessage(int cardNumber, model::CardType type) {
    send(peerMessage(Op::WonByPlayer, {number(cardNumber), suitText(type)}));
}
void PhotonMultiPlayerService::SendOnlineChangeTurnMessage(int turn) {
    send(peerMessage(Op::ChangeTurn, {number(turn)}));
}
// Free text goes through sendableText here and once more in textAt on the receiving phone, so a
// peer's text passes the same function whatever its sender did.
void PhotonMultiPlayerService::SendPlayerNameMessage(const std::string& name) {
    send(peerMessage(Op::PlayerName, {sendableText(name)}));
}
void PhotonMultiPlayerService::SendRandomSeedMessage(int seed) {
    send(peerMessage(Op::RandomSeed, {number(seed)}));
}
// emojiType is 0 for a face and 1 for a text phrase, as SendChatEmojiCommandSystem passes it. The
// last field goes out empty; the receiver hands the whole line to the chat service and picks no
// fields itself.
void PhotonMultiPlayerService::SendEmojiToOnlineService(int packID, int emojiID, int emojiType) {
    send(peerMessage(Op::Emoji, {number(packID), number(emojiID), number(emojiType), ""}));
}
void PhotonMultiPlayerService::SendOnlineSoorMessage(int amountOfSoors, int playerID) {
    send(peerMessage(Op::Soor, {number(amountOfSoors), number(playerID)}));
}
void PhotonMultiPlayerService::SendAvatarMessage(int id) {
    send(peerMessage(Op::Avatar, {number(id)}));
}
void PhotonMultiPlayerService::SendCardBackMessage(int id) {
    send(peerMessage(Op::CardBack, {number(id)}));
}
void PhotonMultiPlayerService::SendTelegram(const std::string& value) {
    send(peerMessage(Op::Telegram, {sendableText(value)}));
}
void PhotonMultiPlayerService::SendInstagram(const std::string& value) {
    send(peerMessage(Op::Instagram, {sendableText(value)}));
}
void PhotonMultiPlayerService::SendState(const std::string& value) {
    send(peerMessage(Op::State, {sendableText(value)}));
}
void PhotonMultiPlayerService::SendPublic(bool isPublic) {
    send(peerMessage(Op::ProfileState, {boolText(isPublic)}));
}
void PhotonMultiPlayerService::SendWinsMessage(int id) {
    send(peerMessage(Op::Wins, {number(id)}));
}
void PhotonMultiPlayerService::SendRematchMessage(int playerNumber) {
    send(peerMessage(Op::Rematch, {number(playerNumber)}));
}
// Without a stored player name nothing is sent, so the friend's phone keeps the friend name it
// had.
void PhotonMultiPlayerService::SendPlayerNameForPlayWithFriendMessage() {
    model::Contexts& contexts = play_.contexts();
    if (!contexts.core.hasPlayerName()) return;
    send(peerMessage(Op::PlayerNamePlayWithFriend,
                     {sendableText(contexts.core.playerName().value)}));
}
void PhotonMultiPlayerService::SendTextMessage(const std::string& value) {
    send(peerMessage(Op::TextChat, {sendableText(value)}));
}
// The guard keeps this message off the relay, since send would route it there once the Bluetooth
// flag is down. Callers therefore send it before they end the game. The opcode is repeated as a
// field because the Bluetooth entry drops lines of fewer than two fields; receive reads nothing
// from it.
void PhotonMultiPlayerService::SendILeftBluetooghGameMessage() {
    if (!play_.contexts().core.isBluetoothGame()) return;
    send(peerMessage(Op::ILeftBluetoothGame, {number(Op::ILeftBluetoothGame)}));
}

void PhotonMultiPlayerService::NetworkingClientOnEventReceived(const std::string& text) {
    receive(text, Entry::Relay);
}

void PhotonMultiPlayerService::OnBlueToothMessageReceveid(const std::string& bytes) {
    receive(asciiForLink(bytes), Entry::Bluetooth);
}

// Both transports end here. The line is split, its first field picks the opcode, and the case
// reads the remaining fields. A line with an unknown opcode, or with a field its case needs
// missing or unreadable, is dropped without an answer. Card moves and rematches are queued on
// play_, while profile data goes straight into the core context.
void PhotonMultiPlayerService::receive(const std::string& text, Entry entry) {
    const std::vector<std::string> fields = splitFields(text);
    if (entry == Entry::Bluetooth && fields.size() < 2) return;
    // Opcodes are compared as text, so "7" is known but "07" is not. The result 0 stands for
    // unknown. The entry matters for the last three: "16" arriving over Bluetooth or "18" over the
    // relay gives 0 and is dropped.
    auto known = [entry](const std::string& field) -> int {
        for (int op : kCommonOrder) {
            if (field == std::to_string(op)) return op;
        }
        if (entry == Entry::Relay) {
            if (field == "16") return Op::PlayerNamePlayWithFriend;
            if (field == "17") return Op::TextChat;
        } else if (field == "18") {
            return Op::ILeftBluetoothGame;
        }
        return 0;
    };
    const int op = known(fields[0]);
    if (op == 0) return;
    // Points into fields, or is null when the line is too short. The pointer holds only while
    // receive runs, so whatever is kept must be copied.
    auto field = [&fields](std::size_t i) -> const std::string* {
        return i < fields.size() ? &fields[i] : nullptr;
    };
    // Empty both for a missing field and for one that is not a number, so the cases need a single
    // check.
    auto intAt = [&field](std::size_t i) -> std::optional<int> {
        const std::string* f = field(i);
        return f ? readInt(*f) : std::nullopt;
    };
    auto textAt = [&field](std::size_t i) -> std::optional<std::string> {
        const std::string* f = field(i);
        if (f == nullptr) return std::nullopt;
        return sendableText(*f);
    };
    model::Contexts& contexts = play_.contexts();
    auto& core = contexts.core;

    switch (op) {
        case Op::Mid:
        case Op::WonByPlayer: {
            const auto card = intAt(1);
            const std::string* suitField = field(2);
            if (!card || suitField == nullptr) return;
            const auto suit = readSuit(*suitField);
            if (!suit) return;
            // The move is queued, not played at once, so it keeps its place among the peer's other
            // moves. The last member is filler here; only Soor uses it.
            play_.queuePeerMove(PeerMove{op, *card, *suit, 0});
            return;
        }
        case Op::ChangeTurn: {
            const auto turn = intAt(1);
            if (!turn) return;
            // The turn travels in the member that holds a card number for Mid; the suit and the
            // last member are filler.
            play_.queuePeerMove(PeerMove{op, *turn, model::CardType::Clubs, 0});
            return;
        }
        case Op::Soor: {
            const auto amount = intAt(1);
            const auto seat = intAt(2);
            if (!amount || !seat) return;
            // Here the last member carries the seat. Fields 2 and 1 after the opcode become an
            // amount of 2 for seat 1, with Clubs as filler.
            play_.queuePeerMove(PeerMove{op, *amount, model::CardType::Clubs, *seat});
            return;
        }
        case Op::PlayerName: {
            const auto name = textAt(1);
            if (name) core.ReplaceOpponentName(*name);
            return;
        }
        case Op::RandomSeed: {
            const auto seed = intAt(1);
            if (!seed) return;
            // A seed while a match is on the table, played or decided but not
            // yet shown, would deal a new one over it.
            if (contexts.game.isGameStart() ||
                !contexts.game.getGroup(model::GameMatcher::Card).empty()) {
                return;
            }
            // Neither awaited nor from the dealer: an honest phone may send it
            // late, after a leave or a decline, so it is dropped quietly.
            if (!play_.peerSeedCounts()) return;
            play_.peerDealt();
            // The seed is stored before the starting flag goes up, so whatever reacts to the start
            // finds it in place.
            core.ReplaceOnlineRandomSeed(*seed);
            if (core.isFormingOnlineGameUsingFriendsSection()) {
                // Lowering the flag first makes raising it a fresh change, even if it was still up
                // from an earlier match. isOnFriendGame then marks the match as begun, which keeps
                // the room when the friends panel closes.
                core.isPhotonOnlineGameStarting(false);
                core.isPhotonOnlineGameStarting(true);
                core.isOnFriendGame(true);
            }
            return;
        }
        case Op::Emoji: {
            if (!contexts.meta.hasChatService()) return;
            // The raw line is passed on, opcode included, so the subscriber must split it itself.
            contexts.meta.chatService().instance->OnEmojiRecievedAction().invoke(text);
            return;
        }
        case Op::Avatar: {
            const auto id = intAt(1);
            if (!id) return;
            // An avatar this phone does not hold is shown as 0. With ids 0 to 5 in the list, a
            // received 9 becomes 0 and a received 3 stays 3. Without an avatar service the result
            // is 0 as well.
            int shown = 0;
            if (contexts.meta.hasAvatarService()) {
                const auto& list = contexts.meta.avatarService().instance->AvatarList();
                const bool held =
                    std::any_of(list.begin(), list.end(),
                                [&](const model::AvatarItem& a) { return a.id == *id; });
                if (held) shown = *id;
            }
            core.ReplaceOpponentAvatar(shown);
            return;
        }
        case Op::CardBack: {
            const auto id = intAt(1);
            if (id) core.ReplaceOpponentCardBack(*id);
            return;
        }
        case Op::Telegram: {
            const auto value = textAt(1);
            if (value) core.ReplaceOpponentTelegram(*value);
            return;
        }
        case Op::Instagram: {
            const auto value = textAt(1);
            if (value) core.ReplaceOpponentInstagram(*value);
            return;
        }
        case Op::State: {
            const std::string* f = field(1);
            if (f == nullptr) return;
            const auto state = readProvince(*f);
            if (state) core.ReplaceOpponentState(*state);
            return;
        }
        case Op::ProfileState: {
            const std::string* f = field(1);
            if (f == nullptr) return;
            const auto isOn = readBool(*f);
            if (!isOn) return;
            core.isOpponentProfilePublic(*isOn);
            core.isOpponentProfilePublic(!*isOn);
            return;
        }
        case Op::Wins: {
            const auto value = intAt(1);
            if (value) core.ReplaceOpponentWins(*value);
            return;
        }
        case Op::Rematch: {
            const auto seat = intAt(1);
            if (!seat) return;
            // Any number but 1 is seat 2. It waits behind the moves before it:
            // the match it follows must be over here too.
            play_.queuePeerMove(PeerMove{op, *seat == 1 ? 1 : 2, model::CardType::Clubs, 0});
            return;
        }
        case Op::PlayerNamePlayWithFriend: {
            const auto name = textAt(1);
            if (name) core.ReplaceFriendName(*name);
            return;
        }
        case Op::TextChat: {
            const auto line = textAt(1);
            if (line) play_.friends().ShowFriendChatBubble(*line);
            return;
        }
        // The entity made here is the same signal that a lost link raises, and
        // EndBluetoothGameWithOpponentLeftSystem handles both.
        case Op::ILeftBluetoothGame:
            // Only a game that is still on here can be left: a stray line
            // from an earlier link tells of nothing.
            if (core.isBluetoothGame()) core.createEntity().isOpponentLeftBluetoothGame(true);
            return;
        default:
            return;
    }
}

}  // namespace velmora::online
