// Two phones and a relay server in one process: searches, friend rooms,
// Bluetooth, whole matches, leaving and the rematch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "core_state/core_matcher.h"
#include "model/game_listeners.h"
#include "online/peer_phone.h"
#include "online/peer_protocol.h"
#include "relay/server/loopback_relay.h"

namespace velmora::testing {
namespace {

using std::chrono::milliseconds;

// VELMORA_PEER_TRANSPORT=Udp runs the relay over UDP.
bool overUdp() {
    const char* value = std::getenv("VELMORA_PEER_TRANSPORT");
    return value != nullptr && std::string(value) == "Udp";
}

int matchesToPlay(int fallback) {
    const char* value = std::getenv("VELMORA_PEER_MATCHES");
    return value != nullptr ? std::max(1, std::atoi(value)) : fallback;
}

class PeerMatch : public ::testing::Test {
  protected:
    PeerMatch()
        : relay_(overUdp() ? net::Transport::Udp : net::Transport::Tcp,
                 std::filesystem::temp_directory_path() /
                     ("velmora-peer-relay-" + std::to_string(::getpid()))),
          loop_(relay_.loop()),
          port_(relay_.port()) {
        a = std::make_unique<PeerPhone>("A3", loop_, port_, overUdp());
        b = std::make_unique<PeerPhone>("B7", loop_, port_, overUdp());
    }
    ~PeerMatch() override {
        a.reset();
        b.reset();
        c.reset();
    }

    // One frame on each phone; the relay runs only every `holdFrames` frames,
    // so messages come late and in bunches.
    void frame() {
        if (holdFrames <= 1 || ++held_ % holdFrames == 0) {
            relay_.serve();
        }
        for (PeerPhone* phone : {a.get(), b.get(), c.get()}) {
            if (phone == nullptr) continue;
            if (strayDraws && phone == a.get()) phone->engine().random().range(0, 100);
            phone->frame();
        }
    }
    // Frames until `done`, or false after `seconds` of game time.
    bool until(const std::function<bool()>& done, double seconds = 30) {
        const auto limit = static_cast<int>(seconds / PeerPhone::kFrame);
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    void frames(double seconds) {
        until([] { return false; }, seconds);
    }
    static void search(PeerPhone& phone) {
        phone.contexts().core.createEntity().isPhotonMatchmakingClicked(true);
    }
    static bool started(PeerPhone& phone) { return phone.contexts().game.isGameStart(); }
    bool bothStarted() { return started(*a) && started(*b) && a->seat() + b->seat() == 3; }

    // Plays the match out with taps on both seats; false when it does not end.
    bool playOut(std::uint64_t seed) {
        return playBothToTheEnd(*a, *b, seed, [this](const auto& done, double seconds) {
            return until(done, seconds);
        });
    }
    // Plays `matches` matches from `firstSeed` on, each but the first asked for
    // again by both phones (seat 1 deals it), and checks that both phones
    // tally every one alike.
    void playAgreeing(int matches, std::uint64_t firstSeed) {
        for (int match = 0; match < matches; ++match) {
            ASSERT_TRUE(playOut(firstSeed + static_cast<std::uint64_t>(match)))
                << "match " << match << "\n"
                << a->describe() << "\n"
                << b->describe();
            ASSERT_EQ(a->lastTally, b->lastTally) << "match " << match;
            if (match + 1 == matches) break;
            a->contexts().core.createEntity().isRematchRequestClicked(true);
            b->contexts().core.createEntity().isRematchRequestClicked(true);
            ASSERT_TRUE(until([&] { return bothStarted(); }));
        }
    }
    void linkBluetooth() {
        a->bluetooth().peer = &b->bluetooth();
        b->bluetooth().peer = &a->bluetooth();
        a->bluetooth().linked = b->bluetooth().linked = true;
        for (PeerPhone* phone : {a.get(), b.get()}) {
            // The menu has shown since any earlier game.
            if (phone->contexts().core.isILeftBluetoothGame())
                phone->contexts().core.isILeftBluetoothGame(false);
        }
        a->contexts().core.ReplaceSelf(1);
        b->contexts().core.ReplaceSelf(2);
        a->contexts().core.isBluetoothGame(true);
        b->contexts().core.isBluetoothGame(true);
    }

    relay::LoopbackRelay relay_;
    net::EventLoop& loop_;
    std::uint16_t port_ = 0;
    std::unique_ptr<PeerPhone> a, b, c;
    int holdFrames = 1;
    bool strayDraws = false;

  private:
    int held_ = 0;
};

// Listens to one Core event and counts it.
struct Counter : core_state::IPhotonOnlineGameStartingListener {
    void OnPhotonOnlineGameStarting(core_state::CoreEntity&) override { ++starts; }
    int starts = 0;
};

TEST_F(PeerMatch, RandomMatchesOverTheRelayAgreeOnEveryCardWithLateBunchedMessagesAndStrayDraws) {
    holdFrames = 7;
    strayDraws = true;  // a sound or a coin flight drawing on one phone only
    search(*a);
    ASSERT_TRUE(until([&] { return a->contexts().core.isPhotonInRoom(); }));
    search(*b);
    ASSERT_TRUE(until([&] { return bothStarted(); })) << a->seat() << b->seat();
    // Seats follow the ids: A3 sorts first.
    EXPECT_EQ(a->seat(), 1);
    EXPECT_EQ(a->contexts().core.opponentName().value, "B7");
    ASSERT_NO_FATAL_FAILURE(playAgreeing(matchesToPlay(3), 1));  // in the same room
    EXPECT_FALSE(a->contexts().game.isVsBotGame());
    EXPECT_EQ(a->failureCount(), 0U) << a->describe();
    EXPECT_EQ(b->failureCount(), 0U) << b->describe();
}

TEST_F(PeerMatch, BluetoothMatchesAgreeWhenTheLinkReadsOnePacketInAFifthOfASecond) {
    strayDraws = true;
    linkBluetooth();
    ASSERT_TRUE(until([&] { return bothStarted(); }));
    ASSERT_NO_FATAL_FAILURE(playAgreeing(matchesToPlay(2), 11));
    // The relay heard nothing of it.
    EXPECT_FALSE(a->mirror().IsConnected());
}

TEST_F(PeerMatch, ACaptureIsAppliedWholeOnceThePlayedCardsMessageComes) {
    linkBluetooth();
    ASSERT_TRUE(until([&] { return bothStarted(); }));
    frames(1);
    // Give seat 1 a card that takes one table card, on both phones alike.
    model::GameContext& game = b->contexts().game;
    GameEntity* played = nullptr;
    std::vector<GameEntity*> taken;
    for (GameEntity* card : game.getGroup(GameMatcher::Mid).entities()) {
        if (card->card().cardNumber >= rules::kJack) continue;
        const int wanted = rules::kCaptureSum - card->card().cardNumber;
        for (GameEntity* other : game.getGroup(GameMatcher::Card).entities()) {
            if (other->card().cardNumber == wanted && !other->hasMid()) played = other;
        }
        if (played != nullptr) {
            taken = {card};
            break;
        }
    }
    ASSERT_NE(played, nullptr);
    for (PeerPhone* phone : {a.get(), b.get()}) {
        GameEntity* same = nullptr;
        for (GameEntity* card : phone->contexts().game.getGroup(GameMatcher::Card).entities()) {
            if (card->card().cardNumber == played->card().cardNumber &&
                card->card().type == played->card().type) {
                same = card;
            }
        }
        same->isDeck(false);
        same->ReplacePlayer(1);
    }
    frames(0.1);
    game.ReplaceTurn(1);
    a->contexts().game.ReplaceTurn(1);
    auto text = [](GameEntity* card) {
        return std::to_string(card->card().cardNumber) + "|" + online::suitText(card->card().type);
    };
    b->play().multiPlayer().OnBlueToothMessageReceveid("1|" + text(played));
    frames(0.1);
    b->play().multiPlayer().OnBlueToothMessageReceveid("2|" + text(taken[0]));
    frames(0.5);
    // The table card alone is not taken, and the turn has not passed.
    EXPECT_FALSE(taken[0]->hasWonByPlayer());
    EXPECT_EQ(game.turn().turnID, 1);
    b->play().multiPlayer().OnBlueToothMessageReceveid("2|" + text(played));
    frames(0.2);
    EXPECT_TRUE(taken[0]->hasWonByPlayer());
    EXPECT_TRUE(played->hasWonByPlayer());
    EXPECT_EQ(game.turn().turnID, 2);
}

TEST_F(PeerMatch, ThePeersCountOfItsJacksOnJacksIsShownWhateverThisPhonesSetting) {
    linkBluetooth();
    ASSERT_TRUE(until([&] { return bothStarted(); }));
    frames(1);
    // The peer's phone counts a jack on jacks twice; this one has the count off.
    model::Contexts& here = b->contexts();
    here.core.isSarbazSoorAvailable(false);
    model::GameContext& game = here.game;
    auto stockCard = [&](const std::function<bool(int)>& wanted) -> GameEntity* {
        for (GameEntity* card : game.getGroup(GameMatcher::Card).entities()) {
            if (card->isDeck() && wanted(card->card().cardNumber)) return card;
        }
        return nullptr;
    };
    auto text = [](GameEntity* card) {
        return std::to_string(card->card().cardNumber) + "|" + online::suitText(card->card().type);
    };
    auto sweep = [&](GameEntity* played, GameEntity* taken, int count) {
        played->isDeck(false);
        played->ReplacePlayer(1);
        taken->isDeck(false);
        taken->ReplaceMid(0);
        game.ReplaceTurn(1);
        frames(0.1);
        for (const std::string& m :
             {"1|" + text(played), "2|" + text(taken), "2|" + text(played)}) {
            b->play().multiPlayer().OnBlueToothMessageReceveid(m);
            frames(0.3);
        }
        b->play().multiPlayer().OnBlueToothMessageReceveid("7|" + std::to_string(count) + "|1");
        frames(0.3);
    };
    for (GameEntity* card : game.getGroup(GameMatcher::Card).entities()) {
        if (!card->hasMid()) continue;
        card->RemoveMid();
        if (card->hasPlayer()) card->RemovePlayer();
        card->isDeck(true);
    }
    auto isJack = [](int n) { return n == rules::kJack; };
    GameEntity* jack = stockCard(isJack);
    jack->isDeck(false);
    sweep(stockCard(isJack), jack, 2);
    EXPECT_EQ(game.player1Soors().value, 2);
    // Its next sweep comes as three: the two of the jacks and this one.
    GameEntity* taken = nullptr;
    GameEntity* taker = nullptr;
    for (int n = 1; taker == nullptr && n < rules::kCaptureSum; ++n) {
        taken = stockCard([n](int m) { return m == n; });
        taken->isDeck(false);
        taker = stockCard([n](int m) { return m == rules::kCaptureSum - n; });
        taken->isDeck(true);
    }
    ASSERT_NE(taker, nullptr);
    taken->isDeck(false);
    sweep(taker, taken, 3);
    EXPECT_EQ(b->play().refusedCount(), 0U) << b->describe();
    ASSERT_TRUE(game.hasPlayer1Soors());
    EXPECT_TRUE(taken->hasWonByPlayer());
    EXPECT_EQ(game.player1Soors().value, 3);
}

TEST_F(PeerMatch, TheSenderSendsThePlayedCardOfACaptureLast) {
    linkBluetooth();
    ASSERT_TRUE(until([&] { return bothStarted(); }));
    ASSERT_TRUE(playOut(2));
    // Every run of won cards ends with the card the same phone placed last.
    for (PeerPhone* phone : {a.get(), b.get()}) {
        std::string lastMid;
        std::string lastWon;
        for (const std::string& m : phone->bluetooth().sent) {
            if (m.rfind("1|", 0) == 0) {
                if (!lastWon.empty()) {
                    EXPECT_EQ(lastWon, lastMid.substr(2));
                }
                lastMid = m;
                lastWon.clear();
            } else if (m.rfind("2|", 0) == 0) {
                lastWon = m.substr(2);
            }
        }
    }
}

TEST_F(PeerMatch, RandomTextNeverCrashesAPhoneNorMovesACardAndAForbiddenMoveEndsTheGameOnce) {
    a->bluetooth().radioOn = b->bluetooth().radioOn = true;
    linkBluetooth();
    ASSERT_TRUE(until([&] { return bothStarted(); }));
    frames(1);
    model::GameContext& game = b->contexts().game;
    // This phone's turn: the peer may move nothing now.
    game.ReplaceTurn(2);
    a->contexts().game.ReplaceTurn(2);
    frames(0.2);
    const std::string before = b->tally();
    auto positions = [&game] {
        std::string text;
        for (GameEntity* card : game.getGroup(GameMatcher::Card).entities()) {
            text += card->hasMid() ? "m" + std::to_string(card->mid().Pos) : "-";
            text += card->hasPlayer() ? std::to_string(card->player().playerID) : ".";
        }
        return text;
    };
    const std::string table = positions();
    // Until a message breaks the rules the table stays as it was; then the game ends.
    auto unchangedOrEnded = [&] {
        if (game.getGroup(GameMatcher::Card).empty()) return;
        EXPECT_EQ(positions(), table);
        EXPECT_EQ(b->tally(), before);
    };
    std::mt19937 random(1234);
    const std::string alphabet = "0123456789|-+ CHDSlubsamrtdie\n\x01\xd8\xb3";
    auto& receiver = b->play().multiPlayer();
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 14);
        for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
        // Moves that a honest peer may not make, mixed in.
        if (i % 7 == 0) text = "1|" + std::to_string(random() % 15) + "|Hearts";
        if (i % 11 == 0) text = "3|" + std::to_string(static_cast<int>(random() % 3) * 3);
        if (i % 13 == 0)
            text = "7|" + std::to_string(random() % 9) + "|" + std::to_string(random() % 4);
        if (i % 17 == 0) text = "5|" + std::to_string(random() % 99999);
        if (i % 19 == 0) text = "2|" + std::to_string(random() % 14) + "|Spades";
        // The link goes with the game: nothing more is read once it has ended.
        if (!b->contexts().core.isBluetoothGame()) break;
        receiver.OnBlueToothMessageReceveid(text);
        receiver.NetworkingClientOnEventReceived(text);
        if (i % 50 == 0) {
            frame();
            unchangedOrEnded();
        }
    }
    frames(3);
    unchangedOrEnded();
    // One breach, told once: the game is over on this phone and its link closed.
    EXPECT_EQ(b->play().refusedCount(), 1U) << b->describe();
    EXPECT_FALSE(b->contexts().core.isBluetoothGame());
    EXPECT_FALSE(b->bluetooth().radioOn);
    EXPECT_EQ(b->failureCount(), 0U) << b->describe();
}

TEST_F(PeerMatch, ASeedAfterTheLastCardDealsNoSecondDeckOverTheResult) {
    linkBluetooth();
    ASSERT_TRUE(until([&] { return bothStarted(); }));
    frames(1);
    model::Contexts& phone = b->contexts();
    const int seed = phone.core.onlineRandomSeed().seed;
    // The last card is won: the match is decided, its result not yet shown.
    phone.game.isMatchFinish(true);
    frames(0.1);
    ASSERT_FALSE(phone.game.isGameStart());
    b->play().multiPlayer().OnBlueToothMessageReceveid("5|" + std::to_string(seed + 1));
    frames(0.5);
    EXPECT_EQ(phone.core.onlineRandomSeed().seed, seed);
    EXPECT_EQ(phone.game.getGroup(GameMatcher::Card).count(),
              static_cast<std::size_t>(rules::kDeckSize));
}

// The join's answer can come in one batch of callbacks with the new opponent's
// first messages: an earlier opponent's details go, the new one's stay.
TEST_F(PeerMatch, ANewOpponentsDetailsThatComeWithTheJoinStay) {
    core_state::CoreContext& core = a->contexts().core;
    core.ReplaceOpponentInstagram("earlier");
    core.ReplaceOpponentTelegram("earlier");
    core.ReplaceOpponentState(core_state::StatesEnum::Ilam);
    core.ReplaceOpponentWins(40);
    core.isOpponentProfilePublic(true);  // the earlier one was closed
    a->play().matchMaking().OnTwJoinedRoom();
    a->play().multiPlayer().NetworkingClientOnEventReceived("11|newer");
    a->play().multiPlayer().NetworkingClientOnEventReceived("13|True");
    a->play().multiPlayer().NetworkingClientOnEventReceived("14|3");
    for (int i = 0; i < 3; ++i) a->frame();
    ASSERT_TRUE(core.hasOpponentInstagram());
    EXPECT_EQ(core.opponentInstagram().value, "newer");
    ASSERT_TRUE(core.hasOpponentWins());
    EXPECT_EQ(core.opponentWins().value, 3);
    EXPECT_FALSE(core.hasOpponentTelegram());
    EXPECT_FALSE(core.hasOpponentState());
    EXPECT_FALSE(core.isOpponentProfilePublic());
}

TEST_F(PeerMatch, AJoinRightAfterTheRoomIsMadeStartsTheMatchOnce) {
    Counter startsA;
    Counter startsB;
    a->contexts().core.createEntity().AddPhotonOnlineGameStartingListener(&startsA);
    b->contexts().core.createEntity().AddPhotonOnlineGameStartingListener(&startsB);
    struct Made : relay::ITwmCallbacks {
        void OnTwCreatedRoom() override { ++created; }
        int created = 0;
    } made;
    a->mirror().AddListener(&made);
    // Both connected first, so the join can follow the creation at once.
    a->mirror().ConnectToTheMaster();
    b->mirror().ConnectToTheMaster();
    ASSERT_TRUE(until(
        [&] { return a->mirror().MyConnectionId() != 0 && b->mirror().MyConnectionId() != 0; }));
    a->contexts().game.isBotMatchAllowed(true);
    a->contexts().core.isPhotonSearchingForOpponent(true);
    a->play().matchMaking().CreateRandomRoom();
    for (int i = 0; i < 20 && a->mirror().MyConnectionId() != 0; ++i) loop_.poll();
    b->contexts().game.isBotMatchAllowed(true);
    b->contexts().core.isPhotonSearchingForOpponent(true);
    b->play().matchMaking().JoinRandomRoom();
    ASSERT_TRUE(until([&] { return bothStarted(); }));
    // The joiner tells its details as the match starts, before the relay's
    // late word that the room was made reaches the maker.
    online::PhotonMultiPlayerService& joiner = b->play().multiPlayer();
    joiner.SendInstagram("b7.cards");
    joiner.SendTelegram("b7_chat");
    joiner.SendState(std::string(online::provinceText(core_state::StatesEnum::Ilam)));
    joiner.SendPublic(false);
    joiner.SendWinsMessage(12);
    core_state::CoreContext& maker = a->contexts().core;
    ASSERT_TRUE(until([&] { return maker.hasOpponentWins(); }));
    EXPECT_EQ(made.created, 0) << "the relay answered before the details came";
    // Played out, past the bot's countdown and past the turn time after that
    // late word: the two stay in step, and the details stay.
    ASSERT_TRUE(playOut(3)) << a->describe() << "\n" << b->describe();
    EXPECT_GE(made.created, 1);
    EXPECT_EQ(a->lastTally, b->lastTally);
    EXPECT_EQ(startsA.starts, 1);
    EXPECT_EQ(startsB.starts, 1);
    EXPECT_FALSE(a->contexts().game.isVsBotGame());
    EXPECT_FALSE(b->contexts().game.isVsBotGame());
    EXPECT_TRUE(a->mirror().InRoom());
    ASSERT_TRUE(maker.hasOpponentInstagram());
    EXPECT_EQ(maker.opponentInstagram().value, "b7.cards");
    ASSERT_TRUE(maker.hasOpponentTelegram());
    EXPECT_EQ(maker.opponentTelegram().value, "b7_chat");
    ASSERT_TRUE(maker.hasOpponentState());
    EXPECT_EQ(maker.opponentState().value, core_state::StatesEnum::Ilam);
    ASSERT_TRUE(maker.hasOpponentWins());
    EXPECT_EQ(maker.opponentWins().value, 12);
    EXPECT_TRUE(maker.isOpponentProfilePublic());  // the flag of a closed profile
    a->mirror().RemoveListener(&made);
}

TEST_F(PeerMatch, SearchesEndInOneOutcomeAndTheNextSearchWorks) {
    model::Contexts& phone = a->contexts();
    // 9 coins: refused, and no bot waits in reserve.
    phone.core.ReplaceCredit(9);
    search(*a);
    frames(0.2);
    EXPECT_FALSE(phone.game.isBotMatchAllowed());
    EXPECT_FALSE(phone.core.isPhotonTryingToConnectTomaster());
    // Nobody comes: the bot takes over after its countdown.
    phone.core.ReplaceCredit(100);
    search(*a);
    ASSERT_TRUE(until([&] { return phone.game.isVsBotGame(); }, 60))
        << phone.core.isPhotonInRoom() << phone.core.isPhotonTryingToConnectTomaster()
        << phone.game.isBotMatchAllowed() << a->mirror().IsConnected() << a->mirror().InRoom()
        << phone.game.isBotOperator() << " timer "
        << (phone.game.botOperatorEntity()->hasGameTimer()
                ? phone.game.botOperatorEntity()->gameTimer().Value
                : -1.0F);
    frames(0.5);
    EXPECT_FALSE(a->mirror().IsConnected());
    phone.game.isMainMenuClicked(true);
    phone.core.isOnMainMenu(true);
    frames(0.5);
    // Cancelled while waiting in the room: no bot afterwards.
    search(*a);
    ASSERT_TRUE(until([&] { return phone.core.isPhotonInRoom(); }));
    phone.core.createEntity().isPhotonCancelMatchmakingClicked(true);
    frames(15);
    EXPECT_FALSE(phone.game.isVsBotGame());
    EXPECT_FALSE(phone.core.isPhotonSearchingForOpponent());
    // Cancelled while still connecting: likewise.
    search(*a);
    phone.core.createEntity().isPhotonCancelMatchmakingClicked(true);
    frames(15);
    EXPECT_FALSE(phone.game.isVsBotGame());
    // The next search meets a person.
    search(*a);
    ASSERT_TRUE(until([&] { return phone.core.isPhotonInRoom(); }));
    search(*b);
    ASSERT_TRUE(until([&] { return bothStarted(); }));
    EXPECT_FALSE(phone.game.isVsBotGame());
}

// What an earlier game or search leaves behind must not change how the next
// search ends.
TEST_F(PeerMatch, NothingLeftFromAnEarlierGameOrSearchChangesTheNextSearch) {
    model::Contexts& phone = a->contexts();
    // A Bluetooth match quit midway; then a random search meets a person.
    linkBluetooth();
    ASSERT_TRUE(until([&] { return bothStarted(); }));
    frames(0.5);
    a->contexts().core.isILeftBluetoothGame(true);
    ASSERT_TRUE(until(
        [&] {
            return !a->contexts().core.isBluetoothGame() && !b->contexts().core.isBluetoothGame();
        },
        5));
    a->bluetooth().linked = b->bluetooth().linked = false;
    for (PeerPhone* p : {a.get(), b.get()}) {
        p->contexts().game.isMainMenuClicked(true);
        p->contexts().core.isOnMainMenu(true);
    }
    frames(0.5);
    for (PeerPhone* p : {a.get(), b.get()}) p->contexts().core.isOnMainMenu(false);
    search(*a);
    ASSERT_TRUE(until([&] { return phone.core.isPhotonInRoom(); }));
    search(*b);
    ASSERT_TRUE(until([&] { return bothStarted(); })) << a->seat() << b->seat();
    EXPECT_FALSE(phone.game.isVsBotGame());
    EXPECT_FALSE(b->contexts().game.isVsBotGame());
    // Both leave for the menu; then a search that the server never answers,
    // after a leave, still goes to the bot.
    for (PeerPhone* p : {a.get(), b.get()}) {
        p->play().matchMaking().LeaveRoom();
        p->contexts().game.isMainMenuClicked(true);
        p->contexts().core.isOnMainMenu(true);
    }
    frames(1);
    relay_.stop();
    search(*a);
    ASSERT_TRUE(until([&] { return phone.game.isVsBotGame(); }, 60));
}

TEST_F(PeerMatch, ACancelDuringTheSearchWithoutAServerStaysCancelled) {
    model::Contexts& phone = a->contexts();
    phone.core.isInternetAvailable(false);
    a->networkReachable = true;
    search(*a);
    frames(1);
    ASSERT_TRUE(phone.core.isPhotonTryingToConnectTomaster());
    // The connecting panel's cancel: the attempt and the search end.
    phone.core.isPhotonTryingToConnectTomaster(false);
    phone.core.createEntity().isPhotonCancelMatchmakingClicked(true);
    frames(25);
    EXPECT_FALSE(phone.core.isPhotonSearchingForOpponent());
    EXPECT_FALSE(phone.core.isPhotonConnectedToMaster());
    EXPECT_FALSE(phone.core.isPhotonInRoom());
    EXPECT_FALSE(phone.game.isVsBotGame());
    // The search without a server still works, and ends with the bot.
    search(*a);
    ASSERT_TRUE(until([&] { return phone.game.isVsBotGame(); }, 60));
}

TEST_F(PeerMatch, AnOpponentWhoseSeedNeverComesIsReplacedByTheBot) {
    // The room's maker hears the joiner come but never deals.
    relay::RelayLog log([](std::string_view, bool) {});
    c = std::make_unique<PeerPhone>("C1", loop_, port_, overUdp());
    relay::TarnwickMirror silent(loop_, c->engine().random(), log);
    relay::AppSettings settings;
    settings.Server = "127.0.0.1";
    settings.PortRealtime = port_;
    settings.Protocol = overUdp() ? relay::ConnectionProtocol::Udp : relay::ConnectionProtocol::Tcp;
    silent.OnDorranSelfHostedPhotonRealtimeServerSettings(settings);
    silent.Start();
    silent.OnPlayfabId("A0");
    silent.ConnectToTheMaster();
    ASSERT_TRUE(until([&] { return silent.MyConnectionId() != 0; }));
    relay::RoomOptions options(c->engine().random());
    options.MaxPlayer = 2;
    silent.CreateRoom(&options);
    ASSERT_TRUE(until([&] { return silent.InRoom(); }));
    search(*b);
    ASSERT_TRUE(until([&] { return b->contexts().core.isPhotonOnlineGameStarting(); }));
    EXPECT_FALSE(b->contexts().game.isGameStart());
    ASSERT_TRUE(until([&] { return b->contexts().game.isVsBotGame(); }, 60));
    frames(0.5);
    EXPECT_FALSE(b->mirror().InRoom());
    silent.Disconnect();
}

TEST_F(PeerMatch, WithoutABackendIdOrServerTheAttemptIsReportedAndTheSearchGoesToTheBot) {
    relay::RelayLog log([](std::string_view, bool) {});
    c = std::make_unique<PeerPhone>("C1", loop_, port_, overUdp());
    // A phone whose id never came: its relay client refuses to connect.
    relay::TarnwickMirror bare(loop_, c->engine().random(), log);
    struct Heard : relay::ITwmCallbacks {
        void OnTwDisconnected(const std::string&) override { ++failed; }
        int failed = 0;
    } heard;
    bare.AddListener(&heard);
    bare.Start();
    bare.ConnectToTheMaster();
    for (int i = 0; i < 50; ++i) loop_.poll();
    EXPECT_EQ(heard.failed, 1);
    // The server is down: the connecting panel closes and the bot takes over.
    relay_.stop();
    search(*a);
    ASSERT_TRUE(until([&] { return a->contexts().game.isVsBotGame(); }, 60));
    EXPECT_FALSE(a->contexts().core.isPhotonTryingToConnectTomaster());
}

TEST_F(PeerMatch, LeavesHaveOneOutcomeEach) {
    auto startMatch = [&] {
        search(*a);
        EXPECT_TRUE(until([&] { return a->contexts().core.isPhotonInRoom(); }));
        search(*b);
        EXPECT_TRUE(until([&] { return bothStarted(); }));
        frames(0.5);
    };
    struct Heard : core_state::IYouLeftOnlineMatchListener,
                   core_state::IOpponentLeftOnlineMatchListener,
                   core_state::IOpponentLeftScoreScreenListener {
        void OnYouLeftOnlineMatch(core_state::CoreEntity&) override { ++youLeft; }
        void OnOpponentLeftOnlineMatch(core_state::CoreEntity&) override { ++opponentLeft; }
        void OnOpponentLeftScoreScreen(core_state::CoreEntity&) override { ++scoreScreen; }
        int youLeft = 0, opponentLeft = 0, scoreScreen = 0;
    };
    auto listen = [](PeerPhone& phone, Heard& heard) {
        auto& e = phone.contexts().core.createEntity();
        e.AddYouLeftOnlineMatchListener(&heard);
        e.AddOpponentLeftOnlineMatchListener(&heard);
        e.AddOpponentLeftScoreScreenListener(&heard);
    };
    auto backToMenu = [&] {
        for (PeerPhone* p : {a.get(), b.get()}) {
            p->contexts().game.isMainMenuClicked(true);
            p->contexts().core.isOnMainMenu(true);
        }
        frames(0.5);
        for (PeerPhone* p : {a.get(), b.get()}) p->contexts().core.isOnMainMenu(false);
    };

    struct Case {
        const char* name;
        std::function<void()> leave;
        int stayerOpponentLeft;
        int stayerScoreScreen;
    };
    const std::vector<Case> cases = {
        {"quit", [&] { b->play().matchMaking().LeaveRoom(); }, 1, 0},
        {"pause", [&] { b->play().matchMaking().OnApplicationPause(); }, 1, 0},
        {"killed socket", [&] { b->mirror().Disconnect(); }, 1, 0},
        {"turn clock",
         [&] {
             // The clock of the leaver's own turn runs out.
             b->contexts().game.ReplaceTurn(b->seat());
             a->contexts().game.ReplaceTurn(b->seat());
             frames(0.1);
             b->contexts().game.turnEntity()->ReplaceGameTimer(25.0F);
         },
         1, 0},
        {"last three seconds",
         [&] {
             b->contexts().game.isMatchFinish(true);
             a->contexts().game.isMatchFinish(true);
             frames(0.1);
             b->play().matchMaking().LeaveRoom();
         },
         0, 1},
        {"result screen",
         [&] {
             a->contexts().core.isOnWinnerPanel(true);
             b->contexts().core.isOnWinnerPanel(true);
             b->play().matchMaking().LeaveRoom();
         },
         0, 1},
    };
    std::deque<Heard> heard;
    for (const Case& leave : cases) {
        SCOPED_TRACE(leave.name);
        startMatch();
        Heard& stayer = heard.emplace_back();
        Heard& leaver = heard.emplace_back();
        listen(*a, stayer);
        listen(*b, leaver);
        leave.leave();
        frames(2);
        EXPECT_EQ(stayer.opponentLeft, leave.stayerOpponentLeft);
        EXPECT_EQ(stayer.scoreScreen, leave.stayerScoreScreen);
        EXPECT_EQ(stayer.youLeft, 0);  // the one who stayed did not leave
        EXPECT_LE(leaver.youLeft, 1);
        EXPECT_EQ(leaver.opponentLeft, 0);
        a->contexts().core.isOnWinnerPanel(false);
        b->contexts().core.isOnWinnerPanel(false);
        backToMenu();
        // Nothing is left running that would end the next search.
        frames(15);
        EXPECT_FALSE(a->contexts().game.isVsBotGame());
        EXPECT_FALSE(b->contexts().game.isVsBotGame());
    }
}

// Friends in their room: both tap together, seat 1 starts, the match is
// played, and the rematch is a friend match too.
TEST_F(PeerMatch, FriendsWhoTapTogetherMeetAndTheirRematchIsAFriendMatch) {
    for (PeerPhone* phone : {a.get(), b.get()}) phone->contexts().core.isOnFriendsPanel(true);
    a->play().friends().OnPlayWithFriendClicked("1234");
    b->play().friends().OnPlayWithFriendClicked("1234");
    ASSERT_TRUE(until([&] { return a->seat() + b->seat() == 3; }, 30));
    ASSERT_TRUE(a->mirror().CurrentRoom() && b->mirror().CurrentRoom());
    EXPECT_EQ(a->mirror().CurrentRoom()->Name, "FriendRoom1234");
    EXPECT_EQ(b->mirror().CurrentRoom()->Name, "FriendRoom1234");
    PeerPhone& first = a->seat() == 1 ? *a : *b;
    // The start button of seat 1.
    auto& core = first.contexts().core;
    core.createEntity().isPhotonSendOnlineRandomSeed(true);
    core.isPhotonOnlineGameStarting(false);
    core.isPhotonOnlineGameStarting(true);
    core.isOnFriendGame(true);
    ASSERT_TRUE(until([&] { return bothStarted(); }));
    EXPECT_TRUE(a->contexts().core.isOnFriendGame());
    EXPECT_TRUE(b->contexts().core.isOnFriendGame());
    for (PeerPhone* phone : {a.get(), b.get()}) phone->contexts().core.isOnFriendsPanel(false);
    ASSERT_TRUE(playOut(21)) << a->describe() << "\n" << b->describe();
    EXPECT_EQ(a->lastTally, b->lastTally);
    // The reset after the result clears the mark; the rematch sets it again.
    a->contexts().core.isOnFriendGame(false);
    b->contexts().core.isOnFriendGame(false);
    a->contexts().core.createEntity().isRematchRequestClicked(true);
    b->contexts().core.createEntity().isRematchAcceptClicked(true);
    ASSERT_TRUE(until([&] { return bothStarted(); }));
    EXPECT_TRUE(a->contexts().core.isOnFriendGame());
    EXPECT_TRUE(b->contexts().core.isOnFriendGame());
}

TEST_F(PeerMatch, ClosingTheFriendsPanelBeforeTheStartLeavesTheRoom) {
    for (PeerPhone* phone : {a.get(), b.get()}) phone->contexts().core.isOnFriendsPanel(true);
    a->play().friends().OnPlayWithFriendClicked("77");
    ASSERT_TRUE(until([&] { return a->mirror().InRoom(); }));
    b->play().friends().OnPlayWithFriendClicked("77");
    ASSERT_TRUE(until([&] { return a->seat() + b->seat() == 3; }));
    struct Heard : core_state::IFriendLeftRoomListener {
        void OnFriendLeftRoom(core_state::CoreEntity&) override { ++left; }
        int left = 0;
    } heard;
    a->contexts().core.createEntity().AddFriendLeftRoomListener(&heard);
    b->contexts().core.isOnFriendsPanel(false);
    ASSERT_TRUE(until([&] { return heard.left == 1; }));
    EXPECT_FALSE(b->mirror().InRoom());
    EXPECT_FALSE(b->contexts().core.isFormingOnlineGameUsingFriendsSection());
}

TEST_F(PeerMatch, AThirdPlayerWhoComesAndGoesDisturbsNothing) {
    for (PeerPhone* phone : {a.get(), b.get()}) phone->contexts().core.isOnFriendsPanel(true);
    a->play().friends().OnPlayWithFriendClicked("5");
    ASSERT_TRUE(until([&] { return a->mirror().InRoom(); }));
    b->play().friends().OnPlayWithFriendClicked("5");
    ASSERT_TRUE(until([&] { return a->seat() + b->seat() == 3; }));
    PeerPhone& first = a->seat() == 1 ? *a : *b;
    first.contexts().core.createEntity().isPhotonSendOnlineRandomSeed(true);
    first.contexts().core.isPhotonOnlineGameStarting(false);
    first.contexts().core.isPhotonOnlineGameStarting(true);
    first.contexts().core.isOnFriendGame(true);
    ASSERT_TRUE(until([&] { return bothStarted(); }));
    for (PeerPhone* phone : {a.get(), b.get()}) phone->contexts().core.isOnFriendsPanel(false);
    frames(0.5);
    const int seedA = a->contexts().core.onlineRandomSeed().seed;
    const int seatA = a->seat();
    struct Heard : core_state::IOpponentLeftOnlineMatchListener {
        void OnOpponentLeftOnlineMatch(core_state::CoreEntity&) override { ++left; }
        int left = 0;
    } heardA, heardB;
    a->contexts().core.createEntity().AddOpponentLeftOnlineMatchListener(&heardA);
    b->contexts().core.createEntity().AddOpponentLeftOnlineMatchListener(&heardB);
    c = std::make_unique<PeerPhone>("A0", loop_, port_, overUdp());  // would sort first
    c->contexts().core.isOnFriendsPanel(true);
    c->play().friends().OnPlayWithFriendClicked("5");
    // The two play on while the third comes in and goes again.
    std::uint64_t stateA = 17;
    std::uint64_t stateB = 29;
    auto playing = [&](const std::function<bool()>& done) {
        return until([&] {
            a->localMove(stateA);
            b->localMove(stateB);
            return done();
        });
    };
    ASSERT_TRUE(playing([&] { return c->mirror().InRoom(); }));
    int waited = 0;
    playing([&] { return ++waited > 60; });
    c->play().matchMaking().LeaveRoom();
    waited = 0;
    playing([&] { return ++waited > 120; });
    EXPECT_EQ(a->contexts().core.onlineRandomSeed().seed, seedA);
    EXPECT_EQ(a->seat(), seatA);
    EXPECT_EQ(heardA.left, 0);
    EXPECT_EQ(heardB.left, 0);
    EXPECT_TRUE(a->contexts().game.isGameStart());
    EXPECT_TRUE(a->mirror().InRoom() && b->mirror().InRoom());
    // And the match ends in step.
    ASSERT_TRUE(playOut(41)) << a->describe() << "\n" << b->describe();
    EXPECT_EQ(a->lastTally, b->lastTally);
}

TEST_F(PeerMatch, EveryEndOfABluetoothGameTellsTheOtherPhoneAndSwitchesTheRadioOff) {
    auto bothOn = [&] {
        a->bluetooth().radioOn = b->bluetooth().radioOn = true;
        linkBluetooth();
        EXPECT_TRUE(until([&] { return bothStarted(); }));
        frames(0.5);
    };
    auto ended = [](PeerPhone& phone) {
        return !phone.contexts().core.isBluetoothGame() && !phone.bluetooth().radioOn;
    };
    // The main-menu button.
    bothOn();
    a->contexts().game.isMainMenuClicked(true);
    ASSERT_TRUE(until([&] { return ended(*a) && ended(*b); }, 5));
    // The link is lost.
    bothOn();
    a->bluetooth().linked = b->bluetooth().linked = false;
    a->bluetooth().disconnect();
    b->bluetooth().disconnect();
    ASSERT_TRUE(until([&] { return ended(*a) && ended(*b); }, 5));
    EXPECT_FALSE(a->contexts().game.isGameStart());
    // A declined rematch at the result: the other phone shows the rematch as off.
    bothOn();
    ASSERT_TRUE(playOut(4)) << a->describe() << "\n" << b->describe();
    struct Heard : core_state::IOpponentLeftScoreScreenListener {
        void OnOpponentLeftScoreScreen(core_state::CoreEntity&) override { ++left; }
        int left = 0;
    } heard;
    a->contexts().core.createEntity().AddOpponentLeftScoreScreenListener(&heard);
    b->contexts().core.createEntity().isRematchDeclinedClicked(true);
    ASSERT_TRUE(until([&] { return ended(*b) && heard.left == 1; }, 5))
        << ended(*b) << heard.left << b->contexts().core.isBluetoothGame() << b->bluetooth().radioOn
        << a->contexts().core.isOnWinnerPanel();
    // The quit button: the leave message, and two seconds later the end.
    a->contexts().core.isOnWinnerPanel(false);
    a->contexts().game.isMainMenuClicked(true);
    frames(0.2);
    bothOn();
    a->contexts().core.isILeftBluetoothGame(true);
    ASSERT_TRUE(until([&] { return ended(*a) && ended(*b); }, 5));
    // A line left over from the link tells of no leave once the game is over.
    struct Gone : core_state::IOpponentLeftBluetoothGameListener {
        void OnOpponentLeftBluetoothGame(core_state::CoreEntity&) override { ++heard; }
        int heard = 0;
    } gone;
    b->contexts().core.createEntity().AddOpponentLeftBluetoothGameListener(&gone);
    b->play().multiPlayer().OnBlueToothMessageReceveid("18|18");
    frames(0.2);
    EXPECT_EQ(gone.heard, 0);
    // No room to close once the other has gone.
    a->play().matchMaking().MakeMyRoomNotJoinable();
}

TEST_F(PeerMatch, ATapWhileStillConnectingIsHeardOnceTheServerHasWelcomedThePhone) {
    struct Heard : relay::ITwmCallbacks {
        explicit Heard(relay::TarnwickMirror& m) : mirror(m) {}
        void OnTwConnectedToMaster() override {
            ++connected;
            registeredWhenHeard = mirror.MyConnectionId() != 0;
        }
        relay::TarnwickMirror& mirror;
        int connected = 0;
        bool registeredWhenHeard = false;
    } heard(a->mirror());
    a->mirror().AddListener(&heard);
    a->mirror().ConnectToTheMaster();
    a->mirror().ConnectToTheMaster();  // the second tap, before the welcome
    ASSERT_TRUE(until([&] { return heard.connected >= 1; }));
    frames(1);
    EXPECT_EQ(heard.connected, 1);
    EXPECT_TRUE(heard.registeredWhenHeard);
    a->mirror().RemoveListener(&heard);
}

// The relay endpoint comes from the title data and is cached; "_Tcp" wins, a
// key gone from the title data leaves the cache, and the development switch
// points at the local server without caching it.
TEST_F(PeerMatch, TheRelayEndpointFollowsTheTitleDataAndItsCache) {
    model::Contexts& phone = a->contexts();
    engine::Preferences& prefs = a->engine().preferences();
    core_state::CoreEntity& backend = phone.core.createEntity();
    backend.isPlayfab(true);
    auto titleData = [&](std::map<std::string, std::string> data) {
        backend.ReplacePlayfabTitleData(std::move(data));
        frames(0.1);
    };
    const relay::AppSettings& used = a->mirror().appSettings();
    struct Case {
        std::map<std::string, std::string> data;
        std::string server;
        int port;
        bool udp;
        bool tcpCached;
    };
    const std::vector<Case> cases = {
        {{{"TransferToMirror", "relay.test_7777_Udp"}}, "relay.test", 7777, true, false},
        {{{"TransferToMirror", "relay.test_7777_Udp"},
          {"TransferToMirror_Tcp", "other.test_7001_Tcp"}},
         "other.test",
         7001,
         false,
         true},
        // The transport is UDP only for "Udp" exactly.
        {{{"TransferToMirror", "relay.test_7002_udp"}}, "relay.test", 7002, false, false},
        // A value that does not read changes nothing.
        {{{"TransferToMirror", "relay.test_port_Udp"}}, "relay.test", 7002, false, false},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.data.begin()->second);
        titleData(step.data);
        EXPECT_EQ(used.Server, step.server);
        EXPECT_EQ(used.PortRealtime, step.port);
        EXPECT_EQ(used.Protocol == relay::ConnectionProtocol::Udp, step.udp);
        EXPECT_EQ(prefs.hasKey("TransferToMirror_Tcp"), step.tcpCached);
    }
    EXPECT_EQ(prefs.getString("TransferToMirror"), "relay.test_7002_udp");
    EXPECT_FALSE(phone.core.isUseSelfHostedServerInstead());
    titleData({{"Dorran_Photon_Realtime", "any"}});
    EXPECT_TRUE(phone.core.isUseSelfHostedServerInstead());
    EXPECT_FALSE(prefs.hasKey("TransferToMirror"));
    // The development switch: the local server, and nothing cached for it.
    b->useLocalServer = true;
    core_state::CoreEntity& other = b->contexts().core.createEntity();
    other.isPlayfab(true);
    other.ReplacePlayfabTitleData({{"TransferToMirror", "relay.test_7777_Udp"}});
    frames(0.1);
    EXPECT_EQ(b->mirror().appSettings().Server, "127.0.0.1");
    EXPECT_EQ(b->mirror().appSettings().PortRealtime, 7778);
    EXPECT_EQ(b->mirror().appSettings().Protocol, relay::ConnectionProtocol::Udp);
    EXPECT_FALSE(b->engine().preferences().hasKey("TransferToMirror"));
}

// Against the bot the computer answers most emojis after a few seconds, from
// its table; muted, it answers nothing.
TEST_F(PeerMatch, TheBotAnswersEmojisByItsTableUnlessChatIsMuted) {
    model::Contexts& phone = a->contexts();
    phone.game.isOfflineGame(true);
    phone.game.isVsBotGame(true);
    frames(0.5);
    struct Heard : model::IEmojiChatListener {
        explicit Heard(PeerPhone& p) : phone(p) {}
        void OnEmojiChat(GameEntity& e, int pack, int emoji) override {
            if (e.isRecieved()) {
                answers.push_back({pack, emoji, e.isTextEmoji()});
                seconds.push_back(phone.engine().clock().time() - sentAt);
            }
        }
        struct Answer {
            int pack, emoji;
            bool text;
        };
        PeerPhone& phone;
        std::vector<Answer> answers;
        std::vector<double> seconds;
        double sentAt = 0;
    } heard(*a);
    phone.game.createEntity().AddEmojiChatListener(&heard);
    auto send = [&](int pack, int emoji, bool text) {
        GameEntity& e = phone.game.createEntity();
        e.AddEmojiChat(pack, emoji);
        e.isSend(true);
        if (text) {
            e.isTextEmoji(true);
        } else {
            e.isFaceEmoji(true);
        }
        heard.sentAt = a->engine().clock().time();
        frames(6.5);
    };
    for (int i = 0; i < 10; ++i) send(500, 4, true);
    ASSERT_GE(heard.answers.size(), 5U);
    for (std::size_t i = 0; i < heard.answers.size(); ++i) {
        EXPECT_EQ(heard.answers[i].pack, 500);
        EXPECT_EQ(heard.answers[i].emoji, 6);
        EXPECT_TRUE(heard.answers[i].text);
        EXPECT_GE(heard.seconds[i], 2.4);
        EXPECT_LE(heard.seconds[i], 5.6);
    }
    // A pack the bot does not know: no answer.
    heard.answers.clear();
    for (int i = 0; i < 5; ++i) send(3, 0, false);
    EXPECT_TRUE(heard.answers.empty());
    phone.core.isMuteChat(true);
    for (int i = 0; i < 5; ++i) send(500, 4, true);
    EXPECT_TRUE(heard.answers.empty());
    EXPECT_FALSE(phone.game.hasBotChatDelay());
}

}  // namespace
}  // namespace velmora::testing
