#pragma once

// The headless app that the test worlds are made from: an engine on a stepped
// clock over a data folder, the world's contexts, the start-up object over a
// host that keeps what it is told, and a do-nothing service of each kind that a
// world swaps for its own before it starts the feature tree. A world adds only
// what is its own: the members of its features, its services and its helpers.
// A failure the engine logs in a world (a piece that threw, data that could not
// be read or stored) fails the test, unless the test says it looks for one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core_state/core_components.h"
#include "fake_host.h"
#include "fake_services.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "model/service.h"
#include "platform/engine/engine.h"
#include "reactive/generated_members.h"

namespace velmora::testing {

// A data folder under the system's temporary one, of this process alone,
// empty at the start and removed at the end.
struct TempFolder {
    explicit TempFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("velmora-" + name + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(next()))) {
        std::filesystem::remove_all(path);
    }
    TempFolder(TempFolder&& other) noexcept : path(std::exchange(other.path, {})) {}
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    TempFolder& operator=(TempFolder&&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path path;

  private:
    // Two folders of one name may live at once, as two phones of one test do.
    static int next() {
        static std::atomic<int> count{0};
        return count++;
    }
};

class HeadlessWorld {
  public:
    static constexpr double kFrame = 1.0 / 60;
    using AddMembers = std::function<void(model::AllFeature::Builders&)>;

    // A world on a folder of its own, removed with it.
    explicit HeadlessWorld(TempFolder folder, model::BuildSwitches switches = {},
                           model::StorePages pages = {})
        : folder_(std::move(folder)),
          engine_(folder_->path),
          manager_(std::in_place, engine_, contexts_, host_, std::move(switches),
                   std::move(pages)) {}
    // A world on a folder that outlives it, for a restart on the same data.
    explicit HeadlessWorld(const std::filesystem::path& dir, model::BuildSwitches switches = {},
                           model::StorePages pages = {})
        : engine_(dir),
          manager_(std::in_place, engine_, contexts_, host_, std::move(switches),
                   std::move(pages)) {}
    virtual ~HeadlessWorld() {
        if (!failuresExpected_ && failureCount() > 0)
            ADD_FAILURE() << "the world " << failureText();
    }
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    engine::Engine& engine() { return engine_; }
    model::Contexts& contexts() { return contexts_; }
    core_state::CoreContext& core() { return contexts_.core; }
    model::GameContext& game() { return contexts_.game; }
    model::GameManager& manager() { return *manager_; }
    model::testing::FakeServices& fakes() { return fakes_; }
    model::testing::FakeGameHost& host() { return host_; }
    // What the feature tree is started over: the fakes, but for those the
    // world puts in its place.
    model::Service& services() { return services_; }

    // Builds the feature tree of the generated members and of what `add` puts
    // in after them, runs its initialize step, and runs it in every frame.
    void start(const AddMembers& add = {}) {
        model::AllFeature::Builders builders;
        reactive::addGeneratedMembers(builders);
        if (add) add(builders);
        manager_->Start(services_, builders);
        engine_.addFrameWork("game", [this] { manager_->Update(); });
    }
    // Ends the start-up object and its feature tree. A world whose members the
    // tree uses calls it first thing in its destructor: a base outlives the
    // members of the class built on it.
    void stop() { manager_.reset(); }

    // `count` frames of a sixtieth of a second.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) step(kFrame);
    }
    // One frame of `seconds`.
    void step(double seconds) {
        onFrameStart(seconds);
        engine_.frame(seconds);
        onFrameEnd();
    }
    // Frames until `seconds` of game time have passed.
    void wait(double seconds) {
        const double until = engine_.clock().time() + seconds;
        while (engine_.clock().time() < until) frame();
    }
    // Frames until `done` holds, letting other threads (a backend's) work;
    // false after five seconds.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            frame();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // Frames until every backend request sent so far has been answered.
    void settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            frame();
        }
    }
    // The internet is found and the backend's login has succeeded.
    bool logIn() {
        contexts_.core.isInternetAvailable(true);
        return runUntil([this] {
            const core_state::CoreEntity* backend = contexts_.core.playfabEntity();
            return backend != nullptr && backend->isPlayfabAuthenticate();
        });
    }

    // Failures logged since the world was made. The log counts them even when
    // it is off, as it is outside debug mode, and keeps only the last one.
    std::size_t failureCount() { return engine_.log().failureCount(); }
    // How many failures were logged and the last of them; empty if none was.
    std::string failureText() {
        if (failureCount() == 0) return {};
        return "logged " + std::to_string(failureCount()) +
               " failure(s), the last: " + engine_.log().lastFailure();
    }
    // The test looks for failures itself: the world does not fail it for them.
    void expectFailures() { failuresExpected_ = true; }

  protected:
    // What a world does around each frame.
    virtual void onFrameStart(double /*seconds*/) {}
    virtual void onFrameEnd() {}

  private:
    std::optional<TempFolder> folder_;
    engine::Engine engine_;
    model::Contexts contexts_;
    model::testing::FakeServices fakes_;
    model::testing::FakeGameHost host_;
    model::Service services_ = fakes_.record();
    std::optional<model::GameManager> manager_;
    bool failuresExpected_ = false;
};

}  // namespace velmora::testing
