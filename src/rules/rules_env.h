#pragma once

#include <functional>

namespace velmora::engine {
class Engine;
}
namespace velmora::model {
class GameManager;
}

namespace velmora::rules {

// What the match rules reach besides the world: the app's engine (frame time,
// generator, log, analytics, preferences) and its start-up object (the reset and
// the build switches), and the calls into features that come later (the relay
// room, the menu), which the app wires when it has them; an empty one does nothing.
struct RulesEnv {
    engine::Engine& engine;
    model::GameManager& manager;
    std::function<void()> leaveRoom;
    std::function<void()> onQuitCurrentGame;
    std::function<void(int turn)> sendOnlineChangeTurn;
};

}  // namespace velmora::rules
