#include "bot/logic/normal_brain.h"

#include <algorithm>
#include <array>
#include <functional>

namespace velmora::bot {
namespace {

// The start values of the three-card capture: the bot's card goes first.
constexpr float kTripleStart[3] = {0.3F, 0.4F, 0.3F};
constexpr float kTripleCardStart = 0.6F;

using Cards = std::vector<BotOptionCard>;

struct Position {
    const Cards& hand;
    const Cards& table;
    bool emptyTable;

    bool tableHas(bool (*test)(const BotOptionCard&)) const {
        return std::any_of(table.begin(), table.end(), test);
    }
    bool handHolds(int number) const {
        return std::any_of(hand.begin(), hand.end(),
                           [number](const BotOptionCard& c) { return c.CardNumber == number; });
    }
    bool hasCombination(const BotOptionCard& card) const {
        std::vector<int> numbers;
        for (const BotOptionCard& t : table) numbers.push_back(t.CardNumber);
        return CalculateCombinations(numbers, kCaptureSum - card.CardNumber) > 0;
    }
};

using Rule = std::optional<NormalMove> (*)(const Position&, std::size_t);

NormalMove drop(int rule, std::size_t card) {
    return NormalMove{rule, card, false, {}, {}, 0};
}

NormalMove capture(int rule, std::size_t card, std::vector<std::size_t> taken) {
    NormalMove move{rule, card, true, std::move(taken), {}, kNormalWonStart};
    move.takenStart.assign(move.taken.size(), kNormalWonStart);
    return move;
}

// The first ordered pair of table positions that makes eleven with the card and
// passes `condition` (given the pair's two cards).
using PairTest = std::function<bool(const BotOptionCard&, const BotOptionCard&)>;
std::optional<NormalMove> pairRule(int rule, const Position& p, std::size_t c,
                                   const PairTest& condition) {
    const BotOptionCard& card = p.hand[c];
    for (std::size_t i = 0; i < p.table.size(); ++i) {
        for (std::size_t j = 0; j < p.table.size(); ++j) {
            if (i == j) continue;
            if (p.table[i].CardNumber + p.table[j].CardNumber + card.CardNumber != kCaptureSum) {
                continue;
            }
            if (condition(p.table[i], p.table[j])) return capture(rule, c, {i, j});
        }
    }
    return std::nullopt;
}

// The first table card that passes `test` (given the bot's card and that table card).
using CardTest = std::function<bool(const BotOptionCard&, const BotOptionCard&)>;
std::optional<NormalMove> singleRule(int rule, const Position& p, std::size_t c,
                                     const CardTest& test) {
    for (std::size_t t = 0; t < p.table.size(); ++t) {
        if (test(p.hand[c], p.table[t])) return capture(rule, c, {t});
    }
    return std::nullopt;
}

bool makesEleven(const BotOptionCard& card, const BotOptionCard& table) {
    return card.CardNumber + table.CardNumber == kCaptureSum;
}
bool sameRank(const BotOptionCard& card, const BotOptionCard& table) {
    return isPicture(card.CardNumber) && table.CardNumber == card.CardNumber;
}
int clubsAmong(std::initializer_list<BotOptionCard> cards) {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), isClub));
}
bool anyAce(std::initializer_list<BotOptionCard> cards) {
    return std::any_of(cards.begin(), cards.end(),
                       [](const BotOptionCard& c) { return c.CardNumber == kAce; });
}

// --- the rules, by tag -------------------------------------------------------

// 1: a jack onto jacks only (or an empty table, unless the turn holds jacks back).
std::optional<NormalMove> rule1JackOntoJacks(const Position& p, std::size_t c) {
    if (p.hand[c].CardNumber != kJack || p.emptyTable) return std::nullopt;
    const bool onlyJacks = std::all_of(p.table.begin(), p.table.end(),
                                       [](const auto& t) { return t.CardNumber == kJack; });
    return onlyJacks ? std::optional(drop(1, c)) : std::nullopt;
}
// 2: a jack for the ten of diamonds when no ace can take it.
std::optional<NormalMove> rule2JackForTenOfDiamonds(const Position& p, std::size_t c) {
    if (p.hand[c].CardNumber != kJack || !p.tableHas(isTenOfDiamonds) || p.handHolds(kAce)) {
        return std::nullopt;
    }
    return drop(2, c);
}
// 3: a jack for the two of clubs when no nine can take it.
std::optional<NormalMove> rule3JackForTwoOfClubs(const Position& p, std::size_t c) {
    if (p.hand[c].CardNumber != kJack || !p.tableHas(isTwoOfClubs) || p.handHolds(9)) {
        return std::nullopt;
    }
    return drop(3, c);
}
// 4: a jack for three or more clubs, ace to jack.
std::optional<NormalMove> rule4JackForClubs(const Position& p, std::size_t c) {
    if (p.hand[c].CardNumber != kJack) return std::nullopt;
    const auto clubs = std::count_if(p.table.begin(), p.table.end(), [](const auto& t) {
        return isClub(t) && t.CardNumber <= kJack;
    });
    return clubs >= 3 ? std::optional(drop(4, c)) : std::nullopt;
}
// 5: an ace takes the ten of diamonds.
std::optional<NormalMove> rule5AceTakesTenOfDiamonds(const Position& p, std::size_t c) {
    if (p.hand[c].CardNumber + 10 != kCaptureSum) return std::nullopt;
    return singleRule(5, p, c, [](const auto&, const auto& t) { return isTenOfDiamonds(t); });
}
// 6: a nine takes the two of clubs.
std::optional<NormalMove> rule6NineTakesTwoOfClubs(const Position& p, std::size_t c) {
    if (p.hand[c].CardNumber + 2 != kCaptureSum) return std::nullopt;
    return singleRule(6, p, c, [](const auto&, const auto& t) { return isTwoOfClubs(t); });
}
// 7: a pair that is the whole table (a sweep).
std::optional<NormalMove> rule7PairSweeps(const Position& p, std::size_t c) {
    if (p.table.size() != 2) return std::nullopt;
    return pairRule(7, p, c, [](const auto&, const auto&) { return true; });
}
// 8: a pair, all three cards clubs.
std::optional<NormalMove> rule8PairAllClubs(const Position& p, std::size_t c) {
    const BotOptionCard card = p.hand[c];
    return pairRule(8, p, c, [card](const auto& a, const auto& b) {
        return clubsAmong({a, b, card}) == 3;
    });
}
// 9: a pair, at least two clubs among the three.
std::optional<NormalMove> rule9PairTwoClubs(const Position& p, std::size_t c) {
    const BotOptionCard card = p.hand[c];
    return pairRule(9, p, c, [card](const auto& a, const auto& b) {
        return clubsAmong({a, b, card}) >= 2;
    });
}
// 10: a pair with an ace and a club among the three.
std::optional<NormalMove> rule10PairAceAndClub(const Position& p, std::size_t c) {
    const BotOptionCard card = p.hand[c];
    return pairRule(10, p, c, [card](const auto& a, const auto& b) {
        return anyAce({a, b, card}) && clubsAmong({a, b, card}) >= 1;
    });
}
// 11: a club takes a table club.
std::optional<NormalMove> rule11ClubTakesClub(const Position& p, std::size_t c) {
    if (!isClub(p.hand[c])) return std::nullopt;
    return singleRule(11, p, c, [](const auto& card, const auto& t) {
        return isClub(t) && makesEleven(card, t);
    });
}
// 13: a pair with a club among the three.
std::optional<NormalMove> rule13PairWithClub(const Position& p, std::size_t c) {
    const BotOptionCard card = p.hand[c];
    return pairRule(13, p, c, [card](const auto& a, const auto& b) {
        return clubsAmong({a, b, card}) >= 1;
    });
}
// 14: a pair with an ace among the three.
std::optional<NormalMove> rule14PairWithAce(const Position& p, std::size_t c) {
    const BotOptionCard card = p.hand[c];
    return pairRule(14, p, c, [card](const auto& a, const auto& b) {
        return anyAce({a, b, card});
    });
}
// 16: the table's only card makes eleven (a sweep).
std::optional<NormalMove> rule16LoneCardByEleven(const Position& p, std::size_t c) {
    if (p.table.size() != 1) return std::nullopt;
    return singleRule(16, p, c, makesEleven);
}
// 17: the table's only card is a picture of the card's rank (a sweep).
std::optional<NormalMove> rule17LonePictureByRank(const Position& p, std::size_t c) {
    if (p.table.size() != 1) return std::nullopt;
    return singleRule(17, p, c, sameRank);
}
// 20: a club takes any card by eleven.
std::optional<NormalMove> rule20ClubByEleven(const Position& p, std::size_t c) {
    if (!isClub(p.hand[c])) return std::nullopt;
    return singleRule(20, p, c, makesEleven);
}
// 21: a club picture takes its rank.
std::optional<NormalMove> rule21ClubPictureByRank(const Position& p, std::size_t c) {
    if (!isClub(p.hand[c])) return std::nullopt;
    return singleRule(21, p, c, sameRank);
}
// 22: a card takes a table club by eleven.
std::optional<NormalMove> rule22TakesClubByEleven(const Position& p, std::size_t c) {
    return singleRule(22, p, c, [](const auto& card, const auto& t) {
        return isClub(t) && makesEleven(card, t);
    });
}
// 23: a card takes any card by eleven.
std::optional<NormalMove> rule23TakesByEleven(const Position& p, std::size_t c) {
    return singleRule(23, p, c, makesEleven);
}
// 25: a picture takes its rank.
std::optional<NormalMove> rule25PictureByRank(const Position& p, std::size_t c) {
    return singleRule(25, p, c, sameRank);
}
// 26: a pair, unless the table holds exactly three cards (the third would be left
// alone for the opponent).
std::optional<NormalMove> rule26PairNotOfThree(const Position& p, std::size_t c) {
    if (p.table.size() == 3) return std::nullopt;
    return pairRule(26, p, c, [](const auto&, const auto&) { return true; });
}
// 27, 28: drop a plain card that takes nothing (27 a diamond, 28 a heart or spade).
std::optional<NormalMove> rule27And28DropPlainCard(const Position& p, std::size_t c) {
    const BotOptionCard& card = p.hand[c];
    if (p.hasCombination(card) || card.CardNumber == kJack || card.CardNumber == kAce ||
        isClub(card) || isTenOfDiamonds(card)) {
        return std::nullopt;
    }
    return drop(card.CardType == CardType::Diamonds ? 27 : 28, c);
}
// 29: drop any card but a jack that takes nothing.
std::optional<NormalMove> rule29DropNonJack(const Position& p, std::size_t c) {
    if (p.hand[c].CardNumber == kJack || p.hasCombination(p.hand[c])) return std::nullopt;
    return drop(29, c);
}
// 30: drop a card that takes nothing, neither a nine nor a ten.
std::optional<NormalMove> rule30DropNotNineOrTen(const Position& p, std::size_t c) {
    const int number = p.hand[c].CardNumber;
    if (p.hasCombination(p.hand[c]) || number == 9 || number == 10) return std::nullopt;
    return drop(30, c);
}
// 32: three table cards make eleven with the card.
std::optional<NormalMove> rule32Triple(const Position& p, std::size_t c) {
    const int target = kCaptureSum - p.hand[c].CardNumber;
    const std::size_t n = p.table.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            for (std::size_t k = j + 1; k < n; ++k) {
                if (p.table[i].CardNumber + p.table[j].CardNumber + p.table[k].CardNumber !=
                    target) {
                    continue;
                }
                NormalMove move{32, c, true, {i, j, k}, {}, kTripleCardStart};
                move.takenStart.assign(std::begin(kTripleStart), std::end(kTripleStart));
                return move;
            }
        }
    }
    return std::nullopt;
}

// The passes in order; a pass tries its rules for one card before the next card.
constexpr std::size_t kMostRulesInAPass = 3;
using Pass = std::array<Rule, kMostRulesInAPass>;
constexpr std::array<Pass, 19> kPasses = {{
    {rule1JackOntoJacks},
    {rule2JackForTenOfDiamonds, rule3JackForTwoOfClubs, rule4JackForClubs},
    {rule5AceTakesTenOfDiamonds},
    {rule6NineTakesTwoOfClubs},
    {rule7PairSweeps},
    {rule8PairAllClubs},
    {rule9PairTwoClubs},
    {rule10PairAceAndClub},
    {rule11ClubTakesClub},
    {rule13PairWithClub},
    {rule14PairWithAce},
    {rule16LoneCardByEleven, rule17LonePictureByRank},
    {rule20ClubByEleven, rule21ClubPictureByRank},
    {rule22TakesClubByEleven, rule23TakesByEleven, rule25PictureByRank},
    {rule26PairNotOfThree},
    {rule27And28DropPlainCard},
    {rule29DropNonJack},
    {rule30DropNotNineOrTen},
    {rule32Triple},
}};

}  // namespace

std::optional<NormalMove> decideNormalMove(const std::vector<BotOptionCard>& hand,
                                           const std::vector<BotOptionCard>& table,
                                           bool emptyTable) {
    if (hand.empty()) return std::nullopt;
    const Position position{hand, table, emptyTable};
    for (const Pass& pass : kPasses) {
        for (std::size_t card = 0; card < hand.size(); ++card) {
            for (Rule rule : pass) {
                if (rule == nullptr) break;
                if (auto move = rule(position, card)) return move;
            }
        }
    }
    // 33: the last resort drops the first card.
    return drop(33, 0);
}

}  // namespace velmora::bot
