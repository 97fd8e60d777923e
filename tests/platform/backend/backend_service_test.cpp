/*
 * Pins down what BackendService answers to logins, statistics, boards, user data and currency, and
 * what it refuses. A typical test takes a Player from the fixture, writes with that player's
 * ticket and reads the result back; after a refusal it reads again to show that nothing was
 * stored. The calendar moves only when a test moves it, which makes resets and ties repeatable.
 * Some tests step outside the service and read or edit its SQLite file, or open a new service over
 * the same file, to check what is stored and not just what is answered.
 */
#include "platform/backend/backend_service.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "backend_fixture.h"
#include "platform/backend/sha256.h"

namespace velmora::backend {
namespace {

using Op = Operation;
using std::chrono::year;

std::string fileText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, since the database is not a text file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs statements on the database the way the operator's sqlite3 shell does:
// a second connection beside the service's.
void operatorRuns(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(result, SQLITE_OK) << (message ? message : "");
    // The message is allocated by SQLite and must go back through its own free, which accepts null
    // when there was no error.
    sqlite3_free(message);
    sqlite3_close(db);
}

TEST_F(BackendTest, LoginByDeviceAnswersWithWhatTheGameReads) {
    const json wanted = {{"InfoRequestParameters",
                          {{"GetPlayerProfile", true},
                           {"GetPlayerStatistics", true},
                           {"GetTitleData", true},
                           {"GetUserData", true},
                           {"GetUserInventory", true},
                           {"GetUserVirtualCurrency", true}}}};
    const auto first = login("device-a", wanted);
    const auto id = first["PlayFabId"].get<std::string>();
    EXPECT_EQ(id.size(), 9U);
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
    // Without a leading zero the id reads the same as a number and as text, and other tests put it
    // unquoted into SQL.
    EXPECT_NE(id[0], '0');
    EXPECT_TRUE(first["NewlyCreated"].get<bool>());
    EXPECT_TRUE(first["EntityToken"]["EntityToken"].is_string());
    EXPECT_EQ(first["SessionTicket"].get<std::string>().size(), 64U);

    const auto& payload = first["InfoResultPayload"];
    // The whole object is compared, so an additional default title key would fail here too.
    EXPECT_EQ(payload["TitleData"],
              json({{"TransferToMirror", "127.0.0.1_7777_Tcp"}, {"PrivacyPolicy", ""}}));
    EXPECT_EQ(payload["UserData"], json::object());
    EXPECT_EQ(payload["PlayerStatistics"], json::array());
    // The currency is listed with a balance of 0 although the player never received any.
    EXPECT_EQ(payload["UserVirtualCurrency"], json({{"GD", 0}}));
    EXPECT_EQ(payload["PlayerProfile"]["PlayerId"], id);
    EXPECT_FALSE(payload.contains("UserVirtualCurrencyRechargeTimes"));

    // The same device is the same player, with a new ticket; the old one still works.
    const auto again = login("device-a");
    EXPECT_EQ(again["PlayFabId"], id);
    EXPECT_FALSE(again["NewlyCreated"].get<bool>());
    // This login asked for no InfoRequestParameters, so the answer carries no payload at all.
    EXPECT_FALSE(again.contains("InfoResultPayload"));
    EXPECT_NE(again["SessionTicket"], first["SessionTicket"]);
    for (const auto& ticket : {first["SessionTicket"], again["SessionTicket"]}) {
        EXPECT_TRUE(service->call(Op::GetUserData, json::object(), ticket.get<std::string>()).ok());
    }
    EXPECT_NE(login("device-b")["PlayFabId"], id);

    // With CreateAccount false an unknown device is reported as missing instead of becoming a
    // player.
    const auto unknown =
        service->call(Op::LoginWithAndroidDeviceID,
                      {{"AndroidDeviceId", "device-c"}, {"CreateAccount", false}}, {});
    EXPECT_EQ(unknown.code, 404);
    EXPECT_EQ(unknown.failure.error, errors::kAccountNotFound);
}

// Logins within one second: each new ticket works, however many came before
// it, and of all of them the eight newest are the ones that still work.
TEST_F(BackendTest, ATicketIssuedInTheSameSecondAsManyOthersWorks) {
    // The calendar does not move between these logins, so all 20 tickets carry the same time of
    // issue and time alone cannot tell which are the newest.
    std::vector<std::string> tickets;
    for (int i = 0; i < 20; ++i) {
        tickets.push_back(login("device-a")["SessionTicket"].get<std::string>());
        // Tested right after its login, because a cleanup that chose among equal times could drop
        // the very ticket just handed out.
        EXPECT_TRUE(service->call(Op::GetUserData, json::object(), tickets.back()).ok()) << i;
    }
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        // With 20 tickets, i + 8 >= 20 holds for 12 to 19, the last eight issued.
        const bool kept = i + 8 >= tickets.size();
        EXPECT_EQ(service->call(Op::GetUserData, json::object(), tickets[i]).ok(), kept) << i;
    }
}

// A file whose tickets have no rowid, as files were once written, gets one and
// keeps its tickets.
TEST_F(BackendTest, AFileOfTicketsWithoutRowidKeepsThemWhenOpened) {
    const Player before = player("device-a");
    // The service is closed first, so the table is not replaced underneath an open one.
    service.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databaseFile().c_str(), &db), SQLITE_OK);
    // Rebuilds the table without a rowid, copies the tickets over and puts it in the place of the
    // current one.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE old (hash TEXT PRIMARY KEY, player_id INTEGER NOT NULL, "
                           "issued INTEGER NOT NULL) WITHOUT ROWID;"
                           "INSERT INTO old SELECT * FROM tickets; DROP TABLE tickets;"
                           "ALTER TABLE old RENAME TO tickets;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    open();
    EXPECT_TRUE(service->call(Op::GetUserData, json::object(), before.ticket).ok());
    // Eight further logins make the carried-over ticket the ninth newest, so it must lapse. It
    // worked just before, which shows that it kept its place as the oldest and was not merely
    // lost.
    for (int i = 0; i < 8; ++i) login("device-a");
    EXPECT_FALSE(service->call(Op::GetUserData, json::object(), before.ticket).ok());
}

TEST_F(BackendTest, DeviceIdsAndTicketsAreStoredOnlyHashed) {
    const std::string device = "c0ffee-device-credential";
    const auto ticket = login(device)["SessionTicket"].get<std::string>();
    service.reset();  // everything reaches the main file
    const auto stored = fileText(databaseFile());
    EXPECT_EQ(stored.find(device), std::string::npos);
    EXPECT_EQ(stored.find(ticket), std::string::npos);
    // Finding the hashes also proves that the file was really read: an empty text would pass the
    // two checks above.
    EXPECT_NE(stored.find(sha256Hex(device)), std::string::npos);
    EXPECT_NE(stored.find(sha256Hex(ticket)), std::string::npos);
    // The file may be read and written by its owner, and group and others have no rights to it.
    EXPECT_EQ(std::filesystem::status(databaseFile()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(BackendTest, TheLastValueWinsAndAStatisticNeverWrittenIsAbsent) {
    const auto a = player("a");
    EXPECT_TRUE(statistics(a).empty());
    send(a, "WinKey", 5);
    // A lower value replaces a higher one: the result is 3, neither the maximum 5 nor the sum 8.
    send(a, "WinKey", 3);
    // A written 0 is kept and listed, unlike a name that was never written.
    send(a, "Coins", 0);
    // The same name twice in one request is applied in order, so 2 remains.
    ok(Op::UpdatePlayerStatistics,
       {{"Statistics",
         {{{"StatisticName", "Abandon"}, {"Value", 1}},
          {{"StatisticName", "Abandon"}, {"Value", 2}}}}},
       a);
    EXPECT_EQ(statistics(a),
              (std::map<std::string, int>{{"Abandon", 2}, {"Coins", 0}, {"WinKey", 3}}));
}

TEST_F(BackendTest, DailyAndWeeklyPointsAddUpAndResetAtTehranMidnight) {
    const auto a = player("a");
    const auto b = player("b");
    // Sends the same value to the daily and the weekly statistic in one request, so that any
    // difference between them later comes from the resets.
    const auto points = [&](const Player& p, int value) {
        ok(Op::UpdatePlayerStatistics,
           {{"Statistics",
             {{{"StatisticName", "DailyWins"}, {"Value", value}},
              {{"StatisticName", "WeeklyWins"}, {"Value", value}}}}},
           p);
    };
    // 23:00 in Tehran is 19:30 UTC, an hour before the change of day that is tested next.
    calendar.set(tehran(year{2024} / 3 / 8, 23h));  // Friday evening
    points(a, 10);
    // These two statistics add up, 10 + 5 = 15, whereas WinKey below takes the value as sent.
    points(a, 5);
    points(b, 7);
    send(a, "WinKey", 4);
    EXPECT_EQ(statistics(a),
              (std::map<std::string, int>{{"DailyWins", 15}, {"WeeklyWins", 15}, {"WinKey", 4}}));
    EXPECT_EQ(board("DailyWins", a), (std::vector<std::string>{a.id + ":15", b.id + ":7"}));

    // It is still Friday, 20:30, in UTC, so a reset that followed the UTC date would not have
    // happened yet.
    calendar.set(tehran(year{2024} / 3 / 9, 0s));  // Saturday: a new day and a new week
    // The expired points are absent rather than 0, and WinKey has no period and stays.
    EXPECT_EQ(statistics(a), (std::map<std::string, int>{{"WinKey", 4}}));
    EXPECT_TRUE(board("DailyWins", a).empty());
    EXPECT_TRUE(board("WeeklyWins", a).empty());
    // Counts for Saturday and for the new week; the week must still hold these 3 points on Sunday.
    points(b, 3);

    calendar.set(tehran(year{2024} / 3 / 10, 0s));  // Sunday: the daily board alone empties
    EXPECT_TRUE(board("DailyWins", a).empty());
    EXPECT_EQ(board("WeeklyWins", a), (std::vector<std::string>{b.id + ":3"}));
    // The week goes from 3 to 5, while the day starts again from nothing and shows 2.
    points(b, 2);
    EXPECT_EQ(board("WeeklyWins", a), (std::vector<std::string>{b.id + ":5"}));
    EXPECT_EQ(board("DailyWins", a), (std::vector<std::string>{b.id + ":2"}));
    EXPECT_EQ(board("WinKey", a), (std::vector<std::string>{a.id + ":4"}));
}

TEST_F(BackendTest, BoardsRankByValueEarliestFirstAndLeaveOutZero) {
    const auto a = player("a");
    const auto b = player("b");
    const auto c = player("c");
    const auto d = player("d");
    // Only b gets a display name, so the rows of a and b show both forms of an entry.
    ok(Op::UpdateUserTitleDisplayName, {{"DisplayName", "Shirin"}}, b);
    send(a, "WinKey", 10);
    send(b, "WinKey", 20);
    // Puts c's 10 one second after a's, so the tie has a clear order.
    calendar.advance(1s);
    send(c, "WinKey", 10);
    // d has a value of 0, which must give no row on the board.
    send(d, "WinKey", 0);
    calendar.advance(1s);
    send(a, "WinKey", 10);  // the same value again keeps a's place ahead of c
    EXPECT_EQ(board("WinKey", d),
              (std::vector<std::string>{b.id + ":20", a.id + ":10", c.id + ":10"}));

    // One row from position 1 is a's. Its Position must be 1, the place on the whole board and not
    // the index in this answer.
    const auto top =
        ok(Op::GetLeaderboard,
           {{"StatisticName", "WinKey"}, {"StartPosition", 1}, {"MaxResultsCount", 1}}, a);
    ASSERT_EQ(top["Leaderboard"].size(), 1U);
    EXPECT_EQ(top["Leaderboard"][0]["Position"], 1);
    EXPECT_EQ(top["Leaderboard"][0]["PlayFabId"], a.id);
    // A player without a display name has no such field, not an empty one.
    EXPECT_FALSE(top["Leaderboard"][0].contains("DisplayName"));

    // The board below is b at 0, a at 1 and c at 2, and each player asks with their own ticket.
    const auto around = [&](const Player& p, int count) {
        return ok(Op::GetLeaderboardAroundPlayer,
                  {{"PlayFabId", p.id}, {"StatisticName", "WinKey"}, {"MaxResultsCount", count}},
                  p)["Leaderboard"];
    };
    // A window of one row is the player's own row.
    const auto own = around(c, 1);
    ASSERT_EQ(own.size(), 1U);
    EXPECT_EQ(own[0]["Position"], 2);
    EXPECT_EQ(own[0]["StatValue"], 10);
    const auto first = around(b, 1);
    EXPECT_EQ(first[0]["DisplayName"], "Shirin");
    EXPECT_EQ(first[0]["Position"], 0);
    // At the top the window reaches down, at the bottom it reaches up.
    EXPECT_EQ(around(b, 3).size(), 3U);
    // c is last, so a window of three cannot be centred on it and starts at b instead.
    EXPECT_EQ(around(c, 3)[0]["PlayFabId"], b.id);
    // In the middle the window is centred: b, a, c, with a at index 1.
    EXPECT_EQ(around(a, 3)[1]["PlayFabId"], a.id);
    // Zero or nothing: no row of one's own.
    EXPECT_TRUE(around(d, 1).empty());
    // Nobody has written DailyWins here. The request names no player either, and so it means the
    // one who asks.
    EXPECT_TRUE(ok(Op::GetLeaderboardAroundPlayer,
                   {{"StatisticName", "DailyWins"}, {"MaxResultsCount", 1}}, a)["Leaderboard"]
                    .empty());
}

// The game writes eight names; a client inventing names without end is
// refused past the cap and stores nothing of that write, while the names
// already held still take new values.
TEST_F(BackendTest, APlayerKeepsABoundedNumberOfStatistics) {
    const auto a = player("a");
    // Builds a request for the names s<first> onward, each with its number plus one as value:
    // names(63, 2) is s63 with 64 and s64 with 65.
    const auto names = [](int first, int count) {
        json list = json::array();
        for (int i = first; i < first + count; ++i) {
            list.push_back({{"StatisticName", "s" + std::to_string(i)}, {"Value", i + 1}});
        }
        return json{{"Statistics", list}};
    };
    ok(Op::UpdatePlayerStatistics, names(0, 60), a);
    // s56 to s59 exist already and s60 to s63 are new, so 60 + 4 fills the limit exactly. Counting
    // all eight entries as new would give 68 and refuse a valid write.
    ok(Op::UpdatePlayerStatistics, names(56, 8), a);  // four held, four new: 64
    // Names held already, but more entries than a player may hold names.
    json repeated = json::array();
    for (int i = 0; i < 65; ++i) repeated.push_back({{"StatisticName", "s0"}, {"Value", 5}});
    // Four ways past the limit: one new name, 65 names at once, a held name together with a new
    // one, and 65 entries for a single held name.
    for (const auto& request :
         {names(64, 1), names(0, 65), names(63, 2), json{{"Statistics", repeated}}}) {
        const auto answer = call(Op::UpdatePlayerStatistics, request, a);
        EXPECT_EQ(answer.code, 400);
        EXPECT_EQ(answer.failure.error, errors::kInvalidParams);
    }
    EXPECT_EQ(statistics(a).size(), 64U);
    // s64 was in three of the refused requests, one of which also held names that would have been
    // accepted alone.
    EXPECT_FALSE(statistics(a).contains("s64"));
    // A full player can still change the value of a name already held.
    send(a, "s0", 99);
    EXPECT_EQ(statistics(a)["s0"], 99);
    // The limit counts per player, so b can write the name that a was refused.
    send(player("b"), "s64", 1);
}

TEST_F(BackendTest, OperatorKeysAreRefusedAndNothingOfTheRequestIsKept) {
    const auto a = player("a");
    for (const char* name : {"ForceWins", "CoinVid"}) {
        // The permitted WinKey stands before the refused name, so a service that stored entry by
        // entry would leave the 9 behind.
        const auto answer = call(Op::UpdatePlayerStatistics,
                                 {{"Statistics",
                                   {{{"StatisticName", "WinKey"}, {"Value", 9}},
                                    {{"StatisticName", name}, {"Value", 0}}}}},
                                 a);
        EXPECT_EQ(answer.code, 403) << name;
    }
    // User data has reserved keys too, and again a permitted key travels along to show that the
    // request is dropped as a whole.
    for (const char* key : {"AdminMessage", "Ban"}) {
        const auto answer =
            call(Op::UpdateUserData, {{"Data", {{"ownedAvatar", "0,1"}, {key, "1-x"}}}}, a);
        EXPECT_EQ(answer.code, 403) << key;
    }
    EXPECT_TRUE(statistics(a).empty());
    EXPECT_EQ(ok(Op::GetUserData, json::object(), a)["Data"], json::object());
}

TEST_F(BackendTest, TheOperatorWritesThroughTheDatabase) {
    const auto a = player("a");
    // The statements the README gives, run while the service is up.
    operatorRuns(
        databaseFile(),
        "INSERT OR REPLACE INTO title_data (key, value) VALUES ('AdminMessage', '8-Hello');"
        "INSERT OR REPLACE INTO title_data (key, value) VALUES ('TransferToMirror', "
        "'10.0.0.5_7777_Tcp');"
        "INSERT OR REPLACE INTO operator_user_data (player_id, key, value) VALUES (" +
            a.id +
            ", 'Ban', '2024/04/01 00:00:00-Cheating');"
            "INSERT OR REPLACE INTO operator_statistics (player_id, name, value) VALUES (" +
            a.id + ", 'ForceWins', 0);");
    // The service was not reopened after the edit, so this login must read what the second
    // connection wrote.
    const auto payload = login("a", {{"InfoRequestParameters",
                                      {{"GetTitleData", true},
                                       {"GetUserData", true},
                                       {"GetPlayerStatistics", true}}}})["InfoResultPayload"];
    EXPECT_EQ(payload["TitleData"]["AdminMessage"], "8-Hello");
    EXPECT_EQ(payload["TitleData"]["TransferToMirror"], "10.0.0.5_7777_Tcp");
    // The row for TransferToMirror replaces its default, and a key without a row keeps the default
    // value.
    EXPECT_EQ(payload["TitleData"]["PrivacyPolicy"], "");
    // The operator's entry lies in a table of its own but appears among the player's user data.
    EXPECT_EQ(payload["UserData"]["Ban"]["Value"], "2024/04/01 00:00:00-Cheating");
    // A forced count of 0 is there, and so it is not the same as none.
    EXPECT_EQ(statistics(a), (std::map<std::string, int>{{"ForceWins", 0}}));
    // Naming a player in the request is allowed when it is the one who asks.
    EXPECT_EQ(ok(Op::GetUserData, {{"PlayFabId", a.id}}, a)["Data"]["Ban"]["Value"],
              "2024/04/01 00:00:00-Cheating");
}

// The ranks kept in memory notice a change made beside the service.
TEST_F(BackendTest, AHandEditedStatisticReachesTheOwnRank) {
    const auto a = player("a");
    const auto b = player("b");
    send(a, "WinKey", 5);
    send(b, "WinKey", 9);
    const auto rank = [&] {
        const auto answer = ok(Op::GetLeaderboardAroundPlayer,
                               {{"StatisticName", "WinKey"}, {"MaxResultsCount", 1}}, a);
        return answer["Leaderboard"][0]["Position"].get<int>();
    };
    // a has 5 and b has 9, so a is second. This call also comes before the edit, so a rank
    // remembered from it would be wrong afterwards.
    EXPECT_EQ(rank(), 1);
    // The edit bypasses the service: a rises to 20, above b's 9, and must be at position 0 in the
    // next answer.
    operatorRuns(databaseFile(), "UPDATE statistics SET value = 20 WHERE player_id = " + a.id +
                                     " AND name = 'WinKey'");
    EXPECT_EQ(rank(), 0);
}

TEST_F(BackendTest, BadFieldsAreRefusedAndChangeNothing) {
    const auto a = player("a");
    send(a, "WinKey", 1);
    ok(Op::UpdateUserData, {{"Data", {{"ownedAvatar", "0,1"}}}}, a);
    // 2147483648, one more than the largest 32-bit signed integer.
    const auto big = std::int64_t{1} << 31;
    // Each case has something wrong in type, range, length or presence. Two of them put a valid
    // entry beside the bad one, WinKey with 7 and OwnedCardBack, so a partial write would show in
    // the checks at the end.
    const std::vector<std::pair<Op, json>> cases = {
        {Op::UpdatePlayerStatistics, {{"Statistics", "WinKey"}}},
        {Op::UpdatePlayerStatistics, json::object()},
        {Op::UpdatePlayerStatistics,
         {{"Statistics", {{{"StatisticName", "WinKey"}, {"Value", "5"}}}}}},
        {Op::UpdatePlayerStatistics,
         {{"Statistics", {{{"StatisticName", "WinKey"}, {"Value", big}}}}}},
        {Op::UpdatePlayerStatistics,
         {{"Statistics", {{{"StatisticName", "WinKey"}, {"Value", 1.5}}}}}},
        {Op::UpdatePlayerStatistics,
         {{"Statistics", {{{"StatisticName", "WinKey"}, {"Value", 7}}, {{"Value", 7}}}}}},
        {Op::UpdatePlayerStatistics, {{"Statistics", {{{"StatisticName", 3}, {"Value", 7}}}}}},
        {Op::UpdateUserData, {{"Data", {{"ownedAvatar", 5}}}}},
        {Op::UpdateUserData, {{"Data", {{"OwnedCardBack", "0"}, {"ownedAvatar", {1, 2}}}}}},
        {Op::UpdateUserData, {{"Data", "ownedAvatar"}}},
        {Op::UpdateUserData, {{"Data", {{"ownedAvatar", std::string(5000, 'x')}}}}},
        {Op::LoginWithAndroidDeviceID, {{"AndroidDeviceId", 12}, {"CreateAccount", true}}},
        {Op::LoginWithAndroidDeviceID, {{"CreateAccount", true}}},
        {Op::LoginWithAndroidDeviceID, {{"AndroidDeviceId", "z"}, {"CreateAccount", "yes"}}},
        {Op::GetLeaderboard, {{"StatisticName", "WinKey"}, {"MaxResultsCount", 0}}},
        {Op::GetLeaderboard, {{"StatisticName", "WinKey"}, {"MaxResultsCount", 101}}},
        {Op::GetLeaderboard, {{"StatisticName", "WinKey"}, {"StartPosition", -1}}},
        {Op::AddOrUpdateContactEmail, {{"EmailAddress", "not an address"}}},
        {Op::UpdateUserTitleDisplayName, {{"DisplayName", std::string(26, 'n')}}},
        {Op::UpdateUserTitleDisplayName, {{"DisplayName", "tab\there"}}},
        {Op::AddUserVirtualCurrency, {{"VirtualCurrency", "GD"}, {"Amount", -5}}},
        {Op::AddUserVirtualCurrency, {{"VirtualCurrency", "XX"}, {"Amount", 5}}},
    };
    for (const auto& [operation, request] : cases) {
        const auto answer = call(operation, request, a);
        EXPECT_EQ(answer.code, 400) << operationName(operation) << " " << request.dump();
        EXPECT_EQ(answer.failure.error, errors::kInvalidParams) << request.dump();
    }
    // The request itself must be an object; an array is refused with 400 before any field could be
    // looked up.
    EXPECT_EQ(service->call(Op::GetUserData, json::array(), a.ticket).code, 400);
    // This overload takes the operation by name, and a name that does not exist gives 404, not the
    // 400 of a bad field.
    EXPECT_EQ(service->call("UpdateEverything", json::object(), a.ticket).code, 404);
    // WinKey is still 1 and not the 7 that several of the refused requests carried.
    EXPECT_EQ(statistics(a), (std::map<std::string, int>{{"WinKey", 1}}));
    const auto data = ok(Op::GetUserData, json::object(), a)["Data"];
    // A single entry shows that OwnedCardBack was not kept from the request that failed on its
    // neighbour.
    EXPECT_EQ(data.size(), 1U);
    EXPECT_EQ(data["ownedAvatar"]["Value"], "0,1");
}

TEST_F(BackendTest, TheTicketAloneSaysWhoIsAsking) {
    const auto a = player("a");
    const auto b = player("b");
    send(a, "WinKey", 3);
    ok(Op::UpdateUserData, {{"Data", {{"PlayerName", "A"}}}}, a);
    send(b, "WinKey", 8);
    // b's ticket writes b's data, whatever id the request names.
    ok(Op::UpdateUserData, {{"Data", {{"PlayerName", "B"}}}, {"PlayFabId", a.id}}, b);
    EXPECT_EQ(ok(Op::GetUserData, json::object(), a)["Data"]["PlayerName"]["Value"], "A");
    EXPECT_EQ(statistics(a), (std::map<std::string, int>{{"WinKey", 3}}));
    // Unlike the write above, which ignores the foreign id, a read that names another player is
    // refused outright.
    EXPECT_EQ(call(Op::GetUserData, {{"PlayFabId", a.id}}, b).code, 403);
    EXPECT_EQ(
        call(Op::GetLeaderboardAroundPlayer, {{"PlayFabId", a.id}, {"StatisticName", "WinKey"}}, b)
            .code,
        403);

    // Missing, empty, made up, or the stored form of a real one.
    const std::string storedForm = sha256Hex(a.ticket);
    // The views only point at their text, so the hash is held in a variable that outlives the
    // loop. It must fail because the database stores the hash of a ticket, and a ticket sent in is
    // not expected in that form.
    for (const std::optional<std::string_view> ticket :
         {std::optional<std::string_view>{}, std::optional<std::string_view>{""},
          std::optional<std::string_view>{"forged"}, std::optional<std::string_view>{storedForm}}) {
        const auto answer =
            service->call(Op::UpdatePlayerStatistics,
                          {{"Statistics", {{{"StatisticName", "WinKey"}, {"Value", 99}}}}}, ticket);
        EXPECT_EQ(answer.code, 401);
        EXPECT_EQ(answer.failure.error, errors::kNotAuthenticated);
    }
    // Still 3, so none of the four requests wrote its 99.
    EXPECT_EQ(statistics(a), (std::map<std::string, int>{{"WinKey", 3}}));
}

TEST_F(BackendTest, CurrencyContactAndCloudScript) {
    const auto a = player("a");
    const auto added =
        ok(Op::AddUserVirtualCurrency, {{"VirtualCurrency", "GD"}, {"Amount", 50}}, a);
    // Change and balance are both 50 because the account started at 0.
    EXPECT_EQ(added, json({{"PlayFabId", a.id},
                           {"VirtualCurrency", "GD"},
                           {"BalanceChange", 50},
                           {"Balance", 50}}));
    EXPECT_EQ(ok(Op::SubtractUserVirtualCurrency, {{"VirtualCurrency", "GD"}, {"Amount", 20}},
                 a)["Balance"],
              30);
    // The balance is 50 - 20 = 30, so 31 is the smallest amount that must fail.
    const auto tooMuch =
        call(Op::SubtractUserVirtualCurrency, {{"VirtualCurrency", "GD"}, {"Amount", 31}}, a);
    EXPECT_EQ(tooMuch.failure.error, errors::kInsufficientFunds);
    // The balance is read back through a new login and is still 30: the refused withdrawal took
    // nothing, not even the part that was covered.
    EXPECT_EQ(login("a", {{"InfoRequestParameters",
                           {{"GetUserVirtualCurrency",
                             true}}}})["InfoResultPayload"]["UserVirtualCurrency"]["GD"],
              30);

    ok(Op::AddOrUpdateContactEmail, {{"EmailAddress", "player@example.org"}}, a);
    // The name has 6 letters but takes 12 bytes in UTF-8, and it must come back unchanged.
    EXPECT_EQ(ok(Op::UpdateUserTitleDisplayName, {{"DisplayName", "پرنیان"}}, a)["DisplayName"],
              "پرنیان");

    const auto script = call(Op::ExecuteCloudScript, {{"FunctionName", "grantReward"}}, a);
    EXPECT_EQ(script.code, 400);
    EXPECT_EQ(script.failure.error, errors::kCloudScriptNotFound);
    // Without a ticket the answer is 401 and not 400, so the check of the ticket comes before the
    // operation's own refusal.
    EXPECT_EQ(service->call(Op::ExecuteCloudScript, json::object(), {}).code, 401);
}

TEST_F(BackendTest, EverythingSurvivesReopening) {
    const auto a = player("a");
    send(a, "WinKey", 6);
    ok(Op::UpdateUserData, {{"Data", {{"ownedAvatar", "0,1,2,3,101"}}}}, a);
    // Closes the service and opens a new one over the same file; the player's old ticket is used
    // right after, so tickets must survive as well.
    open();
    EXPECT_EQ(statistics(a), (std::map<std::string, int>{{"WinKey", 6}}));
    EXPECT_EQ(login("a")["PlayFabId"], a.id);
    // Ties still go to the earlier value after a restart, even with the clock set back.
    const auto b = player("b");
    // b's equal value now carries an earlier time than a's. Ordering ties by the clock alone would
    // put b first, but a wrote first and must stay ahead.
    calendar.advance(-1h);
    send(b, "WinKey", 6);
    EXPECT_EQ(board("WinKey", a), (std::vector<std::string>{a.id + ":6", b.id + ":6"}));
}

}  // namespace
}  // namespace velmora::backend
