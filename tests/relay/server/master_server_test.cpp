#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/relay_fixture.h"

namespace velmora::relay::testing {
namespace {

using K = TwmKeyCodes;
using std::chrono::milliseconds;

class MasterServer : public RelayFixture {};

TEST_F(MasterServer, ConnectionGetsItsIdThenRegistersOnce) {
    connect(1);
    auto first = port.take(1);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].keyCode, K::OnConnectedToServer);
    EXPECT_EQ(first[0].content, "1");
    EXPECT_EQ(first[0].content2, "");
    EXPECT_EQ(first[0].sender, "SERVER");
    EXPECT_EQ(first[0].channel, "CallBacks");

    send(1, K::UniqueId, "ClassicVelmora", std::string("Request"), std::string("p7"));
    connect(2);
    port.take(2);
    send(2, K::UniqueId, "OstrelOnline", std::string("Request"), std::string("p7"));
    // Two connections with one id are two players; 118 counts all games.
    EXPECT_EQ(master->playerCount(), 2U);
    clock.advance(TwmMasterServer::kCountWindow);
    auto toFirst = port.take(1);
    ASSERT_EQ(toFirst.size(), 2U);
    EXPECT_EQ(toFirst.back().keyCode, K::CountOfPlayersInRoom);
    EXPECT_EQ(toFirst.back().content, "2");

    send(1, K::UniqueId, "MireluneCafe", std::string("Request"), std::string("other"));
    EXPECT_TRUE(port.take(1).empty());
    EXPECT_EQ(master->playerOn(1)->uniqueId, "p7");
    EXPECT_EQ(master->playerOn(1)->GameMode, "ClassicVelmora");
}

TEST_F(MasterServer, CreateAnswersRoomCountAtOnceAndCreatedLater) {
    player(1, "a");
    player(2, "b");
    create(1, "abc");
    create(2, "abc");
    create(2, "abc");
    EXPECT_NE(master->roomNamed("abc1"), nullptr);
    EXPECT_NE(master->roomNamed("abc12"), nullptr);

    auto now = port.take(1);
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now[0].keyCode, K::CountOfRooms);
    EXPECT_EQ(now[0].content, "1");
    for (const auto& m : now) EXPECT_NE(m.keyCode, K::OnCreatedRoomSuccess);
    // Another player can join in the tenth of a second before the 101.
    player(3, "c");
    send(3, K::JoinRoom, "abc");
    EXPECT_EQ(port.codes(3), (std::vector<std::int32_t>{K::OnJoinedRoomSuccess}));

    clock.advance(milliseconds{100});
    auto later = port.take(1);
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.back().keyCode, K::OnCreatedRoomSuccess);
    EXPECT_EQ(later.back().content, "RoomCreated");
    // content2 is the recipient's room at the moment of sending: both members.
    auto room = parseRoomText(*later.back().content2);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->name, "abc");
    ASSERT_EQ(room->members.size(), 2U);
    EXPECT_EQ(room->members[0].uniqueId, "a");
    EXPECT_TRUE(room->members[0].isMaster);
    EXPECT_EQ(room->members[1].uniqueId, "c");
}

TEST_F(MasterServer, JoinByNameFindsOpenRoomsOfTheSameGameOnly) {
    player(1, "host");
    create(1, "room", 2);
    player(2, "guest");
    player(3, "remastered", "RemasteredVelmora");
    send(1, K::MakeRoomVisible, "False");

    send(3, K::JoinRoom, "room");
    send(2, K::JoinRoom, "ROOM");
    auto failed = port.take(3);
    ASSERT_EQ(failed.size(), 1U);
    EXPECT_EQ(failed[0].keyCode, K::OnJoinedRoomFailed);
    EXPECT_EQ(failed[0].content, "NoSpecificRoomFound");
    EXPECT_EQ(port.take(2)[0].content, "NoSpecificRoomFound");

    // Invisible, yet joined by its name.
    port.clearAll();
    send(2, K::JoinRoom, "room");
    EXPECT_EQ(port.codes(2), (std::vector<std::int32_t>{K::OnJoinedRoomSuccess}));
    auto entered = port.take(1);
    ASSERT_EQ(entered.size(), 1U);
    EXPECT_EQ(entered[0].keyCode, K::OnPlayerEnteredRoom);
    EXPECT_EQ(parsePlayerText(*entered[0].content)->uniqueId, "guest");

    // Joining again answers again but adds no second membership, even full.
    port.clearAll();
    send(2, K::JoinRoom, "room");
    EXPECT_EQ(port.codes(2), (std::vector<std::int32_t>{K::OnJoinedRoomSuccess}));
    EXPECT_EQ(master->roomNamed("room")->PlayerCount(), 2U);
    // A full room takes nobody new, by its name neither: it answers as none.
    player(5, "third");
    send(5, K::JoinRoom, "room");
    EXPECT_EQ(port.take(5)[0].content, "NoSpecificRoomFound");
    EXPECT_EQ(master->roomNamed("room")->PlayerCount(), 2U);

    send(1, K::MakeRoomOpen, "false");
    player(4, "late");
    send(4, K::JoinRoom, "room");
    EXPECT_EQ(port.take(4)[0].content, "NoSpecificRoomFound");
}

TEST_F(MasterServer, RandomJoinMatchesGameVariantAndRoom) {
    const std::string want = "GameVariant\xC2\xB6Standard\xC2\xB5test\xC2\xB6whatever";
    player(1, "a");
    // Has the key but does not list it for lobbies: no match.
    send(1, K::CreateRoom,
         options("hidden", "MainGame*ClassicVelmora^GameVariant*Standard", "test"));
    player(2, "b");
    send(2, K::JoinRandomRoom, "", want);
    EXPECT_EQ(port.take(2)[0].content, "NoRandomRoomFound");

    player(3, "c");
    create(3, "listed");
    player(4, "other", "MireluneCafe");
    send(4, K::JoinRandomRoom, "", want);
    EXPECT_EQ(port.take(4)[0].content, "NoRandomRoomFound");

    send(2, K::JoinRandomRoom, "", want);
    auto joined = port.take(2);
    ASSERT_EQ(joined[0].keyCode, K::OnJoinedRoomSuccess);
    EXPECT_EQ(joined[0].content, "listed");
    // Now full: the next one finds nothing.
    player(5, "d");
    send(5, K::JoinRandomRoom, "", want);
    EXPECT_EQ(port.take(5)[0].content, "NoRandomRoomFound");
}

TEST_F(MasterServer, RandomJoinDrawsUniformlyAmongFittingRooms) {
    const int kRooms = 3;
    const int kDraws = 600;
    for (int r = 0; r < kRooms; ++r) {
        player(r + 1, "host" + std::to_string(r));
        create(r + 1, "room" + std::to_string(r), 1000);
    }
    std::map<std::string, int> seen;
    for (int i = 0; i < kDraws; ++i) {
        const auto conn = 100 + i;
        player(conn, "p" + std::to_string(i));
        send(conn, K::JoinRandomRoom, "", std::string("GameVariant\xC2\xB6Standard"));
        seen[*port.take(conn).at(0).content]++;
        disconnect(conn);
    }
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kRooms));
    for (const auto& [name, count] : seen) EXPECT_GT(count, kDraws / kRooms / 2) << name;
}

TEST_F(MasterServer, LeaveTellsBothSidesAndEmptyRoomExpiresAfterItsTtl) {
    player(1, "a");
    player(2, "b");
    create(1, "r");
    send(2, K::JoinRoom, "r");
    port.clearAll();
    send(2, K::LeaveRoom, "");
    auto left = port.take(2);
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].keyCode, K::OnLeftRoom);
    EXPECT_EQ(left[0].content2, "");  // in no room any more
    EXPECT_EQ(parsePlayerText(*left[0].content)->uniqueId, "b");
    EXPECT_EQ(port.codes(1), (std::vector<std::int32_t>{K::OnPlayerLeftRoom}));

    send(1, K::LeaveRoom, "");
    clock.advance(milliseconds{500});
    send(2, K::JoinRoom, "r");  // rescued within its second
    clock.advance(milliseconds{600});
    EXPECT_EQ(master->roomCount(), 1U);

    send(2, K::LeaveRoom, "");
    port.clearAll();
    clock.advance(milliseconds{1000});
    EXPECT_EQ(master->roomCount(), 0U);
    auto count = port.take(1);
    ASSERT_EQ(count.size(), 1U);
    EXPECT_EQ(count[0].keyCode, K::CountOfRooms);
    EXPECT_EQ(count[0].content, "0");
}

TEST_F(MasterServer, PropertiesReachEveryMemberAndMessagesOnlyTheOthers) {
    player(1, "a");
    player(2, "b");
    create(1, "r");
    send(2, K::JoinRoom, "r");
    port.clearAll();

    send(2, K::UpdateRoomProperties,
         std::string("seed\xC2\xB6"
                     "42"));
    for (net::ConnectionId c : {1, 2}) {
        auto got = port.take(c);
        ASSERT_EQ(got.size(), 1U);
        EXPECT_EQ(got[0].keyCode, K::OnRoomPropertiesUpdate);
        EXPECT_EQ(got[0].content,
                  "seed\xC2\xB6"
                  "42");
        EXPECT_EQ(*parseRoomText(*got[0].content2)->properties.find("seed"), "42");
    }

    send(1, K::InRoomMessage, "1|7|Hearts", std::string("Request"), std::string("a"),
         std::string("InRoom"));
    EXPECT_TRUE(port.take(1).empty());
    auto moved = port.take(2);
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_EQ(moved[0].content, "1|7|Hearts");
    EXPECT_EQ(moved[0].sender, "SERVER");

    // The master flag moves only at the master's word.
    send(2, K::SwitchMasterClient, "2");
    EXPECT_TRUE(port.take(1).empty());
    send(1, K::SwitchMasterClient, "2");
    auto switched = port.take(2);
    ASSERT_EQ(switched.size(), 1U);
    EXPECT_EQ(switched[0].content, "b|2");
}

TEST_F(MasterServer, DisconnectLeavesEveryRoomOfThePlayer) {
    player(1, "a");
    player(2, "b");
    player(3, "c");
    create(1, "one");
    create(1, "two");
    send(2, K::JoinRoom, "one");
    send(3, K::JoinRoom, "two");
    clock.advance(TwmMasterServer::kCountWindow);  // the room count settles
    port.clearAll();

    disconnect(1);
    clock.advance(TwmMasterServer::kCountWindow);
    for (net::ConnectionId c : {2, 3}) {
        auto got = port.take(c);
        ASSERT_EQ(got.size(), 2U) << c;
        EXPECT_EQ(got[0].keyCode, K::OnPlayerLeftRoom);
        EXPECT_EQ(parsePlayerText(*got[0].content)->uniqueId, "a");
        EXPECT_EQ(parseRoomText(*got[0].content2)->members.size(), 1U);
        EXPECT_EQ(got[1].keyCode, K::CountOfPlayersInRoom);
        EXPECT_EQ(got[1].content, "2");
    }
    // The cleanup pass finds nothing left behind.
    clock.advance(milliseconds{1000});
    EXPECT_EQ(master->roomCount(), 2U);
}

TEST_F(MasterServer, AFlagThatWouldGrowAFullRoomTextPastTheLimitIsDropped) {
    RelayLimits wide;
    wide.valueBytes = TwmNetworkMessage::kMaxTextBytes;
    wide.roomPropertyBytes = TwmNetworkMessage::kMaxTextBytes;
    rebuild(wide);
    player(1, "a");
    player(2, "b");
    create(1, "r");
    send(2, K::JoinRoom, "r");
    port.clearAll();
    // Grow the room text to exactly the wire's limit.
    send(1, K::UpdateRoomProperties, std::string("big\xC2\xB6x"));
    auto told = port.take(2);
    ASSERT_FALSE(told.empty());
    const std::size_t small = told.back().content2->size();
    send(1, K::UpdateRoomProperties, "big\xC2\xB6" + std::string(1 + 65534 - small, 'x'));
    told = port.take(2);
    ASSERT_FALSE(told.empty());
    ASSERT_EQ(told.back().content2->size(), 65534U);
    port.clearAll();

    // "2" to "-2147483648", "True" to "False", and a player property more
    // would pass it; a number of as many digits keeps it at the limit.
    send(1, K::RoomMaxPlayers, "-2147483648");
    send(1, K::MakeRoomOpen, "False");
    send(2, K::UpdatePlayerProperties, "k*v");
    send(1, K::RoomMaxPlayers, "3");
    EXPECT_TRUE(port.take(2).empty());
    EXPECT_FALSE(master->playerOn(2)->customProperties.contains("k"));
    // The members still hear each other, with a room text that reads.
    send(1, K::InRoomMessage, "3|1");
    auto moved = port.take(2);
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_EQ(moved[0].content2->size(), 65534U);
    auto text = parseRoomText(*moved[0].content2);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->open);
    EXPECT_EQ(text->maxPlayers, 3);
}

TEST_F(MasterServer, AFullRoomsTextIsMadeOnlyForWhatItsMembersAreTold) {
    // Sixteen members, each holding a property of 1,000 bytes.
    constexpr net::ConnectionId kMembers = 16;
    for (net::ConnectionId c = 1; c <= kMembers; ++c) {
        player(c, "m" + std::to_string(c));
        if (c == 1) {
            create(1, "full", 1000);
        } else {
            send(c, K::JoinRoom, "full");
        }
        send(c, K::UpdatePlayerProperties, "p*" + std::string(1000, 'w'));
    }
    clock.advance(TwmMasterServer::kCountWindow);
    port.clearAll();
    const TwmRoom_Server& room = *master->roomNamed("full");
    ASSERT_EQ(room.PlayerCount(), kMembers);
    const std::size_t made = room.textsMade();
    // Four values at their cap pass the room's cap of property bytes.
    std::string tooMuch;
    for (int i = 0; i < 4; ++i) {
        if (i != 0) tooMuch += "\xC2\xB5";
        tooMuch += "big" + std::to_string(i) + "\xC2\xB6" + std::string(1024, 'x');
    }

    // One member changes what nobody is told of, or asks past a cap: every
    // request a change or a refusal, and none makes the room's text.
    for (int i = 0; i < 10; ++i) {
        const bool odd = i % 2 != 0;
        send(5, K::MakeRoomOpen, odd ? "True" : "False");
        send(5, K::MakeRoomVisible, odd ? "True" : "False");
        send(5, K::RoomMaxPlayers, std::to_string(1000 + i));
        send(5, K::UpdatePlayerProperties, "q*" + std::to_string(i));
        send(5, K::UpdateRoomProperties, tooMuch);
    }
    EXPECT_EQ(room.textsMade(), made);
    for (net::ConnectionId c = 1; c <= kMembers; ++c) EXPECT_TRUE(port.take(c).empty()) << c;
    EXPECT_FALSE(room.customProperties.contains("big0"));

    // A change every member hears of makes it once, and all hear the same
    // text, which holds every change before it.
    send(5, K::UpdateRoomProperties,
         std::string("seed\xC2\xB6"
                     "42"));
    EXPECT_EQ(room.textsMade(), made + 1);
    std::set<std::string> texts;
    for (net::ConnectionId c = 1; c <= kMembers; ++c) {
        auto got = port.take(c);
        ASSERT_EQ(got.size(), 1U) << c;
        EXPECT_EQ(got[0].keyCode, K::OnRoomPropertiesUpdate);
        texts.insert(*got[0].content2);
    }
    ASSERT_EQ(texts.size(), 1U);
    auto text = parseRoomText(*texts.begin());
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->open);
    EXPECT_TRUE(text->visible);
    EXPECT_EQ(text->maxPlayers, 1009);
    EXPECT_EQ(text->members.size(), kMembers);
    EXPECT_EQ(*text->members.at(4).properties.find("q"), "9");
    EXPECT_EQ(*text->properties.find("seed"), "42");
}

TEST_F(MasterServer, SeparatorsAndOversizedTextsAreDroppedAndOthersStillServed) {
    // Values as long as the wire allows, so that the room text's own limit shows.
    RelayLimits wide;
    wide.valueBytes = TwmNetworkMessage::kMaxTextBytes;
    wide.roomPropertyBytes = TwmNetworkMessage::kMaxTextBytes;
    rebuild(wide);
    player(1, "a");
    player(2, "b");
    create(1, "r");
    send(2, K::JoinRoom, "r");
    port.clearAll();

    struct Case {
        const char* what;
        std::int32_t code;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"property value with a member separator", K::UpdateRoomProperties, "k\xC2\xB6v{x"},
        {"property key with a player separator", K::UpdateRoomProperties, "k\xE2\x88\xA9\xC2\xB6v"},
        {"player property with a room separator", K::UpdatePlayerProperties, "k*v\xC3\xA6"},
        {"room text past the wire's limit", K::UpdateRoomProperties,
         "big\xC2\xB6" + std::string(65450, 'x')},
        {"a key given twice", K::UpdateRoomProperties,
         "k\xC2\xB6"
         "1\xC2\xB5k\xC2\xB6"
         "2"},
        {"entry without its separator", K::UpdateRoomProperties, "novalue"},
    };
    for (const auto& c : cases) {
        send(2, c.code, c.content);
        EXPECT_TRUE(port.take(1).empty()) << c.what;
        EXPECT_TRUE(port.take(2).empty()) << c.what;
    }
    send(1, K::CreateRoom, options("bad\xC2\xB5name"));
    EXPECT_EQ(master->roomCount(), 1U);
    connect(3);
    send(3, K::UniqueId, "ClassicVelmora", std::string("Request"), std::string("id{with"));
    EXPECT_EQ(master->playerOn(3), nullptr);

    // The room is whole: a move still reaches the other member, with a room
    // text that reads.
    send(1, K::InRoomMessage, "3|1");
    auto moved = port.take(2);
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_TRUE(parseRoomText(*moved[0].content2));
}

TEST_F(MasterServer, ACallbackRefusedByAClosingConnectionIsLoggedAsSuch) {
    player(1, "a");
    port.refuse(1);
    send(1, K::JoinLobby, "lobby");
    EXPECT_TRUE(
        lines.contains("could not send code 114 to connection 1: the connection is closing"));
    EXPECT_FALSE(lines.contains("does not fit the wire"));
}

TEST_F(MasterServer, WhatAConnectionMakesTheServerHoldIsCapped) {
    RelayLimits limits;
    limits.roomsCreatedPerConnection = 2;
    limits.roomTtlSeconds = 60;
    limits.lobbiesPerPlayer = 1;
    rebuild(limits);
    player(1, "a");
    for (int i = 0; i < 4; ++i) create(1, "r" + std::to_string(i));
    EXPECT_EQ(master->roomCount(), 2U);
    // A create refused for the count of rooms is answered after a pause, as
    // the game creates again at once when told: one answer waits at a time.
    std::ptrdiff_t refused = 0;
    const auto refusals = [&] {
        const auto codes = port.codes(1);
        return refused += std::count(codes.begin(), codes.end(), K::OnCreatedRoomFailed);
    };
    clock.advance(TwmMasterServer::kRefusedDelay - milliseconds{1});
    EXPECT_EQ(refusals(), 0);
    clock.advance(milliseconds{1});
    EXPECT_EQ(refusals(), 1);
    create(1, "r4");
    EXPECT_EQ(refusals(), 1);
    clock.advance(TwmMasterServer::kRefusedDelay);
    EXPECT_EQ(refusals(), 2);
    player(2, "b");
    // A time to live past the cap is held to it.
    send(2, K::CreateRoom, options("long", "MainGame*ClassicVelmora", "test", 2, 61));
    ASSERT_NE(master->roomNamed("long"), nullptr);
    EXPECT_EQ(master->roomNamed("long")->ttl, 60);
    port.clearAll();
    send(2, K::JoinLobby, "one");
    send(2, K::JoinLobby, "two");
    auto lobbies = port.take(2);
    ASSERT_EQ(lobbies.size(), 1U);
    EXPECT_EQ(lobbies[0].content, "one");
    EXPECT_TRUE(lines.contains("dropped"));
}

// Empty rooms outlive their creators by their time to live, so a client that
// reconnects between bursts of creates is bounded only by these two caps.
TEST_F(MasterServer, RoomsThatOutliveTheirCreatorsAreCappedInSizeAndCount) {
    RelayLimits limits;
    limits.roomTtlSeconds = 60;
    limits.roomPropertyBytes = 56;
    limits.openRooms = 3;
    rebuild(limits);
    const std::string props = "MainGame*ClassicVelmora^GameVariant*Standard";  // 41 bytes
    const auto withLobby = [&](const std::string& name, const std::string& lobby) {
        return options(name, props, lobby, 2, 60);
    };

    // Keys, values and lobby keys count together: 41 + 15 is the cap, 41 + 16 past it.
    // A repeated lobby key, as a phone reusing its options sends, counts once.
    player(1, "a");
    send(1, K::CreateRoom, withLobby("big", "test^GameVariants"));
    send(1, K::CreateRoom, withLobby("fits", "test^GameVariant^GameVariant"));
    EXPECT_EQ(master->roomNamed("big"), nullptr);
    ASSERT_NE(master->roomNamed("fits"), nullptr);
    EXPECT_TRUE(lines.contains("room properties are too long"));
    // Nor can a room grow past it later; nobody is told of the refused change.
    port.clearAll();
    send(1, K::UpdateRoomProperties, "k\xC2\xB6v");
    EXPECT_TRUE(port.take(1).empty());
    EXPECT_FALSE(master->roomNamed("fits")->customProperties.contains("k"));

    // The count holds across connections: the creator's rooms stay after it goes.
    send(1, K::CreateRoom, withLobby("second", "test"));
    disconnect(1);
    player(2, "a");
    send(2, K::CreateRoom, withLobby("third", "test"));
    clock.advance(milliseconds{200});
    port.clearAll();
    send(2, K::CreateRoom, withLobby("fourth", "test"));
    EXPECT_EQ(master->roomCount(), 3U);
    EXPECT_EQ(master->roomNamed("fourth"), nullptr);
    EXPECT_TRUE(lines.contains("too many rooms open"));
    clock.advance(milliseconds{200});
    for (const auto code : port.codes(2)) EXPECT_NE(code, K::OnCreatedRoomSuccess);

    // Once the gone creator's rooms expire, creates are taken again.
    clock.advance(std::chrono::seconds{60});
    EXPECT_EQ(master->roomCount(), 1U);
    send(2, K::CreateRoom, withLobby("fourth", "test"));
    EXPECT_NE(master->roomNamed("fourth"), nullptr);
}

// The count (118 or 119) each connection was last told, and how many went out.
struct CountsHeard {
    std::map<net::ConnectionId, std::string> latest;
    std::size_t sent = 0;
};

CountsHeard countsIn(RecordingPort& port, std::int32_t code = K::CountOfPlayersInRoom) {
    CountsHeard heard;
    for (const auto& [conn, records] : port.sent) {
        for (const auto& m : records) {
            if (m.keyCode != code) continue;
            heard.latest[conn] = m.content.value_or("");
            ++heard.sent;
        }
    }
    return heard;
}

TEST_F(MasterServer, ABurstOfArrivalsCostsABroadcastAWindowAndEveryoneEndsWithTheTrueCount) {
    constexpr net::ConnectionId kArrivals = 300;
    for (net::ConnectionId c = 1; c <= kArrivals; ++c) {
        connect(c);
        send(c, K::UniqueId, "ClassicVelmora", std::string("Request"), "p" + std::to_string(c));
    }
    // One broadcast per arrival would have sent 45,150 counts.
    EXPECT_LE(countsIn(port).sent, 1U);
    clock.advance(TwmMasterServer::kCountWindow);
    auto heard = countsIn(port);
    EXPECT_LE(heard.sent, 1U + kArrivals);
    ASSERT_EQ(heard.latest.size(), kArrivals);
    for (const auto& [conn, count] : heard.latest) EXPECT_EQ(count, "300") << conn;

    // Departures in a window are told once, at its end.
    port.clearAll();
    for (net::ConnectionId c = 1; c <= 10; ++c) disconnect(c);
    clock.advance(TwmMasterServer::kCountWindow);
    heard = countsIn(port);
    EXPECT_LE(heard.sent, 2U * (kArrivals - 10));
    EXPECT_EQ(heard.latest.size(), kArrivals - 10);
    for (const auto& [conn, count] : heard.latest) EXPECT_EQ(count, "290") << conn;

    // On a quiet server an arrival hears the count at once.
    clock.advance(TwmMasterServer::kCountWindow);
    port.clearAll();
    connect(kArrivals + 1);
    send(kArrivals + 1, K::UniqueId, "ClassicVelmora", std::string("Request"), std::string("late"));
    EXPECT_EQ(countsIn(port).latest[kArrivals + 1], "291");
}

TEST_F(MasterServer, ABurstOfNewRoomsOrOfExpiriesCostsABroadcastAWindow) {
    constexpr net::ConnectionId kCreators = 100;
    for (net::ConnectionId c = 1; c <= kCreators; ++c) player(c, "p" + std::to_string(c));
    for (net::ConnectionId c = 1; c <= kCreators; ++c) create(c, "room" + std::to_string(c));
    // One broadcast per room would have sent 10,000 room counts.
    EXPECT_LE(countsIn(port, K::CountOfRooms).sent, std::size_t{kCreators});
    clock.advance(TwmMasterServer::kCountWindow);
    auto heard = countsIn(port, K::CountOfRooms);
    EXPECT_LE(heard.sent, 2U * kCreators);
    ASSERT_EQ(heard.latest.size(), std::size_t{kCreators});
    for (const auto& [conn, count] : heard.latest) EXPECT_EQ(count, "100") << conn;

    // Rooms left empty expire together and are told as one change.
    port.clearAll();
    for (net::ConnectionId c = 1; c <= kCreators; ++c) send(c, K::LeaveRoom, "");
    clock.advance(milliseconds{1000});
    EXPECT_EQ(master->roomCount(), 0U);
    clock.advance(TwmMasterServer::kCountWindow);
    heard = countsIn(port, K::CountOfRooms);
    EXPECT_LE(heard.sent, 2U * kCreators);
    ASSERT_EQ(heard.latest.size(), std::size_t{kCreators});
    for (const auto& [conn, count] : heard.latest) EXPECT_EQ(count, "0") << conn;
}

TEST_F(MasterServer, EveryTextTheServerKeepsIsCappedInLength) {
    const RelayLimits caps;
    const std::string longId(caps.idBytes + 1, '7');
    const std::string longName(caps.nameBytes + 1, 'n');
    const std::string longKey(caps.keyBytes + 1, 'k');
    const std::string longValue(caps.valueBytes + 1, 'v');

    // At its cap a text is taken.
    connect(1);
    send(1, K::UniqueId, std::string(caps.nameBytes, 'g'), std::string("Request"),
         std::string(caps.idBytes, '1'));
    ASSERT_NE(master->playerOn(1), nullptr);
    connect(2);
    send(2, K::UniqueId, "ClassicVelmora", std::string("Request"), longId);
    connect(3);
    send(3, K::UniqueId, longName, std::string("Request"), std::string("p3"));
    EXPECT_EQ(master->playerOn(2), nullptr);
    EXPECT_EQ(master->playerOn(3), nullptr);

    player(4, "p4");
    const auto roomsBefore = master->roomCount();
    for (const auto& text :
         {options(longName), options("r", "MainGame*ClassicVelmora^" + longKey + "*v"),
          options("r", "MainGame*" + longValue), options("r", "MainGame*x", longKey)}) {
        send(4, K::CreateRoom, text);
    }
    EXPECT_EQ(master->roomCount(), roomsBefore);

    // A clash that would grow a name past its cap is refused too.
    const std::string atCap(caps.nameBytes, 'c');
    create(4, atCap);
    create(4, atCap);
    EXPECT_EQ(master->roomCount(), roomsBefore + 2);
    // Some 190 clashes grow it to its cap; the rooms past that are refused.
    std::size_t longest = 0;
    for (net::ConnectionId c = 4; c <= 20; ++c) {
        if (c > 4) player(c, "p" + std::to_string(c));
        for (std::size_t i = 0; i < caps.roomsCreatedPerConnection; ++i) create(c, atCap);
    }
    for (const auto* room : master->roomsInOrder()) longest = std::max(longest, room->Name.size());
    EXPECT_LE(longest, caps.grownRoomNameBytes);
    EXPECT_GT(longest, caps.grownRoomNameBytes - 4);

    port.clearAll();
    send(4, K::UpdateRoomProperties, longKey + "\xC2\xB6v");
    send(4, K::UpdateRoomProperties, "k\xC2\xB6" + longValue);
    EXPECT_TRUE(port.take(4).empty());
    EXPECT_FALSE(master->roomNamed(atCap)->customProperties.contains("k"));
    send(4, K::UpdatePlayerProperties, longKey + "*v");
    send(4, K::UpdatePlayerProperties, "k*" + longValue);
    EXPECT_FALSE(master->playerOn(4)->customProperties.contains("k"));
    send(4, K::UpdatePlayerProperties, "k*" + std::string(caps.valueBytes, 'v'));
    EXPECT_TRUE(master->playerOn(4)->customProperties.contains("k"));
    send(4, K::JoinLobby, longName);
    EXPECT_TRUE(port.take(4).empty());
    EXPECT_TRUE(master->playerOn(4)->Lobbies.empty());
    EXPECT_TRUE(lines.contains("too long"));
}

TEST_F(MasterServer, WhenAllHaveClosedNothingRemains) {
    player(1, "a");
    player(2, "b");
    create(1, "r");  // its 101 is still waiting when the creator goes
    send(2, K::JoinRoom, "r");
    send(2, K::Subscription, "publicChatRoom", std::string(""), std::string(""),
         std::string("ServerMessage"));
    disconnect(1);
    disconnect(2);
    // The room expires after its second; the room count's window closes after.
    clock.advance(milliseconds{1000} + TwmMasterServer::kCountWindow);
    EXPECT_EQ(master->playerCount(), 0U);
    EXPECT_EQ(master->roomCount(), 0U);
    EXPECT_EQ(chat->chatterCount(), 0U);
    // Only the server's own loops are left.
    EXPECT_EQ(master->pendingTasks(), 1U);
    EXPECT_EQ(chat->pendingTasks(), 1U);
    EXPECT_EQ(clock.pending(), 2U);
}

TEST_F(MasterServer, ContentIsLoggedOnlyAtLevelAll) {
    player(1, "a");
    player(2, "b");
    create(1, "r");
    send(2, K::JoinRoom, "r");
    send(1, K::InRoomMessage, "secret-move");
    EXPECT_FALSE(lines.contains("secret-move"));
    log.setLevel(TwDebugLevel::All);
    send(1, K::InRoomMessage, "visible-move");
    EXPECT_TRUE(lines.contains("visible-move"));
}

}  // namespace
}  // namespace velmora::relay::testing
