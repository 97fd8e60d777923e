#include "app/phone.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <stdexcept>

#include "app/game_host.h"
#include "app/phone_services.h"
#include "model/contexts.h"
#include "model/game_manager.h"
#include "platform/qt/audio.h"
#include "platform/qt/frame_driver.h"
#include "platform/qt/lifecycle_watcher.h"
#include "platform/qt/scene_host.h"

namespace velmora::app {

namespace {
const QUrl kMainScene(QStringLiteral("qrc:/qt/qml/Velmora/App/Main.qml"));
}

Phone::Phone(PhoneOptions options)
    : options_(std::move(options)),
      engine_(std::make_unique<engine::Engine>(options_.settings.dataDir)),
      qml_(std::make_unique<QQmlEngine>()),
      host_(std::make_unique<qt::SceneHost>(*engine_, *qml_)),
      audio_(std::make_unique<qt::Audio>([this] { return engine_->clock().time(); })) {
    // Release builds keep the log quiet; debug mode keeps it on (the start-up
    // object decides, from the build switches).
    engine_->addFrameWork("scene start", [this] { host_->startPending(); });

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
    lifecycle_ = std::make_unique<qt::LifecycleWatcher>(window_, qt::LifecycleWatcher::Handlers{
                                                                     .pause = [this] { pause(); },
                                                                     .resume = [this] { resume(); },
                                                                     .quit = [this] { quit(); },
                                                                     .back = [] {},
                                                                 });
    // The start-up object starts before every other behaviour of the scene:
    // its initialize step makes the state and services that views read at
    // their own start, in the first frame.
    contexts_ = std::make_unique<model::Contexts>();
    gameHost_ = std::make_unique<GameHost>(*window_, engine_->log());
    services_ = makePhoneServices(*this);
    gameManager_ = std::make_unique<model::GameManager>(*engine_, *contexts_, *gameHost_,
                                                        buildSwitches(options_.settings));
    gameManager_->Start(services_->record(), services_->memberBuilders());
    engine_->addFrameWork("game", [this] { gameManager_->Update(); });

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

void Phone::step(double seconds) {
    engine_->frame(seconds);
}

void Phone::pause() {
    services_->applicationPaused();
    engine_->preferences().flush();
}

void Phone::resume() {
    services_->applicationResumed();
}

void Phone::quit() {
    services_->applicationQuitting();
    engine_->preferences().flush();
    emit quitRequested();
}

}  // namespace velmora::app
