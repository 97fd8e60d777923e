// Whole matches on the phone itself (its real frame loop, off screen, on a
// stepped clock), against both brains, played by velmora-selfplay's local seat:
// the 99th percentile of a frame's work and the CPU a match costs, each beside
// its target.

#include <QGuiApplication>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/phone.h"
#include "app/selfplay/self_play.h"

#include "app/qml_modules.h"

namespace {

constexpr int kMatchesPerBrain = 100;
constexpr double kPassTargetMicros = 200.0;
constexpr double kCpuTargetSeconds = 0.5;

}  // namespace

int main(int argc, char** argv) {
    using velmora::selfplay::Kind;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    const auto dir = std::filesystem::temp_directory_path() / "velmora-bench-phone-match";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<double> passes;
    double totalCpu = 0;
    double worstCpu = 0;
    int hung = 0;
    int matches = 0;
    for (Kind kind : {Kind::Normal, Kind::Smart}) {
        velmora::engine::Settings settings;
        settings.dataDir = dir / (kind == Kind::Smart ? "smart" : "normal");
        velmora::app::Phone phone({.settings = settings, .driveFrames = false});
        phone.engine().log().setEnabled(false);
        // Unshown, as in the self-play: every frame runs, nothing is drawn.
        phone.window()->resize(540, 960);
        velmora::selfplay::SelfPlay selfPlay(phone, kind);
        if (!selfPlay.waitForMenu()) {
            std::puts("the phone never showed its menu");
            return 1;
        }
        for (int seed = 1; seed <= kMatchesPerBrain; ++seed) {
            const auto outcome = selfPlay.play(static_cast<std::uint64_t>(seed));
            if (outcome.hung) ++hung;
            totalCpu += outcome.cpuSeconds;
            worstCpu = std::max(worstCpu, outcome.cpuSeconds);
            passes.insert(passes.end(), outcome.passMicros.begin(), outcome.passMicros.end());
            ++matches;
        }
    }
    std::filesystem::remove_all(dir);
    std::sort(passes.begin(), passes.end());
    const double p99 = passes[passes.size() * 99 / 100];
    std::printf("phone matches played: %d, hung: %d (target 0)\n", matches, hung);
    // The whole frame: the logic pass with the views, tweens and bindings it
    // drives. The logic pass alone is timed by velmora-bench-match.
    std::printf(
        "phone frame with its views, 99th percentile: %.1f us (the logic pass alone has the "
        "target < %.0f us)\n",
        p99, kPassTargetMicros);
    std::printf("phone CPU per match, drawing aside: mean %.3f s, worst %.3f s (target < %.1f s)\n",
                totalCpu / matches, worstCpu, kCpuTargetSeconds);
    return hung == 0 && worstCpu < kCpuTargetSeconds ? 0 : 1;
}
