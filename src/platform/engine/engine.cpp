/*
 * Builds the parts of one app run on a common data folder and log, then drives them once per frame
 * in a fixed order.
 */
#include "platform/engine/engine.h"

#include <exception>
#include <random>

namespace velmora::engine {

namespace {
constexpr const char* kPreferencesFile = "preferences.json";
constexpr const char* kAnalyticsFile = "analytics.jsonl";
}  // namespace

// log_ is declared before preferences_ and analytics_, so it is already built when they receive
// it.
Engine::Engine(const std::filesystem::path& dataDir)
    : dataDir_(dataDir),
      preferences_(dataDir / kPreferencesFile, log_),
      analytics_(dataDir / kAnalyticsFile, log_) {
    // A fresh start state for every run; the game re-seeds from it at start.
    std::random_device entropy;
    // The mask clears the top bit, so the seed is not negative.
    random_.setSeed(static_cast<std::int32_t>(entropy() & 0x7FFFFFFFU));
}

void Engine::addFrameWork(std::string name, std::function<void()> work) {
    frameWork_.push_back({std::move(name), std::move(work)});
}

void Engine::frame(double realSeconds) {
    // Must come first: the tasks and tweens below take this frame's deltaTime().
    clock_.advance(realSeconds);
    callbacks_.deliver();
    tasks_.resume(clock_.deltaTime());
    tweens_.advance(clock_.deltaTime());
    for (const auto& piece : frameWork_) {
        try {
            piece.work();
        } catch (const std::exception& failure) {
            log_.failure(piece.name + " failed: " + failure.what());
        } catch (...) {
            log_.failure(piece.name + " failed");
        }
    }
    // Runs last, after any changes the frame work made to the preferences.
    preferences_.tick();
}

}  // namespace velmora::engine
