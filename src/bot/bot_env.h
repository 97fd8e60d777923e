#pragma once

#include <functional>

namespace velmora::engine {
class Engine;
}

namespace velmora::bot {

// What the bot reaches besides the world: the app's engine (frame time,
// generator, log, analytics) and the relay room, which the app wires when the
// online work brings it; an empty call does nothing.
struct BotEnv {
    engine::Engine& engine;
    std::function<void()> leaveRoom;
};

}  // namespace velmora::bot
