/*
 * Checks two rules of the table at different depths. The first test runs two complete headless
 * worlds from one seed and compares where each card lies after the deal. The second builds small
 * tables by hand in a world that runs just the play and sweep features, marks the cards as won,
 * and reads the sweep counters after one more frame.
 */
#include <gtest/gtest.h>

#include "headless_match.h"
#include "rules/systems/game_play_mechanics_feature.h"
#include "rules/systems/soor_feature.h"

namespace velmora::testing {
namespace {

// The entity belongs to the context; the returned reference lets the caller add where the card
// lies: stock, hand or table.
GameEntity& putCard(model::Contexts& contexts, int number, model::CardType type) {
    GameEntity& card = contexts.game.createEntity();
    card.AddCard(number, type);
    return card;
}

TEST(TableRulesTest, TwoPhonesWithOneSeedDealTheSameCardsToTheSameSeats) {
    HeadlessMatch one("phone-one");
    HeadlessMatch two("phone-two");
    for (HeadlessMatch* phone : {&one, &two}) {
        phone->engine().random().setSeed(77);
        phone->startOffline();
        phone->frame();  // the deck is dealt one frame after the match starts
        phone->frame();
    }
    // One string per card: its short name, a colon, the seat or "-", then "m" and the position if
    // it lies on the table. A stock card ends in ":-" and a card in seat 2's hand in ":2". The
    // strings keep the group's order, so the comparison covers that order too.
    auto layout = [](HeadlessMatch& phone) {
        std::vector<std::string> places;
        for (GameEntity* card : phone.contexts().game.getGroup(GameMatcher::Card).entities()) {
            places.push_back(rules::shortName({card->card().cardNumber, card->card().type}) + ":" +
                             (card->hasPlayer() ? std::to_string(card->player().playerID) : "-") +
                             (card->hasMid() ? "m" + std::to_string(card->mid().Pos) : ""));
        }
        return places;
    };
    EXPECT_EQ(layout(one), layout(two));
    EXPECT_EQ(one.contexts().game.turn().turnID, two.contexts().game.turn().turnID);
    model::GameContext& game = one.contexts().game;
    // 52 cards less two hands of 4 and 4 on the table.
    EXPECT_EQ(game.remainingDeckCards().value, 40);
    int table = 0;
    for (GameEntity* card : game.getGroup(GameMatcher::Mid).entities()) {
        EXPECT_NE(card->card().cardNumber, rules::kJack);
        ++table;
    }
    EXPECT_EQ(table, 4);
    // Each hand numbered 0 to 3 of 4 happens in the deal's frame; the bot's is face down.
    for (GameEntity* card : game.getGroup(GameMatcher::Player).entities()) {
        // A card can carry a seat and a table position at once; such a card is no longer in the
        // hand.
        if (card->hasMid()) continue;
        // Checks both directions: seat 1's cards must be hidden and seat 2's must not be.
        EXPECT_EQ(card->isHiddenCard(), card->player().playerID == 1);
    }
}

struct SweepCase {
    const char* what;
    std::vector<int> taken;  // table cards, then the played card last
    bool jack = false;       // taken by a jack's sweep
    int seat = 2;
    int stock = 8;
    bool offline = true;
    bool sarbazAllowed = true;
    int sweeps1 = 0;
    int sweeps2 = 0;
};

// Only the play and sweep features, so that nothing deals or starts a match.
struct PlayAndSweep : HeadlessWorld {
    // The base is built first, since the environment takes its engine and manager. Both features
    // share that environment, and initialize runs once, after both have been added.
    PlayAndSweep()
        : HeadlessWorld(TempFolder("sweeps")),
          env(std::make_shared<rules::RulesEnv>(rules::RulesEnv{engine(), manager(), {}, {}, {}})) {
        feature.add(rules::GamePlayMechanicsFeature(contexts(), env));
        feature.add(rules::SoorFeature(contexts(), env));
        feature.initialize();
    }
    // A frame of the two features alone, which lets a failure through.
    void pass() {
        engine().clock().advance(kFrame);
        feature.execute();
        feature.cleanup();
    }
    std::shared_ptr<rules::RulesEnv> env;
    ecs::Feature feature{"PlayAndSweep"};
};

TEST(TableRulesTest, SweepsCountWhileTheStockCanDealAndJacksOnJacksCountTwo) {
    const std::vector<SweepCase> cases = {
        {"a five and a six with eight in the stock", {6, 5}, false, 2, 8, true, true, 0, 1},
        {"the same in the last deal", {6, 5}, false, 2, 0, true, true, 0, 0},
        {"the bot's sweep counts for seat 1", {6, 5}, false, 1, 16, true, true, 1, 0},
        {"a jack's sweep of a five counts nothing", {5, 11}, true, 2, 16, true, true, 0, 0},
        {"a jack onto two jacks counts two", {11, 11, 11}, true, 2, 16, true, true, 0, 2},
        {"not when the setting is off", {11, 11, 11}, true, 2, 16, true, false, 0, 0},
        {"the bot's jack on jacks in an offline match", {11, 11}, true, 1, 16, true, true, 2, 0},
        // A bot standing in for an online opponent: its jack-on-jacks goes uncounted.
        {"the stand-in bot's jack on jacks", {11, 11}, true, 1, 16, false, true, 0, 0},
    };
    for (const SweepCase& c : cases) {
        // A new world for each case, so no card or counter carries over.
        PlayAndSweep match;
        model::Contexts& contexts = match.contexts();
        contexts.core.isSarbazSoorAvailable(c.sarbazAllowed);
        contexts.core.ReplaceSelf(2);
        contexts.game.isVsBotGame(true);
        contexts.game.isOfflineGame(c.offline);
        // The seat that takes the cards is also the one whose turn it is.
        contexts.game.ReplaceTurn(c.seat);
        for (int i = 0; i < c.stock; ++i)
            putCard(contexts, 9, model::CardType::Hearts).isDeck(true);
        putCard(contexts, 4, model::CardType::Hearts).AddPlayer(1);  // hands are not empty
        std::vector<GameEntity*> taken;
        int suit = 0;
        for (int number : c.taken) {
            // The suits run through the four in turn, so the three jacks of one case are three
            // different cards.
            GameEntity& card = putCard(contexts, number, static_cast<model::CardType>(suit++ % 4));
            card.AddMid(static_cast<int>(taken.size()));
            taken.push_back(&card);
        }
        match.pass();
        // The pass above ran with the cards still on the table. Setting both counters to 0 here
        // means that what is read below was added by the capture's own frame.
        contexts.game.ReplacePlayer1Soors(0);
        contexts.game.ReplacePlayer2Soors(0);
        for (GameEntity* card : taken) {
            // All the cards, the played one included, are marked before the next pass, so the
            // features meet the capture as a whole.
            card->ReplaceWonByPlayer(c.seat);
            if (c.jack) card->isWonByJack(true);
        }
        match.pass();
        EXPECT_FALSE(taken.front()->hasMid()) << c.what;
        // An unchanged stock shows that nothing was dealt onto the emptied table, which would
        // spoil the count of table cards below.
        EXPECT_EQ(contexts.game.getGroup(GameMatcher::Deck).count(),
                  static_cast<std::size_t>(c.stock))
            << c.what;
        EXPECT_EQ(contexts.game.getGroup(GameMatcher::Mid).count(), 0U) << c.what;
        EXPECT_EQ(contexts.game.player1Soors().value, c.sweeps1) << c.what;
        EXPECT_EQ(contexts.game.player2Soors().value, c.sweeps2) << c.what;
    }
}

}  // namespace
}  // namespace velmora::testing
