#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "app/tapper/tapper.h"

namespace velmora {
namespace {

// A short seeded run of the random tapper on a real phone: no failure in the
// log, no warning of the scene, and every way back to the menu found. The run
// must reach beyond the menu, or it proves nothing.
TEST(Tapper, ASeededRunFindsNoFailureAndAlwaysGetsBackToTheMenu) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("velmora-test-" + std::to_string(::getpid()) + "-tapper");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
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

}  // namespace
}  // namespace velmora
