#include "platform/backend/http_backend_server.h"

#include <algorithm>
#include <asio.hpp>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "platform/backend/answer.h"
#include "platform/backend/backend_service.h"
#include "platform/backend/http_connection.h"

namespace velmora::backend {

namespace {
constexpr std::string_view kOperationPath = "/Client/";
// Out of descriptors, accepting waits this long before it tries again.
constexpr std::chrono::milliseconds kAcceptBackoff{100};

// The operation named by a path of the form /Client/<Operation>, or nothing.
std::optional<std::string> operationOf(const HttpRequest& request) {
    if (request.method != "POST" || !request.path.starts_with(kOperationPath)) {
        return std::nullopt;
    }
    auto name = request.path.substr(kOperationPath.size());
    const bool letters =
        std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
    if (name.empty() || !letters) return std::nullopt;
    return name;
}

Answer answerTo(BackendService& service, const HttpRequest& request) {
    const auto operation = operationOf(request);
    if (!operation) return Answer::refusal(404, errors::kNotFound, "Use POST /Client/<Operation>");
    const auto body = deserializeBody(request.body);
    if (body.is_discarded()) {
        return Answer::refusal(400, errors::kInvalidRequest, "The body is not JSON");
    }
    std::optional<std::string> ticket;
    if (const auto* value = request.header("x-authorization")) ticket = *value;
    return service.call(*operation, body, ticket);
}

// Asio reports these in a category of its own, which does not compare equal
// to std::errc, so the raw values are what is matched.
bool outOfDescriptors(const std::error_code& error) {
    if (error.category() != asio::error::get_system_category()) return false;
    const int value = error.value();
    return value == EMFILE || value == ENFILE || value == ENOBUFS || value == ENOMEM;
}
}  // namespace

struct HttpBackendServer::Loop {
    explicit Loop(BackendService& s)
        : service(s),
          acceptor(io),
          backoff(io),
          serve([this](HttpRequest request, HttpConnection::Respond respond) {
              asio::post(work, [this, request = std::move(request), respond = std::move(respond)] {
                  Answer answer;
                  try {
                      answer = answerTo(service, request);
                  } catch (const std::exception& failure) {
                      answer = Answer::refusal(500, errors::kInternalError, failure.what());
                  }
                  respond({answer.code, serializeBody(answer.envelope())});
              });
          }) {}

    void accept() {
        acceptor.async_accept([this](const std::error_code& error, asio::ip::tcp::socket socket) {
            if (!acceptor.is_open()) return;
            if (!error) {
                adopt(std::move(socket));
            } else if (outOfDescriptors(error) && !makeRoom()) {
                // Nothing to close for a descriptor: wait for one to come free.
                backoff.expires_after(kAcceptBackoff);
                backoff.async_wait([this](const std::error_code& cancelled) {
                    if (!cancelled && acceptor.is_open()) accept();
                });
                return;
            }
            accept();
        });
    }

    void adopt(asio::ip::tcp::socket socket) {
        if (connections.size() >= kMaxConnections && !makeRoom()) {
            std::error_code ignored;
            socket.close(ignored);
            return;
        }
        std::error_code ignored;
        socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        auto connection = std::make_shared<HttpConnection>(
            std::move(socket), serve, [this](HttpConnection* gone) { connections.erase(gone); });
        connections.emplace(connection.get(), connection);
        connection->start();
    }

    // Closes the connection whose unfinished request has waited longest, or
    // else the one idle longest. A request that has taken that long is the
    // likeliest to be a client holding a socket, while an honest one arrives
    // whole in milliseconds.
    bool makeRoom() {
        HttpConnection* slowest = nullptr;
        HttpConnection* idlest = nullptr;
        for (const auto& [key, connection] : connections) {
            if (connection->reading() &&
                (slowest == nullptr || connection->since() < slowest->since())) {
                slowest = key;
            } else if (connection->idle() &&
                       (idlest == nullptr || connection->since() < idlest->since())) {
                idlest = key;
            }
        }
        HttpConnection* chosen = slowest != nullptr ? slowest : idlest;
        if (chosen == nullptr) return false;
        chosen->close();
        return true;
    }

    void shutdown() {
        std::error_code ignored;
        acceptor.close(ignored);
        backoff.cancel();
        std::vector<std::shared_ptr<HttpConnection>> open;
        for (const auto& entry : connections) open.push_back(entry.second);
        for (const auto& connection : open) connection->closeWhenIdle();
    }

    BackendService& service;
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor;
    asio::steady_timer backoff;
    HttpConnection::Serve serve;
    std::unordered_map<HttpConnection*, std::shared_ptr<HttpConnection>> connections;
    // The service's calls run one at a time anyway; one thread is all they use.
    asio::thread_pool work{1};  // last: joined before what its tasks touch goes
};

HttpBackendServer::HttpBackendServer(BackendService& service)
    : loop_(std::make_unique<Loop>(service)) {}

HttpBackendServer::~HttpBackendServer() {
    loop_->work.join();
}

std::optional<std::string> HttpBackendServer::bind(const std::string& address, std::uint16_t port) {
    const std::string where = address + ":" + std::to_string(port);
    std::error_code error;
    asio::ip::tcp::resolver resolver(loop_->io);
    const auto found = resolver.resolve(address, std::to_string(port),
                                        asio::ip::resolver_base::numeric_service, error);
    if (error || found.empty()) return "cannot listen on " + where + ": unknown address";
    const asio::ip::tcp::endpoint endpoint = *found.begin();
    auto& acceptor = loop_->acceptor;
    acceptor.open(endpoint.protocol(), error);
    if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        std::error_code ignored;
        acceptor.close(ignored);
        if (error == std::errc::address_in_use) {
            return "cannot listen on " + where + ": the port is already in use";
        }
        return "cannot listen on " + where + ": " + error.message();
    }
    port_ = acceptor.local_endpoint().port();
    return std::nullopt;
}

void HttpBackendServer::run() {
    loop_->accept();
    loop_->io.run();
}

void HttpBackendServer::stop() {
    asio::post(loop_->io, [loop = loop_.get()] { loop->shutdown(); });
}

}  // namespace velmora::backend
