#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora::relay {

// What one connection may make the server hold. They are generous: no client
// of our games comes near them. A request past one is dropped and logged.
struct RelayLimits {
    std::size_t roomsCreatedPerConnection = 16;
    std::size_t roomsPerPlayer = 16;
    std::size_t roomProperties = 64;
    std::size_t roomLobbyKeys = 64;
    // Keys, values and lobby keys of one room together; a room of our games
    // carries under 100 bytes.
    std::size_t roomPropertyBytes = 4096;
    // Rooms open on the whole server: an empty room outlives its creator's
    // connection by its time to live, so no per-connection cap bounds them.
    std::size_t openRooms = 20000;
    std::size_t playerProperties = 64;
    // Keys and values of one player together, one pair at the key and value
    // caps: its text goes with every callback of every room it is in. Our
    // games set no player property.
    std::size_t playerPropertyBytes = 1088;
    // Members of one room, whatever its `maxPlayers` and however it is joined
    // (by name too): a move is copied to each, with the room's text. Our games
    // make rooms of 2 and friend rooms of 10.
    std::size_t membersPerRoom = 16;
    std::size_t lobbiesPerPlayer = 32;
    // Rooms open at once that connections of one source address created, and
    // of those the rooms kept after their creator's connection closed. Phones
    // behind a carrier's shared address come a few dozen to an address, each
    // with a room or two at a time that goes a second after it empties; one
    // address still cannot take more than a small share of the server's rooms.
    std::size_t roomsPerAddress = 256;
    std::size_t keptRoomsPerAddress = 32;
    // A room's time to live is held to this, whatever its options ask (the
    // game asks 1 s).
    std::int32_t roomTtlSeconds = 60;
    // Expiry checks waiting on one room; each leave starts one.
    std::size_t expiryChecksPerRoom = 64;
    std::size_t channelsPerChatter = 32;
    std::size_t friendsPerChatter = 512;
    // Channel joins and leaves, and status changes, of chatters of one source
    // address told to the channels' members and the friends in 5 s (each is
    // told to every one of them; a status past it waits for the next
    // presence round, which tells it again anyway).
    std::size_t announcementsPerAddress = 64;
    // Bytes of channel messages from chatters of one source address waiting
    // to reach their channels' members: a message to a crowd goes out a slice
    // at a time, and past this one more is dropped. A phone's chat line to a
    // channel of a thousand waits a few hundred kilobytes for a moment.
    std::size_t channelBytesWaitingPerAddress = std::size_t{4} * 1024 * 1024;
    // Store replays running for one chatter at once.
    std::size_t replaysPerChatter = 4;
    // The longest texts kept as names, in bytes of UTF-8: player and chat ids
    // and friend ids; game modes, room, lobby and channel names; property
    // keys; property values and chat statuses.
    std::size_t idBytes = 64;
    std::size_t nameBytes = 64;
    std::size_t keyBytes = 64;
    std::size_t valueBytes = 1024;
    // A room name as it grows by clashes: a phone reuses its room options, so
    // its own rooms that are still open make the chain.
    std::size_t grownRoomNameBytes = 512;
};

}  // namespace velmora::relay
