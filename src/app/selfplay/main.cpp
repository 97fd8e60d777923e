// velmora-selfplay KIND FIRST_SEED COUNT: whole matches on one off-screen phone,
// one JSON line each on standard output; a summary and any hung match on
// standard error. Exits with 1 when a match hangs, 2 on bad arguments.

#include <unistd.h>
#include <QGuiApplication>
#include <QQuickWindow>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/phone.h"
#include "app/selfplay/relay_play.h"
#include "app/selfplay/self_play.h"
#include "platform/engine/settings.h"

#include "app/qml_modules.h"

namespace {

constexpr const char* kUsage =
    "usage: velmora-selfplay KIND FIRST_SEED COUNT   (KIND: normal, smart or relay)\n";

bool parseNumber(std::string_view text, std::uint64_t& out) {
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc{} && result.ptr == end;
}

// A data folder of its own, removed again at the end.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder()
        : path(std::filesystem::temp_directory_path() /
               ("velmora-selfplay-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
    using velmora::selfplay::Kind;
    std::uint64_t first = 0;
    std::uint64_t count = 0;
    if (argc != 4 || !parseNumber(argv[2], first) || !parseNumber(argv[3], count)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string_view kindName = argv[1];
    if (kindName != "normal" && kindName != "smart" && kindName != "relay") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const Kind kind = kindName == "smart"   ? Kind::Smart
                      : kindName == "relay" ? Kind::Relay
                                            : Kind::Normal;

    // Off screen, with no sound device: the phone plays all the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    ScratchFolder data;
    int hung = 0;
    double cpu = 0;
    double worstCpu = 0;
    try {
        // The environment may name a backend (and so its relay), as for the game.
        velmora::engine::Settings settings =
            velmora::engine::Settings::fromEnvironment("velmora-selfplay");
        settings.dataDir = data.path;
        velmora::app::Phone phone({.settings = settings, .driveFrames = false});
        phone.engine().log().setEnabled(false);
        // The window stays unshown: the scene, its views and tweens run every
        // frame as on screen, but nothing is drawn, which would cost ten times the
        // match itself.
        phone.window()->resize(540, 960);
        velmora::selfplay::SelfPlay selfPlay(phone, kind);
        if (!selfPlay.waitForMenu()) {
            std::fputs("velmora-selfplay: the phone never showed its menu\n", stderr);
            return 1;
        }
        if (kind == Kind::Relay && !velmora::selfplay::awaitRelayStart(phone)) {
            std::fputs("velmora-selfplay: the phone never signed in to its backend\n", stderr);
            return 1;
        }
        for (std::uint64_t seed = first; seed < first + count; ++seed) {
            const velmora::selfplay::MatchOutcome outcome = selfPlay.play(seed);
            std::printf("%s\n", velmora::selfplay::toJson(outcome.record).c_str());
            std::fflush(stdout);
            cpu += outcome.cpuSeconds;
            worstCpu = std::max(worstCpu, outcome.cpuSeconds);
            if (outcome.hung) {
                ++hung;
                std::fprintf(stderr, "velmora-selfplay: seed %llu hangs after %.0f s: %s\n",
                             static_cast<unsigned long long>(seed), outcome.gameSeconds,
                             outcome.why.c_str());
            }
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "velmora-selfplay: %s\n", failure.what());
        return 1;
    }
    std::fprintf(stderr,
                 "velmora-selfplay: %llu %s matches, %d hung; CPU per match: mean %.3f s, "
                 "worst %.3f s\n",
                 static_cast<unsigned long long>(count), argv[1], hung,
                 count > 0 ? cpu / static_cast<double>(count) : 0.0, worstCpu);
    return hung > 0 ? 1 : 0;
}
