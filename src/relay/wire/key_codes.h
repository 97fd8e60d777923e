/*
 * Fixes the numbers and names by which both ends of a connection understand a record. A code
 * travels as the `keyCode` of a `TwmNetworkMessage`, so both ends must agree on each number, and
 * changing one breaks peers that still use the old one. The codes fall into separate ranges, which
 * lets a receiver sort a record by comparing its number before it looks at the texts.
 */
#pragma once

#include <cstdint>

namespace velmora::relay {

// What a record means. Requests go from a client to the server, callbacks from
// the server to one client, chat codes both ways. 5, 113 and 116 are unused.
struct TwmKeyCodes {
    // Requests take the low numbers, 1 to 18, well apart from the callbacks that begin at 101.
    static constexpr std::int32_t CreateRoom = 1;
    static constexpr std::int32_t JoinRoom = 2;
    static constexpr std::int32_t JoinRandomRoom = 3;
    static constexpr std::int32_t UniqueId = 4;
    static constexpr std::int32_t LeaveRoom = 6;
    static constexpr std::int32_t UpdateRoomProperties = 7;
    static constexpr std::int32_t UpdateFriendList = 8;
    static constexpr std::int32_t SwitchMasterClient = 9;
    static constexpr std::int32_t UpdatePlayerProperties = 10;
    static constexpr std::int32_t JoinLobby = 11;
    static constexpr std::int32_t LeaveLobby = 12;
    static constexpr std::int32_t GetRoomProperties = 13;
    static constexpr std::int32_t MakeRoomOpen = 14;
    static constexpr std::int32_t MakeRoomVisible = 15;
    static constexpr std::int32_t KickFromRoom = 16;
    static constexpr std::int32_t InRoomMessage = 17;
    static constexpr std::int32_t RoomMaxPlayers = 18;

    // Creating and joining have separate codes for success and failure, so the receiver can tell
    // them apart without reading any text.
    static constexpr std::int32_t OnCreatedRoomSuccess = 101;
    static constexpr std::int32_t OnCreatedRoomFailed = 102;
    static constexpr std::int32_t OnJoinedRoomSuccess = 103;
    static constexpr std::int32_t OnJoinedRoomFailed = 104;
    static constexpr std::int32_t OnConnectedToServer = 105;
    static constexpr std::int32_t OnDisconnected = 106;
    static constexpr std::int32_t OnLeftRoom = 107;
    static constexpr std::int32_t OnPlayerEnteredRoom = 108;
    static constexpr std::int32_t OnPlayerLeftRoom = 109;
    static constexpr std::int32_t OnRoomPropertiesUpdate = 110;
    static constexpr std::int32_t OnFriendListUpdate = 111;
    static constexpr std::int32_t OnMasterClientSwitched = 112;
    static constexpr std::int32_t OnJoinedLobby = 114;
    static constexpr std::int32_t OnRoomListUpdate = 115;
    static constexpr std::int32_t OnLeftLobby = 117;
    static constexpr std::int32_t CountOfPlayersInRoom = 118;
    static constexpr std::int32_t CountOfRooms = 119;
    static constexpr std::int32_t OnJoinedSpecificRoomFailed = 120;

    // The chat range starts here and has to stay level with `FirstChatCode` below; a chat code
    // under that value would be taken for room traffic.
    static constexpr std::int32_t Global = 200;
    static constexpr std::int32_t Whisper = 201;
    static constexpr std::int32_t StorePlayfabId = 202;
    static constexpr std::int32_t FriendList = 203;
    static constexpr std::int32_t StatusToServer = 204;
    // Status has one code for each direction, so a record sent up is not mistaken for one sent
    // down.
    static constexpr std::int32_t StatusFromServer = 205;
    static constexpr std::int32_t Subscription = 206;
    static constexpr std::int32_t UnSubscription = 207;
    static constexpr std::int32_t AnotherUserSubscribedToChannel = 208;
    static constexpr std::int32_t AnotherUserUnSubscribedToChannel = 209;
    static constexpr std::int32_t SubscriptionDelivery = 210;
    static constexpr std::int32_t UnSubscriptionDelivery = 211;
    static constexpr std::int32_t Redirect = 212;
    static constexpr std::int32_t OppositeRedirect = 213;

    // Lies above `FirstChatCode`, so a plain "at least" comparison with that bound counts it among
    // the chat codes.
    static constexpr std::int32_t TEST = 1000;

    // Chat records carry no room text; only room traffic may update one.
    static constexpr std::int32_t FirstChatCode = 200;
};

// The studio games one relay serves, sent by name.
enum class GameMode {
    // Since the mode is sent by name, the text from `gameModeName` is what a peer must match, not
    // this number.
    ClassicVelmora = 0,
    RemasteredVelmora = 1,
    MireluneCafe = 2,
    OstrelOnline = 3
};

// Returns a string literal, so the caller never frees it and may keep the pointer.
const char* gameModeName(GameMode mode);

}  // namespace velmora::relay
