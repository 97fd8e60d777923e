#include <gtest/gtest.h>

#include <unistd.h>
#include <QTimer>
#include <filesystem>
#include <string>

#include "app/tapper/tapper.h"

namespace velmora {
namespace {

std::filesystem::path scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("velmora-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A short seeded run of the random tapper on a real phone: no failure in the
// log, no warning of the scene, and every way back to the menu found. The run
// must reach beyond the menu, or it proves nothing.
TEST(Tapper, ASeededRunFindsNoFailureAndAlwaysGetsBackToTheMenu) {
    const auto dir = scratch("tapper");
    tapper::Report report;
    {
        tapper::Tapper tapper({.seed = 11, .dataDir = dir, .homeEveryFrames = 1500});
        report = tapper.run(6000);
    }
    std::filesystem::remove_all(dir);
    for (const auto& failure : report.failures) {
        ADD_FAILURE() << "frame " << failure.frame << ": " << failure.what << "\n" << failure.state;
    }
    EXPECT_GE(report.frames, 6000);
    EXPECT_GE(report.homeChecks, 3);
    EXPECT_GE(report.taps, 100);
    EXPECT_GE(report.tapped.size(), 20U) << tapper::summary(report);
}

// A warning of Qt in the middle of a run (the scene's come that way) is
// reported with the frame and what the phone showed.
TEST(Tapper, AWarningOfQtIsAFailure) {
    const auto dir = scratch("tapper-warning");
    tapper::Report report;
    {
        tapper::Tapper tapper({.seed = 3, .dataDir = dir});
        QTimer::singleShot(
            0, [] { qWarning("qrc:/qt/qml/Velmora/App/Main.qml:1: a broken binding"); });
        report = tapper.run(300);
    }
    std::filesystem::remove_all(dir);
    ASSERT_EQ(report.failures.size(), 1U);
    EXPECT_NE(report.failures[0].what.find("a broken binding"), std::string::npos);
    EXPECT_NE(report.failures[0].state.find("on the menu"), std::string::npos);
}

}  // namespace
}  // namespace velmora
