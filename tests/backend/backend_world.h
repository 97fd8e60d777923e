#pragma once

// One app with the backend features on a stepped clock, over a backend
// service that several apps may share, with a client whose answers a test can
// make fail.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend_members.h"
#include "backend/backend_screens.h"
#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/fake_services.h"
#include "model/game_manager.h"
#include "model/meta_components.h"
#include "platform/backend/backend_service.h"
#include "platform/backend/local_backend_client.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_clock.h"
#include "reactive/generated_members.h"
#include "rules/rule_members.h"

namespace velmora::testing {

// Passes requests on, records them, and fails those it is told to.
class FlakyClient final : public backend::BackendClient {
  public:
    FlakyClient(backend::BackendClient& inner, backend::Post post)
        : inner_(inner), post_(std::move(post)) {}

    void request(backend::Operation operation, nlohmann::json body,
                 backend::ResultCallback onResult, backend::ErrorCallback onError) override {
        sent.emplace_back(operation, body);
        if (failNext[operation] > 0) {
            --failNext[operation];
            post_([onError] {
                if (onError)
                    onError(backend::BackendError{0, "Unreachable", "the backend is down"});
            });
            return;
        }
        inner_.request(operation, std::move(body), std::move(onResult), std::move(onError));
    }

    int count(backend::Operation operation) const {
        int n = 0;
        for (const auto& [op, body] : sent) n += op == operation ? 1 : 0;
        return n;
    }

    std::vector<std::pair<backend::Operation, nlohmann::json>> sent;
    std::map<backend::Operation, int> failNext;

  private:
    backend::BackendClient& inner_;
    backend::Post post_;
};

struct SilentHost : model::IGameHost {
    void setFullScreen() override {}
    void setTargetFrameRate(int) override {}
    void keepScreenAwake() override {}
    void setLogViewerVisible(bool) override {}
    void setFrameCounterVisible(bool) override {}
    void showFrameCount(int) override {}
    void setTestWinButtonVisible(bool) override {}
    void openUrl(const std::string&) override {}
    void setAdTestMode(bool) override {}
};

// The backend the phones of a test share.
struct SharedBackend {
    explicit SharedBackend(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("velmora-backend-world-" + name)) {
        std::filesystem::remove_all(dir);
        calendar.set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} +
                     std::chrono::hours{9});
        service = std::make_shared<backend::BackendService>(
            dir / "backend.sqlite3", backend::TitleData{{"TransferToMirror", "127.0.0.1_7777_Tcp"}},
            calendar);
    }
    ~SharedBackend() {
        service.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
    engine::CalendarClock calendar;
    std::shared_ptr<backend::BackendService> service;
};

class BackendWorld {
  public:
    using Extra = std::function<void(model::AllFeature::Builders&)>;

    BackendWorld(SharedBackend& shared, const std::string& name, const std::string& deviceId,
                 const Extra& extra = {})
        : dir_(shared.dir / name),
          engine_(dir_),
          local_(shared.service, post()),
          client(local_, post()),
          manager_(engine_, contexts_, host_, model::BuildSwitches{}) {
        engine_.log().setSink(
            [this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
        contexts_.meta.SetLifeCycleService(&fakes_.lifeCycle);
        model::AllFeature::Builders builders;
        reactive::addGeneratedMembers(builders);
        rules::addRuleMembers(builders, rules::RulesEnv{engine_, manager_, {}, {}, {}});
        backend::addBackendMembers(
            builders,
            backend::BackendEnv{
                engine_, manager_, client, screens, deviceId, "test", "TEST", "1.0.0", {}});
        if (extra) extra(builders);
        manager_.Start(service_, builders);
        engine_.addFrameWork("game", [this] { manager_.Update(); });
    }

    model::Contexts& contexts() { return contexts_; }
    core_state::CoreContext& core() { return contexts_.core; }
    core_state::CoreEntity& backendEntity() { return *contexts_.core.playfabEntity(); }
    engine::Engine& engine() { return engine_; }

    void frame() { engine_.frame(1.0 / 60); }
    // Frames until `done` holds, letting the backend's thread work; false
    // after five seconds.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            frame();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // Frames until every request sent so far has been answered.
    void settle() {
        for (int i = 0; i < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            frame();
        }
    }
    void goOnline() { contexts_.core.isInternetAvailable(true); }
    void goOffline() { contexts_.core.isInternetAvailable(false); }
    bool logIn() {
        goOnline();
        return runUntil([this] { return backendEntity().isPlayfabAuthenticate(); });
    }
    // What the life-cycle service raises at every pause.
    void pause() { fakes_.lifeCycle.OnApplicationQuit_.invoke(); }
    bool logged(const std::string& line) const {
        for (const auto& entry : log) {
            if (entry.find(line) != std::string::npos) return true;
        }
        return false;
    }

    backend::BackendScreens screens;
    std::vector<std::string> log;

  private:
    backend::Post post() {
        return [this](std::function<void()> work) { engine_.callbacks().post(std::move(work)); };
    }

    std::filesystem::path dir_;
    engine::Engine engine_;
    model::Contexts contexts_;
    model::testing::FakeServices fakes_;
    model::Service service_ = fakes_.record();
    SilentHost host_;
    backend::LocalBackendClient local_;

  public:
    FlakyClient client;

  private:
    model::GameManager manager_;
};

}  // namespace velmora::testing
