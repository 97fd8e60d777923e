// What a hostile client tries beyond the size of a request: two readings of
// one head, sockets held open with a request begun, and user data without end.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "http_guard_fixture.h"

namespace velmora::backend {
namespace {

using namespace std::chrono_literals;

TEST_F(HttpGuardTest, AHeadThatCanBeReadTwoWaysIsRefused) {
    const Player other = player("other");
    const std::string body = R"({"Data":{"x":"written"}})";
    const std::string te = "Transfer-Encoding: ";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"two lengths", head("UpdateUserData", length(body.size()) + length(5)) + body},
        {"two transfer codings", head("UpdateUserData", te + "chunked\r\n" + te + "identity\r\n") +
                                     "18\r\n" + body + "\r\n0\r\n\r\n"},
        {"two tickets",
         head("UpdateUserData", "X-Authorization: " + other.ticket + "\r\n" + length(body.size())) +
             body},
        {"an empty length", head("UpdateUserData", "Content-Length:\r\n") + body},
        {"chunked in capitals with a length",
         head("UpdateUserData", te + "Chunked\r\n" + length(body.size())) + body},
    };
    for (const auto& [name, bytes] : cases) {
        const auto answer = exchange(bytes);
        ASSERT_TRUE(answer) << name;
        EXPECT_EQ(answer->status, 400) << name << ": " << answer->body;
        EXPECT_EQ(json::parse(answer->body).value("error", ""), errors::kInvalidRequest) << name;
    }
    EXPECT_EQ(userData(), json::object());
    EXPECT_EQ(ok(Operation::GetUserData, json::object(), other)["Data"], json::object());
}

// Writes of fifteen values of 4,000 bytes: the ones that would take a
// player's data past its cap are refused and store nothing, while a write
// over keys already there still goes through.
TEST_F(HttpGuardTest, APlayersUserDataHasACap) {
    const auto write = [&](int first, int keys, std::size_t bytes) {
        json data = json::object();
        for (int i = first; i < first + keys; ++i) {
            data["key" + std::to_string(i)] = std::string(bytes, 'v');
        }
        const std::string body = json{{"Data", data}}.dump();
        return exchange(head("UpdateUserData", length(body.size())) + body);
    };
    int stored = 0;
    for (int round = 0; round < 6; ++round) {
        const auto answer = write(round * 15, 15, 4000);
        ASSERT_TRUE(answer);
        if (answer->status == 200) {
            stored += 15;
            continue;
        }
        EXPECT_EQ(answer->status, 400);
        EXPECT_EQ(json::parse(answer->body).value("error", ""), errors::kInvalidParams);
    }
    EXPECT_EQ(stored, 60);  // four writes fit in 256 KiB, a fifth does not
    EXPECT_EQ(userData().size(), 60U);
    EXPECT_EQ(write(0, 15, 4000)->status, 200);

    // One key past the count, in values of a single byte.
    EXPECT_EQ(write(60, 40, 1)->status, 200);
    EXPECT_EQ(write(100, 1, 1)->status, 400);
    EXPECT_EQ(userData().size(), 100U);
}

// Sockets past the connection cap that each sent one byte of a request and
// wait there: honest requests are served at once all the same, since the
// requests that have been arriving longest make room for them.
TEST_F(HttpGuardTest, HalfSentRequestsPastTheCapLockNobodyOut) {
    std::vector<std::unique_ptr<RawConnection>> holders;
    for (std::size_t i = 0; i < HttpBackendServer::kMaxConnections + 40; ++i) {
        holders.push_back(std::make_unique<RawConnection>(server->port()));
        holders.back()->send("P");
    }
    std::this_thread::sleep_for(200ms);
    const std::string read = head("GetUserData", length(2)) + "{}";
    for (int i = 0; i < 16; ++i) {
        RawConnection honest(server->port());
        honest.send(read);
        const auto answer = honest.answer(1s);
        ASSERT_TRUE(answer) << "request " << i;
        EXPECT_EQ(answer->status, 200);
    }
}

// A client that pipelines a read of much data and a write, and reads nothing:
// the write waits until the answer before it is out, so a connection never
// has the server hold more than one answer for it.
TEST_F(HttpGuardTest, APipelinedRequestWaitsForTheAnswerBeforeIt) {
    // Far more than a client may write, put in past the cap so that the
    // answer cannot all wait in the socket's buffers.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databaseFile().c_str(), &db), SQLITE_OK);
    const std::string seed =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
        "INSERT INTO user_data SELECT " +
        owner.id + ", 'seed' || i, hex(zeroblob(2000)), 0 FROM n;";
    ASSERT_EQ(sqlite3_exec(db, seed.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const std::string write = R"({"Statistics":[{"StatisticName":"WinKey","Value":1}]})";
    RawConnection greedy(server->port());
    greedy.send(head("GetUserData", length(2)) + "{}" +
                head("UpdatePlayerStatistics", length(write.size())) + write);
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(statistics(owner).contains("WinKey"));
    const auto read = greedy.answer(5s);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, 200);
    const auto written = greedy.answer(5s);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->status, 200);
    EXPECT_EQ(statistics(owner)["WinKey"], 1);
}

// Each kind of refusal has a line at most once a second, however the lines
// of other kinds fall, with the count since its line before.
TEST_F(HttpGuardTest, TheOperatorHearsOfEachKindAtMostOnceASecond) {
    const std::string kind = "refused with 400 Bad Request";
    const auto refuse = [&](const char* bytes) {
        const auto answer = exchange(bytes);
        ASSERT_TRUE(answer);
        EXPECT_NE(answer->status, 200);
    };
    const auto lines = [&] {
        std::vector<std::string> ofKind;
        for (const auto& line : logLines()) {
            if (line.starts_with(kind)) ofKind.push_back(line);
        }
        return ofKind;
    };
    refuse("GET / HTTP/9.9\r\nHost: a\r\n\r\n");  // another kind, twice: its second
    refuse("GET / HTTP/9.9\r\nHost: a\r\n\r\n");  // waits about a second for its line
    std::this_thread::sleep_for(600ms);
    const auto first = std::chrono::steady_clock::now();
    refuse("GET / HTTP/1.1\r\n\r\n");
    refuse("GET / HTTP/1.1\r\n\r\n");
    EXPECT_EQ(lines().size(), 1U);
    // Past the other kind's second line, not yet a second after this one's first.
    std::this_thread::sleep_until(first + 800ms);
    EXPECT_EQ(lines().size(), 1U) << ::testing::PrintToString(logLines());
    std::this_thread::sleep_until(first + 2500ms);
    EXPECT_EQ(lines(), (std::vector<std::string>{kind + ": 1", kind + ": 1 (2 in all)"}));
}

// Turns go by the service time an address has had, not by its count of
// requests: beside six addresses that each ask, one after another, for an
// answer that is dear to make, a cheap request waits for the one being made
// and not for one of each.
TEST_F(HttpGuardTest, ACheapRequestWaitsForOneDearRequestNotOneOfEachAddress) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databaseFile().c_str(), &db), SQLITE_OK);
    const std::string seed =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
        "INSERT INTO user_data SELECT " +
        owner.id + ", 'seed' || i, hex(zeroblob(1000)), 0 FROM n;";
    ASSERT_EQ(sqlite3_exec(db, seed.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const std::string dear = head("GetUserData", length(2)) + "{}";
    std::atomic<bool> done = false;
    std::atomic<int> answered = 0;
    std::vector<std::thread> greedy;
    for (const char* from :
         {"127.0.0.1", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6", "127.0.0.7"}) {
        greedy.emplace_back([&, from] {
            RawConnection connection(server->port(), from);
            while (!done && connection.send(dear) && connection.answer(10s)) ++answered;
        });
    }
    std::this_thread::sleep_for(500ms);  // every address has had some service
    std::vector<int> aheadOfCheap;
    for (int round = 0; round < 5; ++round) {
        RawConnection cheap(server->port(), "127.0.0.2");
        const int before = answered;
        cheap.send(head("GetPlayerStatistics", length(2)) + "{}");
        const auto answer = cheap.answer(10s);
        aheadOfCheap.push_back(answered - before);
        EXPECT_TRUE(answer && answer->status == 200);
        std::this_thread::sleep_for(100ms);
    }
    done = true;
    for (auto& client : greedy) client.join();
    // The dear answer being made when the cheap request came, and perhaps the
    // one just written as it came; with a turn for each address, five or six.
    std::sort(aheadOfCheap.begin(), aheadOfCheap.end());
    EXPECT_LE(aheadOfCheap[2], 2) << ::testing::PrintToString(aheadOfCheap);
}

// A write that cannot be stored (here the operator's shell holds the file
// past the wait for it) is logged with its cause; the client hears only that
// it failed.
TEST_F(HttpGuardTest, AFailureToStoreIsLoggedAndNotToldToTheClient) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databaseFile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string body = R"({"Data":{"k":"v"}})";
    RawConnection connection(server->port());
    connection.send(head("UpdateUserData", length(body.size())) + body);
    const auto answer = connection.answer(15s);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 500);
    EXPECT_EQ(answer->body.find("locked"), std::string::npos) << answer->body;
    const auto lines = logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("answered 500 to /Client/UpdateUserData: ") &&
               line.find("locked") != std::string::npos;
    }));
    EXPECT_EQ(userData().count("k"), 0U);
}

}  // namespace
}  // namespace velmora::backend
