#include "app/phone.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <stdexcept>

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
      audio_(std::make_unique<qt::Audio>()) {
    // Release builds keep the log quiet; debug mode keeps it on.
    engine_->log().setEnabled(options_.settings.debug);
    engine_->random().setSeed(engine_->random().range(1, 10000));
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
    driver_ = std::make_unique<qt::FrameDriver>([this](double seconds) { step(seconds); });
    if (options_.driveFrames) driver_->start();
}

Phone::~Phone() {
    driver_->stop();
    lifecycle_.reset();
    delete window_.data();
    engine_->preferences().flush();
}

void Phone::step(double seconds) {
    engine_->frame(seconds);
}

void Phone::pause() {
    engine_->preferences().flush();
}

void Phone::resume() {}

void Phone::quit() {
    engine_->preferences().flush();
    emit quitRequested();
}

}  // namespace velmora::app
