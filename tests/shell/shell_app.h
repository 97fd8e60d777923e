/*
 * Builds a headless world around the shell's services and lets a test steer what they depend on.
 * The constructor creates the services on the world's engine and puts six of them into the service
 * record in place of the fakes. start() then starts the life cycle service and builds the feature
 * tree with the shell's members added. Tests read the results from the public members, such as the
 * audio output, the probe's pings and the notifications shown.
 */
#pragma once

// One running app with the shell's real services and systems in the real
// feature tree; the services of later work are fakes, the sound output is timed
// by clip length and reachability answers as the test says.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core_state/core_components.h"
#include "headless_world.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "platform/engine/audio_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/notification_schedule.h"
#include "platform/engine/reachability_probe.h"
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
    // Shared by the ping and the test, so either may be dropped first and the other still has a
    // valid flag.
    struct State {
        bool answered = false;
    };
    std::unique_ptr<Ping> send() override {
        auto state = std::make_shared<State>();
        // The network state is read once, at sending. Raising up later does not answer older
        // pings; the test sets their flag through sent.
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
    // Pings in the order they were sent, including those answered at once.
    std::vector<std::shared_ptr<State>> sent;
};

// A data folder of the running test's own name.
inline velmora::testing::TempFolder freshFolder() {
    // GoogleTest gives null when no test is running, so a ShellApp has to be built inside a test.
    // In SoundTest's CapturesInQuickSuccessionSoundOneWon the folder name starts with
    // "shell-SoundTest-".
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return velmora::testing::TempFolder(std::string("shell-") + test->test_suite_name() + "-" +
                                        test->name());
}

inline std::map<std::string, double> clipLengths() {
    std::map<std::string, double> lengths;
    for (const std::string& name : SoundClips{}.all()) lengths[name] = 0.5;
    return lengths;
}

struct ShellApp : velmora::testing::HeadlessWorld {
    // Members are initialised in the order they are declared below, whatever the order here. The
    // two lambdas capture this, so the app must stay where it was built.
    ShellApp()
        : HeadlessWorld(freshFolder()),
          audio([this] { return engine().clock().time(); }, clipLengths()),
          config(engine().random()),
          input(contexts()),
          saveLoad(engine().preferences()),
          sound(audio, engine().random()),
          lifeCycle(engine().tasks(), engine().clock(), probe),
          schedule(engine().dataDir() / "notifications.json", engine().log(),
                   [this](const engine::LocalNotification& due) { shown.push_back(due); }),
          notification(schedule, engine().calendar()) {
        // Only the pointers for these six are replaced; the other services stay as HeadlessWorld
        // set them up.
        model::Service& record = services();
        record.GameConfigService = &config;
        record.InputService = &input;
        record.SaveLoadService = &saveLoad;
        record.SoundService = &sound;
        record.LifeCycleService = &lifeCycle;
        record.NotificationService = &notification;
    }
    // Stopping has to happen here: the services are members of this class and are gone by the time
    // the base destructor runs.
    ~ShellApp() override { stop(); }

    void start(ShellHooks hooks = {}) {
        lifeCycle.Start();
        // The lambda refers to the local hooks and moves from them, so it has to run within this
        // call, and only once.
        HeadlessWorld::start([&hooks](model::AllFeature::Builders& builders) {
            addShellMembers(builders, std::move(hooks));
        });
    }

    // The audio output and the probe stand before the services built on them, so they are
    // constructed earlier and destroyed later.
    engine::TimedAudioOutput audio;
    ScriptedProbe probe;
    MorrowGameConfigServiceSystem config;
    InputService input;
    SaveLoadService saveLoad;
    MasterAudioSoundService sound;
    MorrowLifeCycleService lifeCycle;
    // Declared before the schedule because the schedule's callback appends to it.
    std::vector<engine::LocalNotification> shown;
    engine::NotificationSchedule schedule;
    LocalNotificationService notification;
};

}  // namespace velmora::shell::testing
