// One phone with the whole match flow, the online features among them, against
// the computer: the turn clock running out and the faces of the bot's cards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "core_state/core_listeners.h"
#include "model/game_listeners.h"
#include "online/peer_phone.h"
#include "relay/server/loopback_relay.h"

namespace velmora::testing {
namespace {

class OnePhone : public ::testing::Test {
  protected:
    OnePhone()
        : relay_(net::Transport::Tcp,
                 std::filesystem::temp_directory_path() /
                     ("velmora-one-phone-relay-" + std::to_string(::getpid()))),
          phone(std::make_unique<PeerPhone>("P1", relay_.loop(), relay_.port())) {}

    model::Contexts& contexts() { return phone->contexts(); }
    float turnTime() {
        return static_cast<float>(contexts().meta.gameConfigService().Service->turnTime());
    }
    void startOffline() {
        contexts().core.isOfflineGameClicked(true);
        for (int i = 0; i < 10 && !contexts().game.isGameStart(); ++i) phone->frame();
        phone->frame();  // the bot match names the local seat one frame later
        ASSERT_TRUE(contexts().game.isGameStart());
    }

    relay::LoopbackRelay relay_;
    std::unique_ptr<PeerPhone> phone;
};

struct LeftListener : core_state::IYouLeftOnlineMatchListener {
    int heard = 0;
    void OnYouLeftOnlineMatch(core_state::CoreEntity&) override { ++heard; }
};

struct NoInternetListener : core_state::INoInternetListener {
    int heard = 0;
    void OnNoInternet(core_state::CoreEntity&) override { ++heard; }
};

// Without any network, the friend-room button and a relay connection attempt in
// one frame raise one notice.
TEST_F(OnePhone, TwoActionsRefusedOfflineInOneFrameRaiseOneNotice) {
    NoInternetListener listener;
    contexts().core.createEntity().AddNoInternetListener(&listener);
    phone->frame();
    contexts().core.isInternetAvailable(false);
    phone->networkReachable = false;
    phone->play().friends().OnPlayWithFriendClicked("1234");
    phone->play().friends().OnPlayWithFriendClicked("1234");
    phone->play().matchMaking().AuthenticateToPhotonMasterServer();
    bool raised = false;
    EXPECT_NO_THROW(raised = contexts().core.isNoInternet());
    EXPECT_TRUE(raised);
    phone->frame();
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(phone->failureCount(), 0U) << phone->failureText();
    EXPECT_FALSE(contexts().core.isNoInternet());
}

TEST_F(OnePhone, ARunOutClockForfeitsOnlyAPlayerWhoHasNotPlayed) {
    // A match against the computer standing in for an opponent not found: the
    // clock forfeits a local player who sat out the turn, and only stops for
    // one who has played, while their pass or jack's pause still runs, and on
    // the bot's turn. Both happen in the frame the clock passes the turn time.
    struct Case {
        const char* name;
        bool botsTurn;
        bool noMoreMove;
        bool jackPausing;
        int forfeits;
    };
    for (const Case& c :
         {Case{"sat out", false, false, false, 1}, Case{"pass pending", false, true, false, 0},
          Case{"jack pausing", false, false, true, 0}, Case{"bot's turn", true, false, false, 0}}) {
        SCOPED_TRACE(c.name);
        phone = std::make_unique<PeerPhone>(std::string("clock-") + c.name, relay_.loop(),
                                            relay_.port());
        LeftListener listener;
        contexts().core.createEntity().AddYouLeftOnlineMatchListener(&listener);
        contexts().game.isVsBotGame(true);  // the bot's set-up deals at once
        for (int i = 0; i < 5; ++i) phone->frame();
        ASSERT_TRUE(contexts().game.isGameStart());
        ASSERT_EQ(phone->seat(), 2);
        contexts().game.ReplaceTurn(c.botsTurn ? 1 : 2);
        phone->frame(2);
        if (c.noMoreMove) contexts().game.isNoMoreMove(true);
        if (c.jackPausing) {
            for (GameEntity* card : contexts().game.getGroup(GameMatcher::Player).entities()) {
                if (card->player().playerID == 2) {
                    card->ReplaceJackDelayTimer(0.0F);
                    break;
                }
            }
        }
        GameEntity& clock = *contexts().game.turnEntity();
        // Half a frame short of the turn time: the next frame runs it out.
        clock.ReplaceGameTimer(turnTime() - static_cast<float>(PeerPhone::kFrame / 2));
        phone->frame();
        EXPECT_FALSE(clock.hasGameTimer());  // the clock stops in every case
        EXPECT_EQ(listener.heard, c.forfeits);
        phone->frame(10);
        EXPECT_EQ(listener.heard, c.forfeits);
    }
}

TEST_F(OnePhone, AnOfflineClockThatRunsOutOnlyStops) {
    phone->engine().random().setSeed(4);
    startOffline();
    LeftListener listener;
    contexts().core.createEntity().AddYouLeftOnlineMatchListener(&listener);
    phone->wait(30);  // nobody taps
    ASSERT_TRUE(contexts().game.hasTurn());
    EXPECT_EQ(contexts().game.turn().turnID, phone->seat());
    EXPECT_FALSE(contexts().game.turnEntity()->hasGameTimer());
    EXPECT_EQ(listener.heard, 0);
}

TEST_F(OnePhone, TheBotsCardsShowTheirFaceOnTheTableButNotInTheWonPile) {
    model::GameContext& game = contexts().game;
    phone->engine().random().setSeed(12);
    startOffline();
    std::map<GameEntity*, int> hiddenOnTable;
    std::map<GameEntity*, int> shownWon;
    int longestHidden = 0;
    int longestShownWon = 0;
    std::uint64_t moves = 12;
    for (int frame = 0; frame < 60 * 600 && phone->finished == 0; ++frame) {
        phone->localMove(moves);
        phone->frame();
        if (phone->finished != 0) break;
        for (GameEntity* card : game.getGroup(GameMatcher::Card).entities()) {
            const bool won = card->hasWonByPlayer();
            if (card->hasMid() && !won && card->isHiddenCard()) {
                longestHidden = std::max(longestHidden, ++hiddenOnTable[card]);
            } else {
                hiddenOnTable.erase(card);
            }
            if (won && !card->isHiddenCard()) {
                longestShownWon = std::max(longestShownWon, ++shownWon[card]);
            } else {
                shownWon.erase(card);
            }
        }
    }
    ASSERT_EQ(phone->finished, 1) << phone->describe();
    // The bot puts its card down late in a frame and the next frame turns it
    // up; a card is face down from the frame after it is won.
    EXPECT_LE(longestHidden, 1);
    EXPECT_LE(longestShownWon, 1);
}

}  // namespace
}  // namespace velmora::testing
