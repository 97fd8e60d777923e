/*
 * Tests the capture, deal and scoring rules as plain functions, without contexts or frames. Cards
 * go in as numbers or faces, and chosen cards come back as positions in the list that was passed,
 * so equal cards stay distinguishable. Jack, queen and king are 11, 12 and 13; number cards
 * capture by making eleven. Larger rules are covered by tables of cases, each with a text or value
 * that names the failing row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "model/card_positions.h"
#include "platform/engine/random.h"
#include "rules/logic/capture.h"
#include "rules/logic/deal.h"
#include "rules/logic/scoring.h"

namespace velmora::rules {
namespace {

TEST(CaptureTest, TheMarkedCardsAreTakenOnlyWhenTheyCompleteALegalCapture) {
    struct Case {
        const char* what;
        std::optional<int> played;
        std::vector<int> marked;
        bool capture;
        std::vector<std::size_t> taken;
    };
    // Number cards need the exact sum: 5+4+2 is 11 and takes both, 5+4+6 is 15 and takes nothing.
    // Pictures take every marked card of their rank and leave other marks alone, so the king
    // returns positions 1 and 2 but not the queen at 0.
    const std::vector<Case> cases = {
        {"a five with a four and a two", 5, {4, 2}, true, {0, 1}},
        {"a five with a four and a six overshoots", 5, {4, 6}, false, {}},
        {"a five with the six alone", 5, {6}, true, {0}},
        {"a queen takes the marked queen, not the five", 12, {12, 5}, true, {0}},
        {"a king takes kings only", 13, {12, 13, 13}, true, {1, 2}},
        {"a king with no king marked", 13, {5, 6}, false, {}},
        {"a jack takes nothing by marks", 11, {}, false, {}},
        // The five and six stay marked after the queens went: eleven, but no card
        // is played any more.
        {"no played card with marks that make eleven", std::nullopt, {5, 6}, false, {}},
    };
    for (const Case& c : cases) {
        const CaptureDecision decision = decideCapture(c.played, c.marked);
        EXPECT_EQ(decision.capture, c.capture) << c.what;
        EXPECT_EQ(decision.taken, c.taken) << c.what;
    }
}

TEST(CaptureTest, AMoveExistsWhenSomeSetOfTableCardsMakesEleven) {
    // The played card must be part of the sum. Five and six make eleven between themselves, but a
    // seven needs 4.
    EXPECT_FALSE(canCapture(7, std::vector<int>{5, 6}));
    // Any subset will do: two of the three twos make the 4 that is needed.
    EXPECT_TRUE(canCapture(7, std::vector<int>{2, 2, 2}));
    // A jack can't take queens or kings, so a table of pictures alone offers it no move; one
    // number card is enough.
    EXPECT_FALSE(canCapture(kJack, std::vector<int>{12, 13}));
    EXPECT_TRUE(canCapture(kJack, std::vector<int>{12, 3}));
    EXPECT_FALSE(canCapture(kJack, std::vector<int>{}));
    EXPECT_TRUE(canCapture(kQueen, std::vector<int>{3, 12}));
    EXPECT_FALSE(canCapture(kKing, std::vector<int>{12}));
    EXPECT_EQ(countCombinations(std::vector<int>{8, 8}, 8), 2);  // equal numbers count twice
    // The two ways are 2+3 and the 5 alone.
    EXPECT_EQ(countCombinations(std::vector<int>{2, 3, 5}, 5), 2);
}

TEST(CaptureTest, AutoCollectMarksOnlyASingleCapture) {
    // The five needs 6 and only the first card gives it, so the result is position 0.
    SingleCapture one = findSingleCapture(5, std::vector<int>{6, 3});
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.positions, (std::vector<std::size_t>{0}));
    // Here 6 and 4+2 both fit. The count reports two ways and the positions stay empty, so nothing
    // is marked when there is a choice.
    EXPECT_EQ(findSingleCapture(5, std::vector<int>{6, 4, 2}).count, 2);
    EXPECT_TRUE(findSingleCapture(5, std::vector<int>{6, 4, 2}).positions.empty());
    EXPECT_EQ(findSingleCapture(5, std::vector<int>{2, 2}).count, 0);
    EXPECT_EQ(findSingleCapture(kQueen, std::vector<int>{1, 12}).positions,
              (std::vector<std::size_t>{1}));
    EXPECT_EQ(findSingleCapture(kQueen, std::vector<int>{12, 12}).count, 2);
    // The ace needs 10, and 4+6 is the only way. A single capture may hold several cards; what has
    // to be unique is the set.
    SingleCapture pair = findSingleCapture(1, std::vector<int>{9, 4, 6});
    EXPECT_EQ(pair.positions, (std::vector<std::size_t>{1, 2}));
}

TEST(CaptureTest, TheWaysToTakeAreTheCardsOfAPicturesRankOrTheSetsThatMakeEleven) {
    using Sets = std::vector<std::vector<std::size_t>>;
    struct Case {
        const char* what;
        int played;
        std::vector<int> table;
        int markedSum;
        Sets sets;
    };
    // A number card looks for sets that sum to 11 minus its own number minus the marked sum:
    // played 3 with 4 marked leaves 4, met by the 4 or by 2+2. Played 6 with 5 marked leaves 0,
    // which gives no set, not an empty one.
    const std::vector<Case> cases = {
        {"a number card, in counting order", 5, {6, 4, 2, 3}, 0, {{0}, {1, 2}}},
        {"equal numbers are two ways", 3, {8, 8}, 0, {{0}, {1}}},
        {"marks already made count toward eleven", 3, {4, 2, 2}, 4, {{0}, {1, 2}}},
        {"marks that make eleven already want nothing more", 6, {1}, 5, {}},
        {"a queen takes one card of its rank", kQueen, {12, 1, 12}, 0, {{0}, {2}}},
        {"a king ignores marks and sums", kKing, {5, 6, 13}, 2, {{2}}},
        {"a jack takes by itself", kJack, {5, 6}, 0, {}},
        {"an empty table", 4, {}, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(captureChoices(c.played, c.table, c.markedSum), c.sets) << c.what;
    }
}

TEST(CaptureTest, AnEmptyTableHoldsBackJacksUnlessTheHandIsOneCardOrOnlyJacks) {
    struct Case {
        bool tableEmpty;
        std::vector<int> hand;
        bool held;
    };
    // A lone card is free whatever its number, and so is a hand of nothing but jacks. An empty
    // hand still reports true, so a caller can't read the result as proof that a jack is there.
    const std::vector<Case> cases = {
        {true, {11, 5, 3}, true}, {true, {11}, false}, {true, {4}, false},
        {true, {11, 11}, false},  {true, {}, true},    {false, {11, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(emptyTableHoldsBackJacks(c.tableEmpty, c.hand), c.held) << c.hand.size();
    }
}

TEST(DealTest, TheSameSeedDealsTheSameCardsWithOneDrawPerCard) {
    // Returns the next random value along with the deck. It shows how far the shuffle moved the
    // generator on, which the deck alone wouldn't.
    auto dealt = [](std::int32_t seed) {
        engine::Random random(seed);
        std::vector<CardFace> deck = creationOrder();
        shuffle(deck, random);
        return std::make_pair(deck, random.nextU32());
    };
    const auto a = dealt(42);
    const auto b = dealt(42);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    engine::Random counted(42);
    // Repeats the shuffle's draws without a deck. If the shuffle skipped a draw, even for the last
    // card, or made an extra one, the next values would differ.
    for (int i = 0; i < kDeckSize; ++i) counted.range(i, kDeckSize);
    EXPECT_EQ(counted.nextU32(), a.second);  // exactly 52 draws
    EXPECT_NE(dealt(43).first, a.first);
}

TEST(DealTest, TheFirstTableSkipsJacksAndSecondPicturesAndTheStockFeedsLaterDeals) {
    // Identical fives fill the deck, so only the cards set below can influence the choice.
    std::vector<CardFace> deck(kDeckSize, CardFace{5, CardType::Hearts});
    deck[8] = {kJack, CardType::Clubs};
    deck[9] = {kQueen, CardType::Clubs};
    deck[10] = {kQueen, CardType::Spades};
    deck[11] = {kKing, CardType::Clubs};
    deck[12] = {kKing, CardType::Hearts};
    // The first eight cards belong to the hands, so the search starts at 8. The jack there is
    // skipped, the queen at 9 is taken and the one at 10 passed over, the same happens with the
    // kings at 11 and 12, and the fives at 13 and 14 complete the four.
    EXPECT_EQ(firstTablePositions(deck), (std::vector<std::size_t>{9, 11, 13, 14}));
    EXPECT_FALSE(seatTwoHoldsJack(deck));
    // Position 6 is in seat 2's hand; the jack already at 8 didn't count because it isn't.
    deck[6] = {kJack, CardType::Hearts};
    EXPECT_TRUE(seatTwoHoldsJack(deck));

    EXPECT_EQ(laterDealSeats(40), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2}));
    // The test deal's last four cards go two and two.
    EXPECT_EQ(laterDealSeats(4), (std::vector<int>{1, 1, 2, 2}));
}

TEST(DealTest, CardWeightsAndTableSlots) {
    // Being a club adds 1: the ace goes from 1 to 2, the jack from 3.5 to 4.5 and the seven from 0
    // to 1.
    EXPECT_FLOAT_EQ(cardWeight({1, CardType::Clubs}), 2.0F);
    EXPECT_FLOAT_EQ(cardWeight({1, CardType::Hearts}), 1.0F);
    EXPECT_FLOAT_EQ(cardWeight({kJack, CardType::Clubs}), 4.5F);
    EXPECT_FLOAT_EQ(cardWeight({kJack, CardType::Diamonds}), 3.5F);
    EXPECT_FLOAT_EQ(cardWeight({2, CardType::Clubs}), 3.0F);
    EXPECT_FLOAT_EQ(cardWeight({10, CardType::Diamonds}), 3.0F);
    EXPECT_FLOAT_EQ(cardWeight({7, CardType::Clubs}), 1.0F);
    EXPECT_FLOAT_EQ(cardWeight({7, CardType::Spades}), 0.0F);
    EXPECT_EQ(creationOrder().front(), (CardFace{1, CardType::Clubs}));
    // The deck is created suit by suit, thirteen cards each, so index 13 is the ace of the second
    // suit.
    EXPECT_EQ(creationOrder()[13], (CardFace{1, CardType::Spades}));
    EXPECT_EQ(creationOrder().back(), (CardFace{kKing, CardType::Diamonds}));
    EXPECT_EQ(shortName({10, CardType::Diamonds}), "10D");
    EXPECT_EQ(shortName({kKing, CardType::Hearts}), "KH");

    using model::CardPositions;
    EXPECT_EQ(CardPositions::firstFreeSlot(std::vector<int>{}), 0);
    // The lowest gap is reused before a slot past the end is opened.
    EXPECT_EQ(CardPositions::firstFreeSlot(std::vector<int>{0, 2, 3}), 1);
    EXPECT_EQ(CardPositions::firstFreeSlot(std::vector<int>{0, 1, 2, 3, 4, 5}), 6);
    std::vector<int> full;
    for (int i = 0; i < CardPositions::kTableSlots; ++i) full.push_back(i);
    // With every slot taken the answer is 0, not an error value, so a caller can't tell a full
    // table from a free first slot.
    EXPECT_EQ(CardPositions::firstFreeSlot(full), 0);
}

TEST(ScoringTest, PointsForClubsAcesJacksSweepsAndTheTwoScoringCards) {
    // Index 0 is seat 1 and index 1 is seat 2, while the two scoring cards hold the seat number
    // itself.
    Tallies t;
    t.clubs[0] = 8;
    t.clubs[1] = 5;
    t.aces[0] = 3;
    t.aces[1] = 1;
    t.jacks[0] = 1;
    t.jacks[1] = 3;
    t.sweeps[0] = 2;
    t.tenOfDiamonds = 1;
    t.twoOfClubs = 2;
    MatchScore s = scoreMatch(t, 2);
    // Seat 1 has more clubs (8 to 5) for 7 points, then 3 aces, 1 jack, two sweeps at 5 each and 3
    // for the ten of diamonds: 24 in all. Seat 2 gets 1+3+2, which is 6.
    EXPECT_EQ(s.score[0], 7 + 3 + 1 + 10 + 3);
    EXPECT_EQ(s.score[1], 1 + 3 + 2);
    EXPECT_EQ(s.clubsSeat, 1);
    EXPECT_EQ(s.clubsCount, 8);
    EXPECT_EQ(s.winner, 1);

    // Only seat 1's ace tally is mended.
    t.aces[0] = 3;
    // Seat 1's aces are taken as 4 minus seat 2's: 4-0 gives 4, and below 4-3 gives 1 although 2
    // were counted.
    t.aces[1] = 0;
    EXPECT_EQ(scoreMatch(t, 2).correctedSeatOneAces, 4);
    t.aces[0] = 2;
    t.aces[1] = 3;
    EXPECT_EQ(scoreMatch(t, 2).correctedSeatOneAces, 1);

    // A tie is the local seat's win.
    Tallies tie;
    // Both sides reach 10: seat 1 with 4 aces, 3 jacks and 3 for the ten of diamonds, seat 2 with
    // 7 for clubs, 1 jack and 2 for the two of clubs.
    tie.clubs[1] = 7;
    tie.aces[0] = 4;
    tie.jacks[0] = 3;
    tie.jacks[1] = 1;
    tie.tenOfDiamonds = 1;
    tie.twoOfClubs = 2;
    ASSERT_EQ(scoreMatch(tie, 1).score[0], scoreMatch(tie, 1).score[1]);
    // The second argument is the local seat, so the same tallies name a different winner on each
    // side.
    EXPECT_EQ(scoreMatch(tie, 1).winner, 1);
    EXPECT_EQ(scoreMatch(tie, 2).winner, 2);
}

}  // namespace
}  // namespace velmora::rules
