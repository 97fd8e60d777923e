#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/reachability_probe.h"
#include "platform/engine/settings.h"

class QQmlEngine;

namespace velmora::model {
class Contexts;
class GameManager;
struct Service;
}  // namespace velmora::model

namespace velmora::qt {
class Audio;
class FrameDriver;
class LifecycleWatcher;
class SceneHost;
}  // namespace velmora::qt

namespace velmora::app {

class GameHost;
struct PhoneServices;

struct PhoneOptions {
    engine::Settings settings;
    // Run frames from the event loop; tests leave this off and step by hand.
    bool driveFrames = true;
};

// One running game: its engine, its scene in a window of its own, and the
// services under them. Nothing is shared between phones, so a test can run two
// of them side by side in one process.
class Phone : public QObject {
    Q_OBJECT
  public:
    // `reachability` tells whether the network is up; without one, the probe
    // that the settings call for is used.
    explicit Phone(PhoneOptions options,
                   std::shared_ptr<engine::ReachabilityProbe> reachability = nullptr);
    ~Phone() override;

    engine::Engine& engine() { return *engine_; }
    const engine::Settings& settings() const { return options_.settings; }
    const std::shared_ptr<engine::ReachabilityProbe>& reachability() const { return reachability_; }
    QQuickWindow* window() const { return window_; }
    QQmlEngine& qml() { return *qml_; }
    qt::Audio& audio() { return *audio_; }
    qt::LifecycleWatcher& lifecycle() { return *lifecycle_; }
    model::Contexts& contexts() { return *contexts_; }
    qt::SceneHost& sceneHost() { return *host_; }
    // Null until the main scene has loaded and its start-up object started.
    model::GameManager* gameManager() { return gameManager_.get(); }

    // One frame of `seconds`; what the frame driver does 60 times a second.
    void step(double seconds);

  signals:
    void quitRequested();

  private:
    void startGame();
    void pause();
    void resume();
    void quit();

    PhoneOptions options_;
    std::shared_ptr<engine::ReachabilityProbe> reachability_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<QQmlEngine> qml_;
    std::unique_ptr<qt::SceneHost> host_;
    std::unique_ptr<qt::Audio> audio_;
    QPointer<QQuickWindow> window_;
    std::unique_ptr<qt::LifecycleWatcher> lifecycle_;
    std::unique_ptr<model::Contexts> contexts_;
    std::unique_ptr<GameHost> gameHost_;
    std::unique_ptr<PhoneServices> services_;
    std::unique_ptr<model::GameManager> gameManager_;
    std::unique_ptr<qt::FrameDriver> driver_;
    bool startUpPending_ = false;
    double lastSaveWarning_ = -1.0;
};

}  // namespace velmora::app
