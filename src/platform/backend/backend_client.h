#pragma once

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/backend/answer.h"
#include "platform/backend/operation.h"

namespace velmora::backend {

using ResultCallback = std::function<void(const nlohmann::json& data)>;
using ErrorCallback = std::function<void(const BackendError& error)>;
// Queues work for the game's main thread (its callback queue).
using Post = std::function<void(std::function<void()>)>;

// How the game reaches its backend. A request returns at once; later exactly
// one of its callbacks runs, through the `post` the client was made with, so
// never inside request() and never on another thread than the game's. Either
// callback may be empty. The login's session ticket stays inside the client,
// which sends it with every later request; the login answer handed to the game
// carries everything but the ticket.
class BackendClient {
  public:
    virtual ~BackendClient() = default;

    virtual void request(Operation operation, nlohmann::json body, ResultCallback onResult,
                         ErrorCallback onError) = 0;
};

}  // namespace velmora::backend
