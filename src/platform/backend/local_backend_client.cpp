/*
 * Answers requests inside the process by queueing them on a worker, which calls the service.
 */
#include "platform/backend/local_backend_client.h"

namespace velmora::backend {

// The worker's function reaches the service through `this`, so it depends on the client staying in
// place while the worker runs.
LocalBackendClient::LocalBackendClient(std::shared_ptr<BackendService> service, Post post)
    : service_(std::move(service)),
      worker_(
          [this](Operation operation, const nlohmann::json& body,
                 const std::optional<std::string>& ticket) {
              return service_->call(operation, body, ticket);
          },
          std::move(post)) {}

void LocalBackendClient::request(Operation operation, nlohmann::json body, ResultCallback onResult,
                                 ErrorCallback onError) {
    worker_.enqueue(operation, std::move(body), std::move(onResult), std::move(onError));
}

}  // namespace velmora::backend
