#include "platform/backend/http_backend_server.h"

#include <httplib.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/backend/answer.h"
#include "platform/backend/backend_service.h"

namespace velmora::backend {

namespace {
constexpr std::size_t kThreads = 4;
constexpr const char* kJson = "application/json";

void reply(httplib::Response& response, const Answer& answer) {
    response.status = answer.code;
    response.set_content(serializeBody(answer.envelope()), kJson);
}
}  // namespace

HttpBackendServer::HttpBackendServer(BackendService& service)
    : server_(std::make_unique<httplib::Server>()) {
    server_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server_->set_payload_max_length(kMaxBodyBytes);
    server_->set_tcp_nodelay(true);
    server_->Post(R"(/Client/([A-Za-z]+))", [&service](const httplib::Request& request,
                                                       httplib::Response& response) {
        const auto body = deserializeBody(request.body);
        if (body.is_discarded()) {
            reply(response, Answer::refusal(400, errors::kInvalidRequest, "The body is not JSON"));
            return;
        }
        std::optional<std::string> ticket;
        if (request.has_header("X-Authorization")) {
            ticket = request.get_header_value("X-Authorization");
        }
        reply(response, service.call(request.matches[1].str(), body, ticket));
    });
    // Whatever the library refuses by itself (a body too large, an unknown
    // path) still answers in the wire form.
    server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        if (response.status == 413) {
            reply(response,
                  Answer::refusal(413, errors::kRequestTooLarge, "The body is larger than 64 KiB"));
        } else if (response.status == 404) {
            reply(response,
                  Answer::refusal(404, errors::kNotFound, "Use POST /Client/<Operation>"));
        } else {
            reply(response, Answer::refusal(response.status, errors::kInvalidRequest,
                                            "The request was not understood"));
        }
    });
}

HttpBackendServer::~HttpBackendServer() = default;

std::optional<std::string> HttpBackendServer::bind(const std::string& address, std::uint16_t port) {
    errno = 0;
    const std::string where = address + ":" + std::to_string(port);
    if (port == 0) {
        const int bound = server_->bind_to_any_port(address);
        if (bound > 0) {
            port_ = static_cast<std::uint16_t>(bound);
            return std::nullopt;
        }
    } else if (server_->bind_to_port(address, port)) {
        port_ = port;
        return std::nullopt;
    }
    if (errno == EADDRINUSE) return "cannot listen on " + where + ": the port is already in use";
    if (errno != 0) return "cannot listen on " + where + ": " + std::strerror(errno);
    return "cannot listen on " + where;
}

void HttpBackendServer::run() {
    running_ = true;
    // A stop that came before this call still closes the port, from a thread
    // of its own, since the library only stops a loop that has begun.
    std::thread closer;
    if (stopRequested_) closer = std::thread([this] { stopWhileRunning(); });
    server_->listen_after_bind();
    running_ = false;
    if (closer.joinable()) closer.join();
}

void HttpBackendServer::stop() {
    stopRequested_ = true;
    stopWhileRunning();
}

void HttpBackendServer::stopWhileRunning() {
    // The library ignores a stop that comes before its loop has started, so it
    // is repeated until run() returns. Requests in flight are answered first.
    while (running_) {
        server_->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace velmora::backend
