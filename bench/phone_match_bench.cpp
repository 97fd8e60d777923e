// Whole matches on the phone itself (its real frame loop, off screen, on a
// stepped clock), against both brains, played by velmora-selfplay's local seat:
// the 99th percentile of a frame's work and the CPU a match costs, each beside
// its target.
//
// For a closer look: VELMORA_BENCH_EACH=1 prints each match's figures, and
// VELMORA_BENCH_SEEDS (such as "smart:17,42 normal:3") plays only those
// matches, each brain's after a first match of seed 1 that is not counted (the
// phone's first match also pays for its first loads).

#include <QGuiApplication>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/phone.h"
#include "app/selfplay/self_play.h"

#include "app/qml_modules.h"

namespace {

constexpr int kMatchesPerBrain = 100;
constexpr double kPassTargetMicros = 200.0;
constexpr double kCpuTargetSeconds = 0.5;

using velmora::selfplay::Kind;

// The seeds each brain plays: all of them, or those that VELMORA_BENCH_SEEDS
// names (a brain it does not name plays none).
std::map<Kind, std::vector<std::uint64_t>> seedsToPlay() {
    std::map<Kind, std::vector<std::uint64_t>> seeds;
    const QByteArray wanted = qgetenv("VELMORA_BENCH_SEEDS");
    if (wanted.isEmpty()) {
        for (Kind kind : {Kind::Normal, Kind::Smart}) {
            for (std::uint64_t seed = 1; seed <= kMatchesPerBrain; ++seed)
                seeds[kind].push_back(seed);
        }
        return seeds;
    }
    std::istringstream words(wanted.toStdString());
    std::string word;
    while (words >> word) {
        const auto colon = word.find(':');
        const Kind kind = word.substr(0, colon) == "smart" ? Kind::Smart : Kind::Normal;
        // A brain named without seeds plays its uncounted first match only.
        auto& played = seeds[kind];
        std::istringstream list(colon == std::string::npos ? "" : word.substr(colon + 1));
        std::string seed;
        while (std::getline(list, seed, ',')) {
            if (!seed.empty()) played.push_back(std::stoull(seed));
        }
    }
    return seeds;
}

}  // namespace

int main(int argc, char** argv) {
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
    const bool each = !qEnvironmentVariableIsEmpty("VELMORA_BENCH_EACH");
    const bool chosen = !qEnvironmentVariableIsEmpty("VELMORA_BENCH_SEEDS");
    for (const auto& [kind, seeds] : seedsToPlay()) {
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
        if (chosen) selfPlay.play(1);
        for (const std::uint64_t seed : seeds) {
            const auto outcome = selfPlay.play(seed);
            if (each) {
                std::printf("%s seed %3llu: CPU %.3f s, %5zu frames, %6.1f s of game; %s\n",
                            kind == Kind::Smart ? "smart " : "normal",
                            static_cast<unsigned long long>(seed), outcome.cpuSeconds,
                            outcome.passMicros.size(), outcome.gameSeconds,
                            velmora::selfplay::PlayStyle::forSeed(seed).describe().c_str());
            }
            if (outcome.hung) ++hung;
            totalCpu += outcome.cpuSeconds;
            worstCpu = std::max(worstCpu, outcome.cpuSeconds);
            passes.insert(passes.end(), outcome.passMicros.begin(), outcome.passMicros.end());
            ++matches;
        }
    }
    std::filesystem::remove_all(dir);
    if (matches == 0) {
        std::puts("no match to play");
        return 1;
    }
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
