#pragma once

#include <functional>
#include <string>

namespace velmora::engine {
class Engine;
}
namespace velmora::model {
class GameManager;
}

namespace velmora::backend {

class BackendClient;
struct BackendScreens;

// What the backend features reach besides the world: the app's engine (log,
// preferences, calendar), its start-up object (timed tasks), the backend client,
// the device's identity, the running version, the screens that show backend
// state, and the calls into later work (the starting ad), which do nothing
// while empty.
struct BackendEnv {
    engine::Engine& engine;
    model::GameManager& manager;
    BackendClient& client;
    BackendScreens& screens;
    std::string deviceId;
    std::string deviceModel;
    std::string titleId;
    std::string appVersion;
    std::function<void()> showStartingAd;
};

}  // namespace velmora::backend
