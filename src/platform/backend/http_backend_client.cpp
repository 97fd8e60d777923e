/*
 * Turns each queued operation into one blocking HTTP POST and the outcome into an Answer.
 * request() only hands the work to the worker, which later calls send() on its own thread, so the
 * caller does not wait for the network. The session ticket comes from the worker with each call
 * and is not kept here.
 */
#include "platform/backend/http_backend_client.h"

#include <httplib.h>

namespace velmora::backend {

namespace {
constexpr time_t kConnectSeconds = 5;
constexpr time_t kReadSeconds = 10;
constexpr time_t kWriteSeconds = 10;

// "http://host:port/some/path/" gives "http://host:port" and "/some/path".
std::pair<std::string, std::string> splitUrl(const std::string& url) {
    const auto scheme = url.find("://");
    const auto pathAt = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (pathAt == std::string::npos) return {url, ""};
    std::string path = url.substr(pathAt);
    while (!path.empty() && path.back() == '/') path.pop_back();
    return {url.substr(0, pathAt), path};
}
}  // namespace

HttpBackendClient::HttpBackendClient(const std::string& url, Post post)
    : http_(std::make_unique<httplib::Client>(splitUrl(url).first)),
      pathPrefix_(splitUrl(url).second),
      worker_(
          [this](Operation operation, const nlohmann::json& body,
                 const std::optional<std::string>& ticket) {
              return send(operation, body, ticket);
          },
          std::move(post), [this] { http_->stop(); }) {
    http_->set_connection_timeout(kConnectSeconds, 0);
    http_->set_read_timeout(kReadSeconds, 0);
    http_->set_write_timeout(kWriteSeconds, 0);
    http_->set_keep_alive(true);
    http_->set_tcp_nodelay(true);
}

// Defined here because the header only declares httplib::Client, and unique_ptr needs the full
// type to delete it.
HttpBackendClient::~HttpBackendClient() = default;

void HttpBackendClient::request(Operation operation, nlohmann::json body, ResultCallback onResult,
                                ErrorCallback onError) {
    worker_.enqueue(operation, std::move(body), std::move(onResult), std::move(onError));
}

Answer HttpBackendClient::send(Operation operation, const nlohmann::json& body,
                               const std::optional<std::string>& ticket) {
    httplib::Headers headers;
    if (ticket) headers.emplace("X-Authorization", *ticket);
    const auto path = pathPrefix_ + "/Client/" + std::string(operationName(operation));
    const auto result = http_->Post(path, headers, serializeBody(body), "application/json");
    // No result means the exchange itself failed, as on a timeout; a reply with an error status is
    // still a result and goes to fromEnvelope.
    if (!result) {
        Answer answer =
            Answer::refusal(BackendError::kNoAnswer, errors::kServiceUnavailable,
                            "The backend did not answer: " + httplib::to_string(result.error()));
        return answer;
    }
    return Answer::fromEnvelope(result->status, result->body);
}

}  // namespace velmora::backend
