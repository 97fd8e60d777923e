/*
 * Feeds hand-built records straight into a client mirror through Dispatch, with no server running,
 * and checks what the mirror reports and remembers. Small helpers write the wire texts for members
 * and rooms, and a listener turns callbacks into strings so that both their order and their
 * arguments can be compared. Most tests share a fixture with a started mirror; the debug trace
 * test builds its own mirror for each run because the debug option is passed at construction. The
 * log is captured as lines too, since some behaviour shows only there.
 */
#include "relay/client/tarnwick_mirror.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora::relay {
namespace {

using K = TwmKeyCodes;
const std::string A = "\xC3\xA6";

// Calls are kept in arrival order across a whole test, so a later check either clears them first
// or counts the earlier ones too.
struct Recorder : ITwmCallbacks {
    std::vector<std::string> calls;
    std::vector<TwmPlayer> players;
    void OnTwConnectedToMaster() override { calls.push_back("connected"); }
    void OnTwCreatedRoom() override { calls.push_back("created"); }
    void OnTwJoinedRoom() override { calls.push_back("joined"); }
    void OnTwJoinRandomFailed(std::int16_t code, const std::string& message) override {
        calls.push_back("randomFailed " + std::to_string(code) + " " + message);
    }
    void OnTwLeftRoom() override { calls.push_back("left"); }
    void OnTwPlayerEnteredRoom(const TwmPlayer& p) override {
        calls.push_back("entered");
        players.push_back(p);
    }
    void OnTwMessageReceived(const TwmNetworkMessage& m) override {
        // The content is dereferenced unchecked, so a message dispatched to this listener must
        // carry one.
        calls.push_back("message " + *m.content);
    }
};

std::string member(const std::string& id, int conn) {
    // The literal is split before each "False" because a hex escape takes every hex digit that
    // follows: "\xA9False" in one piece would swallow the "Fa".
    return id + "\xE2\x88\xA9" + std::to_string(conn) +
           "\xE2\x88\xA9"
           "False\xE2\x88\xA9"
           "False\xE2\x88\xA9test*test";
}

// Seven fields, with the members in the fifth joined by "{". The name is "r" and the size "2"
// whatever members are passed.
std::string roomText(const std::vector<std::string>& members) {
    std::string joined;
    for (const auto& m : members) joined += (joined.empty() ? "" : "{") + m;
    return "r" + A + "True" + A + "True" + A + "2" + A + joined + A + "test\xC2\xB6test" + A +
           "test";
}

TwmNetworkMessage callback(std::int32_t code, std::string content, std::string room = "") {
    return TwmNetworkMessage(std::move(content), std::move(room), std::string("SERVER"),
                             std::string("CallBacks"), code);
}

class Mirror : public ::testing::Test {
  protected:
    Mirror() : mirror(loop, random, log) {
        mirror.AddListener(&recorder);
        mirror.Start();
    }
    // Order matters: the mirror is built from the loop, random and log, and the log's lambda
    // writes to `logged`, so each is declared before what uses it and outlives it.
    net::EventLoop loop;
    engine::Random random{3};
    std::vector<std::string> logged;
    RelayLog log{[this](std::string_view line, bool) { logged.emplace_back(line); }};
    TarnwickMirror mirror;
    Recorder recorder;
};

TEST_F(Mirror, CallbacksFollowTheCodes) {
    mirror.Dispatch(callback(K::OnCreatedRoomSuccess, "RoomCreated", roomText({member("me", 1)})));
    mirror.Dispatch(callback(K::OnJoinedRoomSuccess, "r", roomText({member("me", 1)})));
    // Two records give three calls, so one record can raise more than one callback.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"created", "joined", "joined"}));
    EXPECT_TRUE(mirror.InRoom());

    recorder.calls.clear();
    // A failed join by name is reported as a failed random join.
    mirror.Dispatch(callback(K::OnJoinedRoomFailed, "NoSpecificRoomFound"));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"randomFailed 0 NoSpecificRoomFound"}));
    EXPECT_FALSE(mirror.InRoom());

    mirror.Dispatch(callback(K::CountOfPlayersInRoom, "12"));
    mirror.Dispatch(callback(K::CountOfRooms, "x"));
    EXPECT_EQ(mirror.CountOfPlayers(), 12);
    // Text that is not a number leaves the count at 0 instead of failing.
    EXPECT_EQ(mirror.CountOfRooms(), 0);
}

TEST_F(Mirror, ABadRoomTextIsSkippedAndTheRecordStillHandled) {
    // Two fields stand where a room text has seven, so no room can be read from it.
    mirror.Dispatch(callback(K::InRoomMessage, "1|5|Clubs", "short" + A + "text"));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"message 1|5|Clubs"}));
    EXPECT_FALSE(mirror.InRoom());

    // A player text that does not read drops its record.
    mirror.Dispatch(callback(K::OnPlayerEnteredRoom, "p\xE2\x88\xA9notanumber"));
    // The one call is still the message from above; the list was not cleared.
    EXPECT_EQ(recorder.calls.size(), 1U);
}

TEST_F(Mirror, ChatRecordsNeverTouchTheRoom) {
    mirror.Dispatch(
        callback(K::OnJoinedRoomSuccess, "r", roomText({member("me", 1), member("friend", 2)})));
    // A channel message whose second text a sender made look like a room.
    mirror.Dispatch(TwmNetworkMessage(std::string("hi"), roomText({member("me", 1)}),
                                      std::string("x"), std::string("publicChatRoom"), K::Global));
    ASSERT_TRUE(mirror.InRoom());
    // The chat record's text lists one member, so it would have brought the count down to 1 had it
    // been applied.
    EXPECT_EQ(mirror.CurrentRoom()->PlayerCount(), 2U);
}

TEST_F(Mirror, MembersAreThoseOfTheLatestRoomText) {
    mirror.Dispatch(
        callback(K::OnJoinedRoomSuccess, "r", roomText({member("me", 1), member("friend", 2)})));
    // Drops "friend" before it returns on connection 3. Were members merged instead of replaced,
    // the old entry with connection 2 could remain.
    mirror.Dispatch(callback(K::OnJoinedRoomSuccess, "r", roomText({member("me", 1)})));
    mirror.Dispatch(callback(K::OnPlayerEnteredRoom, member("friend", 3),
                             roomText({member("me", 1), member("friend", 3)})));
    // Stops the test here on a wrong count, before the index below could run past the end.
    ASSERT_EQ(mirror.CurrentRoom()->PlayerCount(), 2U);
    EXPECT_EQ(mirror.CurrentRoom()->playersInRoom[1].connectionId, 3);
    ASSERT_EQ(recorder.players.size(), 1U);
    EXPECT_EQ(recorder.players[0].uniqueId, "friend");
}

TEST_F(Mirror, ConnectingNeedsTheIdAndReusedOptionsListTheVariantTwice) {
    mirror.ConnectToTheMaster();
    EXPECT_FALSE(mirror.IsConnected());
    EXPECT_NE(std::find(logged.begin(), logged.end(),
                        "Uid wasn't set, not connecting to the mirror master"),
              logged.end());

    RoomOptions options(random);
    // CreateRoom writes into the caller's options, so a second call with the same object adds
    // "GameVariant" again.
    mirror.CreateRoom(&options);
    mirror.CreateRoom(&options);
    EXPECT_EQ(options.CustomPropertiesForLobby,
              (std::vector<std::string>{"test", "GameVariant", "GameVariant"}));
    EXPECT_EQ(*options.CustomRoomProperties.find("MainGame"), "ClassicVelmora");
    EXPECT_EQ(mirror.Ping(), 0);
}

// Matches part of a line, so a trace is found whatever text surrounds it.
bool has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(TarnwickMirrorDebug, DebugModeWritesTheTracesButNotWhatPlayersWrote) {
    net::EventLoop loop;
    engine::Random random{3};
    std::vector<std::string> lines;
    RelayLog log{[&](std::string_view line, bool) { lines.emplace_back(line); }};
    Recorder recorder;
    // Each run starts with no lines and a new mirror, but the log is shared: a level set between
    // runs stays for the later ones.
    const auto run = [&](bool debugMode) {
        lines.clear();
        TarnwickMirror mirror(loop, random, log, {.DebugMode = debugMode});
        mirror.AddListener(&recorder);
        mirror.Start();
        mirror.Dispatch(callback(K::OnPlayerEnteredRoom, member("friend", 2),
                                 roomText({member("me", 1), member("friend", 2)})));
        mirror.Dispatch(callback(K::InRoomMessage, "1|5|Clubs"));
        mirror.SendInRoomMessage("2|7|Hearts");
    };

    // The log stays at its usual level: debug mode alone brings the traces.
    run(true);
    for (const char* trace :
         {"adding listener: ", "Recorder", "Message from: SERVER 108", "SetRoomData: r",
          "Reading props: test\xC2\xB6test", "uniqueId: friend", "connectionId: 2",
          "isMaster: False", "isLocal: False", "TarnwickMirror.MyConnectionId: 0"}) {
        EXPECT_TRUE(has(lines, trace)) << trace;
    }
    EXPECT_TRUE(has(lines, "Message from: SERVER 17"));
    EXPECT_FALSE(has(lines, "1|5|Clubs"));
    EXPECT_FALSE(has(lines, "Sending InRoom message"));

    // Players' words need the most verbose level as well.
    log.setLevel(TwDebugLevel::All);
    run(true);
    EXPECT_TRUE(has(lines, "1|5|Clubs"));
    EXPECT_TRUE(has(lines, "Sending InRoom message: 2|7|Hearts"));

    // Without debug mode no trace is written, whatever the level.
    run(false);
    // The level is still All from the step above, so only the missing debug mode can keep these
    // traces out.
    EXPECT_FALSE(has(lines, "Message from"));
    EXPECT_FALSE(has(lines, "uniqueId: "));
}

TEST(TarnwickMirrorPing, HalvesGoToTheEvenNeighbour) {
    // Seconds become milliseconds, and a half goes to the even side: 12.5 gives 12, where rounding
    // half up would give 13. Below, 13.5 gives 14, where cutting off the fraction would give 13.
    EXPECT_EQ(TarnwickMirror::RoundPing(0.0125), 12);
    EXPECT_EQ(TarnwickMirror::RoundPing(0.0135), 14);
}

}  // namespace
}  // namespace velmora::relay
