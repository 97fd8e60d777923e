#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend_client.h"
#include "platform/backend/request_worker.h"

namespace httplib {
class Client;
}

namespace velmora::backend {

// A backend elsewhere: `POST <url>/Client/<Operation>` with the request as
// JSON and, after the login, the ticket in X-Authorization. No answer (the
// backend is down or too slow) is an error with code BackendError::kNoAnswer.
class HttpBackendClient final : public BackendClient {
  public:
    // `url` is http://host:port, optionally with a path in front of /Client.
    HttpBackendClient(const std::string& url, Post post);
    ~HttpBackendClient() override;

    void request(Operation operation, nlohmann::json body, ResultCallback onResult,
                 ErrorCallback onError) override;

  private:
    Answer send(Operation operation, const nlohmann::json& body,
                const std::optional<std::string>& ticket);

    std::unique_ptr<httplib::Client> http_;  // the worker thread's alone
    std::string pathPrefix_;
    RequestWorker worker_;  // last: stopped before the connection goes
};

}  // namespace velmora::backend
