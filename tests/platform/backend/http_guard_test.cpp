/*
 * Sends hand-built HTTP bytes to a served backend to check its bounds on body size, open
 * connections and the time a request may take. The helpers here encode a body as chunks or gzip,
 * the fixture's head and length write the matching header lines, and a test joins them into the
 * bytes for a raw connection. The size and framing tests also read the player's data back, since a
 * right status alone would not show what was stored.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "http_guard_fixture.h"
#include "platform/backend/http_connection.h"

namespace velmora::backend {
namespace {

// `piece` must be above zero or the loop never advances. A 10-byte body with a piece of 7 becomes
// a chunk of 7, a chunk of 3 and the zero chunk that ends the body.
std::string chunked(const std::string& body, std::size_t piece) {
    std::string out;
    for (std::size_t at = 0; at < body.size(); at += piece) {
        const auto part = body.substr(at, piece);
        char size[32];
        // Chunk sizes are written in hexadecimal, so a piece of 1024 bytes is announced as 400.
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        out += size + part + "\r\n";
    }
    return out + "0\r\n\r\n";
}

std::string gzip(const std::string& text) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY);
    // The bound is the most the output can take, so a single deflate call with Z_FINISH completes;
    // the string is then cut to the bytes written.
    std::string out(deflateBound(&z, text.size()), '\0');
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast,cppcoreguidelines-pro-type-const-cast)
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast,cppcoreguidelines-pro-type-const-cast)
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A user-data write of `keys` keys, which a backend without a limit would store.
std::string manyKeys(int keys) {
    json data = json::object();
    for (int i = 0; i < keys; ++i) data["k" + std::to_string(i)] = "v";
    return json{{"Data", data}}.dump();
}

TEST_F(HttpGuardTest, BodiesPastTheLimitAreRefusedHoweverTheyAreSent) {
    const std::string large = manyKeys(12000);  // about 120 KiB
    const std::string bomb = gzip(R"({"Data":{"a":")" + std::string(50'000'000, 'x') + "\"}}");
    // The packed body has to fit the limit, or its Content-Length alone could get it refused and
    // the test would not show that unpacked bytes are counted.
    ASSERT_LT(bomb.size(), HttpBackendServer::kMaxBodyBytes);
    const std::string chunkedFraming = "Transfer-Encoding: chunked\r\n";
    const std::string gzipFraming = "Content-Encoding: gzip\r\n";
    // The huge chunk sends its size line and no data, so the refusal must come from the announced
    // size. The 20-digit length is above the largest 64-bit value, about 1.8e19, and must still
    // end as 413 and not as some other error.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"chunked", head("UpdateUserData", chunkedFraming) + chunked(large, 1024)},
        {"one huge chunk", head("UpdateUserData", chunkedFraming) + "7fffffffffffffff\r\n"},
        {"a length past 64 bits",
         head("UpdateUserData", "Content-Length: 99999999999999999999\r\n")},
        {"gzip with a length", head("UpdateUserData", gzipFraming + length(bomb.size())) + bomb},
        {"gzip and chunked",
         head("UpdateUserData", gzipFraming + chunkedFraming) + chunked(bomb, 4096)},
    };
    for (const auto& [name, bytes] : cases) {
        const auto answer = exchange(bytes);
        ASSERT_TRUE(answer) << name;
        EXPECT_EQ(answer->status, 413) << name;
        const auto envelope = json::parse(answer->body, nullptr, false);
        EXPECT_EQ(envelope.value("error", ""), errors::kRequestTooLarge) << name;
    }
    EXPECT_EQ(userData(), json::object());
}

TEST_F(HttpGuardTest, EveryFramingAPhoneMayUseIsServedAsBefore) {
    using Framing = std::function<std::string(const std::string& body)>;
    const std::vector<std::pair<const char*, Framing>> cases = {
        {"chunked",
         [&](const std::string& body) {
             return head("UpdateUserData", "Transfer-Encoding: chunked\r\n") + chunked(body, 7);
         }},
        {"gzip",
         [&](const std::string& body) {
             const auto packed = gzip(body);
             return head("UpdateUserData", "Content-Encoding: gzip\r\n" + length(packed.size())) +
                    packed;
         }},
        {"asks to continue",
         [&](const std::string& body) {
             return head("UpdateUserData", "Expect: 100-continue\r\n" + length(body.size())) + body;
         }},
    };
    for (const auto& [name, framing] : cases) {
        // The case's name is the stored value, so the read below cannot be satisfied by what an
        // earlier case wrote.
        const json body = {{"Data", {{"ownedAvatar", name}}}};
        RawConnection connection(server->port());
        connection.send(framing(body.dump()));
        auto answer = connection.answer();
        ASSERT_TRUE(answer) << name;
        // An interim 100 may come before the real answer on the same connection, so only then is a
        // second one read.
        if (answer->status == 100) answer = connection.answer();
        ASSERT_TRUE(answer) << name;
        EXPECT_EQ(answer->status, 200) << name << ": " << answer->body;
        EXPECT_EQ(userData()["ownedAvatar"]["Value"], name);
    }

    // Two requests in one write are answered in order on the one connection,
    // and a HEAD, as the game's probe sends, gets a status and no body.
    RawConnection connection(server->port());
    const std::string read = head("GetUserData", length(2)) + "{}";
    connection.send(read + read + "HEAD / HTTP/1.1\r\nHost: x\r\n\r\n");
    for (int i = 0; i < 2; ++i) {
        const auto answer = connection.answer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(json::parse(answer->body)["data"]["Data"]["ownedAvatar"]["Value"],
                  "asks to continue");
    }
    // Called after both bodies have been read and before the HEAD answer: that answer may state a
    // length with no body behind it, which a reader would otherwise wait for.
    connection.expectNoBody();
    const auto probe = connection.answer();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 404);
    EXPECT_TRUE(probe->body.empty());
}

// Connections past the cap that say nothing, phones between requests and
// clients that send their head a byte at a time: a new client is served at
// once all the same, and the slow ones are cut off.
TEST_F(HttpGuardTest, IdleAndSlowClientsHoldUpNobody) {
    std::vector<std::unique_ptr<RawConnection>> idle;
    // The vector keeps these sockets open, so the connections made after them find the server
    // already past its cap.
    for (std::size_t i = 0; i < HttpBackendServer::kMaxConnections + 20; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server->port()));
    }
    const std::string read = head("GetUserData", length(2)) + "{}";
    std::vector<std::unique_ptr<RawConnection>> phones;
    for (int i = 0; i < 10; ++i) {
        phones.push_back(std::make_unique<RawConnection>(server->port()));
        phones.back()->send(read);
        ASSERT_TRUE(phones.back()->answer());
    }
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 8; ++i) slow.push_back(std::make_unique<RawConnection>(server->port()));
    std::atomic<bool> done = false;
    // Each slow connection gets a byte about every 100 ms, so a timeout on silence alone would not
    // end it; the time for the whole request has to be bounded.
    std::thread trickle([&] {
        const std::string bytes = read;
        for (std::size_t at = 0; at < bytes.size() && !done; ++at) {
            for (auto& connection : slow) connection->send(bytes.substr(at, 1));
            std::this_thread::sleep_for(100ms);
        }
    });

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        RawConnection fresh(server->port());
        fresh.send(read);
        const auto answer = fresh.answer(1s);
        ASSERT_TRUE(answer) << "request " << i;
        EXPECT_EQ(answer->status, 200);
    }
    // Each answer may take up to a second, but all twenty together must take under two, or about
    // 100 ms apiece.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);

    for (auto& connection : slow) {
        EXPECT_TRUE(connection->closedWithin(HttpConnection::kRequestTimeout + 2s));
    }
    // Each wait above has its own allowance, so eight in a row could add up; this shared bound
    // shows that the slow connections were cut off side by side and not one after another.
    EXPECT_LT(std::chrono::steady_clock::now() - start, HttpConnection::kRequestTimeout + 2s);
    // Lets the thread stop before its bytes run out. It must be joined while `slow` still exists,
    // because it sends through those connections.
    done = true;
    trickle.join();
}

}  // namespace
}  // namespace velmora::backend
