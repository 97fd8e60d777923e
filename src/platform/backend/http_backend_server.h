#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmora::backend {

class BackendService;

// The service over HTTP: `POST /Client/<Operation>` with a JSON body and the
// session ticket in X-Authorization. Bodies that are not JSON, larger than
// kMaxBodyBytes or of the wrong shape are refused with a 4xx before anything
// is changed.
//
// One event loop holds every connection, so an idle or slow client costs a
// socket, not a thread; the service's work runs on a thread of its own, so
// the loop never waits for the disk, and takes the requests next of the
// address that has had least of its time, so that a busy client delays
// another by about one request.
//
// What one address may hold is capped, and every connection can be closed to
// make room for a new one (see HttpServerLimits).
class HttpBackendServer {
  public:
    static constexpr std::size_t kMaxBodyBytes = std::size_t{64} * 1024;
    static constexpr std::size_t kMaxConnections = 512;
    static constexpr std::size_t kMaxConnectionsPerAddress = 256;
    static constexpr std::size_t kMaxRequestsPerAddress = 128;
    static constexpr std::size_t kMaxNewPlayersPerAddress = 100;

    // Past `connections` open at once, past `connectionsPerAddress` of one
    // address, or when no descriptor is left, one connection is closed for the
    // new one: one that was refused or timed out first, then one of the
    // address that holds most (of the new one's own address, at its cap): the
    // one that never spoke, longest so; then of those mid-request or between
    // requests, the one that has sent nothing for longest; then the one busy
    // longest. An address with
    // `requestsPerAddress` requests waiting for the service or in it has
    // further ones refused with 503. An address makes at most
    // `newPlayersPerAddress` new players in an hour; a sign-in that would make
    // one more is refused with 503, while its players still sign in.
    struct Limits {
        std::size_t connections = kMaxConnections;
        std::size_t connectionsPerAddress = kMaxConnectionsPerAddress;
        std::size_t requestsPerAddress = kMaxRequestsPerAddress;
        std::size_t newPlayersPerAddress = kMaxNewPlayersPerAddress;
    };
    // One line for the operator, without its line end.
    using Log = std::function<void(const std::string&)>;

    // Without `log`, the operator's lines go to the standard error.
    explicit HttpBackendServer(BackendService& service);
    HttpBackendServer(BackendService& service, Limits limits, Log log);
    ~HttpBackendServer();
    HttpBackendServer(const HttpBackendServer&) = delete;
    HttpBackendServer& operator=(const HttpBackendServer&) = delete;

    // Takes the address and port (0: any free port); the reason when it can't.
    std::optional<std::string> bind(const std::string& address, std::uint16_t port);
    std::uint16_t port() const { return port_; }
    // Serves until stop(), which any thread may call, also before run().
    // Requests being served are answered first.
    void run();
    void stop();

  private:
    struct Loop;
    std::unique_ptr<Loop> loop_;
    std::uint16_t port_ = 0;
};

}  // namespace velmora::backend
