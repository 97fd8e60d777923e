// Which connection makes room for a new one, over real sockets from several
// loopback addresses, with caps small enough to reach by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "http_guard_fixture.h"

namespace velmora::backend {
namespace {

using namespace std::chrono_literals;

class HttpEvictionTest : public HttpGuardTest {
  protected:
    HttpBackendServer::Limits limits() const override {
        return {.connections = 4,
                .connectionsPerAddress = 3,
                .requestsPerAddress = 8,
                .newPlayersPerAddress = 2};
    }

    // A connection from `from`, taken by the server before the next one.
    std::unique_ptr<RawConnection> open(const char* from) {
        auto connection = std::make_unique<RawConnection>(server->port(), from);
        EXPECT_TRUE(connection->connected()) << from;
        std::this_thread::sleep_for(50ms);
        return connection;
    }
    // Still served: a read on it is answered.
    bool served(RawConnection& connection) {
        connection.send(head("GetUserData", length(2)) + "{}");
        const auto answer = connection.answer(2s);
        return answer && answer->status == 200;
    }
    bool logged(const std::string& start) {
        const auto lines = logLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.starts_with(start); });
    }
};

TEST_F(HttpEvictionTest, ARefusedConnectionGoesFirst) {
    auto silent = open("127.0.0.1");
    auto refused = open("127.0.0.1");
    refused->send("GET / HTTP/9.9\r\nHost: a\r\n\r\n");
    const auto refusal = refused->answer(2s);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->status, 505);
    auto other = open("127.0.0.2");
    auto third = open("127.0.0.3");
    auto newcomer = open("127.0.0.4");
    // Well before the refused one would end its lingering by itself.
    EXPECT_TRUE(refused->closedWithin(300ms));
    for (auto* kept : {silent.get(), other.get(), third.get(), newcomer.get()}) {
        EXPECT_TRUE(served(*kept));
    }
    EXPECT_TRUE(logged("refused with 505 HTTP Version Not Supported: 1"));
    EXPECT_TRUE(logged("closed a refused connection to make room: 1"));
}

TEST_F(HttpEvictionTest, TheAddressHoldingMostMakesRoom) {
    auto honest = open("127.0.0.2");  // idle longest of all
    auto first = open("127.0.0.1");
    auto second = open("127.0.0.1");
    auto other = open("127.0.0.3");
    auto newcomer = open("127.0.0.4");
    EXPECT_TRUE(first->closedWithin(300ms));
    for (auto* kept : {honest.get(), second.get(), other.get(), newcomer.get()}) {
        EXPECT_TRUE(served(*kept));
    }
    EXPECT_TRUE(logged("closed a silent connection of the address holding most to make room: 1"));
}

// At an address's own cap: its silent sockets go before its request in
// mid-arrival, however long that one has been arriving.
TEST_F(HttpEvictionTest, ARequestInMidArrivalOutlastsSilentSockets) {
    const std::string body = R"({"Data":{"k":"v"}})";
    auto arriving = open("127.0.0.1");
    arriving->send(head("UpdateUserData", length(body.size())));
    auto silent = open("127.0.0.1");
    auto later = open("127.0.0.1");
    auto newcomer = open("127.0.0.1");
    EXPECT_TRUE(silent->closedWithin(300ms));
    arriving->send(body);
    const auto answer = arriving->answer(2s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(userData()["k"]["Value"], "v");
    EXPECT_TRUE(served(*later));
    EXPECT_TRUE(served(*newcomer));
}

// One address makes new players up to its cap, then its sign-ins of new
// devices are refused and make nothing, while its players still sign in.
TEST_F(HttpEvictionTest, AnAddressMakesABoundedNumberOfNewPlayers) {
    const auto signIn = [this](const char* from, const std::string& device) {
        RawConnection connection(server->port(), from);
        const auto body = json{{"AndroidDeviceId", device}, {"CreateAccount", true}}.dump();
        connection.send("POST /Client/LoginWithAndroidDeviceID HTTP/1.1\r\nHost: a\r\n" +
                        length(body.size()) + "\r\n" + body);
        const auto answer = connection.answer(2s);
        return answer ? std::make_pair(answer->status, json::parse(answer->body))
                      : std::pair{0, json()};
    };
    EXPECT_EQ(signIn("127.0.0.1", "first").first, 200);
    EXPECT_EQ(signIn("127.0.0.1", "second").first, 200);
    const auto refused = signIn("127.0.0.1", "third");
    EXPECT_EQ(refused.first, 503);
    EXPECT_EQ(refused.second.value("error", ""), errors::kServiceUnavailable);
    const auto again = signIn("127.0.0.1", "first");
    EXPECT_EQ(again.first, 200);
    EXPECT_EQ(again.second["data"]["NewlyCreated"], false);
    const auto elsewhere = signIn("127.0.0.2", "third");
    EXPECT_EQ(elsewhere.first, 200);
    EXPECT_EQ(elsewhere.second["data"]["NewlyCreated"], true);
    EXPECT_TRUE(logged("refused a new player: too many of one address: 1"));
}

// Of requests in mid-arrival and connections between requests, the one that
// has sent nothing for longest goes: a request dribbled a byte at a time goes
// before a phone's connection idle for a moment between its requests.
TEST_F(HttpEvictionTest, ADribbledRequestGoesBeforeAConnectionIdleForAMoment) {
    auto dribbled = open("127.0.0.1");
    dribbled->send("POST /Client/GetUserData HTTP/1.1\r\n");
    auto phone = open("127.0.0.2");
    auto other = open("127.0.0.3");
    auto third = open("127.0.0.4");
    std::this_thread::sleep_for(300ms);
    for (auto* idle : {phone.get(), other.get(), third.get()}) EXPECT_TRUE(served(*idle));
    auto newcomer = open("127.0.0.5");
    EXPECT_TRUE(dribbled->closedWithin(300ms));
    for (auto* kept : {phone.get(), other.get(), third.get(), newcomer.get()}) {
        EXPECT_TRUE(served(*kept));
    }
    EXPECT_TRUE(
        logged("closed a mid-request connection of the address holding most to make room: 1"));
}

}  // namespace
}  // namespace velmora::backend
