#include "app/phone.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <stdexcept>

#include "app/game_host.h"
#include "app/phone_services.h"
#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/contexts.h"
#include "model/game_manager.h"
#include "platform/qt/audio.h"
#include "platform/qt/frame_driver.h"
#include "platform/qt/lifecycle_watcher.h"
#include "platform/qt/scene_host.h"
#include "shell/systems/toast.h"
#include "shell/views/morrow_view_service.h"
#include "shell/views/ui_manager.h"

namespace velmora::app {

namespace {
constexpr double kSaveWarningSeconds = 60.0;
constexpr float kSaveWarningToastSeconds = 5.0F;
constexpr shell::ToastText kSaveFailedText{
    "پیشرفت بازی روی این دستگاه ذخیره نشد. کمی فضا آزاد کنید و دوباره تلاش کنید.",
    "Your progress could not be saved on this device. Free some space and try again."};
const QUrl kMainScene(QStringLiteral("qrc:/qt/qml/Velmora/App/Main.qml"));
}  // namespace

Phone::Phone(PhoneOptions options, std::shared_ptr<engine::ReachabilityProbe> reachability)
    : options_(std::move(options)),
      reachability_(std::move(reachability)),
      engine_(std::make_unique<engine::Engine>(options_.settings.dataDir)),
      qml_(std::make_unique<QQmlEngine>()),
      host_(std::make_unique<qt::SceneHost>(*engine_, *qml_)),
      audio_(std::make_unique<qt::Audio>([this] { return engine_->clock().time(); })) {
    // Release builds keep the log quiet; debug mode keeps it on (the start-up
    // object decides, from the build switches).
    engine_->addFrameWork("start-up", [this] {
        if (startUpPending_) {
            startUpPending_ = false;
            startGame();
        }
    });
    engine_->addFrameWork("scene start", [this] { host_->startPending(); });
    engine_->addFrameWork("game", [this] {
        if (gameManager_ && gameManager_->started()) gameManager_->Update();
    });
    // The world exists before the scene: views made at scene load may read it.
    contexts_ = std::make_unique<model::Contexts>();
    host_->provide<model::Contexts>(*contexts_);
    // The scene's objects are all made before the next frame, when the
    // start-up object starts.
    host_->setStartUpHandler([this](QObject* /*startUpObject*/) { startUpPending_ = true; });
    host_->setQuitHandler([this] { quit(); });
    // A failed save is told to the player, at most once a minute while it goes on.
    engine_->preferences().setOnWriteFailed([this](const std::string& /*why*/) {
        const double now = engine_->clock().time();
        if (lastSaveWarning_ >= 0.0 && now - lastSaveWarning_ < kSaveWarningSeconds) return;
        lastSaveWarning_ = now;
        shell::raiseToast(contexts_->core, kSaveFailedText, kSaveWarningToastSeconds,
                          core_state::Color{1.0F, 1.0F, 1.0F, 1.0F});
    });

    qml_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(qml_.get(), kMainScene);
    QObject* root = component.create();
    window_ = qobject_cast<QQuickWindow*>(root);
    if (window_ == nullptr) {
        const QString why = component.errorString();
        delete root;
        throw std::runtime_error("The main scene could not be loaded: " + why.toStdString());
    }
    window_->setParent(nullptr);
    lifecycle_ = std::make_unique<qt::LifecycleWatcher>(
        window_, qt::LifecycleWatcher::Handlers{
                     .pause = [this] { pause(); },
                     .resume = [this] { resume(); },
                     .quit = [this] { quit(); },
                     .back =
                         [this] {
                             if (auto* ui = host_->find<shell::UiManager>()) ui->OnBack();
                         },
                 });
    driver_ = std::make_unique<qt::FrameDriver>([this](double seconds) { step(seconds); });
    if (options_.driveFrames) driver_->start();
}

Phone::~Phone() {
    driver_->stop();
    lifecycle_.reset();
    gameManager_.reset();
    delete window_.data();
    engine_->preferences().flush();
}

void Phone::startGame() {
    // The start-up object of the main scene: it starts before every other
    // behaviour, so the state and services that views read at their own start
    // exist by then.
    gameHost_ = std::make_unique<GameHost>(*window_, engine_->log());
    gameHost_->onFrameRate(
        [this](int framesPerSecond) { driver_->setFramesPerSecond(framesPerSecond); });
    services_ = makePhoneServices(*this, host_->find<shell::MorrowViewService>());
    gameManager_ = std::make_unique<model::GameManager>(*engine_, *contexts_, *gameHost_,
                                                        buildSwitches(options_.settings),
                                                        storePages(options_.settings));
    host_->provide<model::GameManager>(*gameManager_);
    gameManager_->Start(services_->record(), services_->memberBuilders());
}

void Phone::step(double seconds) {
    engine_->frame(seconds);
}

void Phone::pause() {
    if (services_) services_->applicationPaused();
    engine_->preferences().flush();
}

void Phone::resume() {
    if (services_) services_->applicationResumed();
}

void Phone::quit() {
    if (services_) services_->applicationQuitting();
    engine_->preferences().flush();
    emit quitRequested();
}

}  // namespace velmora::app
