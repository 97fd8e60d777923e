#pragma once

#include <functional>
#include <string>

namespace velmora::engine {
class Engine;
}
namespace velmora::model {
class GameManager;
}

namespace velmora::progression {

class AchievementsService;

// What progression reaches besides the world: the app's engine (clocks,
// generator, log, analytics, preferences) and start-up object (build switches),
// the achievements it awards into, the version text, and the calls into work
// that lies beside it (the backend's pushes, the peer's send path, the browser),
// which the app wires when it has them; an empty one does nothing.
struct ProgressionEnv {
    engine::Engine& engine;
    model::GameManager& manager;
    AchievementsService& achievements;
    std::string version = "1.0.0";
    std::function<void()> pushStatistics{};
    std::function<void()> pushUserData{};
    std::function<void(const std::string& name)> updateDisplayName{};
    std::function<void(int opcode, const std::string& text)> sendPeer{};
    std::function<void(const std::string& url)> openUrl{};
};

}  // namespace velmora::progression
