/*
 * Requests of the backend features go to a FlakyClient, which records them and then either reports
 * an error or hands them to the LocalBackendClient over the shared service. Both clients get a
 * Post that puts work on the engine's callbacks. SharedBackend must outlive the worlds built on
 * it, since their data folders lie inside the folder it deletes.
 */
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
#include <vector>

#include "backend/backend_members.h"
#include "backend/backend_screens.h"
#include "core_state/core_components.h"
#include "headless_world.h"
#include "model/meta_components.h"
#include "platform/backend/backend_service.h"
#include "platform/backend/local_backend_client.h"
#include "platform/engine/frame_clock.h"
#include "rules/rule_members.h"

namespace velmora::testing {

// Passes requests on, records them, and fails those it is told to.
class FlakyClient final : public backend::BackendClient {
  public:
    FlakyClient(backend::BackendClient& inner, backend::Post post)
        : inner_(inner), post_(std::move(post)) {}

    void request(backend::Operation operation, nlohmann::json body,
                 backend::ResultCallback onResult, backend::ErrorCallback onError) override {
        // Recorded before the outcome is chosen, so count() includes the requests that are made to
        // fail.
        sent.emplace_back(operation, body);
        // An operation that was not set starts at 0 here and passes. With 2, the next two requests
        // fail and the third goes through.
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

// The backend the phones of a test share.
struct SharedBackend {
    explicit SharedBackend(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("velmora-backend-world-" + name)) {
        // Clears what an earlier run under the same name may have left, so the accounts start
        // empty.
        std::filesystem::remove_all(dir);
        // Set before the service is built with this calendar. 4 March 2026 is a Wednesday, so a
        // test can pass a midnight and stay in the same week.
        calendar.set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} +
                     std::chrono::hours{9});
        service = std::make_shared<backend::BackendService>(
            dir / "backend.sqlite3", backend::TitleData{{"TransferToMirror", "127.0.0.1_7777_Tcp"}},
            calendar);
    }
    ~SharedBackend() {
        // Lets go of the service before its database folder is removed. The error code keeps a
        // failed removal from throwing out of the destructor.
        service.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
    engine::CalendarClock calendar;
    std::shared_ptr<backend::BackendService> service;
};

class BackendWorld : public HeadlessWorld {
  public:
    using Extra = std::function<void(model::AllFeature::Builders&)>;

    BackendWorld(SharedBackend& shared, const std::string& name, const std::string& deviceId,
                 const Extra& extra = {})
        : HeadlessWorld(shared.dir / name), local_(shared.service, post()), client(local_, post()) {
        engine().log().setSink(
            [this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
        // Set before start(), which builds the systems; pause() later raises its event on this
        // same fake.
        contexts().meta.SetLifeCycleService(&fakes().lifeCycle);
        start([&](model::AllFeature::Builders& builders) {
            rules::addRuleMembers(builders, rules::RulesEnv{engine(), manager(), {}, {}, {}});
            backend::addBackendMembers(
                builders,
                backend::BackendEnv{
                    engine(), manager(), client, screens, deviceId, "test", "TEST", "1.0.0", {}});
            // Runs last, after the rule and backend members have been added.
            if (extra) extra(builders);
        });
    }
    // Stops the app while the client and the screens still exist; in the base destructor they
    // would already be gone.
    ~BackendWorld() override { stop(); }

    core_state::CoreEntity& backendEntity() { return *contexts().core.playfabEntity(); }

    void goOnline() { contexts().core.isInternetAvailable(true); }
    void goOffline() { contexts().core.isInternetAvailable(false); }
    // What the life-cycle service raises at every pause.
    void pause() { fakes().lifeCycle.OnApplicationQuit_.invoke(); }
    // Whether a line of the log, once it is switched on, holds `line`.
    bool logged(const std::string& line) const {
        for (const auto& entry : log) {
            if (entry.find(line) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> log;

  private:
    backend::Post post() {
        return [this](std::function<void()> work) { engine().callbacks().post(std::move(work)); };
    }

    // Must stay declared above client, which keeps a reference to it: members are built in the
    // order of their declaration.
    backend::LocalBackendClient local_;

  public:
    FlakyClient client;
    backend::BackendScreens screens;
};

}  // namespace velmora::testing
