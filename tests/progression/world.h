/*
 * Wires fake and real services into a headless app, so that a test can play matches and read back
 * what progression did. The World constructor hands the services to the meta context and to the
 * service record, then starts the feature tree; from there a test calls startMatch and endMatch,
 * which set match state and run frames. Calls that would leave the app end in public members:
 * notifications, peer messages and push counters. Two World objects used one after the other on
 * the same folder act as a restart, and a shared BackendLink service carries the backend over in
 * the same way.
 */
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
#include <vector>

#include "backend/backend_members.h"
#include "backend/backend_screens.h"

#include "core_state/core_components.h"
#include "fake_services.h"
#include "headless_world.h"
#include "model/meta_components.h"
#include "platform/backend/backend_service.h"
#include "platform/backend/local_backend_client.h"
#include "progression/achievements_service.h"
#include "progression/progression_members.h"
#include "progression/services.h"
#include "rules/rule_members.h"
#include "shell/services/save_load_service.h"

namespace velmora::testing {

// A local date and time as a moment.
inline std::chrono::system_clock::time_point localMoment(int year, int month, int day,
                                                         int hour = 12, int minute = 0) {
    std::tm parts{};
    // The tm fields count years from 1900 and months from 0, so 10 May 2026 is stored as 126, 4,
    // 10.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving is in force; with 0, a summer
    // date would come out an hour off in zones that use it.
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
    // An override hides the base's other overloads of the same name, so the using-declaration
    // above brings them back. Of the arguments only delay, title and repeat are kept for tests to
    // look at.
    void ScheduleLocalNotification(int delay, const std::string& title, const std::string&,
                                   const std::string&, const std::string&, int repeat) override {
        pending.push_back({delay, title, repeat});
    }
    void CancelAllPendingLocalNotification() override { pending.clear(); }
    std::vector<Entry> pending;
};

// Lets a test raise the quit and resume events by hand. Quit handlers are kept under the id that
// add returns, and the same id must be given back to take one off.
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

// Messages meant for the other player, as opcode and text, in the order they were sent.
struct Peer {
    std::vector<std::pair<int, std::string>> sent;
};

// The backend an app signs in to, by the device's id.
struct BackendLink {
    // Shared, so the service and what it holds live on when one World is destroyed and the next is
    // built with the same link.
    std::shared_ptr<backend::BackendService> service;
    std::string deviceId;
};

class World : public HeadlessWorld {
  public:
    // Everything the features may ask for is set before start is called at the end. A new service
    // has to be set above that call too.
    explicit World(const std::filesystem::path& dir,
                   std::chrono::system_clock::time_point now = localMoment(2026, 5, 10),
                   std::string version = "1.0.0", std::optional<BackendLink> link = std::nullopt)
        : HeadlessWorld(dir), prefs_(engine().preferences()) {
        // The date is set before the features start, so they see the chosen day from their first
        // run.
        engine().calendar().set(now);
        model::MetaContext& meta = contexts().meta;
        meta.SetGameConfigService(&fakes().gameConfig);
        meta.SetMorrowViewService(&fakes().view);
        meta.SetSoundService(&fakes().sound);
        meta.SetSaveLoadService(&prefs_);
        meta.SetNotificationService(&notifications);
        meta.SetLifeCycleService(&lifeCycle);
        meta.SetAvatarService(&avatars);
        meta.SetCardBackService(&cardBacks);
        // The service record gets the same objects as the meta context; if the two differed, code
        // reading one would miss what was done through the other.
        model::Service& record = services();
        record.SaveLoadService = &prefs_;
        record.LifeCycleService = &lifeCycle;
        record.NotificationService = &notifications;
        record.AvatarService = &avatars;
        record.CardBackService = &cardBacks;
        progression::ProgressionEnv env{engine(), manager(), achievements};
        env.version = std::move(version);
        env.sendPeer = [this](int opcode, const std::string& text) {
            peer.sent.emplace_back(opcode, text);
        };
        // The progression callbacks are handed over before addBackendMembers has returned the
        // backend's push functions. Both sides therefore share this holder, which is filled later;
        // without a link it stays empty and the callbacks just count.
        auto pushes = std::make_shared<backend::BackendPushes>();
        env.pushStatistics = [this, pushes] {
            ++statisticsPushes;
            if (pushes->statistics) pushes->statistics();
        };
        env.pushUserData = [this, pushes] {
            ++userDataPushes;
            if (pushes->userData) pushes->userData();
        };
        // Copied here because env is moved into the progression members before the backend members
        // need the version.
        const std::string running = env.version;
        if (link) {
            // Work from the client is posted to the engine's callback queue and not run on the
            // spot.
            local_ = std::make_unique<backend::LocalBackendClient>(
                link->service,
                [this](std::function<void()> work) { engine().callbacks().post(std::move(work)); });
        }
        // The lambda refers to locals of this constructor, among them env and link, so it must run
        // before the constructor returns and cannot be kept for later.
        start([&](model::AllFeature::Builders& builders) {
            rules::addRuleMembers(builders, rules::RulesEnv{engine(), manager(), {}, {}, {}});
            progression::addProgressionMembers(builders, std::move(env));
            if (!link) return;
            *pushes = backend::addBackendMembers(builders, backend::BackendEnv{engine(),
                                                                               manager(),
                                                                               *local_,
                                                                               screens_,
                                                                               link->deviceId,
                                                                               "test",
                                                                               "TEST",
                                                                               running,
                                                                               {}});
        });
    }
    ~World() override {
        // Flushing lets the next World on this folder find the preferences. The features must be
        // stopped here and not in the base destructor, because by then the services they point to,
        // which are members of this class, would already be gone.
        engine().preferences().flush();
        stop();
    }

    engine::Preferences& prefs() { return engine().preferences(); }
    int credit() { return contexts().core.credit().Value; }

    // A match of the given kind has started, with the local player in `seat`.
    void startMatch(bool offline, int seat = 2) {
        // The seat and the match kind are in place before isGameStart, and one frame runs after
        // all of them, so the features meet the match complete. An online match leaves both
        // offline flags untouched.
        contexts().core.ReplaceSelf(seat);
        if (offline) {
            contexts().game.isOfflineGame(true);
            contexts().game.isVsBotGame(true);
        }
        contexts().game.isGameStart(true);
        frame();
    }
    // The scoring names a winner; the table resets at the end of that frame.
    void endMatch(int winner, int score1, int score2) {
        // The scores go in before the winner, so whatever reacts to the winner finds the final
        // numbers.
        contexts().game.ReplacePlayer1Score(score1);
        contexts().game.ReplacePlayer2Score(score2);
        contexts().game.ReplaceWiner(winner);
        contexts().core.createEntity().isResetGameContext(true);
        frame(2);
    }

    // The app holds plain pointers to these services, so they have to stay alive until stop has
    // run.
    PendingNotifications notifications;
    LifeCycle lifeCycle;
    progression::AvatarService avatars;
    progression::CardBackService cardBacks;
    progression::AchievementsService achievements;
    Peer peer;
    int statisticsPushes = 0;
    int userDataPushes = 0;

  private:
    backend::BackendScreens screens_;
    std::unique_ptr<backend::LocalBackendClient> local_;  // outlives the features that call it
    shell::SaveLoadService prefs_;
};

}  // namespace velmora::testing
