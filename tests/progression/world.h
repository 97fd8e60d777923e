#pragma once

// One app with the rules and progression, run headless on a stepped clock and
// a set calendar, with its preferences in a folder of its own that outlives a
// restart; with a backend link, the backend features too, over a backend
// service that outlives the app.

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend_members.h"
#include "backend/backend_screens.h"

#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/fake_services.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "model/meta_components.h"
#include "platform/backend/backend_service.h"
#include "platform/backend/local_backend_client.h"
#include "platform/engine/engine.h"
#include "progression/achievements_service.h"
#include "progression/progression_members.h"
#include "progression/services.h"
#include "reactive/generated_members.h"
#include "rules/rule_members.h"
#include "shell/services/save_load_service.h"

namespace velmora::testing {

// A local date and time as a moment.
inline std::chrono::system_clock::time_point localMoment(int year, int month, int day,
                                                         int hour = 12, int minute = 0) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

// Notifications as a device keeps them: scheduled ones stay until cancelled.
class PendingNotifications : public model::testing::FakeNotificationService {
  public:
    struct Entry {
        int delay;
        std::string title;
        int repeat;
    };
    using FakeNotificationService::ScheduleLocalNotification;
    void ScheduleLocalNotification(int delay, const std::string& title, const std::string&,
                                   const std::string&, const std::string&, int repeat) override {
        pending.push_back({delay, title, repeat});
    }
    void CancelAllPendingLocalNotification() override { pending.clear(); }
    std::vector<Entry> pending;
};

class LifeCycle : public model::testing::FakeLifeCycleService {
  public:
    QuitHandlerId AddListienerOnApplicationQuit(std::function<void()> action) override {
        return OnApplicationQuit_.add(std::move(action));
    }
    void RemoveListienerOnApplicationQuit(QuitHandlerId id) override {
        OnApplicationQuit_.remove(id);
    }
    void leave() { OnApplicationQuit_.invoke(); }
    void resume() { OnApplicationResume_.invoke(); }
};

struct Peer {
    std::vector<std::pair<int, std::string>> sent;
};

// The backend an app signs in to, by the device's id.
struct BackendLink {
    std::shared_ptr<backend::BackendService> service;
    std::string deviceId;
};

class World {
  public:
    static constexpr double kFrame = 1.0 / 60;

    explicit World(const std::filesystem::path& dir,
                   std::chrono::system_clock::time_point now = localMoment(2026, 5, 10),
                   std::string version = "1.0.0", std::optional<BackendLink> link = std::nullopt)
        : engine_(dir),
          manager_(engine_, contexts_, host_, switches()),
          prefs_(engine_.preferences()) {
        engine_.log().setEnabled(false);
        engine_.calendar().set(now);
        model::MetaContext& meta = contexts_.meta;
        meta.SetGameConfigService(&fakes_.gameConfig);
        meta.SetMorrowViewService(&fakes_.view);
        meta.SetSoundService(&fakes_.sound);
        meta.SetSaveLoadService(&prefs_);
        meta.SetNotificationService(&notifications);
        meta.SetLifeCycleService(&lifeCycle);
        meta.SetAvatarService(&avatars);
        meta.SetCardBackService(&cardBacks);
        model::AllFeature::Builders builders;
        reactive::addGeneratedMembers(builders);
        rules::addRuleMembers(builders, rules::RulesEnv{engine_, manager_, {}, {}, {}});
        progression::ProgressionEnv env{engine_, manager_, achievements};
        env.version = std::move(version);
        env.sendPeer = [this](int opcode, const std::string& text) {
            peer.sent.emplace_back(opcode, text);
        };
        auto pushes = std::make_shared<backend::BackendPushes>();
        env.pushStatistics = [this, pushes] {
            ++statisticsPushes;
            if (pushes->statistics) pushes->statistics();
        };
        env.pushUserData = [this, pushes] {
            ++userDataPushes;
            if (pushes->userData) pushes->userData();
        };
        const std::string running = env.version;
        progression::addProgressionMembers(builders, std::move(env));
        if (link) {
            local_ = std::make_unique<backend::LocalBackendClient>(
                link->service,
                [this](std::function<void()> work) { engine_.callbacks().post(std::move(work)); });
            *pushes = backend::addBackendMembers(builders, backend::BackendEnv{engine_,
                                                                               manager_,
                                                                               *local_,
                                                                               screens_,
                                                                               link->deviceId,
                                                                               "test",
                                                                               "TEST",
                                                                               running,
                                                                               {}});
        }
        manager_.Start(service_, builders);
        engine_.addFrameWork("game", [this] { manager_.Update(); });
    }
    ~World() { engine_.preferences().flush(); }

    static model::BuildSwitches switches() { return {}; }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine_.frame(kFrame);
    }
    // Frames, letting the backend's thread answer, until `done`; false after
    // five seconds.
    bool frameUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            frame();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // Frames until every backend request sent so far has been answered.
    void settle() {
        for (int i = 0; i < 30; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            frame();
        }
    }
    // The internet is found and the backend login has succeeded.
    bool logIn() {
        contexts_.core.isInternetAvailable(true);
        return frameUntil([this] {
            core_state::CoreEntity* backend = contexts_.core.playfabEntity();
            return backend != nullptr && backend->isPlayfabAuthenticate();
        });
    }

    model::Contexts& contexts() { return contexts_; }
    core_state::CoreContext& core() { return contexts_.core; }
    model::GameContext& game() { return contexts_.game; }
    engine::Engine& engine() { return engine_; }
    model::GameManager& manager() { return manager_; }
    engine::Preferences& prefs() { return engine_.preferences(); }
    int credit() { return contexts_.core.credit().Value; }

    // A match of the given kind has started, with the local player in `seat`.
    void startMatch(bool offline, int seat = 2) {
        contexts_.core.ReplaceSelf(seat);
        if (offline) {
            contexts_.game.isOfflineGame(true);
            contexts_.game.isVsBotGame(true);
        }
        contexts_.game.isGameStart(true);
        frame();
    }
    // The scoring names a winner; the table resets at the end of that frame.
    void endMatch(int winner, int score1, int score2) {
        contexts_.game.ReplacePlayer1Score(score1);
        contexts_.game.ReplacePlayer2Score(score2);
        contexts_.game.ReplaceWiner(winner);
        contexts_.core.createEntity().isResetGameContext(true);
        frame(2);
    }

    PendingNotifications notifications;
    LifeCycle lifeCycle;
    progression::AvatarService avatars;
    progression::CardBackService cardBacks;
    progression::AchievementsService achievements;
    Peer peer;
    int statisticsPushes = 0;
    int userDataPushes = 0;

  private:
    struct NoHost : model::IGameHost {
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

    engine::Engine engine_;
    model::Contexts contexts_;
    NoHost host_;
    backend::BackendScreens screens_;
    std::unique_ptr<backend::LocalBackendClient> local_;  // outlives the features that call it
    model::GameManager manager_;
    model::testing::FakeServices fakes_;
    shell::SaveLoadService prefs_;
    model::Service service_ = model::Service(fakes_.gameConfig, fakes_.view, fakes_.input, prefs_,
                                             fakes_.sound, lifeCycle, notifications, fakes_.chat,
                                             avatars, cardBacks, fakes_.bluetooth, fakes_.profile);
};

// A data folder for one test, removed at its end.
struct Folder {
    explicit Folder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("velmora-progression-" + name)) {
        std::filesystem::remove_all(path);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace velmora::testing
