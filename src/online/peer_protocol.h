#pragma once

// The texts two phones exchange during a peer match: an opcode and its
// arguments joined by "|". Building and reading them is kept apart from who
// sends and what a message does, so both can be checked on their own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core_state/enums.h"
#include "model/card_type.h"

namespace velmora::online {

struct PhotonOpCodes {
    static constexpr int Mid = 1;
    static constexpr int WonByPlayer = 2;
    static constexpr int ChangeTurn = 3;
    static constexpr int PlayerName = 4;
    static constexpr int RandomSeed = 5;
    static constexpr int Emoji = 6;
    static constexpr int Soor = 7;
    static constexpr int Avatar = 8;
    static constexpr int CardBack = 9;
    static constexpr int Telegram = 10;
    static constexpr int Instagram = 11;
    static constexpr int State = 12;
    static constexpr int ProfileState = 13;
    static constexpr int Wins = 14;
    static constexpr int Rematch = 15;
    static constexpr int PlayerNamePlayWithFriend = 16;
    static constexpr int TextChat = 17;
    static constexpr int ILeftBluetoothGame = 18;
};

// The longest chat line, name or handle that is sent, in characters.
inline constexpr std::size_t kMaxPeerTextCharacters = 120;

// The message text: the opcode, then "|" and each argument.
std::string peerMessage(int opcode, const std::vector<std::string>& arguments);

// A text as it may travel: line breaks (which would end the line on the serial
// link and start a message of their own) become blanks, and the text is cut
// to kMaxPeerTextCharacters characters, never inside a character.
std::string sendableText(std::string_view text);

// The link carries ASCII only: every character outside it becomes "?".
std::string asciiForLink(std::string_view text);

// The fields of a text, split at every "|"; empty fields count.
std::vector<std::string> splitFields(std::string_view text);

// Argument readers; absent when the field does not read in its form.
std::optional<std::int32_t> readInt(std::string_view field);
std::optional<model::CardType> readSuit(std::string_view field);
std::optional<bool> readBool(std::string_view field);
std::optional<core_state::StatesEnum> readProvince(std::string_view field);

const char* suitText(model::CardType type);
std::string_view provinceText(core_state::StatesEnum state);
const char* boolText(bool value);

}  // namespace velmora::online
