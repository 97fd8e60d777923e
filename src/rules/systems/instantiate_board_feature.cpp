/*
 * Builds the board when a match starts: it creates the card entities with their views, deals the
 * opening hands and table, and picks the first seat. GameStart sets off the deck and the starting
 * turn, and the new cards set off their weights and the deal. After that the remaining systems
 * keep derived state in step as cards move: the deck flag, hand positions, the stock count, hidden
 * won cards and the empty-table state. Online, the deal and the first seat both come from the
 * shared seed, so two phones agree without exchanging cards.
 */
#include "rules/systems/instantiate_board_feature.h"

#include <string>

#include "model/game_listeners.h"
#include "model/game_manager.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"
#include "rules/logic/deal.h"
#include "rules/systems/services.h"
#include "rules/systems/table.h"

namespace velmora::rules {
namespace {

using Env = std::shared_ptr<RulesEnv>;

// The card object hears every event of its card, in this order.
void registerCardView(GameEntity& card, model::IPlayerListener* view) {
    // Without a view object the card still takes part in the rules; it just has nothing to report
    // to.
    if (view == nullptr) return;
    // Every interface but IPlayerListener is optional: the cast gives null when the view does not
    // implement it, and that event is then not registered.
    if (auto* l = dynamic_cast<model::ICardListener*>(view)) card.AddCardListener(l);
    card.AddPlayerListener(view);
    if (auto* l = dynamic_cast<model::IMidListener*>(view)) card.AddMidListener(l);
    if (auto* l = dynamic_cast<model::ISelectedCardListener*>(view))
        card.AddSelectedCardListener(l);
    if (auto* l = dynamic_cast<model::ICardPoseInPlayerHandListener*>(view)) {
        card.AddCardPoseInPlayerHandListener(l);
    }
    if (auto* l = dynamic_cast<model::IMidRemovedListener*>(view)) card.AddMidRemovedListener(l);
    if (auto* l = dynamic_cast<model::IWonByPlayerListener*>(view)) card.AddWonByPlayerListener(l);
    if (auto* l = dynamic_cast<model::ISelectedForFishingListener*>(view)) {
        card.AddSelectedForFishingListener(l);
    }
    if (auto* l = dynamic_cast<model::ISelectedForFishingRemovedListener*>(view)) {
        card.AddSelectedForFishingRemovedListener(l);
    }
    if (auto* l = dynamic_cast<model::IHiddenCardListener*>(view)) card.AddHiddenCardListener(l);
    if (auto* l = dynamic_cast<model::IHiddenCardRemovedListener*>(view)) {
        card.AddHiddenCardRemovedListener(l);
    }
    if (auto* l = dynamic_cast<model::ICardRotationListener*>(view))
        card.AddCardRotationListener(l);
    if (auto* l = dynamic_cast<model::ICardAnimationListener*>(view)) {
        card.AddCardAnimationListener(l);
    }
}

ecs::SystemPtr CreateCardDeckWithGameStartSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::GameStart)
        .named("CreateCardDeckWithGameStartSystem")
        .where([](GameEntity& e) { return e.isGameStart(); })
        .each([&contexts, env](GameEntity&) {
            env->engine.log().info("comes here with rematch");
            model::IMorrowViewService* view = viewService(contexts);
            // The order of creation is the starting order for later shuffles, so it has to be the
            // same on both phones for one seed to give one deal.
            for (const CardFace& face : creationOrder()) {
                GameEntity& card = contexts.game.createEntity();
                card.AddCard(face.number, face.type);
                // Every card starts in the stock and leaves it when it gets an owner or a table
                // place.
                card.isDeck(true);
                if (view != nullptr) {
                    // The view is made after the face and the deck flag are set, so it receives a
                    // card that already has both.
                    registerCardView(card, view->InstantiateCardFabs(card, face.number, face.type));
                }
            }
        });
}

ecs::SystemPtr AddCardValueSystem(Contexts& contexts) {
    // Weighs a card whenever its face is set, so the weight always follows from the face and needs
    // no upkeep elsewhere.
    return contexts.game.onAdded(GameMatcher::Card)
        .named("AddCardValueSystem")
        .where([](GameEntity& e) { return e.hasCard(); })
        .each([](GameEntity& card) { card.ReplaceCardValue(cardWeight(faceOf(card))); });
}

ecs::SystemPtr RemoveDeckFromCardWithPlayerSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Player)
        .named("RemoveDeckFromCardWithPlayerSystem")
        .where([](GameEntity& e) { return e.isDeck(); })
        .each([](GameEntity& card) { card.isDeck(false); });
}

ecs::SystemPtr RemoveDeckFromCardWithMidSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Mid)
        .named("RemoveDeckFromCardWithMidSystem")
        .where([](GameEntity& e) { return e.isDeck(); })
        .each([](GameEntity& card) { card.isDeck(false); });
}

// Deals the whole opening in one step from the cards created together. It takes the collected
// cards as the deck, so they must all arrive in the same run; cards that already have an owner are
// left out.
ecs::SystemPtr SetStartingHandsSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::Card)
        .named("SetStartingHandsSystem")
        .where([](GameEntity& e) { return !e.hasPlayer(); })
        .all([&contexts, env](std::span<GameEntity* const> collected) {
            // The collected span is read-only in its order, so the shuffle works on a copy of the
            // pointers.
            std::vector<GameEntity*> cards(collected.begin(), collected.end());
            engine::Random& random = env->engine.random();
            // The seed was set a frame ago; whatever drew since (a sound, a coin
            // flight) must not give the two phones different decks.
            if (!contexts.game.isVsBotGame() && contexts.core.hasOnlineRandomSeed()) {
                if (auto* config = configService(contexts)) {
                    config->SetRandomSeed(contexts.core.onlineRandomSeed().seed);
                }
            }
            shuffle(cards, random);
            // Captures the vector by reference and reads it anew on each call, so it reflects the
            // latest shuffle.
            auto faces = [&cards] {
                std::vector<CardFace> list;
                list.reserve(cards.size());
                for (GameEntity* card : cards) list.push_back(faceOf(*card));
                return list;
            };
            const bool testDeal = env->manager.TestDeck();
            // A test deal shuffles again until seat 2 has a jack, which fits the starting turn,
            // where a test deal lets seat 2 begin.
            if (testDeal) {
                while (!seatTwoHoldsJack(faces())) shuffle(cards, random);
            }
            for (std::size_t i = 0; i < cards.size() && i < kFirstTablePosition; ++i) {
                // The first kHandSize cards go to seat 1 and the rest below kFirstTablePosition to
                // seat 2. With a hand size of 4, positions 0 to 3 belong to seat 1.
                cards[i]->ReplacePlayer(i < static_cast<std::size_t>(kHandSize) ? 1 : 2);
            }
            // A test deal leaves the table empty; the other cards stay in the stock.
            if (testDeal) return;
            int slot = 0;
            // Table places are numbered in the order the positions come back, not by position: 8,
            // 9 and 11 would get places 0, 1 and 2.
            for (std::size_t position : firstTablePositions(faces()))
                cards[position]->AddMid(slot++);
        });
}

// Picks the first seat by the first case that fits: test deal, Bluetooth, bot, offline, then
// online by seed. The order matters where several flags are set at once.
ecs::SystemPtr SetStartingTurnSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::GameStart)
        .named("SetStartingTurnSystem")
        .where([](GameEntity& e) { return e.isGameStart(); })
        .each([&contexts, env](GameEntity&) {
            engine::Log& log = env->engine.log();
            engine::Random& random = env->engine.random();
            model::GameContext& game = contexts.game;
            if (env->manager.TestDeck()) {
                game.ReplaceTurn(2);
            } else if (contexts.core.isBluetoothGame()) {
                log.error("from here1");
                // The seats are 1 and 2, so this counts on range leaving out its upper bound.
                game.ReplaceTurn(random.range(1, 3));
            } else if (game.isVsBotGame()) {
                log.error("from here2");
                game.ReplaceTurn(env->manager.isTestbuild() ? 1 : random.range(1, 3));
            } else if (game.isOfflineGame()) {
                log.error("from here3");
                game.ReplaceTurn(random.range(1, 3));
            } else if (contexts.core.hasOnlineRandomSeed() &&
                       contexts.core.onlineRandomSeed().seed % 2 != 0) {
                log.error("from here5");
                game.ReplaceTurn(2);
                // Online the second of the two calls decides who starts. An odd seed such as 7
                // ends on seat 1, an even one such as 8 on seat 2, and so does a missing seed.
                // Comparing the remainder with 0 rather than 1 also treats a negative odd seed as
                // odd.
                game.ReplaceTurn(1);
            } else {
                log.error(contexts.core.hasOnlineRandomSeed() ? "from here4" : "from here6");
                game.ReplaceTurn(1);
                game.ReplaceTurn(2);
            }
        });
}

ecs::SystemPtr AddCardPosInHandWithPlayerSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Player)
        .named("AddCardPosInHandWithPlayerSystem")
        .where([](GameEntity& e) { return e.hasPlayer() && e.hasCard(); })
        .all([&contexts](std::span<GameEntity* const>) { numberHands(contexts); });
}

ecs::SystemPtr AddCardPosInHandWithMidSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Mid)
        .named("AddCardPosInHandWithMidSystem")
        .where([](GameEntity& e) { return e.hasMid(); })
        .all([&contexts](std::span<GameEntity* const>) { numberHands(contexts); });
}

ecs::SystemPtr UpdateRemainingCardsInDeckSystem(Contexts& contexts) {
    return contexts.game.onAddedOrRemoved(GameMatcher::Deck)
        .named("UpdateRemainingCardsInDeckSystem")
        .all([&contexts](std::span<GameEntity* const>) {
            // Counts the group afresh rather than adding or subtracting, so several cards leaving
            // in one run still give the right number.
            contexts.game.ReplaceRemainingDeckCards(
                static_cast<int>(contexts.game.getGroup(GameMatcher::Deck).count()));
        });
}

ecs::SystemPtr AddHiddenWithWonCardsSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("AddHiddenWithWonCardsSystem")
        .where([](GameEntity& e) { return e.hasCard(); })
        .each([](GameEntity& card) { card.isHiddenCard(true); });
}

ecs::SystemPtr DebugSystemWithMidSysten(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::Mid)
        .named("DebugSystemWithMidSysten")
        .where([](GameEntity& e) { return e.hasMid() && e.hasCard(); })
        .each([env](GameEntity& card) {
            engine::Log& log = env->engine.log();
            // Leaves early so that the text is not built for a log that is switched off.
            if (!log.enabled()) return;
            log.info("mid: " + std::to_string(card.mid().Pos) + " card: " +
                     std::to_string(card.card().cardNumber) + " " + suitName(card.card().type));
        });
}

ecs::SystemPtr CreateEmptyTableWithTurnSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::Turn)
        .named("CreateEmptyTableWithTurnSystem")
        .where([](GameEntity& e) { return e.hasTurn(); })
        .all([&contexts, env](std::span<GameEntity* const>) {
            env->engine.log().info("cardlistcount: " + std::to_string(moverHand(contexts).size()));
            refreshEmptyTable(contexts);
        });
}

}  // namespace

void numberHands(Contexts& contexts) {
    for (int seat = 1; seat <= 2; ++seat) {
        std::vector<GameEntity*> hand;
        for (GameEntity* card : cardsWith(contexts, GameMatcher::Card)) {
            // A played card keeps its owner until the turn changes, so the Mid check is what takes
            // it out of the hand.
            if (card->hasPlayer() && card->player().playerID == seat && !card->hasMid()) {
                hand.push_back(card);
            }
        }
        const int total = static_cast<int>(hand.size());
        for (int k = 0; k < total; ++k) {
            // Each card learns its index and the size of the hand. Three cards get 0, 1 and 2 of
            // 3; after one is played, the other two get 0 and 1 of 2. An empty hand writes
            // nothing.
            hand[static_cast<std::size_t>(k)]->ReplaceCardPoseInPlayerHand(k, total);
        }
    }
}

std::unique_ptr<ecs::Feature> InstantiateBoardFeature(Contexts& contexts, const Env& env) {
    // The deck is created before the deal, and the deal comes before the starting turn, so the
    // hands exist when the turn is announced. The two systems that clear the deck flag come ahead
    // of the deal, so they act on the opening cards one run later.
    auto feature = std::make_unique<ecs::Feature>("InstantiateBoardFeature");
    feature->add(CreateCardDeckWithGameStartSystem(contexts, env));
    feature->add(AddCardValueSystem(contexts));
    feature->add(RemoveDeckFromCardWithPlayerSystem(contexts));
    feature->add(RemoveDeckFromCardWithMidSystem(contexts));
    feature->add(SetStartingHandsSystem(contexts, env));
    feature->add(SetStartingTurnSystem(contexts, env));
    feature->add(AddCardPosInHandWithPlayerSystem(contexts));
    feature->add(AddCardPosInHandWithMidSystem(contexts));
    feature->add(UpdateRemainingCardsInDeckSystem(contexts));
    feature->add(AddHiddenWithWonCardsSystem(contexts));
    feature->add(DebugSystemWithMidSysten(contexts, env));
    feature->add(CreateEmptyTableWithTurnSystem(contexts, env));
    return feature;
}

}  // namespace velmora::rules
