/*
 * Decides the smart bot's move by trying thirteen rules in a fixed order and taking the first
 * answer. clubValueFor gives the club weight for the clubs won so far, buildOptions uses a weight
 * to list and value the captures by sum, and the rules read that list together with the hand, the
 * table and the player's numbers. A SmartMove names positions, not cards, so it holds good only
 * for the hand, table and options it was decided on. Nothing is kept between calls; the one side
 * effect is the lines rule 4 adds through errorLines.
 */
#include "bot/logic/smart_brain.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace velmora::bot {
namespace {

constexpr float kTenOfDiamondsValue = 3.0F;
constexpr float kTwoOfClubsValue = 2.0F;
constexpr float kAceValue = 1.0F;

// The club weight by the bot's clubs (rows 0 to 5) and the player's (columns 0 to 6).
constexpr std::array<std::array<float, 7>, 6> kClubValues = {{
    {0.7F, 0.8F, 0.9F, 1.0F, 0.9F, 0.8F, 0.7F},
    {0.8F, 0.9F, 1.0F, 1.1F, 1.0F, 0.9F, 0.8F},
    {0.9F, 1.0F, 1.1F, 1.2F, 1.1F, 1.0F, 0.9F},
    {1.0F, 1.1F, 1.2F, 1.3F, 1.2F, 1.1F, 1.0F},
    {1.1F, 1.2F, 1.3F, 1.4F, 1.3F, 1.2F, 1.1F},
    {1.3F, 1.5F, 1.7F, 1.9F, 1.7F, 1.5F, 1.3F},
}};
constexpr float kBotHasSixClubs = 7.0F;  // one more club wins the majority
constexpr float kMajoritySettled = 0.0F;
constexpr int kClubsForMajority = 7;

using Position = SmartPosition;
using Move = std::optional<SmartMove>;

// The option is a position in SmartPosition::options, not in the sorted list from byValue. card
// and tableCard stay 0 and mean nothing for this kind.
SmartMove operate(int rule, std::string tag, std::size_t option) {
    SmartMove move;
    move.kind = SmartMove::Kind::Operate;
    move.rule = rule;
    move.tag = std::move(tag);
    move.option = option;
    return move;
}
// kind is left at its default, Drop; take builds on this and then overrides it.
SmartMove drop(int rule, std::string tag, std::string label, std::size_t card) {
    SmartMove move;
    move.rule = rule;
    move.tag = std::move(tag);
    move.label = std::move(label);
    move.card = card;
    return move;
}
SmartMove take(int rule, std::string tag, std::string label, std::size_t card, std::size_t table) {
    SmartMove move = drop(rule, std::move(tag), std::move(label), card);
    move.kind = SmartMove::Kind::TakePicture;
    move.tableCard = table;
    return move;
}

// Option positions sorted by value, highest first, ties in group order.
std::vector<std::size_t> byValue(const Position& p) {
    // Positions are sorted, not the options, so an entry can go straight into operate. Values 1.7,
    // 3.0 and 1.7 give 1, 0, 2.
    std::vector<std::size_t> order(p.options.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&p](std::size_t a, std::size_t b) {
        return p.options[a].value > p.options[b].value;
    });
    return order;
}
// Hand positions sorted by weight, lowest first, ties in group order.
std::vector<std::size_t> cheapestFirst(const Position& p, std::vector<std::size_t> cards) {
    std::stable_sort(cards.begin(), cards.end(), [&p](std::size_t a, std::size_t b) {
        return p.hand[a].value < p.hand[b].value;
    });
    return cards;
}
// Position 0 is a valid hit, so callers test the optional and not the number in it.
std::optional<std::size_t> firstOnTable(const Position& p, int number, bool clubsOnly) {
    for (std::size_t t = 0; t < p.table.size(); ++t) {
        if (p.table[t].CardNumber == number && (!clubsOnly || isClub(p.table[t]))) return t;
    }
    return std::nullopt;
}
// Pictures count with their own numbers, so one of them left on the table is enough to push the
// sum past ten.
int sumExcept(const Position& p, std::size_t skipped) {
    int sum = 0;
    for (std::size_t t = 0; t < p.table.size(); ++t) {
        if (t != skipped) sum += p.table[t].CardNumber;
    }
    return sum;
}
bool anyTableBelow(const Position& p, int number) {
    return std::any_of(p.table.begin(), p.table.end(),
                       [number](const BotOptionCard& c) { return c.CardNumber < number; });
}

// A picture takes a table picture of its rank (clubs first) when the cards left
// add up to more than ten, two or more of them: no single card can sweep them.
Move pictureLeavingNoSweep(const Position& p, int rule, const std::string& name) {
    for (std::size_t c = 0; c < p.hand.size(); ++c) {
        const int number = p.hand[c].face.CardNumber;
        // Jacks are passed over here along with the number cards.
        if (number < kQueen) continue;
        const auto club = firstOnTable(p, number, true);
        const auto any = club ? club : firstOnTable(p, number, false);
        if (!any) continue;
        // The subtraction can't wrap: a match was found, so the table has at least one card. A
        // matched queen beside a 6 and a 7 leaves 13 and is taken; beside a 4 and a 5 it leaves 9
        // and the next hand card is tried.
        if (p.table.size() - 1 >= 2 && sumExcept(p, *any) > 10) {
            const std::string which = club ? "1" : "2";
            std::string tag = "SmartBot";
            tag += std::to_string(rule);
            tag += "-";
            tag += which;
            std::string label = name;
            label += " ";
            label += which;
            return take(rule, tag, label, c, *any);
        }
    }
    return std::nullopt;
}

// --- the ladder --------------------------------------------------------------

// 1: a jack onto jacks only.
Move rule1SarbazSoor(const Position& p) {
    // A table without cards would also pass the jacks-only test below, so the emptyTable flag is
    // what holds the jack back then.
    if (p.lastRound || p.emptyTable) return std::nullopt;
    if (std::any_of(p.table.begin(), p.table.end(),
                    [](const BotOptionCard& c) { return c.CardNumber != kJack; })) {
        return std::nullopt;
    }
    for (std::size_t c = 0; c < p.hand.size(); ++c) {
        if (p.hand[c].face.CardNumber != kJack) continue;
        // The first jack in hand order goes; its suit changes the label, not the choice.
        return drop(
            1, "SmartBot1",
            std::string("BotAction1SarbazSoorSystem ") + (isClub(p.hand[c].face) ? "1" : "2"), c);
    }
    return std::nullopt;
}
// 2: a sweep by sum, the first in group order.
Move rule2SoorNonePicture(const Position& p) {
    if (p.lastRound) return std::nullopt;
    for (std::size_t o = 0; o < p.options.size(); ++o) {
        // An option holds the table cards it takes plus the bot's own card, so one card more than
        // the table means nothing is left: four cards for a table of three.
        if (p.options[o].cards.size() == p.table.size() + 1) return operate(2, "SmartBot2", o);
    }
    return std::nullopt;
}
// 3: a sweep by picture.
Move rule3SoorPicture(const Position& p) {
    if (p.lastRound || p.table.size() != 1 || !isPicture(p.table[0].CardNumber))
        return std::nullopt;
    for (std::size_t c = 0; c < p.hand.size(); ++c) {
        if (p.hand[c].face.CardNumber == p.table[0].CardNumber) {
            return take(3, "SmartBot3", "BotAction3SoorPictureSystem", c, 0);
        }
    }
    return std::nullopt;
}
void givesSoor(const Position& p, int decision) {
    // A null errorLines turns the lines off; the choice of move does not depend on it.
    if (p.errorLines == nullptr) return;
    p.errorLines->push_back("Will Give Soor, Will Chose a none-profit decision " +
                            std::to_string(decision));
}
// 4: the best capture that leaves the player no sweep; it reads the player's hand.
Move rule4BestWithoutGivingSoor(const Position& p) {
    if (p.lastRound) return std::nullopt;
    const auto holds = [&p](int number) {
        return std::find(p.opponent.begin(), p.opponent.end(), number) != p.opponent.end();
    };
    // Highest value first, so the first option that passes is also the best one that does.
    for (std::size_t o : byValue(p)) {
        std::vector<int> left;
        for (const BotOptionCard& t : p.table) {
            const auto& cards = p.options[o].cards;
            // Cards are matched by face, which relies on no face being in play twice.
            if (std::find(cards.begin(), cards.end(), t) == cards.end())
                left.push_back(t.CardNumber);
        }
        if (left.empty()) continue;  // a sweep: rule 2's
        // One card left: a picture is a risk when the player holds the same number, a number card
        // when CalculateCombinations finds something in the player's hand for the missing amount.
        if (left.size() == 1) {
            const int lone = left[0];
            if (lone == kJack && !holds(kJack)) return operate(4, "SmartBot4-1", o);
            if (lone == kQueen && !holds(kQueen)) return operate(4, "SmartBot4-2", o);
            if (lone == kKing && !holds(kKing)) return operate(4, "SmartBot4-3", o);
            if (lone < kJack && CalculateCombinations(p.opponent, kCaptureSum - lone) == 0) {
                return operate(4, "SmartBot4-4", o);
            }
            // The number in the line tells what blocked the option: 1 a jack, 2 a queen, 3 a king,
            // 4 a lone number card. The 5 further down stands for several cards.
            const int decision = lone == kJack ? 1 : lone == kQueen ? 2 : lone == kKing ? 3 : 4;
            givesSoor(p, decision);
            continue;
        }
        // With two or more left, a single picture among them is taken as ruling out a sweep by
        // sum.
        if (std::any_of(left.begin(), left.end(), [](int n) { return n > 10; })) {
            return operate(4, "SmartBot4-5", o);
        }
        const int sum = std::accumulate(left.begin(), left.end(), 0);
        // Otherwise the player needs one card that brings the whole rest to kCaptureSum. With a 3
        // and a 4 left, that is a card of kCaptureSum - 7.
        if (!std::any_of(p.opponent.begin(), p.opponent.end(),
                         [sum](int n) { return n + sum == kCaptureSum; })) {
            return operate(4, "SmartBot4-6", o);
        }
        givesSoor(p, 5);
    }
    return std::nullopt;
}
// 5: a jack for the ten of diamonds, the two of clubs or more than two clubs.
Move rule5DropJackForScoringCards(const Position& p) {
    const auto clubs = std::count_if(p.table.begin(), p.table.end(), isClub);
    // Three clubs are enough, two are not. There is no lastRound test, so unlike rules 1 to 4 this
    // one also plays in the last deal.
    const bool worth = clubs > 2 || std::any_of(p.table.begin(), p.table.end(), isTenOfDiamonds) ||
                       std::any_of(p.table.begin(), p.table.end(), isTwoOfClubs);
    if (!worth) return std::nullopt;
    const std::string name = "BotAction5DropJackFor10LooOr2LooOrMoreThen2ClubsSystem";
    // Two passes over the hand, so that a jack of clubs goes ahead of a jack that comes earlier in
    // hand order.
    for (std::size_t c = 0; c < p.hand.size(); ++c) {
        if (p.hand[c].face.CardNumber == kJack && isClub(p.hand[c].face)) {
            return drop(5, "SmartBot5-1", name + " 1", c);
        }
    }
    for (std::size_t c = 0; c < p.hand.size(); ++c) {
        if (p.hand[c].face.CardNumber == kJack) return drop(5, "SmartBot5-2", name + " 2", c);
    }
    return std::nullopt;
}
// 6: a picture capture that leaves no sweep, with three or more table cards.
Move rule6PictureWontGiveSoor(const Position& p) {
    if (p.lastRound || p.table.size() < 3) return std::nullopt;
    return pictureLeavingNoSweep(p, 6,
                                 "BotAction6WhenThereIsPictureOnGroundThatWontGiveSoorSystem");
}
// 7: a quiet drop while every capture would leave a sweep.
Move rule7DropQuietCard(const Position& p) {
    // Without options there is no capture to hold back from, and the later rules choose the drop.
    if (p.lastRound || p.options.empty()) return std::nullopt;
    std::vector<std::size_t> candidates;
    for (std::size_t c = 0; c < p.hand.size(); ++c) {
        const BotOptionCard& face = p.hand[c].face;
        const bool inOption =
            std::any_of(p.options.begin(), p.options.end(), [&face](const auto& o) {
                // An option also contains the bot's own card, which is how a hand card that could
                // capture is recognised and left out.
                return std::find(o.cards.begin(), o.cards.end(), face) != o.cards.end();
            });
        if (!inOption && !isPicture(face.CardNumber)) candidates.push_back(c);
    }
    if (candidates.empty()) return std::nullopt;
    const std::string name = "BotAction7DropACadThatWontWinNorGiveSoorSystem";
    const bool jack = std::any_of(candidates.begin(), candidates.end(), [&p](std::size_t c) {
        return p.hand[c].face.CardNumber == kJack;
    });
    // Without a jack among the candidates the first in hand order goes, whatever its weight; the
    // cheapest-first order applies when there is one, and the jack itself is then passed over.
    if (!jack) return drop(7, "SmartBot7-3", name + " 3", candidates.front());
    for (std::size_t c : cheapestFirst(p, candidates)) {
        if (p.hand[c].face.CardNumber != kJack) return drop(7, "SmartBot7-1", name + " 1", c);
    }
    return std::nullopt;
}
// 8: the best capture by sum, whatever it leaves.
Move rule8BestOption(const Position& p) {
    if (p.options.empty()) return std::nullopt;
    // front() is valid because options is not empty. Rules 2 and 4 stand aside in the last deal,
    // so captures by sum are chosen here then.
    return operate(8, "SmartBot8", byValue(p).front());
}
// 9: rule 6's test with two or more cards left, outside the last deal.
Move rule9PictureGivesNoSoor(const Position& p) {
    if (p.lastRound) return std::nullopt;
    return pictureLeavingNoSweep(p, 9, "BotAction9WhenThereIsPictureOnGroundThatGivesNoSoorSystem");
}
// 10: the last card of the last deal is a picture of a rank on the table.
Move rule10LastPicture(const Position& p) {
    if (!p.lastRound || p.hand.size() != 1 || p.hand[0].face.CardNumber <= kJack) {
        return std::nullopt;
    }
    const std::string name = "BotAction10WhenThereIsPictureOnGroundOnLastRoundSystem";
    const int number = p.hand[0].face.CardNumber;
    if (auto club = firstOnTable(p, number, true))
        return take(10, "SmartBot10-1", name + " 1", 0, *club);
    if (auto any = firstOnTable(p, number, false))
        return take(10, "SmartBot10-2", name + " 2", 0, *any);
    return std::nullopt;
}
// 11: drop the cheapest card that takes nothing.
Move rule11DropCheapest(const Position& p) {
    std::vector<std::size_t> all(p.hand.size());
    std::iota(all.begin(), all.end(), 0);
    const std::string name = "BotAction11DropCardNoDoNothingSystem";
    for (std::size_t c : cheapestFirst(p, all)) {
        const BotOptionCard& face = p.hand[c].face;
        // In the ladder rule 8 has already used up any option, so a number card that gets this far
        // takes nothing.
        if (face.CardNumber <= 10) return drop(11, "SmartBot11-1", name + " 1", c);
        if (face.CardNumber == kJack) {
            for (std::size_t j = 0; j < p.hand.size(); ++j) {
                const BotOptionCard& other = p.hand[j].face;
                // When a jack comes up as the cheapest card and the table has a card below a
                // queen, a jack of clubs is played in its place wherever it sits in the hand.
                if (other.CardNumber == kJack && isClub(other) && anyTableBelow(p, kQueen)) {
                    return drop(11, "SmartBot11-2", name + " 2", j);
                }
            }
            return drop(11, "SmartBot11-3", name + " 3", c);
        }
        if (!firstOnTable(p, face.CardNumber, false))
            return drop(11, "SmartBot11-4", name + " 4", c);
    }
    // Reached when the hand holds nothing but queens and kings whose rank is on the table. Rule 12
    // then takes one of them, or rule 13 in the last deal, where rule 12 stands aside.
    return std::nullopt;
}
// 12: any picture capture outside the last deal.
Move rule12AnyPicture(const Position& p) {
    if (p.lastRound) return std::nullopt;
    const std::string name = "BotAction12WhenThereIsPictureOnGroundNoMatterTheSoorSituationSystem";
    for (std::size_t c = 0; c < p.hand.size(); ++c) {
        const int number = p.hand[c].face.CardNumber;
        if (number < kQueen) continue;
        if (auto club = firstOnTable(p, number, true))
            return take(12, "SmartBot12-1", name + " 1", c, *club);
        if (auto any = firstOnTable(p, number, false))
            return take(12, "SmartBot12-2", name + " 2", c, *any);
    }
    return std::nullopt;
}
// 13: the last resort plays the first card.
Move rule13LastResort(const Position& p) {
    // With a card in hand this rule always returns a move, which is why the ladder can come up
    // empty only for an empty hand.
    if (p.hand.empty()) return std::nullopt;
    const std::string name = "BotAction13LastResortSystem";
    const int number = p.hand[0].face.CardNumber;
    SmartMove move;
    if (isPicture(number)) {
        if (auto any = firstOnTable(p, number, false)) {
            // Tag and label count differently in this rule: the tag ends in 2 where the label ends
            // in 1.
            move = take(13, "SmartBotLASTRESORT-2", name + " 1", 0, *any);
            move.analyticsEvent = "BotActedFromLastResort-2";
            return move;
        }
        move = drop(13, "SmartBotLASTRESORT-3", name + " 2", 0);
        move.analyticsEvent = "BotActedFromLastResort-3";
        return move;
    }
    move = drop(13, "SmartBotLASTRESORT-4", name + " 3", 0);
    move.analyticsEvent = "BotActedFromLastResort-4";
    return move;
}

using Rule = Move (*)(const Position&);
// smartRule indexes this array by rule number and decideSmartMove walks it from the front, so an
// entry's place is both its number and its priority. The rules also write their number into the
// move as a literal, which has to match that place.
constexpr std::array<Rule, kSmartRuleCount> kLadder = {
    rule1SarbazSoor,
    rule2SoorNonePicture,
    rule3SoorPicture,
    rule4BestWithoutGivingSoor,
    rule5DropJackForScoringCards,
    rule6PictureWontGiveSoor,
    rule7DropQuietCard,
    rule8BestOption,
    rule9PictureGivesNoSoor,
    rule10LastPicture,
    rule11DropCheapest,
    rule12AnyPicture,
    rule13LastResort,
};

}  // namespace

std::optional<float> clubValueFor(int botClubs, int playerClubs) {
    // The bot's count is checked first, so a bot with 6 clubs gets 7.0 whatever the player has.
    // Past the checks the bot has at most 5 and the player at most 6, the last row and column of
    // kClubValues; 5 and 3 give 1.9. Counts must not be negative, as the casts would turn them
    // into huge indexes.
    if (botClubs >= kClubsForMajority + 1) return std::nullopt;
    if (botClubs == kClubsForMajority) return kMajoritySettled;
    if (botClubs == kClubsForMajority - 1) return kBotHasSixClubs;
    if (playerClubs >= kClubsForMajority + 1) return std::nullopt;
    if (playerClubs == kClubsForMajority) return kMajoritySettled;
    return kClubValues[static_cast<std::size_t>(botClubs)][static_cast<std::size_t>(playerClubs)];
}

// Bonuses add up on one card. At a club weight of 0.7, the ace of clubs with the two of clubs is
// worth 2.0 + 1.0 + 0.7 + 0.7 = 4.4.
float optionValue(const std::vector<BotOptionCard>& cards, float clubValue) {
    float value = 0.0F;
    if (std::any_of(cards.begin(), cards.end(), isTenOfDiamonds)) value += kTenOfDiamondsValue;
    if (std::any_of(cards.begin(), cards.end(), isTwoOfClubs)) value += kTwoOfClubsValue;
    for (const BotOptionCard& card : cards) {
        if (card.CardNumber == kAce) value += kAceValue;
        if (isClub(card)) value += clubValue;
    }
    return value;
}

std::vector<SmartOption> buildOptions(const std::vector<BotOptionCard>& hand,
                                      const std::vector<BotOptionCard>& table, float clubValue) {
    std::vector<SmartOption> options;
    // Subsets are counted in a 32-bit mask and shifting 1U by 32 is undefined, so a table that
    // large gets no options. The work doubles with each further table card.
    if (table.empty() || table.size() >= 32) return options;
    const std::uint32_t end = 1U << table.size();
    for (const BotOptionCard& card : hand) {
        const int target = kCaptureSum - card.CardNumber;
        // A card at or above kCaptureSum leaves nothing to fill, so it has no capture by sum.
        if (target <= 0) continue;
        // Counting order: {1st}, {2nd}, {1st, 2nd}, {3rd}, ...
        for (std::uint32_t mask = 1; mask < end; ++mask) {
            // Mask 5, binary 101, stands for table positions 0 and 2. Starting at 1 leaves out the
            // empty subset.
            int sum = 0;
            for (std::size_t t = 0; t < table.size(); ++t) {
                if ((mask >> t) & 1U) sum += table[t].CardNumber;
            }
            if (sum != target) continue;
            SmartOption option;
            for (std::size_t t = 0; t < table.size(); ++t) {
                if ((mask >> t) & 1U) option.cards.push_back(table[t]);
            }
            // The bot's card counts towards the value too, so it has to be added before
            // optionValue runs.
            option.cards.push_back(card);
            option.value = optionValue(option.cards, clubValue);
            options.push_back(std::move(option));
        }
    }
    return options;
}

std::optional<SmartMove> smartRule(int rule, const SmartPosition& position) {
    // Rule numbers start at 1 and the array at 0; a number outside the ladder gives no move.
    if (rule < 1 || rule > kSmartRuleCount) return std::nullopt;
    return kLadder[static_cast<std::size_t>(rule - 1)](position);
}

std::optional<SmartMove> decideSmartMove(const SmartPosition& position) {
    for (Rule rule : kLadder) {
        // Lines written by rule 4 stay in errorLines even when a later rule makes the move.
        if (auto move = rule(position)) return move;
    }
    return std::nullopt;
}

}  // namespace velmora::bot
