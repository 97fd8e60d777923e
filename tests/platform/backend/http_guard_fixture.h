#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "backend_fixture.h"
#include "platform/backend/http_backend_server.h"
#include "raw_http.h"

namespace velmora::backend {

// The service behind a real server on a loopback port, and one player.
class HttpGuardTest : public BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        server = std::make_unique<HttpBackendServer>(*service);
        ASSERT_FALSE(server->bind("127.0.0.1", 0));
        thread = std::thread([this] { server->run(); });
        owner = player("owner");
    }
    void TearDown() override {
        server->stop();
        thread.join();
        server.reset();
        BackendTest::TearDown();
    }

    std::string head(const std::string& operation, const std::string& framing) const {
        return "POST /Client/" + operation +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
               "X-Authorization: " +
               owner.ticket + "\r\n" + framing + "\r\n";
    }
    std::optional<RawAnswer> exchange(const std::string& bytes) {
        RawConnection connection(server->port());
        connection.send(bytes);
        return connection.answer();
    }
    json userData() { return ok(Operation::GetUserData, json::object(), owner)["Data"]; }

    std::unique_ptr<HttpBackendServer> server;
    std::thread thread;
    Player owner;
};

inline std::string length(std::size_t bytes) {
    return "Content-Length: " + std::to_string(bytes) + "\r\n";
}

}  // namespace velmora::backend
