/*
 * Signs in one player on a served backend and gives tests the pieces to write requests byte by
 * byte and read back what was stored.
 */
#pragma once

#include <optional>
#include <string>

#include "raw_http.h"
#include "served_backend.h"

namespace velmora::backend {

// A served backend and one player.
class HttpGuardTest : public ServedBackendTest {
  protected:
    void SetUp() override {
        ServedBackendTest::SetUp();
        if (HasFatalFailure()) return;
        owner = player("owner");
    }

    // `framing` must be whole header lines, each with its own CRLF, because the blank line that
    // ends the head is added straight after it.
    std::string head(const std::string& operation, const std::string& framing) const {
        return "POST /Client/" + operation +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
               "X-Authorization: " +
               owner.ticket + "\r\n" + framing + "\r\n";
    }
    // Uses a new connection for each call and reads one answer.
    std::optional<RawAnswer> exchange(const std::string& bytes) {
        RawConnection connection(server->port());
        connection.send(bytes);
        return connection.answer();
    }
    json userData() { return ok(Operation::GetUserData, json::object(), owner)["Data"]; }

    Player owner;
};

inline std::string length(std::size_t bytes) {
    return "Content-Length: " + std::to_string(bytes) + "\r\n";
}

}  // namespace velmora::backend
