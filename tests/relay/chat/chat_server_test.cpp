#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/relay_fixture.h"

namespace velmora::relay::testing {
namespace {

using K = TwmKeyCodes;
using std::chrono::milliseconds;

class ChatServer : public RelayFixture {
  protected:
    // A chat peer: connected, named, and its mail cleared.
    void peer(net::ConnectionId conn, const std::string& id) {
        connect(conn);
        chatSend(conn, K::StorePlayfabId, id, id);
        port.clearAll();
    }
    void chatSend(net::ConnectionId conn, std::int32_t code, WireText content, WireText sender,
                  WireText channel = std::string("ServerMessage"),
                  WireText content2 = std::string("")) {
        send(conn, code, std::move(content), std::move(content2), std::move(sender),
             std::move(channel));
    }
    void say(net::ConnectionId conn, const std::string& id, const std::string& text,
             const std::string& channel = "publicChatRoom") {
        chatSend(conn, K::Global, text, id, channel, std::string("Global"));
    }
};

TEST_F(ChatServer, PeersWithoutIdsAreNoDuplicatesButARepeatedIdIs) {
    connect(1);
    connect(2);
    clock.advance(milliseconds{1000});
    EXPECT_EQ(chat->chatterCount(), 2U);

    peer(3, "player-a");
    clock.advance(milliseconds{1000});
    peer(4, "player-a");  // the same user back on a new connection
    clock.advance(milliseconds{1000});
    EXPECT_EQ(chat->chatterOn(3), nullptr);
    ASSERT_NE(chat->chatterOn(4), nullptr);

    // Whispers now reach the new connection; the old one's close tells nobody.
    peer(5, "player-b");
    chatSend(5, K::Whisper, "hi", std::string("player-b"), std::string("player-a"));
    EXPECT_EQ(port.take(4).size(), 1U);
    EXPECT_TRUE(port.take(3).empty());
}

TEST_F(ChatServer, WhisperGoesToTheRecipientAndACopyToTheSender) {
    peer(1, "alice01");
    peer(2, "bob0002");
    chatSend(1, K::Whisper, "psst", std::string("alice01"), std::string("bob0002"));
    auto got = port.take(2);
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0].content, "psst");
    EXPECT_EQ(got[0].channel, "bob0002");
    auto copy = port.take(1);
    ASSERT_EQ(copy.size(), 1U);
    EXPECT_EQ(copy[0].channel, "bob0002:bob0002");

    chatSend(1, K::Whisper, "lost", std::string("alice01"), std::string("nobody"));
    EXPECT_TRUE(lines.contains("recipient is null"));
    // A sender field that is not the sender's id is dropped.
    chatSend(1, K::Whisper, "forged", std::string("bob0002"), std::string("bob0002"));
    EXPECT_TRUE(port.take(2).empty());
}

TEST_F(ChatServer, ChannelMessagesReachSubscribersAndAreStoredUnlessBanned) {
    peer(1, "alice01");
    peer(2, "bob0002");
    peer(3, "carol03");
    chatSend(2, K::Subscription, "publicChatRoom", std::string("bob0002"));
    port.clearAll();

    say(1, "alice01", "salam");
    auto got = port.take(2);
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0].content, "salam");
    EXPECT_TRUE(port.take(3).empty());
    ASSERT_EQ(chat->storedMessages().size(), 1U);

    say(1, "alice01", "nobody listens", "emptyChannel");
    chatSend(1, K::Global, "forged", std::string("bob0002"), std::string("publicChatRoom"),
             std::string("Global"));
    bans->AddOrRemoveBan(true, "alice01");
    say(1, "alice01", "after the ban");
    EXPECT_TRUE(port.take(2).empty());
    EXPECT_EQ(chat->storedMessages().size(), 1U);
}

TEST_F(ChatServer, OneAddressFloodingACrowdedChannelHoldsUpNoOtherNorDropsAMemberThatIsBehind) {
    RelayLimits limits;
    limits.channelBytesWaitingPerAddress = 20000;  // four of the messages below to this crowd
    rebuild(limits);
    constexpr int kMembers = 300;
    for (int c = 1; c <= kMembers; ++c) {
        peer(c, "member" + std::to_string(c));
        chatSend(c, K::Subscription, "publicChatRoom", "member" + std::to_string(c));
    }
    peer(1000, "flooder");
    port.open(1000, "127.0.0.9");
    peer(2000, "talker");
    port.open(2000, "127.0.0.2");
    port.clearAll();
    // A member whose link is behind misses what is said meanwhile, and keeps
    // its connection.
    port.waiting[2] = net::Backlog{768 * 1024, 0};
    // The flooder's messages all come in one read, the talker's after them.
    const std::string text(1000, 'x');
    for (int i = 0; i < 20; ++i) {
        master->RegisterHandlers(1000, TwmNetworkMessage(text + std::to_string(i), "Global",
                                                         "flooder", "publicChatRoom", K::Global));
    }
    master->RegisterHandlers(
        2000, TwmNetworkMessage("hello", "Global", "talker", "publicChatRoom", K::Global));
    clock.runReady();
    const auto got = port.take(kMembers);
    std::vector<std::string> heard;
    for (const auto& m : got) heard.push_back(m.content.value_or(""));
    ASSERT_GE(heard.size(), 3U);
    // Past its share the flooder's messages were dropped; those kept came in order.
    EXPECT_LT(heard.size(), 10U);
    EXPECT_EQ(heard[0], text + "0");
    // The talker's came out beside them, not behind all of them.
    EXPECT_EQ(heard[1], "hello");
    EXPECT_EQ(heard.back(), text + std::to_string(heard.size() - 2));
    EXPECT_EQ(chat->storedMessages().size(), heard.size());
    EXPECT_TRUE(port.take(2).empty());
    EXPECT_FALSE(port.closed.count(2));
}

TEST_F(ChatServer, AStatusChangedInALoopIsToldAtMostTheShareAndTheRoundTellsTheLast) {
    // Each change is told to everyone who lists the chatter: changing it in
    // a loop kept the server telling a crowd of listers.
    peer(1, "lister");
    chatSend(1, K::FriendList, "changer", std::string("lister"));
    peer(2, "changer");
    port.clearAll();
    for (int i = 0; i < 200; ++i)
        chatSend(2, K::StatusToServer, std::to_string(i % 2 + 1), std::string("changer"));
    EXPECT_EQ(port.codes(1).size(), RelayLimits{}.announcementsPerAddress);
    chatSend(2, K::StatusToServer, "7", std::string("changer"));
    EXPECT_TRUE(port.take(1).empty());
    // The next presence round tells the status as it stands.
    clock.advance(TarnwickMirrorServer_CHAT::kPresenceEvery);
    const auto told = port.take(1);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().content, "7");
}

TEST_F(ChatServer, FriendsHearStatusesOfTheirOwnGameAndTheOfflineNotice) {
    player(1, "alice01");
    player(2, "bob0002");
    player(3, "remaster", "RemasteredVelmora");
    for (auto [conn, id] : {std::pair{1, "alice01"}, {2, "bob0002"}, {3, "remaster"}}) {
        chatSend(conn, K::StorePlayfabId, id, std::string(id));
    }
    chatSend(1, K::StatusToServer, "7", std::string("alice01"));
    chatSend(2, K::FriendList, "alice01,remaster", std::string("bob0002"));
    chatSend(3, K::FriendList, "alice01", std::string("remaster"));
    // A 203 answers with the named friends' statuses, whatever their game.
    auto asked = port.take(2);
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[0].keyCode, K::StatusFromServer);
    EXPECT_EQ(asked[0].sender, "alice01");
    EXPECT_EQ(asked[0].content, "7");
    EXPECT_EQ(asked[0].content2, std::nullopt);
    port.clearAll();

    chatSend(1, K::StatusToServer, "3", std::string("alice01"));
    EXPECT_EQ(port.take(2).at(0).content, "3");
    EXPECT_TRUE(port.take(3).empty());  // another game

    disconnect(1);
    auto offline = port.take(2);
    ASSERT_FALSE(offline.empty());
    EXPECT_EQ(offline[0].content, "0");
    EXPECT_EQ(offline[0].sender, "alice01");
}

TEST_F(ChatServer, SubscribingDeliversReplaysAndNamesTheSubscriber) {
    peer(1, "alice01");
    chatSend(1, K::Subscription, "publicChatRoom", std::string("alice01"));
    auto first = port.take(1);
    ASSERT_EQ(first.size(), 2U);
    EXPECT_EQ(first[0].keyCode, K::SubscriptionDelivery);
    EXPECT_EQ(first[0].content, "publicChatRoom");
    EXPECT_EQ(first[1].keyCode, K::AnotherUserSubscribedToChannel);
    EXPECT_EQ(first[1].content, "alice01");

    say(1, "alice01", "one");
    say(1, "alice01", "two");
    peer(2, "bob0002");
    chatSend(2, K::Subscription, "lobby2", std::string("bob0002"));
    chatSend(2, K::Subscription, "publicChatRoom", std::string("bob0002"));
    clock.advance(milliseconds{100});
    std::vector<std::string> replayed;
    for (const auto& m : port.take(2)) {
        if (m.keyCode == K::Global) replayed.push_back(*m.content);
    }
    // Every stored message of the same game, once per subscription; the two
    // replays step side by side.
    EXPECT_EQ(replayed, (std::vector<std::string>{"one", "one", "two", "two"}));

    chatSend(2, K::UnSubscription, "lobby2", std::string("bob0002"));
    auto left = port.take(2);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left[0].keyCode, K::UnSubscriptionDelivery);
    EXPECT_EQ(left[0].content, "publicChatRoom");
}

TEST_F(ChatServer, AReplayGoesOnlyWhenItsChattersQueueHasRunDry) {
    peer(1, "alice01");
    chatSend(1, K::Subscription, "publicChatRoom", std::string("alice01"));
    for (const char* text : {"one", "two", "three"}) say(1, "alice01", text);
    peer(2, "bob0002");
    const auto replayed = [&] {
        std::vector<std::string> texts;
        for (const auto& m : port.take(2)) {
            if (m.keyCode == K::Global) texts.push_back(*m.content);
        }
        return texts;
    };
    using Texts = std::vector<std::string>;
    // The first step goes inside the subscription, whatever waits (its own
    // 210 is still queued on a real link); after it, while anything is in the
    // server's queue, nothing goes, for as long as it lasts.
    const auto backlog = TarnwickMirrorServer_CHAT::kReplayBacklog;
    port.waiting[2] = {1, 0};
    chatSend(2, K::Subscription, "publicChatRoom", std::string("bob0002"));
    EXPECT_EQ(replayed(), Texts{"one"});
    clock.advance(milliseconds{1000});
    EXPECT_TRUE(replayed().empty());
    // Once the queue ran dry it goes on where it stood, one step at a time,
    // while the system holds no more than the backlog for the peer.
    port.waiting[2] = {0, backlog};
    clock.advance(TarnwickMirrorServer_CHAT::kReplayStep);
    EXPECT_EQ(replayed(), Texts{"two"});
    port.waiting[2] = {0, backlog + 1};
    clock.advance(milliseconds{100});
    EXPECT_TRUE(replayed().empty());
    port.waiting[2] = {};
    clock.advance(milliseconds{100});
    EXPECT_EQ(replayed(), (Texts{"three"}));
    // A chatter gone while its replay waits takes the replay with it.
    port.waiting[2] = {1, 0};
    chatSend(2, K::Subscription, "lobby2", std::string("bob0002"));
    disconnect(2);
    clock.advance(milliseconds{6000});
    EXPECT_EQ(chat->chatterOn(2), nullptr);
    EXPECT_EQ(chat->pendingTasks(), 1U);  // the presence loop
}

TEST_F(ChatServer, StoreKeepsTheNewestHundredAndDeletedMessagesStayDeleted) {
    peer(1, "alice01");
    peer(2, "spammer");
    chatSend(1, K::Subscription, "publicChatRoom", std::string("alice01"));
    for (int i = 0; i < 101; ++i) say(1, "alice01", "m" + std::to_string(i));
    EXPECT_EQ(chat->storedMessages().size(), 100U);
    EXPECT_EQ(chat->storedMessages().front().content, "m1");
    for (int i = 0; i < 3; ++i) say(2, "spammer", "spam" + std::to_string(i) + "%10:30");
    EXPECT_EQ(chat->storedLabels()[99], "spam2%\n10:30");

    chat->DeleteAllMessagesFromThisUser("spammer");
    saver->flushNow();
    rebuild();
    ASSERT_EQ(chat->storedMessages().size(), 97U);
    for (const auto& m : chat->storedMessages())
        EXPECT_EQ(m.content->rfind("spam", 0), std::string::npos);
    // Loaded records carry their content only.
    EXPECT_EQ(chat->storedMessages().front().keyCode, 0);
    EXPECT_EQ(chat->storedMessages().front().sender, std::nullopt);
}

// The display rule as first written, erasing in a loop: what the
// stored labels must equal, however they are worked out.
std::string erasedLabel(const std::string& content) {
    const auto percent = content.rfind('%');
    const std::string last = content.substr(percent + 1);
    std::string shown = content;
    if (!last.empty()) {
        for (std::size_t at = shown.find(last); at != std::string::npos;
             at = shown.find(last, at)) {
            shown.erase(at, last.size());
        }
    }
    return shown + "\n" + last;
}

TEST_F(ChatServer, StoredLabelsFollowTheDisplayRuleOnTextsThatRepeatTheirTime) {
    peer(1, "alice01");
    chatSend(1, K::Subscription, "publicChatRoom", std::string("alice01"));
    std::vector<std::string> texts = {"plain%",
                                      "a%a",
                                      "aa%a",
                                      "aab%ab",
                                      "abab%ab",
                                      "aaaa%aa",
                                      "%%",
                                      "x%y%",
                                      "10:30 at 10:30%10:30",
                                      "abcabcab%abcab",
                                      "no time here"};
    std::uint32_t seed = 7;
    for (int i = 0; i < 60; ++i) {
        std::string text;
        const int length = 1 + static_cast<int>((seed = seed * 1103515245U + 12345U) % 24);
        for (int c = 0; c < length; ++c) text += "ab%"[(seed = seed * 1103515245U + 12345U) % 3];
        texts.push_back(text);
    }
    for (const auto& text : texts) {
        const std::string before = chat->storedLabels()[chat->storedMessages().size()];
        say(1, "alice01", text);
        const std::size_t at = chat->storedMessages().size() - 1;
        if (text.find('%') == std::string::npos) {
            // A content without "%" leaves the label as it was.
            EXPECT_EQ(chat->storedLabels()[at], before) << text;
        } else {
            EXPECT_EQ(chat->storedLabels()[at], erasedLabel(text)) << text;
        }
    }
    // Loaded again from the file, every label is the same.
    const auto labels = chat->storedLabels();
    saver->flushNow();
    rebuild();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].find('%') != std::string::npos) {
            EXPECT_EQ(chat->storedLabels()[i], labels[i]) << texts[i];
        }
    }
}

TEST_F(ChatServer, AnAnonymousPeerIsClosedWithinTenSeconds) {
    connect(1);
    chatSend(1, K::StorePlayfabId, std::nullopt, std::string(""));
    clock.advance(milliseconds{10000});
    EXPECT_EQ(chat->chatterOn(1), nullptr);
    EXPECT_EQ(port.closed.count(1), 1U);
}

TEST_F(ChatServer, BansSurviveARestartAndRefuseWhatWouldNotComeBack) {
    bans->AddOrRemoveBan(true, "A1B2C3D");
    bans->AddOrRemoveBan(true, "E4F5G6H");
    bans->AddOrRemoveBan(true, "J7K8L9M");
    bans->AddOrRemoveBan(false, "E4F5G6H");
    EXPECT_EQ(prefs->get("Bans"), "A1B2C3D_J7K8L9M");

    bans->AddOrRemoveBan(true, "two_parts");
    EXPECT_TRUE(lines.contains("invalid id"));
    bans->AddOrRemoveBan(true, "short1");
    EXPECT_TRUE(lines.contains("short/invalid id, returning"));
    bans->AddOrRemoveBan(true, "A1B2C3D");
    EXPECT_TRUE(lines.contains("already banned"));

    prefs->set("Bans", prefs->get("Bans").value() + "__");  // stray separators from an old file
    saver->flushNow();
    rebuild();
    EXPECT_EQ(bans->BanIdsList(), (std::vector<std::string>{"A1B2C3D", "J7K8L9M"}));
}

TEST_F(ChatServer, StoredMessagesReachTheDiskInBatchesAndAllOfThemAtAStop) {
    peer(1, "alice01");
    chatSend(1, K::Subscription, "publicChatRoom", std::string("alice01"));
    const auto file = prefs->file();
    for (int i = 0; i < 50; ++i) say(1, "alice01", "m" + std::to_string(i));
    // Nothing is written while the messages come: the file is rewritten once
    // for the lot, after the interval, by the writer.
    EXPECT_FALSE(std::filesystem::exists(file));
    clock.advance(PreferencesSaver::kInterval);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (saver->writes() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds{5});
    EXPECT_EQ(saver->writes(), 1U);
    EXPECT_EQ(engine::FilePreferences(file).get("storedMsg49"), "m49");

    // What came after the last write is written by a clean stop.
    say(1, "alice01", "last");
    EXPECT_EQ(engine::FilePreferences(file).get("storedMsg50"), std::nullopt);
    rebuild();
    ASSERT_EQ(chat->storedMessages().size(), 51U);
    EXPECT_EQ(chat->storedMessages().back().content, "last");
}

TEST_F(ChatServer, TextsPastTheirCapsAreDroppedAndKeepNothing) {
    const RelayLimits caps;
    const std::string longId(caps.idBytes + 1, '7');
    connect(1);
    port.clearAll();
    chatSend(1, K::StorePlayfabId, longId, longId);
    EXPECT_EQ(chat->chatterOn(1)->playfabId, "");
    chatSend(1, K::StorePlayfabId, std::string(caps.idBytes, '7'), std::string(caps.idBytes, '7'));
    EXPECT_EQ(chat->chatterOn(1)->playfabId, std::string(caps.idBytes, '7'));

    const std::string id(caps.idBytes, '7');
    chatSend(1, K::FriendList, "friend1," + longId, id);
    EXPECT_TRUE(chat->chatterOn(1)->friendList.empty());
    chatSend(1, K::StatusToServer, std::string(caps.valueBytes + 1, '1'), id);
    EXPECT_EQ(chat->chatterOn(1)->status, "");
    chatSend(1, K::Subscription, std::string(caps.nameBytes + 1, 'c'), id);
    EXPECT_TRUE(chat->chatterOn(1)->roomSubscriptions.empty());
    EXPECT_TRUE(port.take(1).empty());
    EXPECT_TRUE(lines.contains("too long"));
}

}  // namespace
}  // namespace velmora::relay::testing
