/*
 * Drives the chat client over a hand-made link and checks which records it sends and which notices
 * reach its listeners. The link reports itself connected when a test says so, and the test calls
 * the client's connection callbacks itself, so requests made before, during and after a connection
 * can be told apart. Outgoing records collect in the link, and incoming ones are passed straight
 * to ProcessSystemMessage.
 */
#include "relay/chat/chat_client.h"

#include <gtest/gtest.h>

#include "relay/wire/key_codes.h"

namespace velmora::relay {
namespace {

using K = TwmKeyCodes;

// StartClient just counts; it does not bring the link up, so a test sets up and calls
// OnClientConnected on its own.
struct FakeLink : ChatLink {
    bool up = false;
    int starts = 0;
    std::vector<TwmNetworkMessage> sent;
    bool LinkConnected() const override { return up; }
    void SendRecord(const TwmNetworkMessage& m) override { sent.push_back(m); }
    void StartClient() override { ++starts; }
    void StopClient() override { up = false; }
};

struct Heard : ITWchatListener {
    std::vector<std::string> lines;
    void OnTwConnected() override { lines.push_back("connected"); }
    void OnTwSubscribed(const std::vector<std::string>& channels) override {
        // With an empty channel list, at(0) throws and the test fails instead of reading past the
        // end.
        lines.push_back("subscribed " + std::to_string(channels.size()) + " " + channels.at(0));
    }
    void OnTwStatusUpdate(const WireText& user, std::int32_t status) override {
        lines.push_back("status " + user.value_or("") + " " + std::to_string(status));
    }
};

class ChatClient : public ::testing::Test {
  protected:
    // The link and the log are declared before chat, which is built from them; heard comes after
    // it, so it is registered in the body, when all members exist.
    ChatClient() : chat(link, log, true) {
        chat.Start();
        chat.AddMeToList(&heard);
    }
    FakeLink link;
    RelayLog log{[](std::string_view, bool) {}};
    TarnwickMirrorClientManager_CHAT chat;
    Heard heard;
};

TEST_F(ChatClient, RequestsWaitForTheConnectionAndGoOutOnce) {
    chat.SendStatusToServer(4);
    // Neither a missing list nor an empty one is skipped: the two calls end as one FriendList
    // record with empty content.
    chat.UpdateFriendList(std::nullopt);
    chat.UpdateFriendList(std::string());
    EXPECT_TRUE(link.sent.empty());
    chat.JoinServer();
    EXPECT_EQ(link.starts, 1);

    link.up = true;
    chat.OnClientConnected();
    ASSERT_EQ(link.sent.size(), 3U);
    EXPECT_EQ(link.sent[0].keyCode, K::StorePlayfabId);
    EXPECT_EQ(link.sent[0].content, "p1");
    EXPECT_EQ(link.sent[1].keyCode, K::StatusToServer);
    EXPECT_EQ(link.sent[1].content, "4");
    EXPECT_EQ(link.sent[2].keyCode, K::FriendList);
    EXPECT_EQ(link.sent[2].content, "");
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"connected"}));

    // The waiting status and friend list were used up by the first connection, so the second adds
    // one record, 3 to 4.
    chat.OnClientDisConnected();
    chat.OnClientConnected();
    EXPECT_EQ(link.sent.size(), 4U);  // only the id again
}

TEST_F(ChatClient, EmptyMessagesGetTheFillerAndNoticesReachListeners) {
    link.up = true;
    chat.SendPublicMessage("", std::string("publicChatRoom"));
    chat.SendpublicMessage("hi", std::string("p2"));
    ASSERT_EQ(link.sent.size(), 2U);
    EXPECT_EQ(link.sent[0].content, "Rdm msg0");
    EXPECT_EQ(link.sent[0].content2, "Global");
    EXPECT_EQ(link.sent[1].channel, "p2");
    EXPECT_EQ(link.sent[1].keyCode, K::Whisper);

    const auto notice = [](std::int32_t code, std::string content) {
        return TwmNetworkMessage(std::move(content), std::nullopt, std::string("p2"), std::nullopt,
                                 code);
    };
    // The literal is split because a hex escape takes in all hex digits that follow, and the b
    // would become part of it. The two bytes are one UTF-8 letter, which must not cut the channel
    // name in two.
    chat.ProcessSystemMessage(notice(K::SubscriptionDelivery,
                                     "a\xC3\xB4"
                                     "b"));
    chat.ProcessSystemMessage(notice(K::StatusFromServer, "0"));
    // A status that is not a number is dropped without a call, so the list below holds no line for
    // it.
    chat.ProcessSystemMessage(notice(K::StatusFromServer, "abc"));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"subscribed 1 a\xC3\xB4"
                                                     "b",
                                                     "status p2 0"}));
}

}  // namespace
}  // namespace velmora::relay
