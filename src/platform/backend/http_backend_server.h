#pragma once

#include <cstddef>
#include <cstdint>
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
// the loop never waits for the disk. At most kMaxConnections are open at once:
// past that, and when no descriptor is left, the connection whose request has
// been arriving longest makes room, else the one idle longest; with neither,
// the new one is closed.
class HttpBackendServer {
  public:
    static constexpr std::size_t kMaxBodyBytes = std::size_t{64} * 1024;
    static constexpr std::size_t kMaxConnections = 512;

    explicit HttpBackendServer(BackendService& service);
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
