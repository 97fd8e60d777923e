#pragma once

// One running app with the shell's real services and systems in the real
// feature tree; the services of later work are fakes, the sound output is timed
// by clip length and reachability answers as the test says.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../model/fake_services.h"
#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "platform/engine/audio_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/notification_schedule.h"
#include "platform/engine/reachability_probe.h"
#include "reactive/generated_members.h"
#include "shell/services/game_config_service.h"
#include "shell/services/input_service.h"
#include "shell/services/local_notification_service.h"
#include "shell/services/master_audio_sound_service.h"
#include "shell/services/morrow_life_cycle_service.h"
#include "shell/services/save_load_service.h"
#include "shell/systems/shell_members.h"

namespace velmora::shell::testing {

// Pings that the test answers by hand; while the network is "up" every new
// ping is answered at once.
class ScriptedProbe final : public engine::ReachabilityProbe {
  public:
    struct State {
        bool answered = false;
    };
    std::unique_ptr<Ping> send() override {
        auto state = std::make_shared<State>();
        state->answered = up;
        sent.push_back(state);
        struct Scripted final : Ping {
            explicit Scripted(std::shared_ptr<State> s) : state(std::move(s)) {}
            bool answered() const override { return state->answered; }
            std::shared_ptr<State> state;
        };
        return std::make_unique<Scripted>(state);
    }

    bool up = false;
    std::vector<std::shared_ptr<State>> sent;
};

struct Host : model::IGameHost {
    void setFullScreen() override {}
    void setTargetFrameRate(int) override {}
    void keepScreenAwake() override {}
    void setLogViewerVisible(bool) override {}
    void setFrameCounterVisible(bool) override {}
    void showFrameCount(int) override {}
    void setTestWinButtonVisible(bool) override {}
    void openUrl(const std::string& url) override { opened.push_back(url); }
    void setAdTestMode(bool) override {}
    std::vector<std::string> opened;
};

// A data folder of the running test's own name.
inline std::filesystem::path freshDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               ("velmora-shell-" + std::to_string(::getpid()) + "-" + test->test_suite_name() +
                "-" + test->name());
    std::filesystem::remove_all(dir);
    return dir;
}

inline std::map<std::string, double> clipLengths() {
    std::map<std::string, double> lengths;
    for (const std::string& name : SoundClips{}.all()) lengths[name] = 0.5;
    return lengths;
}

struct ShellApp {
    explicit ShellApp(std::filesystem::path folder = freshDir())
        : dir(std::move(folder)),
          engine(dir),
          audio([this] { return engine.clock().time(); }, clipLengths()),
          config(engine.random()),
          input(contexts),
          saveLoad(engine.preferences()),
          sound(audio, engine.random()),
          lifeCycle(engine.tasks(), engine.clock(), probe),
          schedule(dir / "notifications.json", engine.log(),
                   [this](const engine::LocalNotification& due) { shown.push_back(due); }),
          notification(schedule, engine.calendar()),
          record(config, fakes.view, input, saveLoad, sound, lifeCycle, notification, fakes.chat,
                 fakes.avatar, fakes.cardBack, fakes.bluetooth, fakes.profile),
          manager(engine, contexts, host, model::BuildSwitches{}) {}
    ~ShellApp() { std::filesystem::remove_all(dir); }

    void start(ShellHooks hooks = {}) {
        model::AllFeature::Builders builders;
        reactive::addGeneratedMembers(builders);
        addShellMembers(builders, std::move(hooks));
        lifeCycle.Start();
        manager.Start(record, builders);
        engine.addFrameWork("game", [this] { manager.Update(); });
    }
    void frames(int count = 1, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) engine.frame(seconds);
    }
    void wait(double seconds) {
        const double until = engine.clock().time() + seconds;
        while (engine.clock().time() < until) frames();
    }

    std::filesystem::path dir;
    engine::Engine engine;
    engine::TimedAudioOutput audio;
    ScriptedProbe probe;
    model::Contexts contexts;
    model::testing::FakeServices fakes;
    MorrowGameConfigServiceSystem config;
    InputService input;
    SaveLoadService saveLoad;
    MasterAudioSoundService sound;
    MorrowLifeCycleService lifeCycle;
    std::vector<engine::LocalNotification> shown;
    engine::NotificationSchedule schedule;
    LocalNotificationService notification;
    model::Service record;
    Host host;
    model::GameManager manager;
};

}  // namespace velmora::shell::testing
