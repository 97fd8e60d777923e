// Feeds arbitrary bytes to the backend's HTTP request reader, cut into pieces
// of sizes the input picks, and checks what must always hold: the pieces give
// the same requests and refusals as the whole, every limit holds, a refusal
// takes nothing more, and a request read in full, written out again, reads
// back the same.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/backend/http_request_reader.h"

namespace {

using velmora::backend::HttpRequest;
using velmora::backend::HttpRequestReader;

// The body's limits the input picks from: the server's own, and some far
// below it, so that inputs of a few bytes reach a limit.
constexpr std::array<std::size_t, 4> kMaxBodies = {16, 64, 512, std::size_t{64} * 1024};
constexpr int kMostRequests = 64;

// What one stream reads as: the requests in full, then the refusal, if any.
struct Reading {
    std::vector<HttpRequest> requests;
    int refusal = 0;
    bool operator==(const Reading& other) const {
        if (refusal != other.refusal || requests.size() != other.requests.size()) return false;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const auto& a = requests[i];
            const auto& b = other.requests[i];
            if (a.method != b.method || a.path != b.path || a.keepAlive != b.keepAlive ||
                a.headers != b.headers || a.body != b.body)
                return false;
        }
        return true;
    }
};

// Reads `stream` in pieces whose sizes cycle through `sizes` (each 1 to 256).
Reading read(std::string_view stream, const std::vector<std::size_t>& sizes, std::size_t maxBody) {
    Reading reading;
    HttpRequestReader reader(maxBody);
    std::string pending;
    std::size_t at = 0;
    std::size_t turn = 0;
    while ((at < stream.size() || !pending.empty()) && reading.requests.size() < kMostRequests) {
        if (pending.empty()) {
            const std::size_t size = std::min(sizes[turn++ % sizes.size()], stream.size() - at);
            pending = std::string(stream.substr(at, size));
            at += size;
        }
        const std::size_t used = reader.feed(pending);
        FUZZ_CHECK(used <= pending.size());
        pending.erase(0, used);
        if (reader.refusal()) {
            // Refused: nothing more is taken, and nothing is kept of the body.
            FUZZ_CHECK(reader.feed("GET / HTTP/1.1\r\n\r\n") == 0);
            FUZZ_CHECK(!reader.done());
            reading.refusal = reader.refusal()->status;
            FUZZ_CHECK(reading.refusal >= 400 && reading.refusal < 600);
            FUZZ_CHECK(reader.take().body.empty());
            return reading;
        }
        if (reader.done()) {
            FUZZ_CHECK(reader.feed("x") == 0);
            HttpRequest request = reader.take();
            FUZZ_CHECK(request.body.size() <= maxBody);
            FUZZ_CHECK(request.headers.size() <= HttpRequestReader::kMaxHeaders);
            FUZZ_CHECK(!request.path.empty() && request.path.front() == '/');
            FUZZ_CHECK(request.path.find('?') == std::string::npos);
            // No line end or NUL is read as part of a line.
            const std::string_view controls{"\r\n\0", 3};
            FUZZ_CHECK(request.path.find_first_of(controls) == std::string::npos);
            for (const auto& [name, value] : request.headers) {
                FUZZ_CHECK(value.find_first_of(controls) == std::string::npos);
                FUZZ_CHECK(name.find_first_of(controls) == std::string::npos);
            }
            // The reader starts afresh for the next request.
            FUZZ_CHECK(!reader.done() && !reader.refusal());
            reading.requests.push_back(std::move(request));
        } else if (used == 0) {
            FUZZ_CHECK(false);  // neither done nor refused, yet taking nothing: a hang
        }
    }
    return reading;
}

// The request as a sender would write it, its body with a length.
std::string written(const HttpRequest& request) {
    std::string text = request.method + " " + request.path + " HTTP/1.1\r\n";
    for (const auto& [name, value] : request.headers) {
        if (name == "content-length" || name == "transfer-encoding" || name == "content-encoding" ||
            name == "connection" || name == "expect")
            continue;
        text += name + ": " + value + "\r\n";
    }
    // HTTP/1.1 needs a host; a request read as HTTP/1.0 may have come without one.
    if (request.header("host") == nullptr) text += "host: fuzz\r\n";
    text += std::string("connection: ") + (request.keepAlive ? "keep-alive" : "close") + "\r\n";
    text += "content-length: " + std::to_string(request.body.size()) + "\r\n\r\n";
    return text + request.body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte picks the body's limit and the piece sizes: one to four
    // of them from the next bytes.
    const std::size_t maxBody = kMaxBodies[(data[0] >> 2U) % kMaxBodies.size()];
    const std::size_t count = 1 + data[0] % 4;
    if (size < 1 + count) return 0;
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < count; ++i) sizes.push_back(1 + data[1 + i]);
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1 + count,
                                  size - 1 - count);

    const Reading whole = read(stream, {stream.size() + 1}, maxBody);
    FUZZ_CHECK(read(stream, sizes, maxBody) == whole);

    for (const HttpRequest& request : whole.requests) {
        // Written with up to three headers of its own, a request at the limits would not fit.
        const std::string text = written(request);
        if (request.headers.size() + 3 > HttpRequestReader::kMaxHeaders ||
            text.size() - request.body.size() > HttpRequestReader::kMaxHeadBytes)
            continue;
        const Reading again = read(text, {text.size()}, maxBody);
        FUZZ_CHECK(again.refusal == 0 && again.requests.size() == 1);
        const HttpRequest& copy = again.requests.front();
        FUZZ_CHECK(copy.method == request.method && copy.path == request.path &&
                   copy.keepAlive == request.keepAlive && copy.body == request.body);
        for (const auto& [name, value] : request.headers) {
            if (name == "content-length" || name == "transfer-encoding" ||
                name == "content-encoding" || name == "connection" || name == "expect")
                continue;
            const std::string* same = copy.header(name);
            FUZZ_CHECK(same != nullptr && *same == *request.header(name));
        }
    }
    return 0;
}
