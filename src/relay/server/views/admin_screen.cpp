#include "relay/server/views/admin_screen.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTimer>
#include <csignal>
#include <memory>

#include "relay/server/views/admin_controller.h"
#include "relay/server/views/test_chat_client.h"

namespace velmora::relay {
namespace {

// With a window the window's loop owns the thread; the network loop is run
// from it this often.
constexpr int kNetworkPollMs = 4;
// The most of each turn the network may take before the window's own work.
constexpr std::chrono::microseconds kNetworkBudget{8000};

}  // namespace

int runAdminScreen(int argc, char** argv, net::EventLoop& loop, RelayServerApp& app) {
    QGuiApplication gui(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("velmora-relay"));

    AdminController admin(app);
    std::unique_ptr<TestChatClient> testClient;
    if (app.config().debug) {
        testClient =
            std::make_unique<TestChatClient>(loop, app.config().address, app.config().port,
                                             app.config().transport == net::Transport::Udp);
    }

    QTimer pump;
    QObject::connect(&pump, &QTimer::timeout, [&loop] { loop.pollFor(kNetworkBudget); });
    pump.start(kNetworkPollMs);
    loop.onSignals({SIGINT, SIGTERM}, [](int) { QGuiApplication::quit(); });

    QQmlApplicationEngine engine;
    engine.setInitialProperties({
        {QStringLiteral("admin"), QVariant::fromValue(static_cast<QObject*>(&admin))},
        {QStringLiteral("testClient"),
         QVariant::fromValue(static_cast<QObject*>(testClient.get()))},
    });
    engine.load(QUrl(QStringLiteral("qrc:/relay/qml/AdminScreen.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    const int code = QGuiApplication::exec();
    pump.stop();
    app.StopServer();
    // Let the closing connections be reported before the screen goes.
    loop.poll();
    return code;
}

}  // namespace velmora::relay
