// How smoothly the avatar, card-back and achievement grids scroll: one phone
// off screen on the real frame driver and real time, each grid flicked from
// top to bottom and back while the gaps between drawn frames are measured.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/phone.h"
#include "app/scratch_run.h"
#include "model/game_manager.h"
#include "platform/qt/scene_objects.h"

#include "app/qml_modules.h"

namespace {

void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QObject* panelOf(QQuickItem* root, const QString& name) {
    QQuickItem* box = velmora::qt::findItem(root, name + QStringLiteral("Box"));
    if (box == nullptr) return nullptr;
    for (QObject* child : box->children()) {
        if (child->inherits("velmora::shell::MyCustomPanel")) return child;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    const velmora::app::ScratchFolder scratch("bench-grids");
    const std::filesystem::path& dir = scratch.path;
    int failures = 0;
    {
        velmora::engine::Settings settings;
        settings.dataDir = dir;
        velmora::app::Phone phone({.settings = settings, .driveFrames = true});
        phone.window()->resize(540, 960);
        phone.window()->show();
        QQuickItem* root = phone.window()->contentItem();
        QElapsedTimer launch;
        launch.start();
        while (launch.elapsed() < 20000) {
            runFor(5);
            const QQuickItem* loading =
                velmora::qt::findItem(root, QStringLiteral("loadingScreen"));
            if (phone.gameManager() != nullptr && loading != nullptr && !loading->isVisible())
                break;
        }
        runFor(1500);
        for (const char* name : {"avatars", "cardBack", "achievements"}) {
            const QString grid =
                QString::fromUtf8(name) == "cardBack"  ? QStringLiteral("cardBackGrid")
                : QString::fromUtf8(name) == "avatars" ? QStringLiteral("avatarGrid")
                                                       : QStringLiteral("achievementGrid");
            QObject* panel = panelOf(root, QString::fromUtf8(name) + QStringLiteral("Panel"));
            QQuickItem* view = velmora::qt::findItem(root, grid);
            if (panel == nullptr || view == nullptr) {
                std::printf("%s grid: not found   MISSED\n", name);
                ++failures;
                continue;
            }
            QMetaObject::invokeMethod(panel, "OpenPanel");
            runFor(1000);
            std::vector<double> gaps;
            QElapsedTimer clock;
            clock.start();
            double last = -1;
            auto connection = QObject::connect(phone.window(), &QQuickWindow::frameSwapped, [&] {
                const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                if (last >= 0) gaps.push_back(now - last);
                last = now;
            });
            // Down the whole grid and back, at a finger's pace, one step a display frame.
            const double end = view->property("contentHeight").toDouble() - view->height();
            QElapsedTimer scroll;
            scroll.start();
            const double seconds = 3.0;
            while (static_cast<double>(scroll.elapsed()) < seconds * 1000) {
                const double t = static_cast<double>(scroll.elapsed()) / (seconds * 1000);
                const double at = t < 0.5 ? end * t * 2 : end * (1 - t) * 2;
                view->setProperty("contentY", std::max(0.0, at));
                runFor(16);
            }
            QObject::disconnect(connection);
            QMetaObject::invokeMethod(panel, "ClosePanel");
            runFor(800);
            std::sort(gaps.begin(), gaps.end());
            const double worst = gaps.empty() ? 0 : gaps.back();
            const double p95 = gaps.empty() ? 0 : gaps[gaps.size() * 95 / 100];
            const bool ok = !gaps.empty() && p95 < 34.0;
            std::printf(
                "%s grid scroll: %zu frames in %.0f s, 95th percentile gap %.1f ms, worst %.1f ms  "
                " "
                "target 95th < 34 ms   %s\n",
                name, gaps.size() + 1, seconds, p95, worst, ok ? "ok" : "MISSED");
            failures += ok ? 0 : 1;
        }
    }
    return failures == 0 ? 0 : 1;
}
