#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace velmora::backend {

class BackendService;

// The service over HTTP: `POST /Client/<Operation>` with a JSON body and the
// session ticket in X-Authorization. Bodies that are not JSON, larger than
// kMaxBodyBytes or of the wrong shape are refused with a 4xx before anything
// is changed.
class HttpBackendServer {
  public:
    static constexpr std::size_t kMaxBodyBytes = std::size_t{64} * 1024;

    explicit HttpBackendServer(BackendService& service);
    ~HttpBackendServer();
    HttpBackendServer(const HttpBackendServer&) = delete;
    HttpBackendServer& operator=(const HttpBackendServer&) = delete;

    // Takes the address and port (0: any free port); the reason when it can't.
    std::optional<std::string> bind(const std::string& address, std::uint16_t port);
    std::uint16_t port() const { return port_; }
    // Serves until stop(), which any thread may call.
    void run();
    void stop();

  private:
    void stopWhileRunning();

    std::unique_ptr<httplib::Server> server_;
    std::uint16_t port_ = 0;
    std::atomic<bool> running_ = false;
    std::atomic<bool> stopRequested_ = false;
};

}  // namespace velmora::backend
