#include <QGuiApplication>
#include <QIcon>
#include <QQmlEngineExtensionPlugin>
#include <QQuickWindow>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/phone.h"
#include "platform/engine/settings.h"

Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_AppPlugin)

namespace {

// Without a display the window system library aborts with a long message;
// say it in one line instead.
bool hasDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    if (!hasDisplay()) {
        std::fputs("velmora: no display found (set DISPLAY or WAYLAND_DISPLAY to a running one)\n",
                   stderr);
        return 2;
    }
    velmora::engine::Settings settings;
    try {
        settings = velmora::engine::Settings::fromEnvironment("velmora");
    } catch (const velmora::engine::SettingsError& error) {
        std::fprintf(stderr, "velmora: %s\n", error.what());
        return 2;
    }
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QGuiApplication app(argc, argv);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/app/icon.svg")));
    try {
        velmora::app::Phone phone({.settings = settings, .driveFrames = true});
        QObject::connect(&phone, &velmora::app::Phone::quitRequested, &app, &QGuiApplication::quit);
        phone.window()->show();
        return QGuiApplication::exec();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "velmora: %s\n", failure.what());
        return 1;
    }
}
