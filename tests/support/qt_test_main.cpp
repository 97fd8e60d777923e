#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlEngineExtensionPlugin>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_TablePlugin)
Q_IMPORT_QML_PLUGIN(Velmora_BackendPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ProgressionPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_OnlinePlugin)
Q_IMPORT_QML_PLUGIN(Velmora_AppPlugin)

// Tests that need a scene share one application object, off screen.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("QT_QUICK_BACKEND", "software", 0);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
