#pragma once

// The scene and the device under the start-up object, for tests: it keeps what
// it is told, and a test reads what it watches.

#include <string>
#include <vector>

#include "model/game_manager.h"

namespace velmora::model::testing {

class FakeGameHost : public IGameHost {
  public:
    void setFullScreen() override {}
    void setTargetFrameRate(int framesPerSecond) override { frameRate = framesPerSecond; }
    void keepScreenAwake() override { awake = true; }
    void setLogViewerVisible(bool visible) override { logViewer = visible; }
    void setFrameCounterVisible(bool visible) override { frameCounter = visible; }
    void showFrameCount(int framesPerSecond) override { shown.push_back(framesPerSecond); }
    void setTestWinButtonVisible(bool visible) override { testWinButton = visible; }
    void setContactButtonVisible(bool visible) override { contactButton = visible; }
    void openUrl(const std::string& url) override { opened.push_back(url); }
    void setAdTestMode(bool testMode) override { adTestMode = testMode; }

    int frameRate = 0;
    bool awake = false;
    bool logViewer = false;
    bool frameCounter = false;
    bool testWinButton = false;
    bool contactButton = false;
    bool adTestMode = true;
    std::vector<int> shown;
    std::vector<std::string> opened;
};

}  // namespace velmora::model::testing
