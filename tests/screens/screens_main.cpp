// Writes a screenshot of every screen and panel of the game, in both
// languages and at three window sizes, for looking over the look and catching
// clipped or missing text. Usage: velmora-screens OUT_DIR
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QQmlEngineExtensionPlugin>
#include <QQuickItem>
#include <cstdio>
#include <string>
#include <vector>

#include "ads/ads_members.h"
#include "platform/qt/scene_behaviour.h"
#include "platform/qt/scene_host.h"
#include "test_phone.h"

Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_AdsPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_AppPlugin)

namespace {

struct Size {
    int width;
    int height;
};

const std::vector<Size> kSizes = {{360, 640}, {1080, 1920}, {1080, 2340}};
const std::vector<const char*> kPanels = {
    "optionsPanel",        "profilePanel",
    "tutorialPanel",       "patchNotesPanel",
    "exitPanel",           "quitGamePanel",
    "privacyPanel",        "noInternetPanel",
    "myDisconnectPanel",   "opponentDisconnectPanel",
    "abandonedPanel",      "collectedNotice",
    "choiceNotice",        "noCaptureNotice",
    "crossPromotionPanel",
};

QObject* panelOf(velmora::testing::TestPhone& phone, const QString& name) {
    QQuickItem* box = phone.find(name + QStringLiteral("Box"));
    if (box == nullptr) return nullptr;
    for (QObject* child : box->children()) {
        if (child->inherits("velmora::shell::MyCustomPanel")) return child;
    }
    return nullptr;
}

void closeAll(velmora::testing::TestPhone& phone) {
    for (const char* name : kPanels) {
        if (QObject* panel = panelOf(phone, QString::fromUtf8(name)))
            QMetaObject::invokeMethod(panel, "ClosePanel");
    }
    phone.wait(1.0);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: velmora-screens OUT_DIR\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    int written = 0;
    for (const Size size : kSizes) {
        for (const bool english : {false, true}) {
            velmora::testing::TestPhone phone("screens", false);
            phone.phone().window()->resize(size.width, size.height);
            if (!phone.waitForMenu()) {
                std::fputs("velmora-screens: the menu did not come up\n", stderr);
                return 1;
            }
            closeAll(phone);
            if (english) {
                phone.tap(QStringLiteral("englishButton"));
                phone.wait(0.6);
            }
            const QString prefix = QStringLiteral("%1/%2x%3-%4-")
                                       .arg(out)
                                       .arg(size.width)
                                       .arg(size.height)
                                       .arg(english ? "en" : "fa");
            phone.screenshot().save(prefix + "menu.png");
            ++written;
            for (const char* name : kPanels) {
                QObject* panel = panelOf(phone, QString::fromUtf8(name));
                if (panel == nullptr) continue;
                QMetaObject::invokeMethod(panel, "OpenPanel");
                phone.wait(0.8);
                phone.screenshot().save(prefix + QString::fromUtf8(name) + ".png");
                ++written;
                QMetaObject::invokeMethod(panel, "ClosePanel");
                phone.wait(0.8);
            }
            // The house network's placeholder of a rewarded video.
            if (auto* ads = phone.phone().sceneHost().find<velmora::ads::AdServices>()) {
                phone.wait(3.0);
                ads->handler().ShowVideoAd({});
                phone.wait(1.0);
                phone.screenshot().save(prefix + "housePlaceholder.png");
                ++written;
                ads->network().closeShowing();
                phone.wait(0.5);
            }
        }
    }
    std::printf("velmora-screens: wrote %d screenshots to %s\n", written, argv[1]);
    return 0;
}
