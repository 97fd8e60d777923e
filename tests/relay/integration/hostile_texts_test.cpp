// Hostile clients over real sockets: texts
// crafted to cost the relay quadratic time, stored messages crafted against
// the display rule, lobby-key lists that repeat one key, and joins by name
// past a room's size, channel joins and leaves in a loop, dropped requests that each write
// a line. One table of cases; each fails on the
// relay before the mend (some by the time it takes: the limits are several times what the mended
// relay needs, even under the sanitizers, and a fraction of what the old one took in a release
// build).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "integration/phone.h"
#include "platform/net/net_client.h"
#include "relay/server/relay_server_app.h"
#include "relay/wire/wire_texts.h"
#include "support/crafted_texts.h"

namespace velmora::relay::testing {
namespace {

using K = TwmKeyCodes;
namespace fs = std::filesystem;

const std::string A = "\xC3\xA6";
const std::string Micro = "\xC2\xB5";
const std::string Pilcrow = "\xC2\xB6";

std::string options(const std::string& name, int maxPlayers, const std::string& properties,
                    const std::string& lobby) {
    return name + A + "True" + A + "True" + A + std::to_string(maxPlayers) + A + "1" + A +
           properties + A + lobby;
}

const std::string kGameProperties = "MainGame*ClassicVelmora^GameVariant*Standard";

// A client that speaks the records itself and keeps all it hears.
struct Raw {
    Raw(net::EventLoop& loop, std::string uid) : client(loop), id(std::move(uid)) {
        client.onMessage<TwmNetworkMessage>([this](TwmNetworkMessage m) {
            ++counts[m.keyCode];
            got.push_back(std::move(m));
        });
    }
    void send(std::int32_t code, std::string content, WireText content2 = std::nullopt) {
        TwmNetworkMessage m(std::move(content), std::string("Request"), id,
                            std::string(code == K::InRoomMessage ? "InRoom" : "Global"), code);
        if (content2) m.content2 = std::move(content2);
        client.send(m);
    }
    void chat(std::int32_t code, std::string content, std::string channel) {
        client.send(TwmNetworkMessage(std::move(content),
                                      std::string(code == K::Global ? "Global" : ""), id,
                                      std::move(channel), code));
    }
    // Signs in to the chat server and joins the public channel.
    void joinChannel() {
        chat(K::StorePlayfabId, id, "ServerMessage");
        chat(K::Subscription, "publicChatRoom", "ServerMessage");
    }
    std::size_t of(std::int32_t code) { return counts[code]; }
    net::ConnectionId conn() const {
        const auto* welcome = last(K::OnConnectedToServer);
        return welcome ? static_cast<net::ConnectionId>(std::stoul(welcome->content.value_or("0")))
                       : 0;
    }
    const TwmNetworkMessage* last(std::int32_t code) const {
        for (auto it = got.rbegin(); it != got.rend(); ++it)
            if (it->keyCode == code) return &*it;
        return nullptr;
    }

    net::NetClient client;
    std::string id;
    std::vector<TwmNetworkMessage> got;
    std::map<std::int32_t, std::size_t> counts;
};

class HostileTexts;

struct HostileCase {
    const char* name;
    std::function<void(HostileTexts&)> run;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileTexts : public ::testing::TestWithParam<HostileCase> {
  public:
    HostileTexts() {
        dir_ = fs::temp_directory_path() /
               ("velmora-hostile-texts-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        start();
    }
    ~HostileTexts() override {
        raws_.clear();
        app.reset();
        fs::remove_all(dir_);
    }

    void start() {
        RelayServerConfig config;
        config.port = 0;
        config.transport = net::Transport::Tcp;
        config.headless = true;
        config.dataDir = dir_;
        // Every client here comes from 127.0.0.1 and stands for phones of
        // many addresses: the shares of one address are lifted.
        config.netLimits.maxConnectionsPerAddress = config.netLimits.maxConnections;
        config.netLimits.connectsPerAddressPerSecond = config.netLimits.maxConnections;
        config.relayLimits.roomsPerAddress = config.relayLimits.openRooms;
        config.relayLimits.keptRoomsPerAddress = config.relayLimits.openRooms;
        app = std::make_unique<RelayServerApp>(loop, config,
                                               [this](std::string_view, bool) { ++logLines; });
        EXPECT_EQ(app->StartServer(), std::nullopt);
        port = app->network().boundPort();
    }
    void stop() {
        raws_.clear();
        app.reset();
    }

    // A registered player of our game.
    Raw& player(const std::string& id) {
        raws_.push_back(std::make_unique<Raw>(loop, id));
        Raw& raw = *raws_.back();
        raw.client.connect(net::Transport::Tcp, "127.0.0.1", port);
        EXPECT_TRUE(pump({&loop}, [&] { return raw.of(K::OnConnectedToServer) > 0; }));
        raw.send(K::UniqueId, "ClassicVelmora");
        EXPECT_TRUE(pump({&loop}, [&] { return raw.of(K::CountOfPlayersInRoom) > 0; }));
        return raw;
    }
    // `n` registered players, connected all at once.
    std::vector<Raw*> players(const std::string& prefix, int n) {
        std::vector<Raw*> made;
        for (int i = 0; i < n; ++i) {
            raws_.push_back(std::make_unique<Raw>(loop, prefix + std::to_string(i)));
            made.push_back(raws_.back().get());
            made.back()->client.connect(net::Transport::Tcp, "127.0.0.1", port);
        }
        const auto all = [&](std::int32_t code) {
            return std::all_of(made.begin(), made.end(), [&](Raw* r) { return r->of(code) > 0; });
        };
        EXPECT_TRUE(pump({&loop}, [&] { return all(K::OnConnectedToServer); }));
        for (Raw* r : made) r->send(K::UniqueId, "ClassicVelmora");
        EXPECT_TRUE(pump({&loop}, [&] { return all(K::CountOfPlayersInRoom); }));
        return made;
    }
    Raw& inRoom(const std::string& id, const std::string& room, int maxPlayers = 2) {
        Raw& raw = player(id);
        raw.send(K::CreateRoom, options(room, maxPlayers, kGameProperties, "test^GameVariant"));
        EXPECT_TRUE(pump({&loop}, [&] { return raw.of(K::OnCreatedRoomSuccess) > 0; }));
        return raw;
    }
    // Waits until the relay has read everything `raw` sent so far.
    bool settled(Raw& raw, milliseconds limit = milliseconds{20000}) {
        const std::size_t before = raw.of(K::OnJoinedLobby);
        raw.send(K::JoinLobby, "probe");
        return pump(
            {&loop}, [&] { return raw.of(K::OnJoinedLobby) > before; }, limit);
    }
    // How long `act` and what it makes the relay do take, up to `raw`'s answer.
    milliseconds timed(Raw& raw, const std::function<void()>& act) {
        const auto t0 = net::Clock::now();
        act();
        EXPECT_TRUE(settled(raw));
        return std::chrono::duration_cast<milliseconds>(net::Clock::now() - t0);
    }

    net::EventLoop loop;
    std::unique_ptr<RelayServerApp> app;
    std::uint16_t port = 0;
    std::size_t logLines = 0;

  private:
    fs::path dir_;
    std::vector<std::unique_ptr<Raw>> raws_;
};

constexpr milliseconds kQuick{150};

const HostileCase kCases[] = {
    {"PlayerPropertiesOf10872PairsAreReadInLinearTime",
     [](HostileTexts& t) {
         Raw& raw = t.player("crafter");
         const std::string text = pairsText(10872, "|", "*");
         const auto took = t.timed(raw, [&] {
             for (int i = 0; i < 3; ++i) raw.send(K::UpdatePlayerProperties, text);
         });
         EXPECT_LT(took, kQuick);
         const auto* record = t.app->master().playerOn(raw.conn());
         ASSERT_NE(record, nullptr);
         EXPECT_TRUE(record->customProperties.empty());
     }},
    {"RoomPropertiesOfTheMostPairsAreReadInLinearTime",
     [](HostileTexts& t) {
         Raw& raw = t.inRoom("crafter", "crafted");
         const std::string text = pairsText(10872, Micro, Pilcrow);
         const auto took = t.timed(raw, [&] {
             for (int i = 0; i < 3; ++i) raw.send(K::UpdateRoomProperties, text);
         });
         EXPECT_LT(took, kQuick);
         EXPECT_EQ(raw.of(K::OnRoomPropertiesUpdate), 0U);
     }},
    {"ARandomJoinExpectingTheMostPairsStillFindsNoRoomAtOnce",
     [](HostileTexts& t) {
         t.inRoom("host", "open");
         Raw& raw = t.player("crafter");
         const std::string text = pairsText(10872, Micro, Pilcrow);
         const auto took = t.timed(raw, [&] {
             for (int i = 0; i < 3; ++i) raw.send(K::JoinRandomRoom, "", text);
         });
         EXPECT_LT(took, kQuick);
         ASSERT_EQ(raw.of(K::OnJoinedRoomFailed), 3U);
         EXPECT_EQ(raw.last(K::OnJoinedRoomFailed)->content, "NoRandomRoomFound");
     }},
    {"ARandomJoinExpectingManyKeysCostsEachRoomWhatItHolds",
     [](HostileTexts& t) {
         // 2,048 rooms listing as many long keys of one length as their caps
         // allow, and searches expecting as many other keys of that length.
         const auto key = [](const std::string& tag, int i) {
             return std::string(28, 'k') + tag + std::to_string(100 + i);
         };
         std::string properties = kGameProperties;
         std::string lobby = "test^GameVariant";
         for (int i = 0; i < 60; ++i) {
             properties += "^" + key("r", i) + "*";
             lobby += "^" + key("r", i);
         }
         const auto makers = t.players("maker", 128);
         for (Raw* m : makers) {
             for (int r = 0; r < 16; ++r) {
                 m->send(K::CreateRoom,
                         options(m->id + "-" + std::to_string(r), 16, properties, lobby));
             }
         }
         ASSERT_TRUE(pump({&t.loop}, [&] {
             return std::all_of(makers.begin(), makers.end(),
                                [](Raw* m) { return m->of(K::OnCreatedRoomSuccess) == 16; });
         }));
         // One room that holds eight keys more, which a search may expect.
         std::string held = kGameProperties;
         std::string heldLobby = "test^GameVariant";
         std::string wanted = "test" + Pilcrow + "test";
         for (int i = 0; i < 8; ++i) {
             held += "^" + key("w", i) + "*" + std::to_string(i);
             heldLobby += "^" + key("w", i);
             wanted += Micro + key("w", i) + Pilcrow + std::to_string(i);
         }
         Raw& holder = t.player("holder");
         holder.send(K::CreateRoom, options("held", 2, held, heldLobby));
         ASSERT_TRUE(pump({&t.loop}, [&] { return holder.of(K::OnCreatedRoomSuccess) > 0; }));

         Raw& raw = t.player("crafter");
         std::string expected = "test" + Pilcrow + "test";
         for (int i = 0; i < 64; ++i) expected += Micro + key("x", i) + Pilcrow + "x";
         const auto took = t.timed(raw, [&] {
             for (int i = 0; i < 3; ++i) raw.send(K::JoinRandomRoom, "", expected);
         });
         EXPECT_LT(took, kQuick);
         ASSERT_EQ(raw.of(K::OnJoinedRoomFailed), 3U);
         EXPECT_EQ(raw.last(K::OnJoinedRoomFailed)->content, "NoRandomRoomFound");

         // Many expected keys still find the one room that holds them all, and
         // only while every value is the room's.
         Raw& seeker = t.player("seeker");
         seeker.send(K::JoinRandomRoom, "", wanted + Micro + key("w", 7) + Pilcrow + "7");
         seeker.send(K::JoinRandomRoom, "", wanted.substr(0, wanted.size() - 1) + "9");
         seeker.send(K::JoinRandomRoom, "", wanted);
         ASSERT_TRUE(pump({&t.loop}, [&] {
             return seeker.of(K::OnJoinedRoomFailed) + seeker.of(K::OnJoinedRoomSuccess) == 2;
         }));
         EXPECT_EQ(seeker.of(K::OnJoinedRoomFailed), 1U);
         ASSERT_EQ(seeker.of(K::OnJoinedRoomSuccess), 1U);
         EXPECT_EQ(seeker.last(K::OnJoinedRoomSuccess)->content, "held");
     }},
    {"RoomOptionsOf10872PairsAreReadInLinearTime",
     [](HostileTexts& t) {
         Raw& raw = t.player("crafter");
         const std::string text = options("o", 2, pairsText(10872, "^", "*"), "test");
         const auto took = t.timed(raw, [&] {
             for (int i = 0; i < 3; ++i) raw.send(K::CreateRoom, text);
         });
         EXPECT_LT(took, kQuick);
         EXPECT_EQ(t.app->master().roomCount(), 0U);
     }},
    {"CraftedChatMessagesCostLinearTimeAndShowAsTheRuleSays",
     [](HostileTexts& t) {
         Raw& raw = t.player("chatter");
         raw.joinChannel();
         ASSERT_TRUE(pump({&t.loop}, [&] { return raw.of(K::SubscriptionDelivery) > 0; }));
         // Every letter is the time after the "%": the rule takes each one out.
         const std::string crafted = std::string(65000, 'a') + "%a";
         const auto took = t.timed(raw, [&] {
             for (int i = 0; i < 6; ++i) raw.chat(K::Global, crafted, "publicChatRoom");
             raw.chat(K::Global, "hello", "publicChatRoom");
         });
         EXPECT_LT(took, kQuick);
         const auto& labels = t.app->chat().storedLabels();
         EXPECT_EQ(labels[0], "%\na");
         EXPECT_EQ(labels[5], "%\na");
         EXPECT_EQ(t.app->chat().storedMessages().size(), 7U);
     }},
    {"ARestartWithAFullStoreOfCraftedMessagesWelcomesAtOnce",
     [](HostileTexts& t) {
         Raw& raw = t.player("chatter");
         raw.joinChannel();
         ASSERT_TRUE(pump({&t.loop}, [&] { return raw.of(K::SubscriptionDelivery) > 0; }));
         const std::string crafted = std::string(65000, 'a') + "%a";
         for (int i = 0; i < 100; ++i) {
             raw.chat(K::Global, crafted, "publicChatRoom");
             if (i % 10 == 9) {
                 ASSERT_TRUE(t.settled(raw));
             }
         }
         ASSERT_EQ(t.app->chat().storedMessages().size(), 100U);
         t.stop();  // a clean stop writes the store
         const auto t0 = net::Clock::now();
         t.start();
         Raw& first = t.player("first");
         const auto took = std::chrono::duration_cast<milliseconds>(net::Clock::now() - t0);
         ::testing::Test::RecordProperty("restart_ms", static_cast<int>(took.count()));
         EXPECT_LT(took, milliseconds{500});
         EXPECT_EQ(t.app->chat().storedMessages().size(), 100U);
         EXPECT_EQ(t.app->chat().storedLabels()[99], "%\na");
         EXPECT_GT(first.of(K::CountOfPlayersInRoom), 0U);
     }},
    {"ChannelMessagesIntoAFullStoreOfLongOnesKeepTheirLabelsAndReachTheDisk",
     [](HostileTexts& t) {
         // Every message moves the whole store down one key of the
         // preferences, and one row of labels: the store goes into the
         // preferences once a write, and the rows share their labels (what
         // that saves, velmora-bench-relay-texts shows); the rows and the file
         // still end as before.
         Raw& raw = t.player("chatter");
         raw.joinChannel();
         ASSERT_TRUE(pump({&t.loop}, [&] { return raw.of(K::SubscriptionDelivery) > 0; }));
         for (int round = 0; round < 5; ++round) {
             for (int i = 0; i < 100; ++i) {
                 raw.chat(K::Global, std::to_string(i) + std::string(65000, 'm') + "%a",
                          "publicChatRoom");
                 // Ten at a time: the client's own queue holds no more.
                 if (i % 10 == 9) {
                     ASSERT_TRUE(t.settled(raw));
                 }
             }
             for (int i = 0; i < 100; ++i)
                 raw.chat(K::Global, "short " + std::to_string(i), "publicChatRoom");
             ASSERT_TRUE(t.settled(raw));
         }
         // A row whose message shows no time keeps the last label it showed.
         const auto& labels = t.app->chat().storedLabels();
         EXPECT_EQ(labels[0].substr(0, 4), "99mm");
         EXPECT_EQ(labels[99], "99" + std::string(65000, 'm') + "%\na");
         // What was held back still reaches the disk at a clean stop.
         t.stop();
         t.start();
         const auto& stored = t.app->chat().storedMessages();
         ASSERT_EQ(stored.size(), 100U);
         EXPECT_EQ(stored.front().content, "short 0");
         EXPECT_EQ(stored.back().content, "short 99");
     }},
    {"ALobbyKeyListThatRepeatsOneKeyIsKeptOnce",
     [](HostileTexts& t) {
         Raw& raw = t.player("lister");
         raw.send(K::CreateRoom,
                  options("listed", 2, kGameProperties, std::string(32000, '^') + "GameVariant"));
         ASSERT_TRUE(pump({&t.loop}, [&] { return raw.of(K::OnCreatedRoomSuccess) > 0; }));
         const auto* room = t.app->master().roomNamed("listed");
         ASSERT_NE(room, nullptr);
         EXPECT_EQ(room->propertiesListedInLobbies, (std::vector<std::string>{"", "GameVariant"}));
         // What every callback of the room carries is its text: small again.
         ASSERT_TRUE(raw.last(K::OnCreatedRoomSuccess)->content2);
         EXPECT_LT(raw.last(K::OnCreatedRoomSuccess)->content2->size(), 1024U);
     }},
    {"AJoinByNameStopsAtTheRoomsSize",
     [](HostileTexts& t) {
         t.inRoom("owner", "small", 2);
         const auto joiners = t.players("joiner", 5);
         for (Raw* j : joiners) j->send(K::JoinRoom, "small");
         ASSERT_TRUE(pump({&t.loop}, [&] {
             return std::all_of(joiners.begin(), joiners.end(), [](Raw* j) {
                 return j->of(K::OnJoinedRoomSuccess) + j->of(K::OnJoinedRoomFailed) > 0;
             });
         }));
         std::size_t joined = 0;
         for (Raw* j : joiners) {
             joined += j->of(K::OnJoinedRoomSuccess);
             if (j->of(K::OnJoinedRoomFailed) > 0) {
                 EXPECT_EQ(j->last(K::OnJoinedRoomFailed)->content, "NoSpecificRoomFound");
             }
         }
         EXPECT_EQ(joined, 1U);
         EXPECT_EQ(t.app->master().roomNamed("small")->PlayerCount(), 2U);
         // A member that joins again is still answered as before.
         Raw* member = *std::find_if(joiners.begin(), joiners.end(),
                                     [](Raw* j) { return j->of(K::OnJoinedRoomSuccess) > 0; });
         member->send(K::JoinRoom, "small");
         ASSERT_TRUE(pump({&t.loop}, [&] { return member->of(K::OnJoinedRoomSuccess) == 2; }));
     }},
    {"AJoinByNameStopsAtTheServersMaximum",
     [](HostileTexts& t) {
         t.inRoom("owner", "huge", 1000);
         const auto joiners = t.players("joiner", 24);
         for (Raw* j : joiners) j->send(K::JoinRoom, "huge");
         ASSERT_TRUE(pump({&t.loop}, [&] {
             return std::all_of(joiners.begin(), joiners.end(), [](Raw* j) {
                 return j->of(K::OnJoinedRoomSuccess) + j->of(K::OnJoinedRoomFailed) > 0;
             });
         }));
         // The server's maximum, `RelayLimits::membersPerRoom`.
         EXPECT_EQ(t.app->master().roomNamed("huge")->PlayerCount(), 16U);
     }},
    {"ChannelJoinsAndLeavesInALoopAreToldAtMostTheCapOfAWindow",
     [](HostileTexts& t) {
         // Each join or leave is told to every member of the channel: a loop
         // of them in a crowded channel kept the server telling for seconds.
         // The requester is still answered, and what it asked still holds.
         Raw& member = t.player("member");
         Raw& toggler = t.player("toggler");
         for (Raw* r : {&member, &toggler}) r->joinChannel();
         ASSERT_TRUE(pump({&t.loop}, [&] { return toggler.of(K::SubscriptionDelivery) > 0; }));
         ASSERT_TRUE(t.settled(member));
         const std::size_t told = member.of(K::AnotherUserSubscribedToChannel) +
                                  member.of(K::AnotherUserUnSubscribedToChannel);
         for (int i = 0; i < 200; ++i) {
             toggler.chat(K::UnSubscription, "publicChatRoom", "ServerMessage");
             toggler.chat(K::Subscription, "publicChatRoom", "ServerMessage");
         }
         ASSERT_TRUE(t.settled(toggler));
         ASSERT_TRUE(t.settled(member));
         // The requester is answered every time, and stays subscribed.
         EXPECT_EQ(toggler.of(K::UnSubscriptionDelivery), 200U);
         EXPECT_EQ(toggler.of(K::SubscriptionDelivery), 201U);
         const std::size_t toldSince = member.of(K::AnotherUserSubscribedToChannel) +
                                       member.of(K::AnotherUserUnSubscribedToChannel) - told;
         // `RelayLimits::announcementsPerAddress`.
         EXPECT_LE(toldSince, 64U);
         EXPECT_GE(toldSince, 1U);
     }},
    {"ArrivalsOfOneAddressJoiningAChannelAreToldAtMostItsShare",
     [](HostileTexts& t) {
         // Connecting to join the channel and closing, again and again, told
         // every member of a crowded channel each time.
         Raw& member = t.player("member");
         member.joinChannel();
         ASSERT_TRUE(pump({&t.loop}, [&] { return member.of(K::SubscriptionDelivery) > 0; }));
         const auto joiners = t.players("joiner", 100);
         for (Raw* r : joiners) r->joinChannel();
         ASSERT_TRUE(pump({&t.loop}, [&] {
             return std::all_of(joiners.begin(), joiners.end(),
                                [](Raw* r) { return r->of(K::SubscriptionDelivery) > 0; });
         }));
         ASSERT_TRUE(t.settled(member));
         EXPECT_LE(member.of(K::AnotherUserSubscribedToChannel), 64U);
         EXPECT_GE(member.of(K::AnotherUserSubscribedToChannel), 1U);
     }},
    {"ANoticeToTheChannelWaitsForCompanyButKeepsItsPlaceAmongAMembersRecords",
     [](HostileTexts& t) {
         // Notices told to a crowd wait a moment to go out together; a record
         // sent to the member meanwhile still comes after them.
         Raw& member = t.player("member");
         Raw& joiner = t.player("joiner");
         member.joinChannel();
         ASSERT_TRUE(pump({&t.loop}, [&] { return member.of(K::SubscriptionDelivery) > 0; }));
         joiner.joinChannel();
         ASSERT_TRUE(pump({&t.loop}, [&] { return joiner.of(K::SubscriptionDelivery) > 0; }));
         member.chat(K::Subscription, "second", "ServerMessage");
         ASSERT_TRUE(pump({&t.loop}, [&] { return member.of(K::SubscriptionDelivery) > 1; }));
         const auto at = [&](std::int32_t code, const std::string& content) {
             const auto it = std::find_if(member.got.begin(), member.got.end(), [&](const auto& m) {
                 return m.keyCode == code && m.content == content;
             });
             return it - member.got.begin();
         };
         const auto told = at(K::AnotherUserSubscribedToChannel, "joiner");
         ASSERT_LT(told, static_cast<std::ptrdiff_t>(member.got.size()));
         EXPECT_LT(told, at(K::SubscriptionDelivery, std::string("publicChatRoom\xC3\xB4second")));
     }},
    {"ChatLinesInABurstToAMemberThatReadsNeverGetItDropped",
     [](HostileTexts& t) {
         // Lines that wait for company, held for a member faster than its
         // link takes them, were handed on in one piece past its queue's cap.
         Raw& member = t.player("member");
         Raw& sender = t.player("sender");
         for (Raw* r : {&member, &sender}) {
             r->chat(K::StorePlayfabId, r->id, "ServerMessage");
             r->chat(K::Subscription, "small", "ServerMessage");
         }
         ASSERT_TRUE(pump({&t.loop}, [&] {
             return member.of(K::SubscriptionDelivery) > 0 &&
                    sender.of(K::SubscriptionDelivery) > 0;
         }));
         const std::string line(200, 'x');
         for (int burst = 0; burst < 4; ++burst) {
             for (int i = 0; i < 4000; ++i) sender.chat(K::Global, line, "small");
             pump(
                 {&t.loop}, [] { return false; }, milliseconds{5});
         }
         ASSERT_TRUE(t.settled(sender));
         pump(
             {&t.loop}, [] { return false; }, milliseconds{200});
         EXPECT_TRUE(member.client.connected()) << "a member that reads was dropped";
         EXPECT_GT(member.of(K::Global), 0U);
     }},
    {"RequestsDroppedInALoopWriteALogOfBoundedRate",
     [](HostileTexts& t) {
         // Each dropped request writes a line: a client repeating one had the
         // server write without end.
         Raw& raw = t.player("repeater");
         const std::string tooLong(100, 'n');
         const std::size_t before = t.logLines;
         const auto t0 = net::Clock::now();
         for (int i = 0; i < 5000; ++i) raw.send(K::JoinLobby, tooLong);
         ASSERT_TRUE(t.settled(raw));
         const auto seconds =
             std::chrono::duration_cast<std::chrono::seconds>(net::Clock::now() - t0).count();
         // `RelayServerApp::kLogLinesPerSecond` a second begun, and a line
         // saying how many were left out.
         EXPECT_LE(t.logLines - before, static_cast<std::size_t>(seconds + 2) * 201);
     }},
    {"AMembersPropertiesCannotSwellWhatEveryMoveCarries",
     [](HostileTexts& t) {
         Raw& owner = t.inRoom("owner", "swollen", 2);
         Raw& guest = t.player("guest");
         guest.send(K::JoinRoom, "swollen");
         ASSERT_TRUE(pump({&t.loop}, [&] { return guest.of(K::OnJoinedRoomSuccess) > 0; }));
         std::string swell;
         for (int i = 0; i < 50; ++i) {
             if (i != 0) swell += "|";
             swell += "p" + std::to_string(i) + "*" + std::string(1000, 'w');
         }
         owner.send(K::UpdatePlayerProperties, swell);
         ASSERT_TRUE(t.settled(owner));
         owner.send(K::InRoomMessage, "m");
         ASSERT_TRUE(pump({&t.loop}, [&] { return guest.of(K::InRoomMessage) > 0; }));
         ASSERT_TRUE(guest.last(K::InRoomMessage)->content2);
         EXPECT_LT(guest.last(K::InRoomMessage)->content2->size(), 4096U);
     }},
};

TEST_P(HostileTexts, Case) {
    GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileTexts, ::testing::ValuesIn(kCases),
                         [](const auto& which) { return std::string(which.param.name); });

}  // namespace
}  // namespace velmora::relay::testing
