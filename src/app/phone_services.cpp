#include "app/phone_services.h"

#include <QUrl>
#include <optional>

#include "app/filler_services.h"
#include "app/phone.h"
#include "backend/backend_members.h"
#include "backend/backend_screens.h"
#include "bot/bot_members.h"
#include "platform/backend/backend_connection.h"
#include "platform/engine/device_identity.h"
#include "platform/engine/notification_schedule.h"
#include "platform/engine/reachability_probe.h"
#include "platform/qt/audio.h"
#include "platform/qt/desktop.h"
#include "platform/qt/desktop_notifier.h"
#include "platform/qt/http_reachability_probe.h"
#include "platform/qt/scene_host.h"
#include "progression/achievements_service.h"
#include "progression/progression_members.h"
#include "progression/services.h"
#include "reactive/generated_members.h"
#include "rules/play_input.h"
#include "rules/rule_members.h"
#include "shell/services/game_config_service.h"
#include "shell/services/input_service.h"
#include "shell/services/local_notification_service.h"
#include "shell/services/master_audio_sound_service.h"
#include "shell/services/morrow_life_cycle_service.h"
#include "shell/services/save_load_service.h"
#include "shell/systems/shell_members.h"
#include "shell/views/ui_manager.h"

namespace velmora::app {

namespace {

constexpr const char* kNotificationFile = "notifications.json";
constexpr const char* kAppVersion = "1.0.0";
constexpr const char* kTitleId = "VELMORA";

// The embedded backend always answers; a configured one is asked over HTTP.
std::unique_ptr<engine::ReachabilityProbe> probeFor(const engine::Settings& settings) {
    if (!settings.backendUrl) return std::make_unique<engine::EmbeddedBackendProbe>();
    return std::make_unique<qt::HttpReachabilityProbe>(
        QUrl(QString::fromStdString(*settings.backendUrl)));
}

class Services final : public PhoneServices {
  public:
    Services(Phone& phone, model::IMorrowViewService* view)
        : phone_(phone),
          engine_(phone.engine()),
          gameConfig_(engine_.random()),
          view_(view != nullptr ? *view : fillerView_),
          input_(phone.contexts()),
          saveLoad_(engine_.preferences()),
          sound_(loadedAudio(phone), engine_.random()),
          probe_(probeFor(phone.settings())),
          lifeCycle_(engine_.tasks(), engine_.clock(), *probe_,
                     [this] { engine_.callbacks().post([this] { emit phone_.quitRequested(); }); }),
          notifier_(engine_.log()),
          schedule_(engine_.dataDir() / kNotificationFile, engine_.log(),
                    [this](const engine::LocalNotification& due) { notifier_.show(due); }),
          notification_(schedule_, engine_.calendar()),
          profile_(phone.contexts(), openUrl()) {
        phone.sceneHost().provide<progression::AchievementsService>(achievements_);
        phone.sceneHost().provide<progression::ProfileService>(profile_);
        lifeCycle_.Start();
        phone.sceneHost().provide<backend::BackendScreens>(backendScreens_);
        engine_.addFrameWork("notifications", [this] { schedule_.tick(engine_.calendar().now()); });
    }

    model::Service& record() override { return record_; }

    model::AllFeature::Builders memberBuilders() override {
        model::AllFeature::Builders builders;
        reactive::addGeneratedMembers(builders);
        shell::ShellHooks hooks;
        hooks.market = buildSwitches(phone_.settings()).CurrentMarket;
        hooks.openRatePage = [this] {
            if (model::GameManager* manager = phone_.gameManager()) manager->OpenRatePage();
        };
        hooks.openGooglePlayGamesPage = [this] {
            if (model::GameManager* manager = phone_.gameManager()) manager->OpenBazarGPGSPage();
        };
        hooks.logEvent = [this](const std::string& name) { engine_.analytics().logEvent(name); };
        hooks.play.onCardClicked = rules::onCardClicked;
        hooks.play.onMidCardClickedForFishing = rules::onMidCardClickedForFishing;
        hooks.play.onSelectedForFishingCardClicked = rules::onSelectedForFishingCardClicked;
        hooks.play.onChangeTurnButtonClicked = [](model::Contexts& contexts) {
            rules::onChangeTurnButtonClicked(contexts);
        };
        shell::addShellMembers(builders, std::move(hooks));
        rules::RulesEnv rules{engine_, *phone_.gameManager(), {}, {}, {}};
        rules.onQuitCurrentGame = [this] {
            if (auto* ui = phone_.sceneHost().find<shell::UiManager>()) ui->OnQuitCurrentGame();
        };
        rules::addRuleMembers(builders, std::move(rules));
        bot::addBotMembers(builders, bot::BotEnv{engine_, {}});
        model::GameManager& manager = *phone_.gameManager();
        const backend::BackendPushes pushes = backend::addBackendMembers(
            builders, backend::BackendEnv{engine_,
                                          manager,
                                          *backend_,
                                          backendScreens_,
                                          engine::loadOrCreateDeviceId(engine_.dataDir()),
                                          engine::deviceModel(),
                                          kTitleId,
                                          kAppVersion,
                                          {}});
        progression::ProgressionEnv progressionEnv{engine_, manager, achievements_};
        progressionEnv.version = kAppVersion;
        progressionEnv.pushStatistics = pushes.statistics;
        progressionEnv.pushUserData = pushes.userData;
        progressionEnv.updateDisplayName = pushes.displayName;
        progressionEnv.openUrl = openUrl();
        progression::addProgressionMembers(builders, std::move(progressionEnv));
        return builders;
    }

    void applicationPaused() override { lifeCycle_.ApplicationPaused(); }
    void applicationResumed() override { lifeCycle_.ApplicationResumed(); }
    void applicationQuitting() override { lifeCycle_.ApplicationQuitting(); }

  private:
    std::function<void(const std::string&)> openUrl() {
        return [this](const std::string& url) {
            qt::openWebPage(QString::fromStdString(url), engine_.log());
        };
    }
    static engine::AudioOutput& loadedAudio(Phone& phone) {
        phone.audio().addResourceClips(shell::SoundClips{}.all());
        return phone.audio();
    }

    Phone& phone_;
    engine::Engine& engine_;
    shell::MorrowGameConfigServiceSystem gameConfig_;
    model::filler::FillerMorrowViewService fillerView_;
    model::IMorrowViewService& view_;
    shell::InputService input_;
    shell::SaveLoadService saveLoad_;
    shell::MasterAudioSoundService sound_;
    std::unique_ptr<engine::ReachabilityProbe> probe_;
    shell::MorrowLifeCycleService lifeCycle_;
    qt::DesktopNotifier notifier_;
    engine::NotificationSchedule schedule_;
    shell::LocalNotificationService notification_;
    model::filler::FillerChatService chat_;
    progression::AvatarService avatar_;
    progression::CardBackService cardBack_;
    model::filler::FillerBluetoothService bluetooth_;
    std::unique_ptr<backend::BackendClient> backend_ = backend::connectBackend(
        phone_.settings(), engine_.calendar(),
        [this](std::function<void()> answer) { engine_.callbacks().post(std::move(answer)); });
    backend::BackendScreens backendScreens_;
    progression::ProfileService profile_;
    progression::AchievementsService achievements_;
    engine::Lifetime lifetime_;
    model::Service record_{gameConfig_,   view_, input_,  saveLoad_, sound_,     lifeCycle_,
                           notification_, chat_, avatar_, cardBack_, bluetooth_, profile_};
};

}  // namespace

std::unique_ptr<PhoneServices> makePhoneServices(Phone& phone, model::IMorrowViewService* view) {
    return std::make_unique<Services>(phone, view);
}

model::BuildSwitches buildSwitches(const engine::Settings& settings) {
    model::BuildSwitches switches;
    switches.isDebugMode = settings.debug;
    switches.isTestbuild = settings.debug;
    return switches;
}

}  // namespace velmora::app
