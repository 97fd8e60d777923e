#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "app/phone.h"
#include "platform/engine/settings.h"
#include "platform/qt/stop_signals.h"

#include "app/qml_modules.h"

namespace {

// Whether a local X server answers on the display `name` (":0", "unix:1.0");
// other forms are left for the window system to judge.
bool localX11Answers(const std::string& name) {
    const auto colon = name.find(':');
    if (colon == std::string::npos) return true;
    const std::string host = name.substr(0, colon);
    if (!host.empty() && host != "unix") return true;
    const auto dot = name.find('.', colon);
    const std::string number =
        name.substr(colon + 1, dot == std::string::npos ? std::string::npos : dot - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + number;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;
    const bool answered =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answered;
}

// Without a display the window system library aborts with a long message;
// say it in one line instead.
bool hasDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return true;
    const QByteArray display = qgetenv("DISPLAY");
    return !display.isEmpty() && localX11Answers(display.toStdString());
}

// Without a graphics device OpenGL is only a software rasteriser, and Qt
// Quick's own software renderer draws the same scene for half the memory. A
// renderer chosen in the environment is left as it is.
void preferSoftwareWithoutGraphicsDevice() {
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) return;
    std::error_code ignored;
    if (std::filesystem::exists("/dev/dri", ignored)) return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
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
    velmora::qt::blockStopSignals();
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // The installed desktop entry, velmora.desktop, names this program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QGuiApplication app(argc, argv);
    velmora::qt::quitOnStopSignals(app);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/app/icon.svg")));
    preferSoftwareWithoutGraphicsDevice();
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
