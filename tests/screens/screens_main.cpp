// Writes a screenshot of every screen and panel of the game, in both
// languages and at three window sizes, for looking over the look and catching
// clipped or missing text. Usage: velmora-screens OUT_DIR
#include <httplib.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QSvgRenderer>
#include <QTest>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "ads/ads_members.h"
#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "platform/backend/backend_service.h"
#include "platform/engine/frame_clock.h"
#include "platform/qt/scene_behaviour.h"
#include "platform/qt/scene_host.h"
#include "test_phone.h"

#include "app/qml_modules.h"

namespace {

struct Size {
    int width;
    int height;
};

// The first two sizes have the same 9:16 shape at different scales, the second three times the
// first; the third is as wide as the second but taller.
const std::vector<Size> kSizes = {{360, 640}, {1080, 1920}, {1080, 2340}};
// Names without the "Box" ending that panelOf adds. Each is also the file name of its picture, and
// the order is that of the pictures. The leaderboard and statistics panels are absent because main
// opens them through their buttons.
const std::vector<const char*> kPanels = {
    "optionsPanel",
    "profilePanel",
    "tutorialPanel",
    "patchNotesPanel",
    "exitPanel",
    "quitGamePanel",
    "privacyPanel",
    "noInternetPanel",
    "myDisconnectPanel",
    "opponentDisconnectPanel",
    "abandonedPanel",
    "collectedNotice",
    "choiceNotice",
    "noCaptureNotice",
    "leaderboardLoading",
    "globalMessagePanel",
    "personalMessagePanel",
    "banPanel",
    "coinPanel",
    "achievementsPanel",
    "avatarsPanel",
    "cardBackPanel",
    "opponentProfilePanel",
    "avatarWonPanel",
    "allAvatarsPanel",
    "cardBackWonPanel",
    "nowruzPanel",
    "chooserPanel",
    "connectingPanel",
    "searchPanel",
    "friendsPanel",
    "roomPanel",
    "bluetoothPanel",
    "bluetoothGonePanel",
    "rematchSentPanel",
    "rematchReceivedPanel",
    "emojiPanel",
    "crossPromotionPanel",
};

// Serves the promoted sibling's artwork as the studio banner's picture.
struct PromoServer {
    PromoServer() {
        // The artwork is 640 wide on a picture 720 wide, which leaves 40 on either side.
        QImage art(720, 1080, QImage::Format_ARGB32);
        art.fill(QColor("#1d3577"));
        QPainter painter(&art);
        QSvgRenderer(QStringLiteral(":/assets/promo/quenby.svg"))
            .render(&painter, QRectF(40, 340, 640, 240));
        // The painter has to let go of the image before it is saved.
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        art.save(&buffer, "PNG");
        png = bytes.toStdString();
        // The handler runs on the server's thread and reads the member png. That needs no lock,
        // because png is filled before the thread starts and does not change afterwards.
        server.Get("/quenby.png", [this](const httplib::Request&, httplib::Response& answer) {
            answer.set_content(png, "image/png");
        });
        // The system picks a free port. Binding here rather than in the thread makes the port
        // known in time to build the address.
        const int port = server.bind_to_any_port("127.0.0.1");
        address = "http://127.0.0.1:" + std::to_string(port) + "/quenby.png";
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    // listen_after_bind returns only once the server is stopped, so stop has to come before join.
    ~PromoServer() {
        server.stop();
        thread.join();
    }
    // The handler and the thread both hold this object's address, so it must not be copied.
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;
    httplib::Server server;
    std::string png;
    std::string address;
    std::thread thread;
};

// Finds the item that draws the panel, then the behaviour object among its direct children, which
// is what takes OpenPanel and ClosePanel. Gives null if either is absent, so callers test the
// result first.
QObject* panelOf(velmora::testing::TestPhone& phone, const QString& name) {
    QQuickItem* box = phone.find(name + QStringLiteral("Box"));
    if (box == nullptr) return nullptr;
    for (QObject* child : box->children()) {
        if (child->inherits("velmora::shell::MyCustomPanel")) return child;
    }
    return nullptr;
}

// Other players on the phone's own backend, so the boards have rows to show.
void seedBoards(velmora::testing::TestPhone& phone) {
    using velmora::backend::Operation;
    const velmora::engine::CalendarClock calendar;
    // Opens the database file in the phone's own data folder, so the accounts made here turn up on
    // the phone's boards.
    velmora::backend::BackendService service(phone.dataDir() / "backend.sqlite3", {}, calendar);
    // Latin and Persian names are mixed, and two are empty, to show rows of each kind.
    const std::vector<std::pair<const char*, int>> players = {
        {"Shirin", 58},  {"\u0622\u0631\u0634", 51},
        {"Dariush", 47}, {"\u0645\u0647\u0633\u0627", 40},
        {"", 33},        {"Roya", 29},
        {"Kaveh", 21},   {"\u0646\u06cc\u0644\u0648\u0641\u0631", 14},
        {"Babak", 9},    {"", 4}};
    int n = 0;
    // Each player signs in under a device id of its own, "screens-0", "screens-1" and so on, which
    // gives ten separate accounts. The ticket from the sign-in then goes with the calls that set
    // the name and the statistics.
    for (const auto& [name, wins] : players) {
        const auto login = service.call(
            Operation::LoginWithAndroidDeviceID,
            {{"AndroidDeviceId", "screens-" + std::to_string(n++)}, {"CreateAccount", true}},
            std::nullopt);
        const std::string ticket = login.data.value("SessionTicket", "");
        // An empty name is not sent, so that account stays without a display name.
        if (std::string(name).size() > 0) {
            service.call(Operation::UpdateUserTitleDisplayName, {{"DisplayName", name}}, ticket);
        }
        // All three boards are filled from one number: 58 wins give 174 for the week and 29 for
        // the day. The division drops the half, so 33 gives 16.
        service.call(Operation::UpdatePlayerStatistics,
                     {{"Statistics",
                       {{{"StatisticName", "WinKey"}, {"Value", wins}},
                        {{"StatisticName", "WeeklyWins"}, {"Value", wins * 3}},
                        {{"StatisticName", "DailyWins"}, {"Value", wins / 2}}}}},
                     ticket);
    }
}

// Some panels turn the studio's banner rotation when they close; what it shows
// is closed before the next screen.
void closeAds(velmora::testing::TestPhone& phone) {
    // A phone without ad services has nothing to close. Otherwise both the network's ad and the
    // studio's banner are closed, whichever of them is up.
    if (auto* ads = phone.phone().sceneHost().find<velmora::ads::AdServices>()) {
        ads->network().closeShowing();
        ads->selfPromotion().OnSelfBannerExit();
        phone.wait(0.3);
    }
}

// The scene's own transitions (a switch's knob, a colour) run on real time and
// begin with the first frame drawn: draw one, let them end, then take the picture.
void settledShot(velmora::testing::TestPhone& phone, const QString& file) {
    phone.screenshot();
    QTest::qWait(250);
    phone.screenshot().save(file);
}

// Asks each listed panel to close, whether it is open or not, and then waits once for all of them
// together.
void closeAll(velmora::testing::TestPhone& phone) {
    for (const char* name : kPanels) {
        if (QObject* panel = panelOf(phone, QString::fromUtf8(name)))
            QMetaObject::invokeMethod(panel, "ClosePanel");
    }
    phone.wait(1.0);
}

}  // namespace

// Returns 2 without an output folder, 1 if the menu fails to appear in the main run, and 0 at the
// end. Each pairing of size and language gets a phone of its own, so panels and language start
// afresh.
int main(int argc, char** argv) {
    // Both variables must be set before the application object is built, because Qt picks its
    // platform plugin then. With these values no display or graphics card is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    // Tested after the application object is built, since Qt removes the options it recognises
    // from argc and argv.
    if (argc < 2) {
        std::fputs("usage: velmora-screens OUT_DIR\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too and accepts a folder that is already there.
    QDir().mkpath(out);
    int written = 0;
    // Declared outside the loops, so one server lasts longer than all the phones that fetch from
    // it.
    PromoServer promo;
    for (const Size size : kSizes) {
        for (const bool english : {false, true}) {
            velmora::testing::TestPhone phone("screens", false);
            phone.phone().window()->resize(size.width, size.height);
            if (!phone.waitForMenu()) {
                std::fputs("velmora-screens: the menu did not come up\n", stderr);
                return 1;
            }
            // Panels that open by themselves at the start would otherwise cover the menu's picture
            // and its buttons.
            closeAll(phone);
            // Has to come before the leaderboard is opened below, or the board would lack these
            // rows.
            seedBoards(phone);
            if (english) {
                phone.tap(QStringLiteral("englishButton"));
                phone.wait(0.6);
            }
            // At the smallest size in Persian, the menu's file becomes
            // OUT_DIR/360x640-fa-menu.png.
            const QString prefix = QStringLiteral("%1/%2x%3-%4-")
                                       .arg(out)
                                       .arg(size.width)
                                       .arg(size.height)
                                       .arg(english ? "en" : "fa");
            settledShot(phone, prefix + "menu.png");
            ++written;
            // The leaderboards as the menu opens them, with the boards asked for.
            if (phone.tap(QStringLiteral("leaderboardButton"))) {
                phone.wait(2.5);
                settledShot(phone, prefix + "leaderboardPanel.png");
                ++written;
                if (QObject* panel = panelOf(phone, QStringLiteral("leaderboardPanel"))) {
                    QMetaObject::invokeMethod(panel, "ClosePanel");
                }
                phone.wait(0.8);
            }
            // The update prompt, as an optional update shows it.
            if (QQuickItem* prompt = phone.find(QStringLiteral("updateCanvas"))) {
                QQuickItem* dialog = phone.find(QStringLiteral("normalUpdateDialog"));
                prompt->setVisible(true);
                prompt->setOpacity(1.0);
                prompt->setEnabled(true);
                if (dialog != nullptr) dialog->setVisible(true);
                phone.wait(0.2);
                settledShot(phone, prefix + "updatePrompt.png");
                ++written;
                prompt->setVisible(false);
                prompt->setEnabled(false);
                if (dialog != nullptr) dialog->setVisible(false);
            }
            // One panel is open at a time, and each wait lets the opening or closing finish. A
            // name the scene does not have is passed over without a picture.
            for (const char* name : kPanels) {
                QObject* panel = panelOf(phone, QString::fromUtf8(name));
                if (panel == nullptr) continue;
                QMetaObject::invokeMethod(panel, "OpenPanel");
                phone.wait(0.8);
                settledShot(phone, prefix + QString::fromUtf8(name) + ".png");
                ++written;
                QMetaObject::invokeMethod(panel, "ClosePanel");
                phone.wait(0.8);
                closeAds(phone);
            }
            // The name field holding the warning for a name that breaks the rule.
            if (QObject* panel = panelOf(phone, QStringLiteral("profilePanel"))) {
                QMetaObject::invokeMethod(panel, "OpenPanel");
                phone.wait(0.8);
                if (QQuickItem* field = phone.find(QStringLiteral("nameField"))) {
                    field->setProperty("text", QStringLiteral("far too long a name"));
                    // Setting the text from code does not count as finishing an edit, so the
                    // signal is raised by hand to make the field check the name.
                    QMetaObject::invokeMethod(field, "editingFinished");
                    phone.wait(0.2);
                    settledShot(phone, prefix + "profilePanel-nameWarning.png");
                    ++written;
                }
                // The province list open, with a province chosen; the back key closes it.
                phone.phone().contexts().core.ReplaceStateClicked(5);
                phone.wait(0.2);
                if (phone.tap(QStringLiteral("provinceDropDown"))) {
                    phone.wait(0.5);
                    settledShot(phone, prefix + "profilePanel-provinceList.png");
                    ++written;
                    // The back key is pressed with the list open over the panel; the panel itself
                    // stays open for the popup's picture and is closed further down.
                    phone.pressBack();
                    phone.wait(0.5);
                }
                // A new achievement's popup over the open panel.
                phone.phone().contexts().core.ReplacePlayerName("Screens");
                phone.wait(0.6);
                settledShot(phone, prefix + "achievementPopup.png");
                ++written;
                phone.wait(4.0);
                QMetaObject::invokeMethod(panel, "ClosePanel");
                phone.wait(0.8);
                closeAds(phone);
            }
            // The ban notice, as a sign-in with a ban brings it.
            if (auto* backend = phone.phone().contexts().core.playfabEntity()) {
                // Counted from the present moment, so the ban is still running whenever the
                // program is used. The stored text is the end time, a dash and the reason; the
                // time itself is written with slashes and colons, so it holds no dash.
                const QString end = QDateTime::currentDateTime().addDays(45).toString(
                    QStringLiteral("yyyy/MM/dd HH:mm:ss"));
                backend->ReplacePlayfabUserData(
                    {{"Ban", {end.toStdString() + "-Abusive chat", "", ""}}});
                phone.wait(0.8);
                settledShot(phone, prefix + "banPanel-days.png");
                ++written;
                if (QObject* panel = panelOf(phone, QStringLiteral("banPanel")))
                    QMetaObject::invokeMethod(panel, "ClosePanel");
                phone.wait(0.8);
            }
            // The New-Year gift once opened.
            {
                auto& core = phone.phone().contexts().core;
                // The order matters: first the flag, then the request to open the panel, and the
                // request for the prize only after a wait with the panel open. The longer wait
                // after it gives the opening of the gift time to finish.
                core.isEnteredOnNowruz99(true);
                core.createEntity().isOnNowruz99PanelClicked(true);
                phone.wait(0.8);
                core.createEntity().isOnNowruz99PrizeClicked(true);
                phone.wait(3.5);
                settledShot(phone, prefix + "nowruzPrizes.png");
                ++written;
                closeAll(phone);
                closeAds(phone);
            }
            // The house network's placeholder of a rewarded video.
            if (auto* ads = phone.phone().sceneHost().find<velmora::ads::AdServices>()) {
                phone.wait(3.0);
                ads->handler().ShowVideoAd({});
                phone.wait(1.0);
                settledShot(phone, prefix + "housePlaceholder.png");
                ++written;
                // The placeholder is closed before the studio's banner is asked for, so that it
                // does not lie over the next picture.
                ads->network().closeShowing();
                phone.wait(0.5);
                // The studio's own banner, its picture served from loopback.
                auto& core = phone.phone().contexts().core;
                core.createEntity().ReplacePlayfabTitleData(
                    {{"TarnwickSelfPromotionData", promo.address},
                     {"TarnwickSelfPromotionUrl", promo.address},
                     {"TarnwickSelfPromotionBreakTime", "0"}});
                // The picture arrives over HTTP from the server's thread, so its arrival is polled
                // for: at most 100 waits of 0.05 s, or 5 s.
                for (int i = 0; i < 100 && !ads->selfPromotion().picture(0); ++i) phone.wait(0.05);
                // One request may bring up an ad of the network instead of the studio's banner.
                // That ad is closed and the request repeated, up to three times, until the banner
                // shows.
                for (int turn = 0; turn < 3 && !ads->selfPromotion().shown(); ++turn) {
                    core.createEntity().isShowTarnwickSelfPromotionBanner(true);
                    phone.wait(0.3);
                    ads->network().closeShowing();
                    phone.wait(0.3);
                }
                settledShot(phone, prefix + "selfPromotionBanner.png");
                ++written;
                ads->selfPromotion().OnSelfBannerExit();
                phone.wait(0.3);
            }
            // Every page of the tutorial.
            if (QObject* tutorial = panelOf(phone, QStringLiteral("tutorialPanel"))) {
                QMetaObject::invokeMethod(tutorial, "OpenPanel");
                phone.wait(0.8);
                const QQuickItem* box = phone.find(QStringLiteral("tutorialPanelBox"));
                // Numbering starts at 2 because the loop over kPanels has already taken the first
                // page as tutorialPanel.png. The loop ends when the button can no longer be tapped
                // or the box has shrunk below full size, as it does when the panel closes.
                for (int page = 2; box->scale() > 0.99 && phone.tap(QStringLiteral("tutorialNext"));
                     ++page) {
                    phone.wait(0.3);
                    settledShot(phone, prefix + QStringLiteral("tutorialPanel-%1.png").arg(page));
                    ++written;
                }
                QMetaObject::invokeMethod(tutorial, "ClosePanel");
                phone.wait(0.8);
            }
            // The longest toast: too few coins for a match.
            phone.phone().contexts().core.createEntity().isNotEnoughCredit(true);
            phone.wait(0.8);
            settledShot(phone, prefix + "toast.png");
            ++written;
            // Gives the toast time to go away, so that it does not lie over the table's picture.
            phone.wait(5.0);
            // The table of a match, its statistics and the result panel.
            if (phone.tap(QStringLiteral("playComputerButton"))) {
                // Long enough for the menu to fade out and the deal to come to rest.
                phone.wait(4.0);
                settledShot(phone, prefix + "table.png");
                phone.tap(QStringLiteral("statisticsButton"));
                phone.wait(0.8);
                settledShot(phone, prefix + "statisticsPanel.png");
                if (QObject* stats = panelOf(phone, QStringLiteral("statisticsPanel")))
                    QMetaObject::invokeMethod(stats, "ClosePanel");
                phone.wait(0.8);
                if (QQuickItem* result = phone.find(QStringLiteral("resultPanel"))) {
                    // The panel is shown directly rather than by playing a match to its end, so it
                    // appears without a real result behind it.
                    result->setVisible(true);
                    phone.wait(0.3);
                    settledShot(phone, prefix + "resultPanel.png");
                    result->setVisible(false);
                }
                // Counts the table, statistics and result pictures together.
                written += 3;
            }
        }
        // The coin panel of a test build, with its test controls.
        for (const bool english : {false, true}) {
            velmora::testing::TestPhone phone("screens-test-build", true);
            phone.phone().window()->resize(size.width, size.height);
            // Unlike in the main run, a menu that fails to appear skips this one picture and does
            // not end the program.
            if (!phone.waitForMenu()) continue;
            closeAll(phone);
            if (english) {
                phone.tap(QStringLiteral("englishButton"));
                phone.wait(0.6);
            }
            if (QObject* panel = panelOf(phone, QStringLiteral("coinPanel"))) {
                QMetaObject::invokeMethod(panel, "OpenPanel");
                phone.wait(0.8);
                settledShot(phone, QStringLiteral("%1/%2x%3-%4-coinPanel-testBuild.png")
                                       .arg(out)
                                       .arg(size.width)
                                       .arg(size.height)
                                       .arg(english ? "en" : "fa"));
                ++written;
            }
        }
    }
    std::printf("velmora-screens: wrote %d screenshots to %s\n", written, argv[1]);
    return 0;
}
