/*
 * Checks which move two card-playing brains choose for given hands and tables. Small builders turn
 * texts such as "10D" into cards and positions; decideNormalMove and decideSmartMove then pick a
 * move, and the tests compare its rule, its card and what it captures. Rules are tried as a list,
 * so a position must fail the earlier rules to reach the one it is meant for, while smartRule runs
 * a single rule and shows its refusal directly. Moves name cards by their position in the hand or
 * on the table, which makes the order of the texts part of each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/logic/normal_brain.h"
#include "bot/logic/smart_brain.h"

namespace velmora::bot {
namespace {

// "5S", "10D", "QH", "AC": rank then the suit's initial.
BotOptionCard card(const std::string& text) {
    // Only the last character is the suit, so the two digits of "10D" stay together as the rank.
    const std::string rank = text.substr(0, text.size() - 1);
    int number = 0;
    if (rank == "A")
        number = kAce;
    else if (rank == "J")
        number = kJack;
    else if (rank == "Q")
        number = kQueen;
    else if (rank == "K")
        number = kKing;
    else
        number = std::stoi(rank);
    // Clubs is the starting value and the switch has no case for it, so a mistyped suit letter
    // also yields a club.
    CardType type = CardType::Clubs;
    switch (text.back()) {
        case 'D':
            type = CardType::Diamonds;
            break;
        case 'H':
            type = CardType::Hearts;
            break;
        case 'S':
            type = CardType::Spades;
            break;
        default:
            break;
    }
    return {number, type};
}

std::vector<BotOptionCard> cards(std::initializer_list<const char*> texts) {
    std::vector<BotOptionCard> list;
    for (const char* text : texts) list.push_back(card(text));
    return list;
}

// The card's weight as the deck gives it.
float weight(const BotOptionCard& c) {
    // The parts add up for a card that fits several lines: the jack of clubs weighs 3.5 + 1 = 4.5,
    // the two of clubs 2 + 1 = 3, the ace of clubs 1 + 1 = 2. Queens and kings other than clubs
    // weigh 0.
    float w = 0;
    if (c.CardNumber == kAce) w += 1;
    if (c.CardNumber == kJack) w += 3.5F;
    if (isTwoOfClubs(c)) w += 2;
    if (isTenOfDiamonds(c)) w += 3;
    if (isClub(c)) w += 1;
    return w;
}

TEST(NormalBrainTest, ExamplePositionsGiveTheStatedCardAndCapture) {
    struct Case {
        const char* what;
        std::vector<BotOptionCard> hand, table;
        // A flag of its own, not a sign that the table list is empty: with no cards on the table,
        // false lets a jack lead and true holds jacks back.
        bool emptyTable;
        int rule;
        std::size_t card;
        // Positions in the table list; left empty when the card is just dropped.
        std::vector<std::size_t> taken;
    };
    // Number captures make eleven with the card played: 5 + 6, 2 + 4 + 5, or 1 + 2 + 3 + 5. The
    // refused pair 3 + 3 + 5 also makes eleven, but a third card lies on the table. In the
    // "counted twice" row, 3 + 4 + 4 would need the single four two times. Where two cards of the
    // hand serve equally, as with the sevens, the first is played.
    const std::vector<Case> cases = {
        {"a five takes the six", cards({"JS", "5S"}), cards({"6D", "3D"}), false, 23, 1, {0}},
        {"a five takes the six of clubs",
         cards({"JS", "5S"}),
         cards({"6C", "3D"}),
         false,
         22,
         1,
         {0}},
        {"a jack onto a lone jack", cards({"JS", "5S"}), cards({"JD"}), false, 1, 0, {}},
        {"jacks only lead onto an empty table", cards({"JS", "JC"}), {}, false, 1, 0, {}},
        // The rules of the game hold jacks back on an empty table: the five goes.
        {"no jack onto a table that holds jacks back", cards({"JS", "5H"}), {}, true, 28, 1, {}},
        {"an ace takes the ten of diamonds", cards({"AH", "JS"}), cards({"10D"}), false, 5, 0, {0}},
        {"a pair that is the whole table", cards({"2H"}), cards({"4S", "5H"}), false, 7, 0, {0, 1}},
        {"a pair refused with three on the table",
         cards({"3D"}),
         cards({"3S", "5D", "9D"}),
         false,
         33,
         0,
         {}},
        {"three cards by eleven",
         cards({"AD"}),
         cards({"2S", "3D", "5S"}),
         false,
         32,
         0,
         {0, 1, 2}},
        {"no card counted twice", cards({"3D"}), cards({"2S", "4S", "6S"}), false, 33, 0, {}},
        {"the first seven takes the lone four",
         cards({"7D", "7S"}),
         cards({"4H"}),
         false,
         16,
         0,
         {0}},
        {"a plain card that takes nothing",
         cards({"QS", "5S"}),
         cards({"AH", "2D"}),
         false,
         28,
         0,
         {}},
    };
    for (const Case& c : cases) {
        const auto move = decideNormalMove(c.hand, c.table, c.emptyTable);
        // The lines below dereference the move, so a missing one has to end the test here.
        ASSERT_TRUE(move) << c.what;
        EXPECT_EQ(move->rule, c.rule) << c.what;
        EXPECT_EQ(move->card, c.card) << c.what;
        EXPECT_EQ(move->taken, c.taken) << c.what;
        // The capture flag must agree with the list: set exactly when at least one table card is
        // taken.
        EXPECT_EQ(move->capture, !c.taken.empty()) << c.what;
    }
    // An empty hand gives no move at all, whatever lies on the table.
    EXPECT_FALSE(decideNormalMove({}, cards({"5S"}), false));
}

TEST(NormalBrainTest, TheThreeCardCaptureIsCollectedBotCardFirst) {
    const auto move = decideNormalMove(cards({"AD"}), cards({"2S", "3D", "5S"}), false);
    ASSERT_TRUE(move);
    // One start value for each captured card. The vectors are compared exactly, without the
    // tolerance of EXPECT_FLOAT_EQ, so the brain's values must equal these float literals to the
    // last bit.
    EXPECT_EQ(move->takenStart, (std::vector<float>{0.3F, 0.4F, 0.3F}));
    EXPECT_FLOAT_EQ(move->cardStart, 0.6F);
    const auto pair = decideNormalMove(cards({"2H"}), cards({"4S", "5H"}), false);
    EXPECT_EQ(pair->takenStart, (std::vector<float>{0.3F, 0.3F}));
    EXPECT_FLOAT_EQ(pair->cardStart, 0.3F);
}

// Builds a whole position from texts. The options must be built last, because they are worked out
// from the hand and table filled in before them; a test that changes either afterwards would keep
// stale options.
SmartPosition position(std::initializer_list<const char*> hand,
                       std::initializer_list<const char*> table, std::vector<int> opponent = {},
                       bool lastRound = false, bool emptyTable = false) {
    SmartPosition p;
    for (const BotOptionCard& c : cards(hand)) p.hand.push_back({c, weight(c)});
    p.table = cards(table);
    p.opponent = std::move(opponent);
    // buildOptions takes bare cards, while the hand stores each one with its weight, so the faces
    // are copied out in hand order.
    std::vector<BotOptionCard> faces;
    for (const SmartCard& c : p.hand) faces.push_back(c.face);
    p.options = buildOptions(faces, p.table, kStartClubValue);
    p.lastRound = lastRound;
    p.emptyTable = emptyTable;
    return p;
}

TEST(SmartBrainTest, OptionsComeInCountingOrderWithTheirValues) {
    // The three makes eleven with 3 + 5 and with 8. If table cards count as bits, the first pair
    // is 1 + 2 = 3 and the eight is 4, which gives this order. The hand card closes each list.
    const auto options = buildOptions(cards({"3H"}), cards({"3S", "5D", "8D"}), 0.7F);
    ASSERT_EQ(options.size(), 2U);
    EXPECT_EQ(options[0].cards, cards({"3S", "5D", "3H"}));
    EXPECT_EQ(options[1].cards, cards({"8D", "3H"}));
    // Jacks, queens and kings make no elevens. The five and six do add up to eleven, but without a
    // card from the hand they are no option.
    EXPECT_TRUE(buildOptions(cards({"JS", "QS", "KS"}), cards({"5D", "6D", "QD"}), 0.7F).empty());
    // The third argument is what a club is worth: ace 1, club 0.7 and ten of diamonds 3 make 4.7.
    // Below, the two of clubs gives 2 + 0.7 = 2.7. This differs from weight() above, which counts
    // a club as 1.
    EXPECT_FLOAT_EQ(buildOptions(cards({"AC"}), cards({"10D"}), 0.7F)[0].value, 4.7F);
    EXPECT_FLOAT_EQ(buildOptions(cards({"9S"}), cards({"2C"}), 0.7F)[0].value, 2.7F);

    EXPECT_FLOAT_EQ(*clubValueFor(3, 3), 1.3F);
    EXPECT_FLOAT_EQ(*clubValueFor(5, 3), 1.9F);
    EXPECT_FLOAT_EQ(*clubValueFor(6, 2), 7.0F);
    EXPECT_FLOAT_EQ(*clubValueFor(6, 8), 7.0F);
    // 0 is a real value here and differs from the empty answer below. An 8 as second argument is
    // not refused by itself: (6, 8) has a value and (2, 8) has none.
    EXPECT_FLOAT_EQ(*clubValueFor(0, 7), 0.0F);
    EXPECT_FLOAT_EQ(*clubValueFor(7, 1), 0.0F);
    EXPECT_FALSE(clubValueFor(8, 2));
    EXPECT_FALSE(clubValueFor(2, 8));
}

TEST(SmartBrainTest, ExamplePositionsGiveTheStatedRuleCardAndCapture) {
    using Kind = SmartMove::Kind;
    struct Case {
        const char* what;
        SmartPosition position;
        // Tag and label number their variants separately, so neither can be worked out from the
        // other and each case states both.
        std::string tag;
        Kind kind;
        std::size_t card;       // hand position (drops and picture captures)
        std::size_t tableCard;  // table position (picture captures)
        std::string label;
    };
    // Some rows depend on what earlier rules refuse. In the quiet drop, the six could take the
    // five, but that leaves a lone nine to a player holding a two, 9 + 2 = 11, so the seven is
    // dropped instead. The queen facing a queen and a three reaches rule 12 because the three does
    // not exceed the ten that rule 6 asks for. Where both black queens lie on the table, the club
    // is taken although it comes second.
    const std::vector<Case> cases = {
        {"a jack of spades onto three jacks", position({"JS", "JC"}, {"JH", "JD", "JC"}),
         "SmartBot1", Kind::Drop, 0, 0, "BotAction1SarbazSoorSystem 2"},
        {"jacks onto an empty table that allows them", position({"JS", "5H"}, {}), "SmartBot1",
         Kind::Drop, 0, 0, "BotAction1SarbazSoorSystem 2"},
        {"a lone table queen taken by the first queen", position({"QS", "QH"}, {"QD"}), "SmartBot3",
         Kind::TakePicture, 0, 0, "BotAction3SoorPictureSystem"},
        {"three clubs on the table: the jack of clubs", position({"JS", "JC"}, {"QC", "KC", "5C"}),
         "SmartBot5-1", Kind::Drop, 1, 0,
         "BotAction5DropJackFor10LooOr2LooOrMoreThen2ClubsSystem 1"},
        {"the two of clubs alone is enough", position({"JS"}, {"2C"}), "SmartBot5-2", Kind::Drop, 0,
         0, "BotAction5DropJackFor10LooOr2LooOrMoreThen2ClubsSystem 2"},
        {"a queen takes the queen of spades", position({"QH"}, {"QS", "5H", "6H"}), "SmartBot6-2",
         Kind::TakePicture, 0, 0, "BotAction6WhenThereIsPictureOnGroundThatWontGiveSoorSystem 2"},
        {"a queen takes the queen of clubs first", position({"QH"}, {"QS", "QC", "3H"}),
         "SmartBot6-1", Kind::TakePicture, 0, 1,
         "BotAction6WhenThereIsPictureOnGroundThatWontGiveSoorSystem 1"},
        {"a quiet drop: the seven, not the jack", position({"6S", "7D", "JS"}, {"5H", "9H"}, {2}),
         "SmartBot7-1", Kind::Drop, 1, 0, "BotAction7DropACadThatWontWinNorGiveSoorSystem 1"},
        {"outside the last deal a queen takes a queen leaving a three",
         position({"QH"}, {"QS", "3H"}), "SmartBot12-2", Kind::TakePicture, 0, 0,
         "BotAction12WhenThereIsPictureOnGroundNoMatterTheSoorSituationSystem 2"},
        {"the last resort takes its rank in any suit",
         position({"QH", "KH"}, {"QS", "KC"}, {}, true), "SmartBotLASTRESORT-2", Kind::TakePicture,
         0, 0, "BotAction13LastResortSystem 1"},
    };
    for (const Case& c : cases) {
        const auto move = decideSmartMove(c.position);
        ASSERT_TRUE(move) << c.what;
        EXPECT_EQ(move->tag, c.tag) << c.what;
        EXPECT_EQ(move->kind, c.kind) << c.what;
        EXPECT_EQ(move->card, c.card) << c.what;
        EXPECT_EQ(move->tableCard, c.tableCard) << c.what;
        EXPECT_EQ(move->label, c.label) << c.what;
    }
    EXPECT_EQ(decideSmartMove(position({"QH", "KH"}, {"QS", "KC"}, {}, true))->analyticsEvent,
              "BotActedFromLastResort-2");
    // Without a hand even the last resort has nothing to play.
    EXPECT_FALSE(decideSmartMove(position({}, {"5H"})));
}

TEST(SmartBrainTest, TheCarefulRulesWeighWhatACaptureLeavesThePlayer) {
    // Two sweeping options: the first, though the second is worth more.
    auto sweeps = position({"6H", "6C"}, {"5H"});
    auto move = decideSmartMove(sweeps);
    EXPECT_EQ(move->tag, "SmartBot2");
    EXPECT_EQ(move->option, 0U);

    // A lone six is left: the player's 2 and 3 make five, so it is unsafe.
    EXPECT_EQ(decideSmartMove(position({"7S"}, {"6H", "4H"}, {2, 3}))->tag, "SmartBot8");
    // The same capture with another opponent: the seven takes the four and leaves the six, and a
    // lone nine cannot make the missing five.
    EXPECT_EQ(decideSmartMove(position({"7S"}, {"6H", "4H"}, {9}))->tag, "SmartBot4-4");
    // A jack and a four left are safe whatever the player holds.
    EXPECT_EQ(decideSmartMove(position({"6S"}, {"JH", "4H", "5H"}, {7, 4}))->tag, "SmartBot4-5");
    // A lone king is safe while the player holds none.
    EXPECT_EQ(decideSmartMove(position({"8S"}, {"KH", "3H"}, {5}))->tag, "SmartBot4-3");
    // The eight takes the three and leaves the king, which a player holding 13, a king, could take
    // to clear the table.
    EXPECT_EQ(decideSmartMove(position({"8S"}, {"KH", "3H"}, {13}))->tag, "SmartBot8");
    // In the last deal the best option goes ahead all the same.
    EXPECT_EQ(decideSmartMove(position({"7S"}, {"6H", "4H"}, {5}, true))->tag, "SmartBot8");
    // Each option passed over says why; a safe one after them is still taken.
    std::vector<std::string> lines;
    auto unsafe = position({"7S"}, {"6H", "4H"}, {2, 3, 13});
    // The position only borrows the address, so the list must live as long as the rule may write
    // to it.
    unsafe.errorLines = &lines;
    // Calling rule 4 alone shows the refusal itself; through decideSmartMove a later rule would
    // supply a move and hide it.
    EXPECT_FALSE(smartRule(4, unsafe));
    EXPECT_EQ(lines,
              std::vector<std::string>{"Will Give Soor, Will Chose a none-profit decision 4"});
    // Both positions write to the same list, so the first one's line has to go before the second
    // is checked.
    lines.clear();
    auto king = position({"8S"}, {"KH", "3H"}, {13});
    king.errorLines = &lines;
    EXPECT_FALSE(smartRule(4, king));
    EXPECT_EQ(lines,
              std::vector<std::string>{"Will Give Soor, Will Chose a none-profit decision 3"});
    // Rule 6 needs the other cards to add up to more than ten.
    EXPECT_FALSE(smartRule(6, position({"QH"}, {"QC", "3H", "4H"})));
    // The nine falls short of the limit, just as 3 + 4 = 7 does in the row above.
    EXPECT_FALSE(smartRule(6, position({"QH"}, {"QS", "9H"})));
}

TEST(SmartBrainTest, TheFallbackRulesDropTheCheapestCardOrTakeAPicture) {
    auto rule11 = smartRule(11, position({"JS", "5C", "QH"}, {"QS"}));
    // The five goes although it weighs 1 as a club and the queen weighs 0: the queen, which
    // matches the one on the table, is not dropped.
    EXPECT_EQ(rule11->card, 1U);
    EXPECT_EQ(rule11->tag, "SmartBot11-1");
    EXPECT_EQ(smartRule(11, position({"JS", "JC"}, {"4H"}))->tag, "SmartBot11-2");
    // Of two jacks facing a four, the jack of clubs at position 1 is dropped.
    EXPECT_EQ(smartRule(11, position({"JS", "JC"}, {"4H"}))->card, 1U);
    EXPECT_EQ(smartRule(11, position({"JS", "JC"}, {"KH"}))->tag, "SmartBot11-3");
    // A hand of queens alone offers this rule nothing to drop.
    EXPECT_FALSE(smartRule(11, position({"QS", "QH"}, {"QD"})));
    // An empty table that holds jacks back: rule 1 stands aside, rule 11 drops one.
    const auto held = decideSmartMove(position({"JS", "JC"}, {}, {}, false, true));
    EXPECT_EQ(held->tag, "SmartBot11-3");
    EXPECT_EQ(held->label, "BotAction11DropCardNoDoNothingSystem 3");

    auto rule10 = smartRule(10, position({"KH"}, {"KS", "KC"}, {}, true));
    // Both black kings fit the king in hand, and the club is preferred although it lies second.
    EXPECT_EQ(rule10->tableCard, 1U);
    EXPECT_EQ(rule10->label, "BotAction10WhenThereIsPictureOnGroundOnLastRoundSystem 1");
    // Same table and same king, but a five beside it in the hand is enough for rule 10 to stand
    // aside.
    EXPECT_FALSE(smartRule(10, position({"KH", "5H"}, {"KS", "KC"}, {}, true)));
    // Last deal: rules 1, 2, 3, 4, 6 and 7 stand aside; rule 5 still acts.
    EXPECT_FALSE(smartRule(1, position({"JS"}, {"JH"}, {}, true)));
    EXPECT_FALSE(smartRule(3, position({"QS"}, {"QH"}, {}, true)));
    EXPECT_TRUE(smartRule(5, position({"JS"}, {"10D"}, {}, true)));
}

}  // namespace
}  // namespace velmora::bot
