/*
 * Runs the match rules and the bot on a headless stepped clock, to check turns, captures, sweeps
 * and quitting when events fall close together. Some tests play whole matches; others lay out
 * cards by adding components to entities, run a few frames and read which components appeared or
 * went. Changes made between two frames are seen together by the next one, so the order of
 * assignments and frame() calls is the substance of each test. Seat 2 is the local player and seat
 * 1 the bot.
 */
#include <gtest/gtest.h>

#include "headless_match.h"

namespace velmora::testing {
namespace {

// The card gets a number and a suit but no seat, table slot or stock mark, so the caller must
// place it before the next frame. The context owns the entity; the reference only points to it.
GameEntity& putCard(model::Contexts& contexts, int number, model::CardType type) {
    GameEntity& card = contexts.game.createEntity();
    card.AddCard(number, type);
    return card;
}

TEST(FaultsTest, TheBotHandsTheTurnBackOnlyOnceItsCaptureIsCollectedAndItsJackHasSwept) {
    for (bool smart : {false, true}) {
        // Even seeds pass 5 as the hitch interval, so every fifth frame lasts 0.25 seconds; odd
        // seeds run at an even pace.
        for (std::uint64_t seed = 21; seed <= 26; ++seed) {
            SCOPED_TRACE((smart ? "smart seed " : "normal seed ") + std::to_string(seed));
            // The name becomes part of the temporary folder, so seed and mode are in it to keep
            // the twelve matches apart.
            HeadlessMatch match("settled-" + std::to_string(seed) + (smart ? "s" : "n"), smart);
            model::GameContext& game = match.contexts().game;
            int early = 0;
            // Runs after every frame and counts those in which the turn is already seat 2's while
            // the bot's capture is uncollected or a jack of seat 1 still has its delay running.
            // Counting lets the match play on, and the total is checked at the end.
            match.afterFrame = [&] {
                if (!game.hasTurn() || game.turn().turnID != 2) return;
                if (!game.getGroup(GameMatcher::WonByBot).empty()) ++early;
                for (GameEntity* jack : game.getGroup(GameMatcher::JackDelayTimer).entities()) {
                    if (jack->hasPlayer() && jack->player().playerID == 1) ++early;
                }
            };
            // Seeded before the start, so that the deal already follows the seed.
            match.engine().random().setSeed(static_cast<std::int32_t>(seed));
            match.startOffline();
            // Slow frames every few frames let the hand-back overtake the other clocks.
            ASSERT_TRUE(match.playToEnd(seed, 900, seed % 2 == 0 ? 5 : 0)) << match.describe();
            EXPECT_EQ(early, 0);
            // Both seats' winnings are in this one group, so a finished match must account for the
            // full deck.
            EXPECT_EQ(game.getGroup(GameMatcher::WonByPlayer).count(), 52U);
        }
    }
}

TEST(FaultsTest, MarksLeftAfterACaptureByRankTakeNothing) {
    HeadlessMatch match("marks-left");
    model::Contexts& contexts = match.contexts();
    // Seat 2's queen is the card in play: it still has its seat, lies in a table slot and is the
    // selected card.
    GameEntity& queen = putCard(contexts, 12, model::CardType::Hearts);
    queen.AddPlayer(2);
    queen.AddMid(0);
    queen.isSelectedCard(true);
    GameEntity& five = putCard(contexts, 5, model::CardType::Spades);
    GameEntity& six = putCard(contexts, 6, model::CardType::Spades);
    GameEntity& tableQueen = putCard(contexts, 12, model::CardType::Spades);
    five.AddMid(1);
    six.AddMid(2);
    tableQueen.AddMid(3);
    // A stock card and a card in seat 1's hand. With neither, the table could be given away as
    // leftovers, as in WithoutAnyCaptureTheLeftoversGoToTheLastMover, and five and six would be
    // won after all.
    putCard(contexts, 9, model::CardType::Clubs).isDeck(true);  // the match goes on
    putCard(contexts, 4, model::CardType::Clubs).AddPlayer(1);
    // All three are marked, but a queen takes only its own rank, so five and six keep their marks
    // once the queens are gone.
    for (GameEntity* card : {&five, &six, &tableQueen}) card->isSelectedForFishing(true);
    match.frame();
    EXPECT_EQ(tableQueen.wonByPlayer().playerID, 2);
    EXPECT_EQ(queen.wonByPlayer().playerID, 2);
    // Further frames give the rules a chance to act on the marks that remain.
    for (int i = 0; i < 3; ++i) match.frame();
    // Five and six make eleven, but no card is played any more.
    EXPECT_FALSE(five.hasWonByPlayer());
    EXPECT_FALSE(six.hasWonByPlayer());
    EXPECT_TRUE(five.hasMid());
    EXPECT_EQ(match.failureCount(), 0U) << match.describe();
}

TEST(FaultsTest, ADoubleTapOnTheChangeTurnButtonPassesOnce) {
    HeadlessMatch match("double-tap");
    model::Contexts& contexts = match.contexts();
    contexts.core.isManualChangeTurn(true);
    contexts.game.ReplaceTurn(2);
    // Without the no-more-move flag the button does nothing, even in manual mode and on one's own
    // turn.
    EXPECT_EQ(rules::onChangeTurnButtonClicked(contexts), 0);  // nothing played yet
    contexts.game.isNoMoreMove(true);
    EXPECT_EQ(rules::onChangeTurnButtonClicked(contexts), 1);
    // No frame runs between the two clicks, so the first must itself use up the right to pass.
    // Otherwise the second would act on a turn that is already seat 1's.
    EXPECT_EQ(rules::onChangeTurnButtonClicked(contexts), 0);
    EXPECT_EQ(contexts.game.turn().turnID, 1);
}

TEST(FaultsTest, WithoutAnyCaptureTheLeftoversGoToTheLastMover) {
    HeadlessMatch match("leftovers");
    model::Contexts& contexts = match.contexts();
    std::vector<GameEntity*> table;
    for (int number : {3, 7, 12})
        table.push_back(&putCard(contexts, number, model::CardType::Hearts));
    // The king takes only kings, so 3, 7 and 12 stay on the table and nobody has captured. With no
    // stock and no hand cards either, the match is at its end.
    GameEntity& last = putCard(contexts, 13, model::CardType::Spades);
    last.AddPlayer(2);
    table.push_back(&last);
    for (std::size_t i = 0; i < table.size(); ++i) table[i]->AddMid(static_cast<int>(i));
    contexts.game.ReplaceTurn(1);  // seat 2 played the last card; the turn has passed
    match.frame();
    // The seat on the last played card decides, not the current turn, and that card goes to seat 2
    // with the others.
    for (GameEntity* card : table) {
        ASSERT_TRUE(card->hasWonByPlayer());
        EXPECT_EQ(card->wonByPlayer().playerID, 2);
    }
    EXPECT_EQ(match.failureCount(), 0U) << match.describe();
}

TEST(FaultsTest, QuittingMidMatchClearsTheTableAndTheNextMatchesPlayOut) {
    HeadlessMatch match("quit");
    model::Contexts& contexts = match.contexts();
    match.engine().random().setSeed(9);
    match.startOffline();
    std::uint64_t moves = HeadlessMatch::movesFor(9);
    // Enough frames to be well into play; the assertion below makes sure the match hasn't ended or
    // failed to start.
    for (int i = 0; i < 700; ++i) {
        match.localMove(moves);
        match.frame();
    }
    ASSERT_TRUE(contexts.game.isGameStart());
    // A quit is requested by an entity carrying the flag, and the next frame must already have
    // cleared the cards.
    contexts.core.createEntity().isOnCurrentGameQuitClicked(true);
    match.frame();
    EXPECT_TRUE(contexts.game.getGroup(GameMatcher::Card).empty());
    std::size_t entitiesAfterFirst = 0;
    for (int round = 0; round < 3; ++round) {
        match.startOffline();
        ASSERT_TRUE(match.playToEnd(static_cast<std::uint64_t>(30 + round))) << match.describe();
        EXPECT_EQ(contexts.game.getGroup(GameMatcher::WonByPlayer).count(), 52U);
        contexts.core.createEntity().isResetGameContext(true);
        match.frame();
        // The first full match sets the baseline. If a match left even one entity behind after the
        // reset, the count would grow in the second or third round.
        const std::size_t entities = contexts.game.count() + contexts.core.count();
        if (round == 0) entitiesAfterFirst = entities;
        EXPECT_EQ(entities, entitiesAfterFirst);
    }
    EXPECT_EQ(match.failureCount(), 0U) << match.describe();
}

// A position laid out by hand. New cards without a seat would be dealt by the
// first frame, so they wait under a seat of nobody's until it has run.
class Position {
  public:
    // Keeps only a reference, so the match must outlive the position.
    explicit Position(HeadlessMatch& match) : match_(match) {}
    // To be called before lay(), whose first frame would otherwise find no parked card.
    GameEntity& card(int number, model::CardType type) {
        GameEntity& card = putCard(match_.contexts(), number, type);
        card.AddPlayer(kNobody);
        return card;
    }
    // Runs the first frame; then `hand`, `table` and `stock` say where cards lie,
    // and the counts of the score stand at nought, as the start of a match sets them.
    void lay(const std::vector<std::pair<GameEntity*, int>>& hand,
             const std::vector<GameEntity*>& table, const std::vector<GameEntity*>& stock) {
        // This frame has to come first, while every card is still parked. Cards named in none of
        // the three lists stay parked afterwards, until the test gives them a seat itself.
        match_.frame();
        model::GameContext& game = match_.contexts().game;
        game.ReplacePlayer1Aces(0);
        game.ReplacePlayer2Aces(0);
        game.ReplacePlayer1Jacks(0);
        game.ReplacePlayer2Jacks(0);
        game.ReplacePlayer1Soors(0);
        game.ReplacePlayer2Soors(0);
        game.ReplacePlayer1Clubs(0);
        game.ReplacePlayer2Clubs(0);
        // The stock mark goes on before the seat comes off, so a stock card never stands with
        // neither.
        for (GameEntity* card : stock) card->isDeck(true);
        for (GameEntity* card : stock) card->RemovePlayer();
        // A card's slot is its place in the list, so a test that adds a played card by hand takes
        // the next number, such as slot 1 after a single table card.
        for (std::size_t i = 0; i < table.size(); ++i) {
            table[i]->RemovePlayer();
            table[i]->AddMid(static_cast<int>(i));
        }
        for (auto [card, seat] : hand) card->ReplacePlayer(seat);
    }

  private:
    // Neither 1 nor 2, so neither seat counts these cards as its own.
    static constexpr int kNobody = 9;
    HeadlessMatch& match_;
};

// The turn reaches the player at the end of a frame; a tap before the next frame
// is the new move, not a leftover of the move that this change of turn clears.
TEST(FaultsTest, ACardTappedAsSoonAsTheTurnComesIsPlayedWhole) {
    for (bool afterADrop : {false, true}) {
        // The 8 needs a 3 to make eleven and finds only the 9, perhaps with the 4, so it is a
        // drop. The jack sweeps the 9. Both have to survive the clearing of seat 1's move.
        for (int number : {8, rules::kJack}) {
            SCOPED_TRACE(std::to_string(number) +
                         (afterADrop ? " after a drop" : " after a capture"));
            HeadlessMatch match("early-tap-" + std::to_string(number) + (afterADrop ? "d" : "c"));
            model::Contexts& contexts = match.contexts();
            contexts.core.ReplaceSelf(2);
            contexts.core.isManualChangeTurn(true);
            Position position(match);
            GameEntity& four = position.card(4, model::CardType::Hearts);  // seat 1's last play
            GameEntity& nine = position.card(9, model::CardType::Spades);
            GameEntity& mine = position.card(number, model::CardType::Diamonds);
            GameEntity& other = position.card(5, model::CardType::Clubs);
            GameEntity& stock = position.card(3, model::CardType::Clubs);
            position.lay({{&mine, 2}, {&other, 2}}, {&nine}, {&stock});
            // Builds seat 1's finished move: the four lies beside the nine and is either still
            // selected, as after a drop, or won after the frame, as after a capture.
            contexts.game.ReplaceTurn(1);
            four.ReplacePlayer(1);
            four.AddMid(1);
            if (afterADrop) four.isSelectedCard(true);
            match.frame();
            if (!afterADrop) four.ReplaceWonByPlayer(1);
            contexts.game.ReplaceTurn(2);  // the turn passes, and at once the tap comes
            rules::onCardClicked(contexts, number, model::CardType::Diamonds);
            // This one frame both clears the old move and handles the tap. The checks below want
            // the new card untouched and the four stripped of its seat and selection.
            match.frame();
            EXPECT_TRUE(mine.isSelectedCard());
            EXPECT_TRUE(mine.hasMid());
            ASSERT_TRUE(mine.hasPlayer());
            EXPECT_EQ(mine.player().playerID, 2);
            EXPECT_FALSE(four.hasPlayer());
            EXPECT_FALSE(four.isSelectedCard());
            if (number == rules::kJack) {
                // The jack collects after a delay, so it gets 50 frames. It then passes the turn
                // without the button, even though manual change is on.
                for (int i = 0; i < 50; ++i) match.frame();
                ASSERT_TRUE(nine.hasWonByPlayer());
                EXPECT_EQ(nine.wonByPlayer().playerID, 2);
                EXPECT_EQ(contexts.game.turn().turnID, 1);
            } else {
                EXPECT_TRUE(contexts.game.isNoMoreMove());  // an 8 takes nothing here
                EXPECT_EQ(rules::onChangeTurnButtonClicked(contexts), 1);
            }
            EXPECT_EQ(match.failureCount(), 0U) << match.describe();
        }
    }
}

TEST(FaultsTest, AJackTappedBeforeTheTurnsFlagIsSetStillMeetsTheEmptyTable) {
    HeadlessMatch match("early-jack");
    model::Contexts& contexts = match.contexts();
    contexts.core.ReplaceSelf(2);
    Position position(match);
    GameEntity& jack = position.card(11, model::CardType::Diamonds);
    GameEntity& five = position.card(5, model::CardType::Clubs);
    GameEntity& stock = position.card(3, model::CardType::Clubs);
    GameEntity& taken = position.card(7, model::CardType::Hearts);
    // The five matters: with a jack as the only card in hand, the empty table wouldn't hold it
    // back.
    position.lay({{&jack, 2}, {&five, 2}}, {&taken}, {&stock});
    contexts.game.ReplaceTurn(1);
    match.frame();
    ASSERT_FALSE(contexts.game.isEmptyTable());  // seat 1's turn began at a full table
    // No frame runs from here to the taps, so the flag still describes the earlier, full table.
    // The tap has to judge the table as it lies now.
    taken.ReplaceWonByPlayer(1);                 // seat 1 takes the last table card
    contexts.game.ReplaceTurn(2);
    rules::onCardClicked(contexts, 11, model::CardType::Diamonds);
    EXPECT_EQ(contexts.game.selectedCardEntity(), nullptr);
    // The five is accepted at once, so the refusal was for the jack and not for tapping too early.
    rules::onCardClicked(contexts, 5, model::CardType::Clubs);
    EXPECT_TRUE(five.isSelectedCard());
}

// The bot's capture is counted a frame after it is collected; by then the
// player may have chosen the next card, which lies on the table but came later.
TEST(FaultsTest, ASweepCountedAfterTheOtherSeatHasChosenItsCardStillCounts) {
    HeadlessMatch match("late-sweep");
    model::Contexts& contexts = match.contexts();
    contexts.core.ReplaceSelf(2);
    Position position(match);
    std::vector<GameEntity*> stock;
    for (int number = 1; number <= 8; ++number) {
        stock.push_back(&position.card(number, model::CardType::Hearts));
    }
    GameEntity& five = position.card(5, model::CardType::Spades);
    GameEntity& six = position.card(6, model::CardType::Clubs);
    GameEntity& next = position.card(9, model::CardType::Diamonds);
    GameEntity& kept = position.card(2, model::CardType::Diamonds);
    // Five and six make eleven, and the five is alone on the table, so taking it is a sweep. The
    // six stays parked until it is played below.
    position.lay({{&next, 1}, {&kept, 2}}, {&five}, stock);
    contexts.game.ReplaceTurn(2);
    six.ReplacePlayer(2);
    six.AddMid(1);
    match.frame();
    five.ReplaceWonByPlayer(2);
    six.ReplaceWonByPlayer(2);
    contexts.game.ReplaceTurn(1);
    // Chosen before the frame that counts the sweep. In that frame the nine gets a slot, so a
    // plain test for an empty table would miss the sweep.
    next.isSelectedCard(true);
    match.frame();
    EXPECT_TRUE(next.hasMid());
    ASSERT_TRUE(contexts.game.hasPlayer2Soors());
    // lay() set the count to 0, so 1 means that the sweep was counted exactly once.
    EXPECT_EQ(contexts.game.player2Soors().value, 1);
}

}  // namespace
}  // namespace velmora::testing
