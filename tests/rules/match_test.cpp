/*
 * Plays whole offline matches without a screen and compares the score the game stored with one
 * added up from the won cards. Each test seeds the engine's random source, starts an offline match
 * and steps frames to its end. Two tests pass the final state to expectSoundEnd, which relies on
 * recount; the third steps the frames itself to time the result and then resets the table.
 */
#include <gtest/gtest.h>

#include "headless_match.h"

namespace velmora::testing {
namespace {

// The score worked out again from the won cards alone, seat 1 first; the sweeps
// are the game's own counters.
struct Recount {
    int score[2] = {0, 0};
    int won = 0;
};

// Meant for a finished match. Without sweeps a full deck is worth 20 points: four aces and four
// jacks at 1, the ten of diamonds at 3, the two of clubs at 2, and 7 for the most clubs.
Recount recount(model::Contexts& contexts) {
    Recount r;
    int clubs[2] = {0, 0};
    for (GameEntity* card : contexts.game.getGroup(GameMatcher::WonByPlayer).entities()) {
        // Seats are numbered 1 and 2; the arrays start at 0.
        const int s = card->wonByPlayer().playerID - 1;
        const int number = card->card().cardNumber;
        const model::CardType type = card->card().type;
        ++r.won;
        if (type == model::CardType::Clubs) ++clubs[s];
        if (number == 1 || number == 11) r.score[s] += 1;
        if (number == 10 && type == model::CardType::Diamonds) r.score[s] += 3;
        if (number == 2 && type == model::CardType::Clubs) r.score[s] += 2;
    }
    // A full deck has 13 clubs, which cannot split evenly, so after a whole match there is no tie
    // here: 7 against 6 decides it.
    r.score[clubs[0] > clubs[1] ? 0 : 1] += 7;
    r.score[0] += 5 * contexts.game.player1Soors().value;
    r.score[1] += 5 * contexts.game.player2Soors().value;
    return r;
}

// The checks are EXPECTs, so one bad end reports the wrong count, scores and winner together.
void expectSoundEnd(HeadlessMatch& match) {
    model::Contexts& contexts = match.contexts();
    EXPECT_EQ(match.failureCount(), 0U) << match.describe();
    const Recount r = recount(contexts);
    EXPECT_EQ(r.won, 52);
    EXPECT_EQ(contexts.game.player1Score().value, r.score[0]);
    EXPECT_EQ(contexts.game.player2Score().value, r.score[1]);
    const int winner = contexts.game.winer().winerPlayerID;
    if (r.score[0] != r.score[1]) {
        EXPECT_EQ(winner, r.score[0] > r.score[1] ? 1 : 2);
    } else {
        EXPECT_EQ(winner, 2);  // a tie is the local player's win
    }
    EXPECT_EQ(contexts.game.remainingDeckCards().value, 0);
}

TEST(MatchTest, OfflineMatchesAgainstBothBrainsEndWithEveryCardWonAndAScoreThatRecounts) {
    for (bool smart : {false, true}) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE((smart ? "smart seed " : "normal seed ") + std::to_string(seed));
            HeadlessMatch match("recount-" + std::to_string(seed) + (smart ? "s" : "n"), smart);
            // Seeded before the start, so that whatever the start draws already follows the seed.
            match.engine().random().setSeed(static_cast<std::int32_t>(seed));
            match.startOffline();
            ASSERT_TRUE(match.contexts().game.isVsBotGame());
            EXPECT_EQ(match.contexts().core.self().playerID, 2);
            EXPECT_EQ(match.contexts().core.opponentName().value,
                      smart ? "Smart Bot" : "Android Bot");
            ASSERT_TRUE(match.playToEnd(seed)) << match.describe();
            expectSoundEnd(match);
        }
    }
}

TEST(MatchTest, SlowFramesNeitherHangAMatchNorLoseACard) {
    // A 0.25 s frame every few frames lets the bot's clocks overtake one another.
    for (bool smart : {false, true}) {
        for (std::uint64_t seed = 11; seed <= 14; ++seed) {
            SCOPED_TRACE((smart ? "smart seed " : "normal seed ") + std::to_string(seed));
            HeadlessMatch match("hitch-" + std::to_string(seed) + (smart ? "s" : "n"), smart);
            match.engine().random().setSeed(static_cast<std::int32_t>(seed));
            match.startOffline();
            ASSERT_TRUE(match.playToEnd(seed, 900, 7)) << match.describe();
            expectSoundEnd(match);
        }
    }
}

TEST(MatchTest, TheResultComesJustOverThreeSecondsAfterTheLastCardAndTheResetClearsTheTable) {
    HeadlessMatch match("result-pause");
    match.engine().random().setSeed(5);
    match.startOffline();
    std::uint64_t moves = HeadlessMatch::movesFor(5);
    model::GameContext& game = match.contexts().game;
    while (!game.isMatchFinish()) {
        match.localMove(moves);
        match.frame();
    }
    EXPECT_FALSE(game.isGameStart());
    // Counted in frames from the one that finished the match. The result can only be seen at a
    // frame's end, hence the upper bound of a few frames over 3 s.
    double waited = 0;
    while (!game.hasWiner()) {
        match.frame();
        waited += HeadlessMatch::kFrame;
    }
    EXPECT_GT(waited, 3.0);
    EXPECT_LT(waited, 3.0 + 3 * HeadlessMatch::kFrame);

    // The result panel asks for the reset; the table is gone at the end of that frame.
    match.contexts().core.createEntity().isResetGameContext(true);
    match.frame();
    EXPECT_TRUE(game.getGroup(GameMatcher::Card).empty());
    EXPECT_FALSE(game.hasWiner());
    // And the next match deals a fresh deck.
    match.startOffline();
    // Read without stepping a frame: the cards exist once startOffline returns, before they are
    // dealt to the seats.
    EXPECT_EQ(game.getGroup(GameMatcher::Card).count(), 52U);
}

}  // namespace
}  // namespace velmora::testing
