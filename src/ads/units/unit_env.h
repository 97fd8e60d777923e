#pragma once

#include <functional>

#include "ads/network/ad_network.h"
#include "core_state/enums.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/settings.h"

namespace velmora::engine {
class Engine;
}
namespace velmora::model {
class Contexts;
}

namespace velmora::ads {

class AdHandlerService;

// The action a rewarded ad runs when it pays.
using Reward = std::function<void()>;

// What every ad unit reaches: the engine, the world, its network, the unit ids
// and the facade with its counters and the stored reward.
struct UnitEnv {
    engine::Engine& engine;
    model::Contexts& contexts;
    AdNetwork& admob;
    AdNetwork& tapsell;
    const engine::AdSettings& settings;
    core_state::CurrentMarketEnum market;
    AdHandlerService& facade;
    const engine::Lifetime& lifetime;
    std::function<void()> quitApp;
};

// Counts one more watched rewarded ad in the preferences ("VideoWatched").
void countVideoWatched(UnitEnv& env);
// The toast that no video can be shown now.
void showNoAdToast(UnitEnv& env);
// An ad that could not open pays nothing: a reward waiting stays stored for the
// next rewarded showing, and the player is told that no video played.
void tellUnpaid(UnitEnv& env);

}  // namespace velmora::ads

namespace velmora::ads {

// A callback that does nothing once the units' owner has gone: answers may
// still be queued when a phone ends.
template <class F>
auto guarded(const UnitEnv& env, F f) {
    return [watch = env.lifetime.watch(), f = std::move(f)](auto&&... args) {
        if (watch.alive()) f(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace velmora::ads
