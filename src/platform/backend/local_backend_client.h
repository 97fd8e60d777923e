#pragma once

#include <memory>

#include "platform/backend/backend_client.h"
#include "platform/backend/backend_service.h"
#include "platform/backend/request_worker.h"

namespace velmora::backend {

// The backend inside the game: the service runs on the client's own thread,
// so a write that waits for the disk never holds up a frame.
class LocalBackendClient final : public BackendClient {
  public:
    LocalBackendClient(std::shared_ptr<BackendService> service, Post post);

    void request(Operation operation, nlohmann::json body, ResultCallback onResult,
                 ErrorCallback onError) override;

  private:
    std::shared_ptr<BackendService> service_;
    RequestWorker worker_;  // last: stopped before the service can go
};

}  // namespace velmora::backend
