#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

#include "app/qml_modules.h"

// Tests that need a scene share one application object, off screen.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("QT_QUICK_BACKEND", "software", 0);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
