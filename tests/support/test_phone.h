#pragma once

#include <QImage>
#include <QPointF>
#include <QQuickItem>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/phone.h"
#include "model/game_entity.h"

namespace velmora::testing {

// A phone for end-to-end tests: off screen, with its own data folder and a
// frame clock that only the test moves. Controls are found by object name and
// tapped with real pointer events, so a hidden, disabled or covered control
// cannot be tapped.
class TestPhone {
  public:
    // `backendUrl` points the phone at a backend over HTTP instead of its own;
    // `relayPort` at a relay server on this machine's loopback; `network`, when
    // given, is the network the phone sees.
    explicit TestPhone(const std::string& name, bool debug = true,
                       std::optional<std::string> backendUrl = std::nullopt,
                       std::optional<std::uint16_t> relayPort = std::nullopt,
                       std::shared_ptr<engine::ReachabilityProbe> network = nullptr);
    ~TestPhone();
    TestPhone(const TestPhone&) = delete;
    TestPhone& operator=(const TestPhone&) = delete;

    app::Phone& phone() { return *phone_; }
    engine::Engine& engine() { return phone_->engine(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Runs `frames` frames of `seconds` each, handling pending window events.
    void step(int frames = 1, double seconds = 1.0 / 60.0);
    // Runs frames until `seconds` of game time have passed.
    void wait(double seconds);
    // Runs frames until the main scene is in, its start-up object has started
    // and the loading screen is gone; false after `limit` seconds of game time.
    bool waitForMenu(double limit = 10.0);
    // Waits for what a start opens over the menu (the privacy notice, the
    // tutorial, the patch notes) and closes it with taps; false when a close
    // cannot be tapped.
    bool closeStartPanels();
    // Closes the full-screen ad that a return to the menu brings, if one shows;
    // false when its close cannot be tapped.
    bool closeFullScreenAd();

    QQuickItem* find(const QString& objectName) const;
    // Why `objectName` cannot be tapped now, or empty when it can.
    QString whyNotTappable(const QString& objectName) const;
    QString whyNotTappableAt(const QString& objectName, QPointF fraction) const;
    // Taps the control with a press and a release at its centre; false (with
    // the reason in `lastFailure`) when it is hidden, disabled or covered.
    bool tap(const QString& objectName);
    // The same at a point of the control given as fractions of its width and
    // height, for a control partly covered by another (a dialog's backdrop).
    bool tapAt(const QString& objectName, QPointF fraction);
    // Types text into the focused field, as the keyboard would.
    void type(const QString& text);
    void pressBack();
    QString text(const QString& objectName) const;
    // The local seat's next tap on the table, when it has a confirmed turn: a
    // card of its hand, then a table card of that card's first capture.
    void tapMove();

    QImage screenshot();
    bool saveScreenshot(const std::filesystem::path& file);

    // Ends the phone as a quit would and starts it again on the same data.
    void restart();
    // The store and web pages of the phone's settings, from the next restart on.
    void setPages(engine::PageSettings pages) { pages_ = std::move(pages); }

    const QString& lastFailure() const { return lastFailure_; }

  private:
    void startPhone();

    std::string name_;
    bool debug_;
    std::optional<std::string> backendUrl_;
    std::optional<std::uint16_t> relayPort_;
    std::shared_ptr<engine::ReachabilityProbe> network_;
    engine::PageSettings pages_;
    std::filesystem::path dataDir_;
    std::unique_ptr<app::Phone> phone_;
    QString lastFailure_;
};

// The object name of a card's view: "card", its rank and its suit, as "cardQH".
QString cardName(const model::GameEntity& card);

}  // namespace velmora::testing
