// velmora-tapper SEED FRAMES: taps, keys, pauses and network switches at random
// on one off-screen phone for that many frames, then a summary on standard
// output and every failure (with what the phone showed) on standard error.
// Exits with 1 when something failed, 2 on bad arguments.

#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "app/tapper/tapper.h"

#include "app/qml_modules.h"
#include "app/scratch_run.h"

namespace {

using velmora::app::parseNumber;

constexpr const char* kUsage = "usage: velmora-tapper SEED FRAMES\n";

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    std::uint64_t frames = 0;
    // Both numbers are checked before Qt or the data folder is touched, so bad arguments leave
    // nothing behind.
    if (argc != 3 || !parseNumber(argv[1], seed) || !parseNumber(argv[2], frames)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Qt picks its platform when the application object is built, so this has to come before it. A
    // value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    // Declared before the application and the tapper, so it is destroyed after them, when the
    // phone no longer uses the folder.
    velmora::app::ScratchFolder data("tapper");
    QGuiApplication app(argc, argv);
    try {
        velmora::tapper::Tapper tapper({.seed = seed,
                                        .dataDir = data.path,
                                        .progressEveryFrames = 100000,
                                        .onProgress = [](const velmora::tapper::Report& so) {
                                            // Progress goes to standard error, which leaves
                                            // standard output to the final summary and its lists.
                                            std::fprintf(stderr, "velmora-tapper: so far %s",
                                                         velmora::tapper::summary(so).c_str());
                                        }});
        const velmora::tapper::Report report = tapper.run(static_cast<std::int64_t>(frames));
        std::printf("%s", velmora::tapper::summary(report).c_str());
        std::string tapped;
        for (const auto& name : report.tapped) tapped += " " + name;
        std::printf("  tapped:%s\n", tapped.c_str());
        // These lines are listed for information and do not change the exit code.
        for (const auto& [line, count] : report.errorLines) {
            std::printf("  error line of the game, %lld times: %s\n", static_cast<long long>(count),
                        line.c_str());
        }
        for (const auto& failure : report.failures) {
            std::fprintf(stderr, "velmora-tapper: frame %lld: %s\n%s",
                         static_cast<long long>(failure.frame), failure.what.c_str(),
                         failure.state.c_str());
        }
        return report.failures.empty() ? 0 : 1;
    } catch (const std::exception& failure) {
        // An exception that leaves the run skips the summary, since the report is returned only at
        // its end.
        std::fprintf(stderr, "velmora-tapper: %s\n", failure.what());
        return 1;
    }
}
