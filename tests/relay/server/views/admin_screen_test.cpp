// The admin screen loaded off screen over a real server: both pages, a page
// switch by a real tap, thousands of rows kept as a list, not as items, and
// stored messages that move every label at once.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "relay/server/relay_server_app.h"
#include "relay/server/views/admin_controller.h"

// Qt Quick's software renderer keeps glyph and texture caches to the end of
// the process; they are Qt's, not ours. Read by the leak checker of
// sanitizer builds only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Quick.so\nleak:libQt6Gui.so\nleak:libQt6Qml.so\nleak:libfontconfig.so\n";
}

namespace velmora::relay {
namespace {

void tap(QQuickWindow* window, QQuickItem* item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

TEST(AdminScreen, ShowsBothPagesAndThousandsOfRows) {
    int argc = 1;
    char name[] = "admin_screen_test";
    char* argv[] = {name, nullptr};
    QGuiApplication gui(argc, argv);

    net::EventLoop loop;
    RelayServerConfig config;
    config.port = 0;
    config.dataDir = std::filesystem::temp_directory_path() /
                     ("velmora-admin-screen-" + std::to_string(::getpid()));
    RelayServerApp app(loop, config, [](std::string_view, bool) {});
    ASSERT_EQ(app.StartServer(), std::nullopt);
    AdminController admin(app);

    QQmlApplicationEngine engine;
    engine.setInitialProperties(
        {{QStringLiteral("admin"), QVariant::fromValue(static_cast<QObject*>(&admin))}});
    engine.load(QUrl(QStringLiteral("qrc:/relay/qml/AdminScreen.qml")));
    ASSERT_FALSE(engine.rootObjects().isEmpty());
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* relayPage = window->findChild<QQuickItem*>(QStringLiteral("relayPage"));
    auto* chatPage = window->findChild<QQuickItem*>(QStringLiteral("chatPage"));
    ASSERT_TRUE(relayPage && chatPage);
    EXPECT_TRUE(relayPage->isVisible());
    EXPECT_FALSE(chatPage->isVisible());

    constexpr int kRows = 3000;
    for (int i = 0; i < kRows; ++i) {
        RoomView_Server row;
        row.key = static_cast<std::uint64_t>(i);
        row.roomName = "room-" + std::to_string(i);
        row.currentPlayers = "1";
        row.playersDropdown = {std::to_string(i)};
        admin.roomRowChanged(row);
    }
    admin.roomRowRemoved(10);
    QTest::qWait(50);
    auto* roomList = window->findChild<QQuickItem*>(QStringLiteral("roomList"));
    ASSERT_NE(roomList, nullptr);
    EXPECT_EQ(roomList->property("count").toInt(), kRows - 1);
    // Only what is on screen has items.
    auto* contentItem = roomList->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(contentItem, nullptr);
    EXPECT_LT(contentItem->childItems().size(), 100);

    tap(window, window->findChild<QQuickItem*>(QStringLiteral("chatPageButton")));
    QTest::qWait(20);
    EXPECT_TRUE(chatPage->isVisible());
    EXPECT_FALSE(relayPage->isVisible());
    // No test client outside a test build.
    EXPECT_FALSE(window->findChild<QQuickItem*>(QStringLiteral("testClientPanel"))->isVisible());

    // A stored message moves all hundred labels; the list is told once, and a
    // row shows the start of a label of 64 KB, cut at a letter.
    QSignalSpy told(&admin, &AdminController::storedLabelsChanged);
    const std::string persian = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85";  // four letters
    std::string longest = "a";
    while (longest.size() < 65000) longest += persian;
    for (std::size_t i = 0; i < TarnwickMirrorServer_CHAT::kStoredMessages; ++i)
        admin.storedLabelChanged(i, i == 7 ? longest : "hello%\n10:" + std::to_string(i));
    QTest::qWait(20);
    EXPECT_EQ(told.count(), 1);
    const QStringList labels = admin.storedLabels();
    EXPECT_EQ(labels[3], QStringLiteral("hello%\n10:3"));
    EXPECT_LT(labels[7].size(), 1000);
    EXPECT_TRUE(labels[7].startsWith(QString::fromStdString("a" + persian)));
    EXPECT_FALSE(labels[7].contains(QChar::ReplacementCharacter));
    auto* storedList = window->findChild<QQuickItem*>(QStringLiteral("storedList"));
    ASSERT_NE(storedList, nullptr);
    EXPECT_EQ(storedList->property("count").toInt(), 100);

    engine.clearComponentCache();
    std::filesystem::remove_all(config.dataDir);
}

}  // namespace
}  // namespace velmora::relay
