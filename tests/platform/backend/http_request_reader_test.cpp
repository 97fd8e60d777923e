/*
 * Feeds a request reader raw HTTP bytes in pieces and checks what it makes of them. readInPieces
 * drives the reader until it is done, refuses or takes nothing more, and can hand back the bytes
 * it left. Whole requests must come out of take() the same however they were cut, and broken ones
 * must end in a refusal with the right status. The last test checks when the connection may be
 * kept. done() is asserted before take() is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/http_request_reader.h"

namespace velmora::backend {
namespace {

// The most body bytes the reader accepts here: 65 is one too many, whether as a Content-Length or
// as chunks of 0x20 and 0x21 (32 + 33). The head does not count towards it: the first request
// below has a head of 70 bytes and is still read.
constexpr std::size_t kLimit = 64;

// Feeds `bytes` in pieces of `piece` bytes, as the network may cut them.
HttpRequestReader readInPieces(const std::string& bytes, std::size_t piece,
                               std::string* rest = nullptr) {
    HttpRequestReader reader(kLimit);
    std::size_t at = 0;
    while (at < bytes.size() && !reader.done() && !reader.refusal()) {
        // feed may take less than it is offered, so the position moves by what it took and the
        // remainder is offered again.
        const auto taken = reader.feed(std::string_view(bytes).substr(at, piece));
        at += taken;
        // A reader that takes nothing while neither done nor refusing would keep this loop going
        // for ever.
        if (taken == 0) break;
    }
    if (rest != nullptr) *rest = bytes.substr(at);
    return reader;
}

TEST(HttpRequestReaderTest, TheSameRequestHoweverTheBytesAreCut) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"length",
         "POST /Client/GetUserData?x=1 HTTP/1.1\r\nHost: a\r\nContent-Length: "
         "11\r\n\r\n{\"a\":\"bcd\"}"},
        {"chunked, with an extension and a trailer",
         "POST /Client/GetUserData HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: Chunked\r\n\r\n"
         "4;name=x\r\n{\"a\"\r\n7\r\n:\"bcd\"}\r\n0\r\nX-Trailer: y\r\n\r\n"},
        {"a line end before the request line",
         "\r\nPOST /Client/GetUserData HTTP/1.1\r\nhost: a\r\ncontent-length: "
         "11\r\n\r\n{\"a\":\"bcd\"}"},
    };
    for (const auto& [name, bytes] : cases) {
        // The first size offers the request exactly, without NEXT. Pieces of three can straddle
        // the end: the chunked request is 121 bytes, so after 40 whole pieces the next holds its
        // last byte and NE, which must be left.
        for (const std::size_t piece : {bytes.size(), std::size_t{1}, std::size_t{3}}) {
            std::string rest;
            auto reader = readInPieces(bytes + "NEXT", piece, &rest);
            ASSERT_TRUE(reader.done()) << name << " in pieces of " << piece;
            EXPECT_EQ(rest, "NEXT") << name;  // the next request's bytes are left
            const auto request = reader.take();
            EXPECT_EQ(request.method, "POST");
            // The query of the first case, ?x=1, is not part of the path.
            EXPECT_EQ(request.path, "/Client/GetUserData");
            EXPECT_EQ(request.body, R"({"a":"bcd"})") << name;
            EXPECT_TRUE(request.keepAlive);
        }
    }
}

TEST(HttpRequestReaderTest, RefusalsComeAtTheByteThatBreaksARule) {
    const std::string chunkedHead =
        "POST / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    };
    // Chunk sizes are hexadecimal. The NUL case gives its length, 37, since a string built from
    // the literal alone would end at the NUL. The HTTP/2.0 request has no Host either, yet its
    // version decides the status.
    const std::vector<Case> cases = {
        {"chunks adding up past the limit",
         chunkedHead + "20\r\n" + std::string(32, 'x') + "\r\n21\r\n" + std::string(33, 'x'), 413},
        {"a length past the limit", "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 65\r\n\r\n",
         413},
        {"a chunk size that is no number", chunkedHead + "zz\r\n", 400},
        {"a chunk longer than its size", chunkedHead + "2\r\nabc\r\n", 400},
        {"a length and chunks",
         "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n",
         400},
        {"a length and chunks, in capitals",
         "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\nTransfer-Encoding: Chunked\r\n\r\n",
         400},
        {"an empty length", "POST / HTTP/1.1\r\nHost: a\r\nContent-Length:\r\n\r\n", 400},
        {"an unknown coding",
         "POST / HTTP/1.1\r\nHost: a\r\nContent-Encoding: br\r\nContent-Length: 2\r\n\r\n", 415},
        {"no version", "GET /\r\n\r\n", 400},
        {"a bare LF in a header value", "GET / HTTP/1.1\r\nX: a\nContent-Length: 2\r\n\r\n", 400},
        {"a bare CR in a header value", "GET / HTTP/1.1\r\nX: a\rb\r\n\r\n", 400},
        {"a bare LF in the target", "GET /a\nb HTTP/1.1\r\n\r\n", 400},
        {"HTTP/2", "GET / HTTP/2.0\r\n\r\n", 505},
        {"a head that never ends", "GET / HTTP/1.1\r\nHost: a\r\nX: " + std::string(20000, 'a'),
         431},
        // What a proxy in front may split otherwise than we do.
        {"a bare LF in a header value",
         "POST / HTTP/1.1\r\nHost: a\r\nX-A: a\nTransfer-Encoding: chunked\r\n"
         "Content-Length: 2\r\n\r\n",
         400},
        {"a bare CR in a header value", "GET / HTTP/1.1\r\nHost: a\r\nX-A: a\rb\r\n\r\n", 400},
        {"a CR just before the line end", "GET / HTTP/1.1\r\nHost: a\r\nX-A: a\r\r\n\r\n", 400},
        {"a NUL in a header value",
         std::string("GET / HTTP/1.1\r\nHost: a\r\nX-A: a\0b\r\n\r\n", 37), 400},
        {"a head wholly in bare LF", "GET / HTTP/1.1\nHost: a\n\n", 400},
        {"HTTP/1.1 without Host", "GET / HTTP/1.1\r\nX-A: a\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        std::string rest;
        const auto reader = readInPieces(c.bytes + "more", 1, &rest);
        ASSERT_TRUE(reader.refusal()) << c.name;
        EXPECT_EQ(reader.refusal()->status, c.status) << c.name;
        EXPECT_FALSE(rest.empty()) << c.name;  // nothing past the fault is taken
    }
}

// After an HTTP/1.0 request with a chunked body nothing on the connection can
// be trusted to begin where we read it to, whatever the request asks.
TEST(HttpRequestReaderTest, ChunkedHttp10ClosesTheConnection) {
    auto reader = readInPieces(
        "POST / HTTP/1.0\r\nConnection: keep-alive\r\nTransfer-Encoding: chunked\r\n\r\n"
        "2\r\n{}\r\n0\r\n\r\n",
        1);
    ASSERT_TRUE(reader.done());
    EXPECT_FALSE(reader.take().keepAlive);
    // The same HTTP/1.0 request line and keep-alive with a length is kept open, so it is the
    // chunking that closes the connection above and not the version.
    auto withLength =
        readInPieces("POST / HTTP/1.0\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\n{}", 1);
    ASSERT_TRUE(withLength.done());
    EXPECT_TRUE(withLength.take().keepAlive);
}

}  // namespace
}  // namespace velmora::backend
