/*
 * Plays the bot's turn as a chain of reactive systems that pass work on through components.
 * BotActionRequired starts it: capture options become entities and get a value, then the rungs try
 * their rules in order until one finds a move and sets BotActionDone. That flag holds back the
 * later rungs, clears the options and starts the delay before the turn changes, while an option
 * marked for operating is turned into card moves by its own system. The club weight and the
 * last-round flag are updated beside this chain and read by it.
 */
#include <array>
#include <string>

#include "bot/logic/smart_brain.h"
#include "bot/systems/bot_features.h"
#include "bot/systems/bot_table.h"
#include "core_state/core_matcher.h"
#include "model/card_positions.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"

namespace velmora::bot {
namespace {

using Env = std::shared_ptr<BotEnv>;
using core_state::CoreEntity;
using core_state::CoreMatcher;

// The limit itself is outside the last round: 7 remaining deck cards set the flag, 8 do not.
constexpr int kLastRoundBelow = 8;

// Entry rule - 1 names the rung for that rule, so the order must follow the rule numbers that
// smartRule takes. A missing entry would be a null pointer, from which the rung's std::string name
// cannot be built.
constexpr std::array<const char*, kSmartRuleCount> kRuleSystems = {
    "BotAction1SarbazSoorSystem",
    "BotAction2SoorNonePictureSystem",
    "BotAction3SoorPictureSystem",
    "BotAction4BestBotActionOptionWithOutGivingSoorSystem",
    "BotAction5DropJackFor10LooOr2LooOrMoreThen2ClubsSystem",
    "BotAction6WhenThereIsPictureOnGroundThatWontGiveSoorSystem",
    "BotAction7DropACadThatWontWinNorGiveSoorSystem",
    "BotAction8BestBotActionOptionNoMatterTheSoorSystem",
    "BotAction9WhenThereIsPictureOnGroundThatGivesNoSoorSystem",
    "BotAction10WhenThereIsPictureOnGroundOnLastRoundSystem",
    "BotAction11DropCardNoDoNothingSystem",
    "BotAction12WhenThereIsPictureOnGroundNoMatterTheSoorSituationSystem",
    "BotAction13LastResortSystem",
};

// Until a club value is stored, readers get the same weight that a game start sets.
float clubValue(Contexts& contexts) {
    return contexts.core.hasClubValue() ? contexts.core.clubValue().Value : kStartClubValue;
}

ecs::SystemPtr LoadSmartBotModeSystem(Contexts& contexts) {
    return ecs::initializeSystem("LoadSmartBotModeSystem", [&contexts] {
        // The service is tested for null before the key is looked up, so a missing service or a
        // missing key also gives the normal brain.
        auto* prefs = saveLoadService(contexts);
        // A stored text that is neither "True" nor "False" leaves the normal brain.
        const bool smart = prefs != nullptr && prefs->PrefsHasKey(std::string(kSmartBotKey)) &&
                           model::parseStoredBool(prefs->PrefsGetString(std::string(kSmartBotKey)))
                               .value_or(false);
        contexts.core.isSmartBotMode(smart);
    });
}

ecs::SystemPtr SaveSmartBotModeSystem(Contexts& contexts) {
    // Switching the mode off removes the flag, so watching additions alone would leave an old
    // "True" in storage.
    return contexts.core.onAddedOrRemoved(CoreMatcher::SmartBotMode)
        .named("SaveSmartBotModeSystem")
        .all([&contexts](std::span<CoreEntity* const>) {
            if (auto* prefs = saveLoadService(contexts)) {
                // The text comes from the flag as it stands now, not from the collected entities,
                // so several switches before one run store just the last state.
                prefs->PrefsSetString(std::string(kSmartBotKey),
                                      contexts.core.isSmartBotMode() ? "True" : "False");
            }
        });
}

// Without this reset a new game would begin with the weight that the last game's club counts left
// behind.
ecs::SystemPtr MakeClubValueWithGameStartSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::GameStart)
        .named("MakeClubValueWithGameStartSystem")
        .where([](GameEntity& e) { return e.isGameStart(); })
        .all([&contexts](std::span<GameEntity* const>) {
            contexts.core.ReplaceClubValue(kStartClubValue);
        });
}

ecs::SystemPtr ChangeClubValueSystem(Contexts& contexts) {
    return contexts.game
        .onAdded(ecs::Matcher::anyOf({GameMatcher::Player1Clubs, GameMatcher::Player2Clubs}))
        .named("ChangeClubValueSystem")
        .all([&contexts](std::span<GameEntity* const>) {
            // Either player's count can arrive first. One alone gives nothing to weigh against, so
            // the stored weight stays until both are there.
            if (!contexts.game.hasPlayer1Clubs() || !contexts.game.hasPlayer2Clubs()) return;
            const auto value = clubValueFor(contexts.game.player1Clubs().value,
                                            contexts.game.player2Clubs().value);
            // An empty result also keeps the weight already stored.
            if (value) contexts.core.ReplaceClubValue(*value);
        });
}

ecs::SystemPtr CreateLastRoundSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::RemainingDeckCards)
        .named("CreateLastRoundSystem")
        .where([](GameEntity& e) { return e.hasRemainingDeckCards(); })
        .all([&contexts](std::span<GameEntity* const>) {
            // The flag is assigned both ways, so it falls again when a fresh deck raises the count
            // to 8 or more.
            contexts.game.isLastRound(contexts.game.remainingDeckCards().value < kLastRoundBelow);
        });
}

std::string describe(const BotOptionCard& card) {
    return std::to_string(card.CardNumber) + "/" + std::string(model::cardTypeName(card.CardType));
}

ecs::SystemPtr MakeTheBotActionOptionsWithBotActionRequiredSystem(Contexts& contexts,
                                                                  const Env& env) {
    return contexts.game.onAdded(GameMatcher::BotActionRequired)
        .named("MakeTheBotActionOptionsWithBotActionRequiredSystem")
        .where([](GameEntity& e) { return e.isBotActionRequired(); })
        .all([&contexts, env](std::span<GameEntity* const>) {
            engine::Log& log = env->engine.log();
            // A card that is still selected is only logged; the options are built all the same.
            if (contexts.game.selectedCardEntity() != nullptr) {
                log.info("contexts.game.isSelectedCard");
            }
            // The table is read once, as copied faces, so the options of each hand card are built
            // against the same table.
            const std::vector<BotOptionCard> table = facesOf(tableCards(contexts));
            // One card at a time, so that each card's options follow its own line.
            for (const BotOptionCard& card : facesOf(botHand(contexts))) {
                log.info("this is the bot card: " + describe(card));
                for (SmartOption& option : buildOptions({card}, table, clubValue(contexts))) {
                    std::string line;
                    // The bound leaves out the option's last card. Written as i + 1 < size() it
                    // also gives no pass for an empty list, where an unsigned size() - 1 would
                    // wrap around.
                    for (std::size_t i = 0; i + 1 < option.cards.size(); ++i) {
                        if (i > 0) line += " + ";
                        line += describe(option.cards[i]);
                    }
                    log.info(line + " = " + std::to_string(kCaptureSum - card.CardNumber));
                    // Adding the component to a new entity is what triggers the system that values
                    // the option. Only the cards go along; the value is worked out there.
                    contexts.game.createEntity().ReplaceBotActionOption(option.cards);
                }
            }
        });
}

// This has to run before the rungs, because snapshot reads an option that has no value yet as 0.
ecs::SystemPtr AddBotActionValueToBotAcionOptionSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::BotActionOption)
        .named("AddBotActionValueToBotAcionOptionSystem")
        .where([](GameEntity& e) { return e.hasBotActionOption(); })
        .each([&contexts](GameEntity& option) {
            option.ReplaceBotActionValue(
                optionValue(option.botActionOption().Options, clubValue(contexts)));
        });
}

// What the ladder sees of this request.
struct Snapshot {
    // The rules see only this part, which holds faces, numbers and flags but no entities.
    SmartPosition position;
    // These three lists run parallel to the hand, table and options of the position, so that an
    // index in a rule's answer leads back to the entity it means.
    std::vector<GameEntity*> hand;
    std::vector<GameEntity*> table;
    std::vector<GameEntity*> options;
};

Snapshot snapshot(Contexts& contexts) {
    Snapshot s;
    s.hand = botHand(contexts);
    s.table = tableCards(contexts);
    // Pushing in the order of s.hand keeps the indexes equal. A card without a CardValue counts as
    // 0.
    for (GameEntity* card : s.hand) {
        s.position.hand.push_back(
            {faceOf(*card), card->hasCardValue() ? card->cardValue().Value : 0.0F});
    }
    s.position.table = facesOf(s.table);
    for (GameEntity* card : contexts.game.getGroup(GameMatcher::Player).entities()) {
        // The group is keyed on Player, not on Card, so hasCard() must hold before the number is
        // read. Cards already laid on the table are left out, and the rules get the numbers
        // without the types.
        if (card->player().playerID != kBotSeat && card->hasCard() && !card->hasMid()) {
            s.position.opponent.push_back(card->card().cardNumber);
        }
    }
    s.options = contexts.game.getGroup(GameMatcher::BotActionOption).entities();
    for (GameEntity* option : s.options) {
        s.position.options.push_back(
            {option->botActionOption().Options,
             option->hasBotActionValue() ? option->botActionValue().Value : 0.0F});
    }
    s.position.lastRound = contexts.game.isLastRound();
    s.position.emptyTable = contexts.game.isEmptyTable();
    return s;
}

// The move's indexes count in the lists of the snapshot it was chosen from, so the two must be
// passed together: move.option 2 means s.options[2].
void applySmartMove(Contexts& contexts, const Env& env, const SmartMove& move, const Snapshot& s,
                    model::CardPositions& slots) {
    switch (move.kind) {
        case SmartMove::Kind::Operate:
            // This only marks the option. MakeRequiredActionsForBotOptionOperateSystem finds its
            // cards and moves them.
            s.options[move.option]->isOperateBotActionOption(true);
            break;
        case SmartMove::Kind::TakePicture: {
            GameEntity& card = *s.hand[move.card];
            // Having a Mid is what makes a card count as lying on the table, so from here on
            // botHand no longer lists it and tableCards does.
            card.ReplaceMid(slots.GetMidPos(move.label.c_str()));
            card.isSelectedCard(true);
            card.ReplaceWonByBot(kSmartCardWonStart);
            // Both cards of the capture are marked as won, the played one and the table one each
            // with its own start value.
            s.table[move.tableCard]->ReplaceWonByBot(kSmartTableWonStart);
            break;
        }
        case SmartMove::Kind::Drop: {
            // A drop sets no WonByBot, which is what tells it from a capture: the card simply
            // joins the table.
            GameEntity& card = *s.hand[move.card];
            card.ReplaceMid(slots.GetMidPos(move.label.c_str()));
            card.isSelectedCard(true);
            break;
        }
    }
    // Every kind of move ends here. The flag makes the filters of the later rungs fail, and its
    // addition triggers the clearing of the options and the turn delay.
    contexts.game.isBotActionDone(true);
    env->engine.log().error(move.tag);
    if (!move.analyticsEvent.empty()) env->engine.analytics().logEvent(move.analyticsEvent);
}

// One rung of the ladder: it stands aside once an earlier rung has moved.
ecs::SystemPtr BotActionRuleSystem(Contexts& contexts, const Env& env, int rule) {
    // The callback may be copied, and a shared pointer lets the copies work on one CardPositions.
    // Each rung has its own.
    auto slots = std::make_shared<model::CardPositions>(contexts.game);
    const std::string name = kRuleSystems[static_cast<std::size_t>(rule - 1)];
    return contexts.game.onAdded(GameMatcher::BotActionRequired)
        .named(name)
        .where([&contexts](GameEntity& e) {
            return e.isBotActionRequired() && !contexts.game.isBotActionDone();
        })
        .all([&contexts, env, rule, name, slots](std::span<GameEntity* const>) mutable {
            env->engine.log().info("acting from system: " + name);
            Snapshot s = snapshot(contexts);
            std::vector<std::string> errorLines;
            // The position keeps a bare pointer to this local list, so the list must outlive the
            // smartRule call.
            s.position.errorLines = &errorLines;
            const auto move = smartRule(rule, s.position);
            for (const std::string& line : errorLines) env->engine.log().error(line);
            // Without a move BotActionDone stays unset, which lets the next rung try the same
            // request.
            if (move) applySmartMove(contexts, env, *move, s, *slots);
        });
}

ecs::SystemPtr MakeRequiredActionsForBotOptionOperateSystem(Contexts& contexts) {
    auto slots = std::make_shared<model::CardPositions>(contexts.game);
    return contexts.game.onAdded(GameMatcher::OperateBotActionOption)
        .named("MakeRequiredActionsForBotOptionOperateSystem")
        .where([](GameEntity& e) { return e.isOperateBotActionOption() && e.hasBotActionOption(); })
        .each([&contexts, slots](GameEntity& option) {
            // The search covers hand and table alike, because an option can name cards from both.
            const std::vector<GameEntity*> cards =
                contexts.game.getGroup(GameMatcher::Card).entities();
            for (const BotOptionCard& wanted : option.botActionOption().Options) {
                GameEntity* match = nullptr;
                for (GameEntity* card : cards) {
                    // An option holds faces, not entities, so each card has to be found again by
                    // its face; the first match is taken.
                    if (faceOf(*card) == wanted) {
                        match = card;
                        break;
                    }
                }
                // A face that no card carries is passed over, and the option's other cards are
                // still handled.
                if (match == nullptr) continue;
                // This test must come before ReplaceMid below. A card that has a Mid lay on the
                // table and keeps its place; one without comes from the hand, so it is first laid
                // down and selected, then marked as won.
                if (match->hasMid()) {
                    match->ReplaceWonByBot(kSmartTableWonStart);
                } else {
                    match->ReplaceCardAnimation("Card_View_Draw_Top");
                    match->ReplaceMid(
                        slots->GetMidPos("MakeRequiredActionsForBotOptionOperateSystem"));
                    match->ReplaceWonByBot(kSmartCardWonStart);
                    match->isSelectedCard(true);
                }
            }
        });
}

// Options belong to a single request. Any left over would turn up in the next request's snapshot
// as captures against an old table.
ecs::SystemPtr DestroyBotActionOptionsWithBotActionDoneSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::BotActionDone)
        .named("DestroyBotActionOptionsWithBotActionDoneSystem")
        .where([](GameEntity& e) { return e.isBotActionDone(); })
        .all([&contexts](std::span<GameEntity* const>) {
            for (GameEntity* option :
                 contexts.game.getGroup(GameMatcher::BotActionOption).entities()) {
                option->destroy();
            }
        });
}

// The turn does not change here; a new entity carries a delay that starts at 0.
ecs::SystemPtr ChangeTurnWithBotActionDoneSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::BotActionDone)
        .named("ChangeTurnWithBotActionDoneSystem")
        .where([](GameEntity& e) { return e.isBotActionDone(); })
        .all([&contexts](std::span<GameEntity* const>) {
            contexts.game.createEntity().ReplaceBotChangeTurnDelay(0.0F);
        });
}

}  // namespace

std::unique_ptr<ecs::Feature> SmartBotFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("SmartBotFeature");
    feature->add(LoadSmartBotModeSystem(contexts));
    feature->add(SaveSmartBotModeSystem(contexts));
    feature->add(MakeClubValueWithGameStartSystem(contexts));
    feature->add(ChangeClubValueSystem(contexts));
    feature->add(CreateLastRoundSystem(contexts));
    // The next steps build on each other: options must exist before they are valued, and be valued
    // before a rung reads them.
    feature->add(MakeTheBotActionOptionsWithBotActionRequiredSystem(contexts, env));
    feature->add(AddBotActionValueToBotAcionOptionSystem(contexts));
    // Rungs are added in rising order, so when several rules would fit, the lowest number makes
    // the move.
    for (int rule = 1; rule <= kSmartRuleCount; ++rule) {
        feature->add(BotActionRuleSystem(contexts, env, rule));
    }
    // Operating comes before destroying, since it reads the cards from the option entity that the
    // next system removes.
    feature->add(MakeRequiredActionsForBotOptionOperateSystem(contexts));
    feature->add(DestroyBotActionOptionsWithBotActionDoneSystem(contexts));
    feature->add(ChangeTurnWithBotActionDoneSystem(contexts));
    return feature;
}

}  // namespace velmora::bot
