/*
 * Exercises a served backend over loopback HTTP in two ways: with raw posts that check status
 * codes and JSON envelopes, and with HttpBackendClient objects whose answers come back through a
 * GameQueue. The fixture builds one base URL from the running server's port, and both ways use it.
 * The raw tests then look behind the answers, at the stored data or the log. In the client tests
 * nothing reaches a callback until the test delivers the queue, which roundTrip does while it
 * waits.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>

#include "game_queue.h"
#include "platform/backend/http_backend_client.h"
#include "served_backend.h"

namespace velmora::backend {
namespace {

class HttpTest : public ServedBackendTest {
  protected:
    void SetUp() override {
        ServedBackendTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the next line would go on to use a server that may not have started.
        if (HasFatalFailure()) return;
        url = "http://127.0.0.1:" + std::to_string(server->port());
    }

    // A raw request, as anything on the network might send it.
    httplib::Result post(const std::string& path, const std::string& body,
                         const std::string& ticket = "") {
        // Each call makes its own client, so no connection or header carries over from one request
        // to the next.
        httplib::Client raw(url);
        httplib::Headers headers;
        // An empty ticket leaves the header out altogether instead of sending it blank; the first
        // 401 case below depends on that.
        if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
        return raw.Post(path, headers, body, "application/json");
    }

    std::string url;
};

TEST_F(HttpTest, TheWireFormOfSuccessAndFailure) {
    const auto login = post("/Client/LoginWithAndroidDeviceID",
                            R"({"AndroidDeviceId":"raw","CreateAccount":true})");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    const auto envelope = json::parse(login->body);
    EXPECT_EQ(envelope["code"], 200);
    EXPECT_EQ(envelope["data"]["PlayFabId"].get<std::string>().size(), 9U);
    const auto ticket = envelope["data"]["SessionTicket"].get<std::string>();

    const auto refused = post("/Client/ExecuteCloudScript", "{}", ticket);
    EXPECT_EQ(refused->status, 400);
    // The whole object is compared, so an extra field in a failure envelope would fail the test
    // too.
    EXPECT_EQ(json::parse(refused->body),
              json({{"code", 400},
                    {"error", "CloudScriptNotFound"},
                    {"errorMessage", "This backend runs no cloud script"}}));

    // A failure of ours: the operator reads its cause, the client only that it happened.
    sqlite3* db = nullptr;
    // A second connection to the server's own database file drops the table while the server runs,
    // so the next read fails inside the backend and not in its checks of the request.
    ASSERT_EQ(sqlite3_open(databaseFile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE user_data", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const auto failed = post("/Client/GetUserData", "{}", ticket);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(json::parse(failed->body),
              json({{"code", 500},
                    {"error", "InternalServerError"},
                    {"errorMessage", "The backend failed to answer; try again"}}));
    const auto lines = logLines();
    // The search is case-sensitive, so the path's "GetUserData" cannot pass for "user_data": the
    // line has to carry the cause as well as the path.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("answered 500 to /Client/GetUserData: ") &&
               line.find("user_data") != std::string::npos;
    })) << ::testing::PrintToString(lines);
}

TEST_F(HttpTest, BadRequestsGetA4xxAndChangeNothing) {
    const auto a = player("a");
    // The stored 2 differs from the 50 in the refused writes, so a write that got through would
    // show in the last checks.
    send(a, "WinKey", 2);
    // This player writes nothing, so its empty statistics at the end show that no refused write
    // landed on someone else.
    const auto other = player("b");
    struct Case {
        std::string path, body, ticket;
        int status;
    };
    const std::string update = "/Client/UpdatePlayerStatistics";
    // This body is well formed, so the cases that use it are refused for their ticket or their
    // path alone.
    const std::string write = R"({"Statistics":[{"StatisticName":"WinKey","Value":50}]})";
    // The padded body is valid JSON of just over 71,680 bytes (70 * 1024), so its size earns the
    // 413 and not its form.
    const std::vector<Case> cases = {
        {update, "{\"Statistics\": [", a.ticket, 400},
        {update, "not json", a.ticket, 400},
        {update, "[1, 2]", a.ticket, 400},
        {update, R"({"Statistics":[{"StatisticName":"WinKey","Value":"50"}]})", a.ticket, 400},
        {update, R"({"Statistics":{"StatisticName":"WinKey","Value":50}})", a.ticket, 400},
        {update, "{\"Statistics\":[],\"pad\":\"" + std::string(70 * 1024, 'x') + "\"}", a.ticket,
         413},
        {update, write, "", 401},
        {update, write, "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", 401},
        {"/Client/UpdateUserData", R"({"Data":{"Ban":"2030/01/01 00:00:00-x"}})", a.ticket, 403},
        {"/Client/NoSuchThing", "{}", a.ticket, 404},
        {"/Server/UpdatePlayerStatistics", write, a.ticket, 404},
    };
    for (const auto& c : cases) {
        const auto answer = post(c.path, c.body, c.ticket);
        ASSERT_TRUE(answer) << c.path;
        // Only the first 60 characters are printed, which keeps the padded body out of a failure
        // message.
        EXPECT_EQ(answer->status, c.status) << c.body.substr(0, 60);
        // With exceptions turned off, a body that is not JSON parses to a discarded value; the
        // next check then fails and prints the body, where a throw would end the whole loop.
        const auto envelope = json::parse(answer->body, nullptr, false);
        ASSERT_TRUE(envelope.is_object()) << answer->body;
        EXPECT_EQ(envelope["code"], c.status);
        EXPECT_TRUE(envelope["error"].is_string());
        EXPECT_TRUE(envelope["errorMessage"].is_string());
    }
    EXPECT_EQ(statistics(a), (std::map<std::string, int>{{"WinKey", 2}}));
    EXPECT_TRUE(statistics(other).empty());
    // Covers the refused Ban write: no key of it may have been kept.
    EXPECT_EQ(ok(Operation::GetUserData, json::object(), a)["Data"], json::object());
}

// Two phones on one server, on all three boards.
TEST_F(HttpTest, TwoClientsSeeEachOtherOnTheBoards) {
    // Declared before the clients so that it is destroyed after them: the function from post()
    // holds a plain pointer to this queue.
    GameQueue game;
    HttpBackendClient phoneA(url, game.post());
    HttpBackendClient phoneB(url, game.post());
    std::vector<std::string> ids;
    // The first phone signs in as phone-10 and scores 10, the second as phone-15 and scores 15, so
    // ids[1] must lead each board.
    int points = 10;
    for (BackendClient* phone :
         {static_cast<BackendClient*>(&phoneA), static_cast<BackendClient*>(&phoneB)}) {
        const auto login = roundTrip(
            *phone, game, Operation::LoginWithAndroidDeviceID,
            {{"AndroidDeviceId", "phone-" + std::to_string(points)}, {"CreateAccount", true}});
        ASSERT_TRUE(login.data);
        ids.push_back((*login.data)["PlayFabId"]);
        const json statistics = {{"Statistics",
                                  {{{"StatisticName", "WinKey"}, {"Value", points}},
                                   {{"StatisticName", "DailyWins"}, {"Value", points}},
                                   {{"StatisticName", "WeeklyWins"}, {"Value", points}}}}};
        // The body names no player, so the write counts for whoever signed in on this client just
        // before; roundTrip has already waited for that answer.
        ASSERT_TRUE(roundTrip(*phone, game, Operation::UpdatePlayerStatistics, statistics).data);
        points += 5;
    }
    for (const char* name : {"WinKey", "WeeklyWins", "DailyWins"}) {
        const auto top =
            roundTrip(phoneA, game, Operation::GetLeaderboard,
                      {{"StatisticName", name}, {"StartPosition", 0}, {"MaxResultsCount", 20}});
        ASSERT_TRUE(top.data) << name;
        const auto& rows = (*top.data)["Leaderboard"];
        ASSERT_EQ(rows.size(), 2U) << name;
        EXPECT_EQ(rows[0]["PlayFabId"], ids[1]);
        EXPECT_EQ(rows[0]["StatValue"], 15);
        EXPECT_EQ(rows[1]["PlayFabId"], ids[0]);
        // With room for one row, the row returned must be the asked player's own. Positions count
        // from zero, so second place reads as 1.
        const auto own =
            roundTrip(phoneA, game, Operation::GetLeaderboardAroundPlayer,
                      {{"PlayFabId", ids[0]}, {"StatisticName", name}, {"MaxResultsCount", 1}});
        ASSERT_TRUE(own.data);
        EXPECT_EQ((*own.data)["Leaderboard"][0]["Position"], 1);
    }
}

TEST_F(HttpTest, WithTheServerDownTheErrorCallbackRuns) {
    GameQueue game;
    // The URL was built in SetUp, so it still names the port on which the server no longer
    // listens.
    stopServer();
    HttpBackendClient client(url, game.post());
    const auto reply = roundTrip(client, game, Operation::LoginWithAndroidDeviceID,
                                 {{"AndroidDeviceId", "x"}, {"CreateAccount", true}});
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->code, BackendError::kNoAnswer);
}

}  // namespace
}  // namespace velmora::backend
