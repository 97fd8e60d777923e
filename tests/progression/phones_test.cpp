// Coins on real phones: two whole games with their scenes, their own backends
// and a relay server on loopback, played with taps as their players would.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QQuickItem>
#include <QUrl>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "model/game_matcher.h"
#include "online/online_play.h"
#include "opened_pages.h"
#include "platform/net/event_loop.h"
#include "platform/qt/scene_host.h"
#include "platform/qt/shaped_text.h"
#include "relay/server/relay_server_app.h"
#include "shell/text/text_reader.h"
#include "test_phone.h"

namespace velmora::testing {

namespace {

using model::GameEntity;
using model::GameMatcher;

// One step of game time. Waits given in seconds are divided by this and cut to a whole number of
// frames, so 30 seconds is about 900 frames.
constexpr double kFrame = 1.0 / 30;

// Reads the balance held in the core context, not the label on screen. The label can lag behind
// it, so the tests check coinCountEn separately.
int credit(TestPhone& phone) {
    return phone.phone().contexts().core.credit().Value;
}

// One line of match state for a failed assertion. gtest evaluates streamed operands only when the
// check fails, so a passing run does not pay for building it.
std::string describe(TestPhone& phone) {
    model::Contexts& world = phone.phone().contexts();
    model::GameContext& game = world.game;
    // The seat and turn components may be absent, so each is tested before it is read, and 0 in
    // the text stands for a missing one.
    std::string text =
        "seat " + std::to_string(world.core.hasSelf() ? world.core.self().playerID : 0) +
        " start " + std::to_string(game.isGameStart()) + " turn " +
        std::to_string(game.hasTurn() ? game.turn().turnID : 0) + " confirmed " +
        std::to_string(game.isMyTurnConfirmed()) + " selected " +
        std::to_string(game.selectedCardEntity() != nullptr) + " winer " +
        std::to_string(game.hasWiner()) + " last tap: " + phone.lastFailure().toStdString() + " |";
    // The online play object may not be in the scene; then its section is left out and the text
    // goes straight on to the cards.
    if (auto* play = phone.phone().sceneHost().find<online::OnlinePlay>()) {
        text += " pending " + std::to_string(play->pendingMoves().size()) + " [";
        // Each pending move prints as opcode:number/type, so two phones that wait for different
        // moves can be compared side by side.
        for (const online::PeerMove& m : play->pendingMoves()) {
            text += std::to_string(m.opcode) + ":" + std::to_string(m.number) + "/" +
                    std::to_string(static_cast<int>(m.type)) + " ";
        }
        text += "] capture " + std::to_string(play->captureInProgress().size()) + " refused [";
        for (const std::string& r : play->refusedMoves()) text += r + " ";
        text += "] |";
    }
    // Won cards and deck cards are skipped, which leaves those still in play. The suffixes are p
    // and the seat, m for the middle and s for selected: a name ending in "p1s" is held by player
    // 1 and selected.
    for (GameEntity* card : game.getGroup(GameMatcher::Card).entities()) {
        if (card->hasWonByPlayer() || card->isDeck()) continue;
        text += " " + cardName(*card).toStdString() +
                (card->hasPlayer() ? "p" + std::to_string(card->player().playerID) : "") +
                (card->hasMid() ? "m" : "") + (card->isSelectedCard() ? "s" : "");
    }
    return text;
}

// gtest builds a new fixture for each test, so every match here gets its own relay and its own
// pair of phones.
class CoinsOnPhones : public ::testing::Test {
  protected:
    CoinsOnPhones() {
        relay::RelayServerConfig config;
        // Port 0 lets the system pick a free port, so test runs side by side do not collide on a
        // fixed one.
        config.port = 0;
        config.headless = true;
        // The process id keeps parallel test processes apart. Tests within one process share this
        // path, so the destructor has to clear it before the next one starts.
        config.dataDir = std::filesystem::temp_directory_path() /
                         ("velmora-coins-relay-" + std::to_string(::getpid()));
        relayDir_ = config.dataDir;
        relay_ =
            std::make_unique<relay::RelayServerApp>(loop_, config, [](std::string_view, bool) {});
        // An empty optional means the server started. EXPECT is used because ASSERT returns from
        // its function, which a constructor does not allow.
        EXPECT_EQ(relay_->StartServer(), std::nullopt);
        // The real port is known only after the start, and both phones need it, so they are made
        // last.
        const std::uint16_t port = relay_->network().boundPort();
        a = std::make_unique<TestPhone>("coins-a", true, std::nullopt, port);
        b = std::make_unique<TestPhone>("coins-b", true, std::nullopt, port);
    }
    ~CoinsOnPhones() override {
        // The phones go before the relay they are connected to, and the relay before the folder it
        // was given as its data directory.
        a.reset();
        b.reset();
        relay_.reset();
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::filesystem::remove_all(relayDir_, ignored);
    }

    // One frame on each phone, with the relay served in between.
    void frame() {
        // Serves the relay until a poll handles nothing, with a cap of 50 so that constant traffic
        // cannot hold up the frame.
        for (int i = 0; i < 50 && loop_.poll() > 0; ++i) {
        }
        a->step(1, kFrame);
        b->step(1, kFrame);
    }
    // Frames until `done`, or false after `seconds` of game time.
    bool until(const std::function<bool()>& done, double seconds = 30) {
        // The condition is tested before each frame and once more after the last, so one that
        // becomes true in the final frame still counts.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            frame();
            // Game time is simulated: a full wait of 30 seconds sleeps about 900 times 300
            // microseconds, roughly 0.27 seconds of real time besides the work of the frames.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    void frames(double seconds) {
        until([] { return false; }, seconds);
    }
    bool bothShow(const char* name) {
        // The item must exist on both phones, since the result of find is used without a null
        // test.
        return a->find(name)->isVisible() && b->find(name)->isVisible();
    }
    // Both play with taps until both show the result.
    bool playOut() {
        return until(
            [&] {
                // The condition itself makes the moves, so each phone gets one tapMove per frame.
                // What tapMove returns is not looked at; progress is judged by the result panels
                // alone, within 900 seconds of game time.
                a->tapMove();
                b->tapMove();
                return bothShow("resultPanel");
            },
            900);
    }
    // The result's menu button, then the full-screen ad that follows, on both.
    void backToMenu() {
        frames(0.6);
        for (TestPhone* phone : {a.get(), b.get()}) {
            // A failed ASSERT leaves only this helper, not the test. Callers therefore wrap such
            // helpers in ASSERT_NO_FATAL_FAILURE.
            ASSERT_TRUE(phone->tap("resultMenuButton")) << phone->lastFailure().toStdString();
        }
        frames(1.2);
        for (TestPhone* phone : {a.get(), b.get()}) {
            const QQuickItem* ad = phone->find("housePlaceholder");
            // The ad is optional: a missing or hidden one is passed over, and a visible one must
            // close or the helper fails.
            if (ad != nullptr && ad->isVisible()) {
                ASSERT_TRUE(phone->tap("houseAdClose")) << phone->lastFailure().toStdString();
            }
        }
        frames(0.5);
    }

    // Both reach the menu of a fresh install, signed in to their backends,
    // which online play needs.
    void freshOnMenus() {
        for (TestPhone* phone : {a.get(), b.get()}) {
            ASSERT_TRUE(phone->waitForMenu());
            ASSERT_TRUE(phone->closeStartPanels()) << phone->lastFailure().toStdString();
        }
        // Signing in takes frames on both phones, so this polls until both backend entities exist
        // and hold an id.
        ASSERT_TRUE(until([&] {
            for (TestPhone* phone : {a.get(), b.get()}) {
                core_state::CoreEntity* backend = phone->phone().contexts().core.playfabEntity();
                if (backend == nullptr || !backend->hasPlayfabId()) return false;
            }
            return true;
        }));
        for (TestPhone* phone : {a.get(), b.get()}) {
            EXPECT_EQ(credit(*phone), 10);
            EXPECT_EQ(phone->text("coinCountEn"), QStringLiteral("10"));
        }
    }

    // Phone a: a public profile with both handles; phone b: a closed one with
    // an Instagram handle only. Each with its own avatar, card back and wins.
    void fillProfiles() {
        // The profiles are written straight into the contexts, before any search. Avatar, wins and
        // state differ between the phones, so a phone that showed its own data as the opponent's
        // would fail the later checks.
        core_state::CoreContext& one = a->phone().contexts().core;
        one.ReplaceCurrentAvatar(2);
        one.ReplaceCurrentCardBack(1);
        one.ReplaceInstagramClicked("ali.a");
        one.ReplaceTelegramClicked("ali_t");
        one.ReplaceStateClicked(12);  // Ilam
        one.ReplaceMyWins(7);
        core_state::CoreContext& two = b->phone().contexts().core;
        // No card back is set here, which is why phone a later expects index 0 from its opponent.
        two.ReplaceCurrentAvatar(3);
        two.ReplaceInstagramClicked("bee");
        two.ReplaceStateClicked(7);  // Fars
        two.ReplaceMyWins(11);
        two.isMyProfilePublic(false);
        // Lets both phones run a few frames with the new values before the match is sought.
        frames(0.2);
    }

    // Once the match has begun each phone holds what the other sent; during
    // the match the pages only warn, for two seconds.
    void seesTheOthersProfile() {
        // The opponent's wins serve as the sign that the profile has arrived; the other fields are
        // read straight afterwards without another wait.
        ASSERT_TRUE(until([&] {
            return a->phone().contexts().core.hasOpponentWins() &&
                   b->phone().contexts().core.hasOpponentWins();
        }));
        core_state::CoreContext& one = a->phone().contexts().core;
        EXPECT_EQ(one.opponentAvatar().id, 3);
        EXPECT_EQ(one.opponentCardBack().cardBackIndex, 0);
        // ASSERT rather than EXPECT, because the next line reads the component that must be
        // present.
        ASSERT_TRUE(one.hasOpponentInstagram());
        EXPECT_EQ(one.opponentInstagram().value, "bee");
        EXPECT_FALSE(one.hasOpponentTelegram());
        EXPECT_EQ(one.opponentState().value, core_state::StatesEnum::Fars);
        EXPECT_EQ(one.opponentWins().value, 11);
        EXPECT_TRUE(one.isOpponentProfilePublic());  // closed
        core_state::CoreContext& two = b->phone().contexts().core;
        EXPECT_EQ(two.opponentAvatar().id, 2);
        EXPECT_EQ(two.opponentCardBack().cardBackIndex, 1);
        ASSERT_TRUE(two.hasOpponentInstagram() && two.hasOpponentTelegram());
        EXPECT_EQ(two.opponentInstagram().value, "ali.a");
        EXPECT_EQ(two.opponentTelegram().value, "ali_t");
        EXPECT_EQ(two.opponentState().value, core_state::StatesEnum::Ilam);
        EXPECT_EQ(two.opponentWins().value, 7);
        // The flag reads opposite to its name: false here for the public profile of phone a, and
        // true above for the closed one of phone b.
        EXPECT_FALSE(two.isOpponentProfilePublic());

        // The table takes taps once its deal has settled.
        ASSERT_TRUE(until([&] { return b->whyNotTappable("opponentProfileButton").isEmpty(); }, 10))
            << b->whyNotTappable("opponentProfileButton").toStdString();
        ASSERT_TRUE(b->tap("opponentProfileButton")) << b->lastFailure().toStdString();
        frames(0.6);
        ASSERT_TRUE(b->tap("opponentInstagram")) << b->lastFailure().toStdString();
        const QString warning =
            QStringLiteral("تنها پس از اتمام بازي مي توانيد اين صفحه را باز کنيد.");
        // The two checks bracket the two seconds of the warning: about 1.9 seconds after the tap
        // it still shows, and 0.3 seconds later, at about 2.2, it is gone.
        frames(1.9);
        EXPECT_EQ(b->text("opponentNoticeFa"), warning);
        EXPECT_NEAR(b->find("opponentNotice")->scale(), 1.15, 0.01);
        frames(0.3);
        EXPECT_NE(b->text("opponentNoticeFa"), warning);
        // During the match the tap must end in the warning alone, with no page opened.
        EXPECT_TRUE(pages.pages.empty());
        // The panel is closed again because the match is played on with taps right after this.
        ASSERT_TRUE(b->tap("opponentProfilePanelClose")) << b->lastFailure().toStdString();
        frames(0.6);
    }

    // From the result, each opens the other's profile: the public one's page
    // opens, the closed one's shows its cover.
    void opensTheOthersPagesAfterTheMatch() {
        frames(0.6);
        for (TestPhone* phone : {a.get(), b.get()}) {
            ASSERT_TRUE(phone->tap("resultOpponentProfileButton"))
                << phone->lastFailure().toStdString();
        }
        frames(0.6);
        EXPECT_TRUE(a->find("opponentClosedCover")->isVisible());
        // whyNotTappable gives an empty string for an item that can be tapped, so any text here
        // means the closed profile's button is out of reach.
        EXPECT_FALSE(a->whyNotTappable("opponentInstagram").isEmpty());
        ASSERT_TRUE(b->tap("opponentInstagram")) << b->lastFailure().toStdString();
        // Comparing the whole list also proves that exactly one page was opened, built from the
        // handle set in fillProfiles.
        EXPECT_EQ(pages.pages, std::vector<std::string>{"https://www.instagram.com/ali.a"});
        for (TestPhone* phone : {a.get(), b.get()}) {
            // The panels must be gone before backToMenu taps the result's menu button.
            ASSERT_TRUE(phone->tap("opponentProfilePanelClose"))
                << phone->lastFailure().toStdString();
        }
    }

    OpenedPages pages;
    // Declared before the relay, which is built on it. Members are destroyed in reverse order, so
    // the loop outlives the relay.
    net::EventLoop loop_;
    std::unique_ptr<relay::RelayServerApp> relay_;
    std::filesystem::path relayDir_;
    std::unique_ptr<TestPhone> a, b;
};

// A fresh install holds 10 coins, and a friend match, played to its end,
// moves neither balance.
TEST_F(CoinsOnPhones, AFreshInstallHasTenCoinsAndAFriendMatchChangesNeither) {
    ASSERT_NO_FATAL_FAILURE(freshOnMenus());
    for (TestPhone* phone : {a.get(), b.get()}) {
        ASSERT_TRUE(phone->tap("playPersonButton")) << phone->lastFailure().toStdString();
        frames(0.8);
        ASSERT_TRUE(phone->tap("playFriendButton")) << phone->lastFailure().toStdString();
        frames(0.8);
        ASSERT_TRUE(phone->tap("friendCode")) << phone->lastFailure().toStdString();
        // Both phones type the same code, which is what brings them into one room.
        phone->type(QStringLiteral("4321"));
        ASSERT_TRUE(phone->tap("friendPlay")) << phone->lastFailure().toStdString();
    }
    TestPhone* host = nullptr;  // the room's first member starts the match
    ASSERT_TRUE(until([&] {
        for (TestPhone* phone : {a.get(), b.get()}) {
            // The start button becomes tappable on the host, so polling both phones finds it
            // without assuming who joined first.
            if (phone->whyNotTappable("friendStart").isEmpty()) host = phone;
        }
        return host != nullptr;
    }));
    ASSERT_TRUE(host->tap("friendStart")) << host->lastFailure().toStdString();
    ASSERT_TRUE(until([&] {
        return a->phone().contexts().game.isGameStart() && b->phone().contexts().game.isGameStart();
    }));
    frames(0.2);
    for (TestPhone* phone : {a.get(), b.get()}) {
        model::Contexts& world = phone->phone().contexts();
        EXPECT_TRUE(world.core.isOnFriendGame());
        // The friends panel closed with the start, and the room's forming ended.
        EXPECT_FALSE(world.core.isFormingOnlineGameUsingFriendsSection());
    }
    ASSERT_TRUE(playOut()) << describe(*a) << "\n" << describe(*b);
    ASSERT_NO_FATAL_FAILURE(backToMenu());
    // Neither fee nor prize applies to a friend match, so both keep the 10 they began with.
    for (TestPhone* phone : {a.get(), b.get()}) EXPECT_EQ(credit(*phone), 10);
}

// A random match ends 18 to 0, and the loser's next search is refused with the
// not-enough-coins toast.
TEST_F(CoinsOnPhones, ARandomMatchEndsEighteenToNothingAndTheLosersSearchIsRefused) {
    ASSERT_NO_FATAL_FAILURE(freshOnMenus());
    ASSERT_NO_FATAL_FAILURE(fillProfiles());
    for (TestPhone* phone : {a.get(), b.get()}) {
        ASSERT_TRUE(phone->tap("playPersonButton")) << phone->lastFailure().toStdString();
        frames(0.8);
        ASSERT_TRUE(phone->tap("playOnlineButton")) << phone->lastFailure().toStdString();
    }
    ASSERT_TRUE(until([&] {
        return a->phone().contexts().game.isGameStart() && b->phone().contexts().game.isGameStart();
    }));
    // Rules out a match against a bot, which would also set the start flag.
    EXPECT_FALSE(a->phone().contexts().game.isVsBotGame());
    // The fee equals the whole starting balance: 10 - 10 = 0, already taken when the match starts.
    EXPECT_EQ(credit(*a), 0);  // the fee
    EXPECT_EQ(credit(*b), 0);
    ASSERT_NO_FATAL_FAILURE(seesTheOthersProfile());
    ASSERT_TRUE(playOut()) << describe(*a) << "\n" << describe(*b);
    // Read before leaving for the menu and used only in a failure message; 0 means no winner was
    // recorded.
    const int winnerSeat = a->phone().contexts().game.hasWiner()
                               ? a->phone().contexts().game.winer().winerPlayerID
                               : 0;
    ASSERT_NO_FATAL_FAILURE(opensTheOthersPagesAfterTheMatch());
    ASSERT_NO_FATAL_FAILURE(backToMenu());
    // Both phones paid 10 and received 18, so equal balances of 18 mark the tie. The skip ends the
    // test here, since the refused search needs a loser.
    if (credit(*a) == 18 && credit(*b) == 18) {
        // A tie is each phone's win and pays both: there is no loser this time.
        GTEST_SKIP() << "the match was a tie";
    }
    // The winner is picked by balance. If neither phone had 18, this would choose b and the check
    // below would fail.
    TestPhone& winner = credit(*a) == 18 ? *a : *b;
    TestPhone& loser = &winner == a.get() ? *b : *a;
    EXPECT_EQ(credit(winner), 18) << "seat " << winnerSeat;
    EXPECT_EQ(credit(loser), 0);
    frames(3.5);  // the gain is counted up after its pause
    EXPECT_EQ(winner.text("coinCountEn"), QStringLiteral("18"));
    EXPECT_EQ(loser.text("coinCountEn"), QStringLiteral("0"));

    // The loser cannot pay for another search: the toast says so, nothing searches.
    ASSERT_TRUE(loser.tap("playPersonButton")) << loser.lastFailure().toStdString();
    frames(0.8);
    ASSERT_TRUE(loser.tap("playOnlineButton")) << loser.lastFailure().toStdString();
    frames(1.0);
    EXPECT_TRUE(loser.find("toast")->isVisible());
    const std::string refusal =
        "به اندازه کافی سکه ندارید. برای تهیه سکه روی آیکون سکه بالای صفحه کلیک کنید.";
    // The expected text goes through the same Persian conversion and shaping as the label, as the
    // raw string would not match the drawn form.
    EXPECT_EQ(loser.text("toastText"),
              qt::drawFormOfShaped(QString::fromStdString(shell::convertToPersian(refusal))));
    // With the cancel buttons of both searching and connecting out of reach, neither panel is up.
    EXPECT_FALSE(loser.whyNotTappable("searchCancel").isEmpty());  // no search panel
    EXPECT_FALSE(loser.whyNotTappable("connectingCancel").isEmpty());
    EXPECT_FALSE(loser.phone().contexts().core.isPhotonSearchingForOpponent());
}

// The first offline win of each day pays 18 coins, once.
TEST(CoinsOnAPhone, TheFirstOfflineWinOfEachDayPaysOnce) {
    TestPhone phone("first-win");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    // Noon local time on a day of January 2027. The month stays 0, which is January, tm_year
    // counts from 1900, and -1 leaves daylight saving to mktime. Noon keeps the date well away
    // from midnight.
    auto local = [](int day) {
        std::tm parts{};
        parts.tm_year = 2027 - 1900;
        parts.tm_mday = day;
        parts.tm_hour = 12;
        parts.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&parts));
    };
    phone.engine().calendar().set(local(1));
    auto winOffline = [&phone] {
        ASSERT_TRUE(phone.tap("playComputerButton")) << phone.lastFailure().toStdString();
        phone.wait(2.5);
        ASSERT_TRUE(phone.phone().contexts().game.isGameStart());
        phone.phone().gameManager()->TestWinGame();  // the test build's winning control
        // Allows 3600 frames, 120 seconds of game time, for the result to appear.
        for (int i = 0; i < 60 * 60 && !phone.find("resultPanel")->isVisible(); ++i)
            phone.step(1, kFrame);
        ASSERT_TRUE(phone.find("resultPanel")->isVisible());
        phone.wait(0.6);
        ASSERT_TRUE(phone.tap("resultMenuButton")) << phone.lastFailure().toStdString();
        phone.wait(1.0);
        ASSERT_TRUE(phone.closeFullScreenAd()) << phone.lastFailure().toStdString();
    };
    winOffline();
    // The first win of the day pays: 10 + 18 = 28.
    EXPECT_EQ(credit(phone), 28);
    winOffline();
    // A second win on the same date adds nothing.
    EXPECT_EQ(credit(phone), 28);
    // Moving the calendar to the next date makes the prize due again: 28 + 18 = 46.
    phone.engine().calendar().set(local(2));
    winOffline();
    EXPECT_EQ(credit(phone), 46);
}

}  // namespace
}  // namespace velmora::testing
