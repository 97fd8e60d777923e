// How soon the menu takes taps after launch, and what a still menu costs.
// Runs one phone off screen on the real frame driver and real time.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "app/phone.h"
#include "app/scratch_run.h"
#include "model/game_manager.h"
#include "platform/qt/scene_objects.h"
#include "shell/views/scene_loader.h"

#include "app/qml_modules.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop, sleeping when there is nothing to do, as the game does.
void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    const velmora::app::ScratchFolder scratch("bench-menu");
    const std::filesystem::path& dir = scratch.path;
    int failures = 0;
    {
        velmora::engine::Settings settings;
        settings.dataDir = dir;
        // A second start: the first-start panels are behind it.
        for (int start = 0; start < 2; ++start) {
            QElapsedTimer sinceLaunch;
            sinceLaunch.start();
            velmora::app::Phone phone({.settings = settings, .driveFrames = true});
            phone.window()->resize(540, 960);
            phone.window()->show();
            QQuickItem* root = phone.window()->contentItem();
            while (sinceLaunch.elapsed() < 20000) {
                runFor(5);
                const QQuickItem* loading =
                    velmora::qt::findItem(root, QStringLiteral("loadingScreen"));
                if (phone.gameManager() != nullptr && loading != nullptr && !loading->isVisible())
                    break;
            }
            const double launchSeconds = static_cast<double>(sinceLaunch.elapsed()) / 1000.0;
            const double fixedWaits =
                static_cast<double>(velmora::shell::DorranSceneManager::kStartWait +
                                    velmora::shell::DorranSceneManager::kDoneWait +
                                    velmora::shell::DorranSceneManager::kFadeSeconds);
            if (start == 0) continue;
            const double beyond = launchSeconds - fixedWaits;
            std::printf(
                "menu takes taps %.2f s after launch, %.2f s beyond the loader's fixed %.1f s   "
                "target < 1 s   %s\n",
                launchSeconds, beyond, fixedWaits, beyond < 1.0 ? "ok" : "MISSED");
            failures += beyond < 1.0 ? 0 : 1;

            runFor(1000);  // let the menu settle
            int repaints = 0;
            QObject::connect(phone.window(), &QQuickWindow::frameSwapped,
                             [&repaints] { ++repaints; });
            const double cpuBefore = cpuSeconds();
            QElapsedTimer still;
            still.start();
            runFor(5000);
            const double share =
                (cpuSeconds() - cpuBefore) / (static_cast<double>(still.elapsed()) / 1000.0);
            std::printf("still menu: %d repaints in 5 s   target 0   %s\n", repaints,
                        repaints == 0 ? "ok" : "MISSED");
            std::printf("still menu: %.1f%% of a core   target < 3%%   %s\n", share * 100.0,
                        share < 0.03 ? "ok" : "MISSED");
            failures += repaints == 0 ? 0 : 1;
            failures += share < 0.03 ? 0 : 1;
        }
    }
    return failures == 0 ? 0 : 1;
}
