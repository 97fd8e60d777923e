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

#include "core_state/core_context.h"
#include "model/contexts.h"
#include "platform/qt/scene_behaviour.h"
#include "test_phone.h"

Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_TablePlugin)
Q_IMPORT_QML_PLUGIN(Velmora_AppPlugin)

namespace {

struct Size {
    int width;
    int height;
};

const std::vector<Size> kSizes = {{360, 640}, {1080, 1920}, {1080, 2340}};
const std::vector<const char*> kPanels = {
    "optionsPanel",      "profilePanel",
    "tutorialPanel",     "patchNotesPanel",
    "exitPanel",         "quitGamePanel",
    "privacyPanel",      "noInternetPanel",
    "myDisconnectPanel", "opponentDisconnectPanel",
    "abandonedPanel",    "collectedNotice",
    "choiceNotice",      "noCaptureNotice",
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
            // Every page of the tutorial.
            if (QObject* tutorial = panelOf(phone, QStringLiteral("tutorialPanel"))) {
                QMetaObject::invokeMethod(tutorial, "OpenPanel");
                phone.wait(0.8);
                const QQuickItem* box = phone.find(QStringLiteral("tutorialPanelBox"));
                for (int page = 2; box->scale() > 0.99 && phone.tap(QStringLiteral("tutorialNext"));
                     ++page) {
                    phone.wait(0.3);
                    phone.screenshot().save(prefix +
                                            QStringLiteral("tutorialPanel-%1.png").arg(page));
                    ++written;
                }
                QMetaObject::invokeMethod(tutorial, "ClosePanel");
                phone.wait(0.8);
            }
            // The longest toast: too few coins for a match.
            phone.phone().contexts().core.createEntity().isNotEnoughCredit(true);
            phone.wait(0.8);
            phone.screenshot().save(prefix + "toast.png");
            ++written;
            phone.wait(5.0);
            // The table of a match, its statistics and the result panel.
            if (phone.tap(QStringLiteral("playComputerButton"))) {
                phone.wait(4.0);
                phone.screenshot().save(prefix + "table.png");
                phone.tap(QStringLiteral("statisticsButton"));
                phone.wait(0.8);
                phone.screenshot().save(prefix + "statisticsPanel.png");
                if (QObject* stats = panelOf(phone, QStringLiteral("statisticsPanel")))
                    QMetaObject::invokeMethod(stats, "ClosePanel");
                phone.wait(0.8);
                if (QQuickItem* result = phone.find(QStringLiteral("resultPanel"))) {
                    result->setVisible(true);
                    phone.wait(0.3);
                    phone.screenshot().save(prefix + "resultPanel.png");
                    result->setVisible(false);
                }
                written += 3;
            }
        }
    }
    std::printf("velmora-screens: wrote %d screenshots to %s\n", written, argv[1]);
    return 0;
}
