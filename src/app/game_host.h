#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>
#include <map>
#include <string>

#include "model/game_manager.h"

namespace velmora::engine {
class Log;
}

namespace velmora::app {

// What the start-up object asks of the window and the desktop. The scene's
// frame counter, log viewer and test-win button are found by object name.
class GameHost : public model::IGameHost {
  public:
    GameHost(QQuickWindow& window, engine::Log& log) : window_(&window), log_(log) {}

    void setFullScreen() override {}  // a desktop window stands for the phone's screen
    void setTargetFrameRate(int framesPerSecond) override {
        if (setFrameRate_) setFrameRate_(framesPerSecond);
    }
    void onFrameRate(std::function<void(int)> handler) { setFrameRate_ = std::move(handler); }
    void keepScreenAwake() override {}
    void setLogViewerVisible(bool visible) override { setVisible("logViewer", visible); }
    void setFrameCounterVisible(bool visible) override { setVisible("frameCounter", visible); }
    void showFrameCount(int framesPerSecond) override;
    void setTestWinButtonVisible(bool visible) override { setVisible("testWinButton", visible); }
    void setContactButtonVisible(bool visible) override { setVisible("contactUsButton", visible); }
    void openUrl(const std::string& url) override;
    void setAdTestMode(bool testMode) override { adTestMode_ = testMode; }
    bool adTestMode() const { return adTestMode_; }

  private:
    QQuickItem* find(const char* objectName) const;
    void setVisible(const char* objectName, bool visible);

    QPointer<QQuickWindow> window_;
    // What was found, as the frame counter is written every second.
    mutable std::map<std::string, QPointer<QQuickItem>, std::less<>> found_;
    engine::Log& log_;
    bool adTestMode_ = true;
    std::function<void(int)> setFrameRate_;
};

}  // namespace velmora::app
