/*
 * Builds the services one phone runs on and wires them to each other, to the scene and to the
 * feature tree. makePhoneServices runs before the game manager exists; the manager's Start then
 * takes record() and memberBuilders(), and the latter needs the manager in place. Hooks made
 * earlier therefore look the manager up when called. Relay traffic and due notifications are
 * served by work done every frame, while backend answers go through the engine's callbacks. The
 * services are members of one object, so their declaration order decides how they are built and
 * torn down.
 */
#include "app/phone_services.h"

#include <QImage>
#include <QUrl>
#include <charconv>
#include <memory>
#include <optional>

#include "ads/ads_members.h"
#include "app/phone.h"
#include "backend/backend_members.h"
#include "backend/backend_screens.h"
#include "bot/bot_members.h"
#include "model/services/idle_view_service.h"
#include "online/bluetooth_service.h"
#include "online/chat_service.h"
#include "online/online_members.h"
#include "online/online_play.h"
#include "platform/backend/backend_connection.h"
#include "platform/engine/app_version.h"
#include "platform/engine/device_identity.h"
#include "platform/engine/notification_schedule.h"
#include "platform/engine/reachability_probe.h"
#include "platform/net/event_loop.h"
#include "platform/qt/audio.h"
#include "platform/qt/desktop.h"
#include "platform/qt/desktop_notifier.h"
#include "platform/qt/http_reachability_probe.h"
#include "platform/qt/network_presence.h"
#include "platform/qt/scene_host.h"
#include "progression/achievements_service.h"
#include "progression/progression_members.h"
#include "progression/services.h"
#include "reactive/generated_members.h"
#include "relay/client/tarnwick_mirror.h"
#include "rules/play_input.h"
#include "rules/rule_members.h"
#include "shell/services/game_config_service.h"
#include "shell/services/input_service.h"
#include "shell/services/local_notification_service.h"
#include "shell/services/master_audio_sound_service.h"
#include "shell/services/morrow_life_cycle_service.h"
#include "shell/services/save_load_service.h"
#include "shell/systems/shell_members.h"
#include "shell/views/my_custom_panel.h"
#include "shell/views/ui_manager.h"

namespace velmora::app {

namespace {

constexpr const char* kNotificationFile = "notifications.json";
constexpr const char* kTitleId = "VELMORA";

// The embedded backend always answers; a configured one is asked over HTTP.
std::shared_ptr<engine::ReachabilityProbe> probeFor(const Phone& phone) {
    // A probe given to the phone wins even when the settings name a backend address. Without
    // either, the backend is the embedded one.
    if (phone.reachability()) return phone.reachability();
    const engine::Settings& settings = phone.settings();
    if (!settings.backendUrl) return std::make_shared<engine::EmbeddedBackendProbe>();
    return std::make_shared<qt::HttpReachabilityProbe>(
        QUrl(QString::fromStdString(*settings.backendUrl)));
}

// The closures made here capture this object, so it has to outlive whatever calls them. Phone
// declares its engine before its services, so the engine is still there while this is destroyed.
class Services final : public PhoneServices {
  public:
    // A null view means the scene has no view service, and view_ then refers to idleView_. The
    // list below does not set the order of initialisation, the declarations do: profile_ stands
    // last here but is built after backend_ and before ads_.
    Services(Phone& phone, model::IMorrowViewService* view)
        : phone_(phone),
          engine_(phone.engine()),
          gameConfig_(engine_.random()),
          view_(view != nullptr ? *view : idleView_),
          input_(phone.contexts(), [this] { mirror_.Disconnect(); }),
          saveLoad_(engine_.preferences()),
          sound_(loadedAudio(phone), engine_.random()),
          probe_(probeFor(phone)),
          lifeCycle_(engine_.tasks(), engine_.clock(), *probe_,
                     [this] { engine_.callbacks().post([this] { emit phone_.quitRequested(); }); }),
          notifier_(engine_.log()),
          schedule_(engine_.dataDir() / kNotificationFile, engine_.log(),
                    [this](const engine::LocalNotification& due) { notifier_.show(due); }),
          notification_(schedule_, engine_.calendar()),
          profile_(phone.contexts(), openUrl()) {
        // Made in the body, when the members its environment reaches, such as images_, have all
        // been built.
        ads_ = std::make_unique<ads::AdServices>(adsEnv());
        phone.sceneHost().provide<ads::AdServices>(*ads_);
        // Registered a second time under its interface, so scene code can ask for the handler
        // without knowing AdServices.
        phone.sceneHost().provide<model::IAdHandlerService>(ads_->handler());
        // Asks the banner module at each call, so a product name that changes later is seen.
        standardBanner_.productName = [this] {
            return ads_->bannerModule().standardBanner().ProductName;
        };
        phone.sceneHost().provide<shell::CurrentStandardBanner>(standardBanner_);
        phone.sceneHost().provide<progression::AchievementsService>(achievements_);
        phone.sceneHost().provide<progression::ProfileService>(profile_);
        lifeCycle_.Start();
        phone.sceneHost().provide<backend::BackendScreens>(backendScreens_);
        online::OnlineHooks hooks;
        // The game manager is still null while this constructor runs. The hook looks it up at each
        // call and answers false until it exists; useLocalServerInstead does the same.
        hooks.unlimitedFunds = [this] {
            return phone_.gameManager() != nullptr && phone_.gameManager()->UnlimittedFunds();
        };
        // Asked once the backend could not be reached: with no network at all
        // the online button tells so, else its search waits on its own. The
        // network a phone was given (a test's) answers at once while it is up.
        hooks.networkReachable = [network = phone.reachability()] {
            if (network) return network->send()->answered();
            return qt::deviceHasNetwork();
        };
        hooks.copyToClipboard = [](const std::string& text) {
            qt::setClipboardText(QString::fromStdString(text));
        };
        hooks.turnOffLoading = [this] {
            if (auto* ui = phone_.sceneHost().find<shell::UiManager>()) ui->TurnOffLoading();
        };
        hooks.closeBluetoothPanel = [this] {
            if (auto* ui = phone_.sceneHost().find<shell::UiManager>()) ui->CloseBluetoothPanel();
        };
        hooks.useLocalServerInstead = [this] {
            return phone_.gameManager() != nullptr && phone_.gameManager()->UseLocalServerInstead();
        };
        const engine::Settings& settings = phone.settings();
        hooks.localServer = settings.listenAddress;
        hooks.localServerPort = settings.relayPort;
        hooks.localServerUdp = settings.relayTransport == engine::RelayTransport::Udp;
        hooks.gameVariant = buildSwitches(settings).GameVariant;
        // Until the title data names the relay, the one of the settings.
        relay::AppSettings endpoint;
        endpoint.Server = settings.listenAddress;
        endpoint.PortRealtime = settings.relayPort;
        // Uses the flag already set for the hooks, so both name the same transport. It has to be
        // read before the hooks are moved into OnlinePlay below.
        endpoint.Protocol =
            hooks.localServerUdp ? relay::ConnectionProtocol::Udp : relay::ConnectionProtocol::Tcp;
        mirror_.OnDorranSelfHostedPhotonRealtimeServerSettings(endpoint);
        mirror_.Start();
        online_ = std::make_shared<online::OnlinePlay>(phone.contexts(), engine_, mirror_,
                                                       std::move(hooks));
        // Set only after online_ is made, as the handler dereferences it for every packet.
        bluetooth_.onPacket = [this](const std::string& packet) {
            online_->multiPlayer().OnBlueToothMessageReceveid(packet);
        };
        phone.sceneHost().provide<online::OnlinePlay>(*online_);
        phone.sceneHost().provide<online::BluetoothService>(bluetooth_);
        phone.sceneHost().provide<online::ChatService>(chat_);
        // The relay's sockets are served once a frame, on the game's thread.
        engine::Task serveRelay;
        // Returning false keeps the task alive for the next frame. Within a frame, polling stops
        // at the first result that is not positive, or at the limit: results of 1, 1, 0 end it
        // after three polls, while a relay that always has work is cut off after 64, so it cannot
        // hold up the frame.
        serveRelay.everyFrameUntil([this] {
            for (int i = 0; i < kRelayPollsPerFrame && relayLoop_.poll() > 0; ++i) {
            }
            return false;
        });
        engine_.tasks().start(lifetime_, std::move(serveRelay));
        // Passes the calendar's time, not the engine clock's, the same calendar that notification_
        // was given.
        engine_.addFrameWork("notifications", [this] { schedule_.tick(engine_.calendar().now()); });
    }

    model::Service& record() override { return record_; }

    // Needs the game manager to be set on the phone, as the environments for the rules,
    // progression and the backend dereference it; Phone::startGame makes it just before this call.
    // Every add call below writes into the same builders.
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
        // The card handlers above go straight to the rules, while this one also passes on the turn
        // they return. A result of 0 sends nothing; a result of 2 in a started online game sends 2
        // to the peer.
        hooks.play.onChangeTurnButtonClicked = [this](model::Contexts& contexts) {
            // A pass by the button is told to the peer in every peer match.
            const int next = rules::onChangeTurnButtonClicked(contexts);
            if (next != 0 && contexts.core.isPhotonOnlineGameStarting()) {
                online_->multiPlayer().SendOnlineChangeTurnMessage(next);
            }
        };
        shell::addShellMembers(builders, std::move(hooks));
        // The three empty slots are the hooks filled in by name below. They have to be set before
        // the environment is moved into addRuleMembers.
        rules::RulesEnv rules{engine_, *phone_.gameManager(), {}, {}, {}};
        rules.leaveRoom = [this] { online_->matchMaking().LeaveRoom(); };
        rules.sendOnlineChangeTurn = [this](int turn) {
            online_->multiPlayer().SendOnlineChangeTurnMessage(turn);
        };
        rules.onQuitCurrentGame = [this] {
            if (auto* ui = phone_.sceneHost().find<shell::UiManager>()) ui->OnQuitCurrentGame();
        };
        rules::addRuleMembers(builders, std::move(rules));
        bot::addBotMembers(builders,
                           bot::BotEnv{engine_, [this] { online_->matchMaking().LeaveRoom(); }});
        online::addOnlineMembers(builders, online::OnlineEnv{online_});
        model::GameManager& manager = *phone_.gameManager();
        // Each of progression and the backend puts its system for an opponent who
        // left in front of the reset, so the backend comes last: the win, then the
        // coins, then the reset. Progression's pushes reach the backend once it is in.
        auto pushes = std::make_shared<backend::BackendPushes>();
        progression::ProgressionEnv progressionEnv{engine_, manager, achievements_};
        progressionEnv.version = engine::appVersion();
        // The record that pushes points to is still empty here. Each hook shares it and tests its
        // function when called, so progression can be added first, and a push that comes too early
        // does nothing.
        progressionEnv.pushStatistics = [pushes] {
            if (pushes->statistics) pushes->statistics();
        };
        progressionEnv.pushUserData = [pushes] {
            if (pushes->userData) pushes->userData();
        };
        progressionEnv.updateDisplayName = [pushes](const std::string& name) {
            if (pushes->displayName) pushes->displayName(name);
        };
        progressionEnv.sendPeer = [this](int opcode, const std::string& text) {
            sendProfileToPeer(opcode, text);
        };
        progressionEnv.openUrl = openUrl();
        progression::addProgressionMembers(builders, std::move(progressionEnv));
        *pushes = backend::addBackendMembers(
            builders, backend::BackendEnv{engine_, manager, *backend_, backendScreens_,
                                          engine::loadOrCreateDeviceId(engine_.dataDir()),
                                          engine::deviceModel(), kTitleId, engine::appVersion(),
                                          [this] { ads_->handler().ShowStartingAd(); }});
        // The ad services got their environment in the constructor, before any push function
        // existed. Their setUserData hook reads this member at each call, so setting it now is
        // enough to connect them.
        pushUserData_ = [pushes] {
            if (pushes->userData) pushes->userData();
        };
        ads::addAdMembers(builders, *ads_);
        return builders;
    }

    // A relay match does not live through a pause: both ends disconnect.
    void applicationPaused() override {
        lifeCycle_.ApplicationPaused();
        online_->matchMaking().OnApplicationPause();
    }
    void applicationResumed() override {
        lifeCycle_.ApplicationResumed();
        online_->matchMaking().OnApplicationPause();
    }
    // Phone::quit calls this before it flushes the preferences, so a preference set here is still
    // part of that flush.
    void applicationQuitting() override { lifeCycle_.ApplicationQuitting(); }

  private:
    // The most relay polls one frame may make; at 60 frames a second that is 3840 a second. A
    // higher limit clears bursts sooner but lets the relay take more of a frame.
    static constexpr int kRelayPollsPerFrame = 64;
    // The name this phone hosts a Bluetooth game under.
    std::string phoneName() const {
        // Takes the first six characters of the device id, so an id starting with a1b2c3d4 gives
        // Velmora-a1b2c3. A shorter id is used whole.
        return "Velmora-" + engine::loadOrCreateDeviceId(engine_.dataDir()).substr(0, 6);
    }
    // Called from the constructor while ads_ is still null. The closures only capture this and
    // read the members when they are called.
    ads::AdsEnv adsEnv() {
        ads::AdsEnv env{engine_, phone_.contexts(), phone_.settings().ads};
        env.market = buildSwitches(phone_.settings()).CurrentMarket;
        env.testMode = phone_.settings().debug;
        env.quitApp = [this] { phone_.sceneHost().quitApp(); };
        env.openUrl = [this](const std::string& url) {
            qt::openWebPage(QString::fromStdString(url), engine_.log());
        };
        env.fetchPicture = [this](const std::string& link,
                                  std::function<void(std::optional<std::string>)> done) {
            // The inner callback owns done and calls it once on either path. Decoding is only a
            // check: the image is thrown away and the downloaded bytes are passed on as they came.
            images_.fetch(QString::fromStdString(link),
                          [done = std::move(done)](std::optional<QByteArray> bytes) {
                              // A picture that does not decode counts as not downloaded.
                              if (!bytes || QImage::fromData(*bytes).isNull()) {
                                  done(std::nullopt);
                                  return;
                              }
                              done(bytes->toStdString());
                          });
        };
        env.isInstalled = [](const std::string& appId) {
            return ads::isInstalledApp(appId, ads::desktopDataDirs());
        };
        env.setUserData = [this] {
            // Empty until memberBuilders has added the backend; a call before that is skipped.
            if (pushUserData_) pushUserData_();
        };
        return env;
    }
    // Progression names what it tells the peer by its message code; the peer
    // protocol has a sender of its own for each.
    void sendProfileToPeer(int opcode, const std::string& text) {
        online::PhotonMultiPlayerService& peer = online_->multiPlayer();
        // Reads the leading decimal digits, with an optional minus sign, and keeps 0 when there
        // are none or the number does not fit an int: "12" gives 12, "12a" gives 12, "" and "abc"
        // give 0.
        const auto number = [&text] {
            int value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            return value;
        };
        switch (opcode) {
            case 8:
                peer.SendAvatarMessage(number());
                break;
            case 9:
                peer.SendCardBackMessage(number());
                break;
            case 10:
                peer.SendTelegram(text);
                break;
            case 11:
                peer.SendInstagram(text);
                break;
            case 12:
                peer.SendState(text);
                break;
            case 13:
                // Only the exact text "True" counts as public; "true" or "1" is sent as false.
                peer.SendPublic(text == "True");
                break;
            case 14:
                peer.SendWinsMessage(number());
                break;
            default:
                // Codes outside 8 to 14 send nothing and leave a line in the log.
                engine_.log().error("no peer message " + std::to_string(opcode));
                break;
        }
    }
    // Captures only this and reads engine_ when the page is opened, so profile_ can be given one
    // during initialisation.
    std::function<void(const std::string&)> openUrl() {
        return [this](const std::string& url) {
            qt::openWebPage(QString::fromStdString(url), engine_.log());
        };
    }
    // Static because it runs while the members are still being initialised. The clips are
    // registered before sound_ receives the output.
    static engine::AudioOutput& loadedAudio(Phone& phone) {
        phone.audio().addResourceClips(shell::SoundClips{}.all());
        return phone.audio();
    }

    // Members are built from here downwards and destroyed in reverse, so one that uses another
    // during its own construction has to stand below it. Many initialisers use phone_ and engine_,
    // which is why these come first.
    Phone& phone_;
    engine::Engine& engine_;
    shell::MorrowGameConfigServiceSystem gameConfig_;
    model::IdleMorrowViewService idleView_;
    // Bound once in the constructor; a scene view that appears later does not replace it.
    model::IMorrowViewService& view_;
    shell::InputService input_;
    shell::SaveLoadService saveLoad_;
    shell::MasterAudioSoundService sound_;
    // Stands above lifeCycle_, whose constructor is given the probe itself and not a share in it.
    std::shared_ptr<engine::ReachabilityProbe> probe_;
    // Its quit request is posted to the engine's callbacks, so quitRequested is not emitted from
    // inside the lifecycle's own call.
    shell::MorrowLifeCycleService lifeCycle_;
    qt::DesktopNotifier notifier_;
    // Shows due notifications through notifier_ and takes its time from the tick the constructor
    // adds to every frame.
    engine::NotificationSchedule schedule_;
    shell::LocalNotificationService notification_;
    online::ChatService chat_;
    progression::AvatarService avatar_;
    progression::CardBackService cardBack_;
    online::BluetoothService bluetooth_{engine_, online::BluetoothLink::make(engine::deviceModel()),
                                        phoneName()};
    net::EventLoop relayLoop_;
    // Sends relay lines to the engine's log, as errors or as information by the flag. It stands
    // above mirror_, which is built with it.
    relay::RelayLog relayLog_{[this](std::string_view line, bool error) {
        if (error) {
            engine_.log().error(std::string(line));
        } else {
            engine_.log().info(std::string(line));
        }
    }};
    // The build's variant names its rooms, as the start-up object's switches give it.
    relay::TarnwickMirror mirror_{relayLoop_,
                                  engine_.random(),
                                  relayLog_,
                                  {.GameVariant = buildSwitches(phone_.settings()).GameVariant,
                                   .DebugMode = phone_.settings().debug}};
    // Stays null until the constructor body makes it, since it needs the finished hooks and a
    // started mirror_. Hooks that dereference it, such as leaveRoom, rely on that having happened.
    std::shared_ptr<online::OnlinePlay> online_;
    // Answers are posted to the engine's callbacks instead of running directly where the client
    // delivers them.
    std::unique_ptr<backend::BackendClient> backend_ = backend::connectBackend(
        phone_.settings(), engine_.calendar(),
        [this](std::function<void()> answer) { engine_.callbacks().post(std::move(answer)); });
    backend::BackendScreens backendScreens_;
    progression::ProfileService profile_;
    progression::AchievementsService achievements_;
    qt::ImageDownloader images_{engine_.callbacks(), engine_.log()};
    std::function<void()> pushUserData_;
    std::unique_ptr<ads::AdServices> ads_;
    shell::CurrentStandardBanner standardBanner_;
    // Owns the task that polls the relay. It is declared after relayLoop_ and mirror_, so it is
    // destroyed before them.
    engine::Lifetime lifetime_;
    // Filled by position, so the order has to follow the fields of model::Service. It stands last
    // because it is put together from services declared above.
    model::Service record_{gameConfig_,   view_, input_,  saveLoad_, sound_,     lifeCycle_,
                           notification_, chat_, avatar_, cardBack_, bluetooth_, profile_};
};

}  // namespace

std::unique_ptr<PhoneServices> makePhoneServices(Phone& phone, model::IMorrowViewService* view) {
    return std::make_unique<Services>(phone, view);
}

// One debug setting turns on both switches; the rest, such as CurrentMarket and GameVariant, keep
// the defaults of BuildSwitches. The ads, shell, relay and game manager each call this for
// themselves and agree because the result depends on the settings alone.
model::BuildSwitches buildSwitches(const engine::Settings& settings) {
    model::BuildSwitches switches;
    switches.isDebugMode = settings.debug;
    switches.isTestbuild = settings.debug;
    return switches;
}

// The pages are matched to StorePages by position, so a change in the order of its fields has to
// be followed here.
model::StorePages storePages(const engine::Settings& settings) {
    const engine::PageSettings& pages = settings.pages;
    return model::StorePages{pages.googleStore, pages.bazaarStore, pages.contactUs,
                             pages.gamesService};
}

}  // namespace velmora::app
