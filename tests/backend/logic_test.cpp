/*
 * Pins the rules that turn the backend's answers into values the game can use: versions, update
 * offers, admin messages, bans, statistics, lists of ids and JSON payloads. The tests hand literal
 * input to free functions and compare the results, so no state passes from one test to another.
 * Text and payloads that cannot be read mostly come back as an empty optional, and the JSON
 * readers also tell a fault callback.
 */
#include <gtest/gtest.h>

#include "backend/logic/backend_answers.h"
#include "backend/logic/progress_merge.h"
#include "backend/logic/title_rules.h"
#include "core_state/date_time_parser.h"

namespace velmora::backend {
namespace {

using core_state::TwDateTime;

TEST(TitleRulesTest, VersionsCompareNumberByNumber) {
    struct Case {
        const char* offered;
        const char* running;
        bool later;
    };
    // Reading the rows as plain text would fail on 1.0.10 against 1.0.9, where '1' sorts before
    // '9'. The row with "2" shows that the first differing number decides, however many follow,
    // and 1.0 is not older than 1.0.0.
    for (const Case& c : {Case{"1.0.5", "1.0.4", true}, Case{"1.0.4", "1.0.4", false},
                          Case{"1.0.3", "1.0.4", false}, Case{"1.0.10", "1.0.9", true},
                          // Without the dots 1.1.0 would read 110 against 1010.
                          Case{"1.0.10", "1.1.0", false}, Case{"1.1.0", "1.0.10", true},
                          Case{"2", "1.9.9", true}, Case{"1.0", "1.0.0", false}}) {
        // Both optionals are dereferenced unchecked, so a row added here must hold versions that
        // versionParts can read.
        EXPECT_EQ(isLaterVersion(*versionParts(c.offered), *versionParts(c.running)), c.later)
            << c.offered << " against " << c.running;
    }
}

TEST(TitleRulesTest, AVersionReadsAsOneNumberWithoutItsDots) {
    EXPECT_EQ(versionNumber("1.0.10"), 1010);
    EXPECT_EQ(versionNumber("1.1.0"), 110);
    // "0.9" becomes 09, and the leading zero is lost in the number.
    EXPECT_EQ(versionNumber("0.9"), 9);
    EXPECT_EQ(versionNumber("1.x"), std::nullopt);
    // Dots alone leave no digits, which must give no number rather than 0.
    EXPECT_EQ(versionNumber("..."), std::nullopt);
}

TEST(TitleRulesTest, AnUpdateOfferNeedsAVersionAndAYesOrNo) {
    // The yes or no is read without regard to case: TRUE here, false in lower case below.
    const auto offer = readUpdateOffer("1.0.5 TRUE");
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->forced);
    EXPECT_FALSE(readUpdateOffer("1.0.5 false")->forced);
    // Each text breaks a different condition: no second word, a word that is neither true nor
    // false, letters for numbers, an empty number between two dots, and no text at all.
    for (const char* bad : {"1.0.5", "1.0.5 maybe", "one.two true", "1..5 true", ""}) {
        EXPECT_FALSE(readUpdateOffer(bad)) << bad;
    }
}

TEST(TitleRulesTest, MessagesAndBansAreCutAtTheirFirstDashOnly) {
    const auto message = readAdminMessage("7-Hello - see you at 10-12");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->first, 7);
    EXPECT_EQ(message->second, "Hello - see you at 10-12");
    // An id that is not a number reads as 0 and the message survives; a missing dash refuses the
    // whole message.
    EXPECT_EQ(readAdminMessage("x-Hi")->first, 0);
    EXPECT_FALSE(readAdminMessage("no dash"));

    // The end date is written with slashes, so the first dash can only be the separator and later
    // dashes stay in the reason.
    const auto ban = splitBan("2030/06/01 12:00:00-Abusive chat - twice");
    ASSERT_TRUE(ban);
    EXPECT_EQ(ban->first, "2030/06/01 12:00:00");
    EXPECT_EQ(ban->second, "Abusive chat - twice");
}

// Whole days on the game's calendar (February of 28 days), never below 0.
TEST(TitleRulesTest, ABanShowsEveryDayLeft) {
    struct Case {
        TwDateTime end, now;
        int days;
    };
    const TwDateTime now{2026, 3, 4, 10, 0, 0};
    // A day counts once its full 24 hours remain: 9:59:59 tomorrow gives 0 and 10:00:00 gives 1.
    // In the last row 1 June is day 152 and 31 January day 31, which makes 121, less one because
    // midnight comes before 23:00.
    for (const Case& c : {
             Case{{2026, 4, 19, 10, 0, 0}, now, 46},
             Case{{2027, 3, 4, 10, 1, 0}, now, 365},
             Case{{2026, 3, 4, 10, 1, 0}, now, 0},
             Case{{2026, 3, 5, 9, 59, 59}, now, 0},
             Case{{2026, 3, 5, 10, 0, 0}, now, 1},
             // Just before a month of 31 days ends.
             Case{{2027, 1, 1, 0, 0, 0}, {2026, 12, 31, 12, 0, 0}, 0},
             Case{{2027, 1, 2, 0, 0, 0}, {2026, 12, 31, 12, 0, 0}, 1},
             Case{{2026, 3, 1, 0, 0, 0}, {2026, 2, 28, 12, 0, 0}, 0},
             Case{{2026, 6, 1, 0, 0, 0}, {2026, 1, 31, 23, 0, 0}, 120},
         }) {
        EXPECT_EQ(banDaysLeft(c.end, c.now), c.days)
            << core_state::toNewString(c.end) << " at " << core_state::toNewString(c.now);
    }
}

TEST(TitleRulesTest, TheLanguageOfAMessage) {
    EXPECT_TRUE(looksEnglish("Hello"));
    EXPECT_FALSE(looksEnglish("Hi"));
    EXPECT_FALSE(looksEnglish("سلام"));
    // The bytes are escaped because the two letters look alike in an editor. Two of them around a
    // dash show that replacing does not stop at the first.
    EXPECT_EQ(withArabicYeh("\xDB\x8C-\xDB\x8C"), "\xD9\x8A-\xD9\x8A");
}

TEST(ProgressMergeTest, StatisticsNeverLoseProgress) {
    using S = core_state::StatisticValue;
    struct Case {
        std::vector<S> server;
        int wins, credit;
        // Empty means the merge offers no replacement for the local value.
        std::optional<int> newWins, newCredit;
    };
    // The higher of server and local value stands, and a server value equal to the local wins is
    // still handed back. ForceWins overrides both: 5 beats a server 20 and a local 12, and even 0
    // is obeyed.
    const std::vector<Case> cases{
        {{{"WinKey", 10}}, 12, 0, std::nullopt, std::nullopt},
        {{{"WinKey", 12}}, 12, 0, 12, std::nullopt},
        {{{"WinKey", 15}}, 12, 0, 15, std::nullopt},
        {{{"ForceWins", 5}, {"WinKey", 20}}, 12, 0, 5, std::nullopt},
        {{{"ForceWins", 0}}, 12, 0, 0, std::nullopt},
        {{{"Coins", 100}}, 0, 150, std::nullopt, std::nullopt},
        {{{"Coins", 100}}, 0, 50, std::nullopt, 100},
    };
    for (const Case& c : cases) {
        const auto merge = mergeStatistics(c.server, c.wins, c.credit);
        EXPECT_EQ(merge.wins, c.newWins);
        EXPECT_EQ(merge.credit, c.newCredit);
    }
    // Counters that are neither wins nor credit come back as name and value pairs, in the order
    // the server sent them.
    const auto counters = mergeStatistics({{"TotalGamesAfterCoin", 3}, {"CoinVid", 2}}, 0, 0);
    EXPECT_EQ(counters.preferences, (std::vector<std::pair<std::string, int>>{
                                        {"TotalGamesAfterCoin", 3}, {"CoinVid", 2}}));
}

TEST(ProgressMergeTest, OwnedListsAreUnitedOnceAndOnlyWithIds) {
    EXPECT_EQ(uniteIds("0,1,2,3", "0,1,2,3,101", ','), "0,1,2,3,101");
    EXPECT_EQ(uniteIds("0,1,2,3", "0,1,2,3", ','), "0,1,2,3");
    // A piece must be a number as a whole: "7;DROP" is dropped rather than read as 7, as are "x"
    // and the empty piece, while the repeated 1 is kept once.
    EXPECT_EQ(uniteIds("0,1", "1,x,,7;DROP,5", ','), "0,1,5");
    EXPECT_EQ(uniteIds("", "4-9-4", '-'), "4-9");
    // Repeats inside the first list are removed too, even when there is nothing to add.
    EXPECT_EQ(uniteIds("0,0,1", "", ','), "0,1");
}

TEST(BackendAnswersTest, MalformedPiecesAreLeftOutWithOneLine) {
    std::vector<std::string> faults;
    const Fault fault = [&](std::string_view f) { faults.emplace_back(f); };
    // B holds a number where text is expected. That costs the whole TitleData, A included, but
    // only one fault line, and its sibling sections are still read.
    const auto login =
        readLoginResult(nlohmann::json::parse(R"({"PlayFabId":"123456789","NewlyCreated":true,
            "EntityToken":{"EntityToken":"t"},
            "InfoResultPayload":{"TitleData":{"A":"1","B":2},
                                 "UserData":{"ownedAvatar":{"Value":"0,1"}},
                                 "UserVirtualCurrency":{"GD":120}}})"),
                        fault);
    EXPECT_EQ(login.PlayFabId, "123456789");
    EXPECT_TRUE(login.NewlyCreated);
    EXPECT_EQ(login.EntityToken, "t");
    EXPECT_FALSE(login.InfoResultPayload.TitleData);
    ASSERT_TRUE(login.InfoResultPayload.UserData);
    EXPECT_EQ(login.InfoResultPayload.UserData->at("ownedAvatar").Value, "0,1");
    EXPECT_EQ(login.InfoResultPayload.UserVirtualCurrency->at("GD"), 120);
    EXPECT_EQ(faults.size(), 1U);

    faults.clear();
    EXPECT_FALSE(readUserData(nlohmann::json::parse(R"({"Ban":{"Value":5}})"), fault));
    EXPECT_FALSE(
        readLeaderboard(nlohmann::json::parse(R"({"Leaderboard":[{"StatValue":"x"}]})"), fault));
    EXPECT_FALSE(readStatistics(
        nlohmann::json::parse(R"([{"StatisticName":"WinKey","Value":1e12}])"), fault));
    // The list is not emptied between the three refusals, so this counts one line for each.
    EXPECT_EQ(faults.size(), 3U);
    // Nothing at all is no fault: an answer without a payload.
    EXPECT_EQ(readLoginResult(nlohmann::json::object(), fault).PlayFabId, "");
}

}  // namespace
}  // namespace velmora::backend
