#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/random.h"

class QQuickItem;

namespace velmora::app {
class Phone;
}

namespace velmora::tapper {

class SwitchedNetwork;
class RunWatch;

// What went wrong, at which frame, and what the phone showed then.
struct Failure {
    std::int64_t frame = 0;
    std::string what;
    std::string state;
};

struct Report {
    std::int64_t frames = 0;
    std::int64_t taps = 0;
    std::int64_t backKeys = 0;
    std::int64_t pauses = 0;
    std::int64_t networkSwitches = 0;
    std::int64_t typed = 0;
    std::int64_t homeChecks = 0;
    std::int64_t restarts = 0;  // the app quit (its exit, or an ad's) and was started again
    std::int64_t matchesStarted = 0;
    std::set<std::string> tapped;  // the controls that were tapped at least once, by name
    std::map<std::string, std::int64_t> errorLines;  // the game's own error-level lines
    std::vector<Failure> failures;
    double wallSeconds = 0;
};

// The figures of a run in a few lines: frames, frames per second, the counts.
std::string summary(const Report& report);

// A random tapper on a real phone with its scene, frames stepped by hand. Each
// step taps a visible, enabled control with real pointer events (or types into
// the focused field), presses the back key, pauses and resumes the app, switches
// the network off or on, or just lets frames run. Every so often it must find
// its way back to the main menu with back keys and taps. Any error in the
// phone's log, any warning of the scene and any way home not found is a failure.
class Tapper {
  public:
    struct Options {
        std::uint64_t seed = 1;
        std::filesystem::path dataDir;
        int homeEveryFrames = 3600;    // how often the way back to the menu is tried
        int homeLimitSteps = 40;       // the taps and back keys it may take
        std::size_t maxFailures = 20;  // the run stops after this many
        int windowWidth = 270;         // a small window draws fast; taps land the same
        int windowHeight = 480;
        int progressEveryFrames = 0;  // how often `onProgress` hears of the run; 0: never
        std::function<void(const Report&)> onProgress = {};
    };

    explicit Tapper(Options options);
    ~Tapper();
    Tapper(const Tapper&) = delete;
    Tapper& operator=(const Tapper&) = delete;

    // Runs `frames` frames (or fewer, once too many failures were found).
    Report run(std::int64_t frames);

  private:
    void startPhone();
    void frame(double seconds = 1.0 / 60.0);
    void frames(int count);
    void act();
    bool tapSomething();
    bool tapAt(QQuickItem& item, double fx, double fy);
    bool tapByName(const char* name);
    void typeSomething();
    bool loaded() const;
    bool atMenu() const;
    void pressBack();
    void note(std::string action);
    bool findWayHome();
    void checkLog();
    void fail(std::string what);
    std::string describe() const;
    std::vector<QQuickItem*> tappableControls() const;

    Options options_;
    engine::Random dice_;
    std::shared_ptr<SwitchedNetwork> network_;
    std::unique_ptr<RunWatch> watch_;
    std::unique_ptr<app::Phone> phone_;
    bool quitAsked_ = false;
    bool wasInMatch_ = false;
    std::size_t seenFailures_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t nextHome_ = 0;
    std::int64_t nextProgress_ = 0;
    Report report_;
    std::deque<std::string> actions_;  // the last ones, with their frames
    std::chrono::steady_clock::time_point started_;
};

}  // namespace velmora::tapper
