#include <gtest/gtest.h>

#include <QQuickItem>

#include "test_phone.h"

namespace velmora {
namespace {

using testing::TestPhone;

bool shown(TestPhone& phone, const char* panel) {
    const QQuickItem* box = phone.find(QString::fromUtf8(panel) + QStringLiteral("Box"));
    return box != nullptr && box->isVisible() && box->scale() > 0.5;
}

// The first start teaches the game, the second tells what is new in this
// version, and later starts go straight to the menu.
TEST(FirstStarts, TutorialThenPatchNotesThenNothing) {
    TestPhone phone("first-starts");
    ASSERT_TRUE(phone.waitForMenu());
    phone.wait(1.0);
    EXPECT_TRUE(shown(phone, "tutorialPanel"));
    EXPECT_FALSE(shown(phone, "patchNotesPanel"));
    EXPECT_EQ(phone.engine().preferences().getInt("1st"), 1);
    EXPECT_FALSE(phone.engine().preferences().hasKey("Patch 1.0.0 Notes"));

    phone.restart();
    ASSERT_TRUE(phone.waitForMenu());
    phone.wait(1.0);
    EXPECT_FALSE(shown(phone, "tutorialPanel"));
    EXPECT_TRUE(shown(phone, "patchNotesPanel"));
    EXPECT_EQ(phone.engine().preferences().getInt("Patch 1.0.0 Notes"), 1);

    phone.restart();
    ASSERT_TRUE(phone.waitForMenu());
    phone.wait(1.0);
    EXPECT_FALSE(shown(phone, "tutorialPanel"));
    EXPECT_FALSE(shown(phone, "patchNotesPanel"));
}

// The back key opens the exit confirmation on the menu; the first "quit" asks
// for the exit's ad, the second ends the app.
TEST(FirstStarts, BackKeyOnTheMenuAsksBeforeQuitting) {
    TestPhone phone("back-key");
    ASSERT_TRUE(phone.waitForMenu());
    phone.wait(1.0);
    phone.pressBack();
    phone.wait(0.6);
    EXPECT_TRUE(shown(phone, "exitPanel"));
    ASSERT_TRUE(phone.tap("exitCancel")) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    EXPECT_FALSE(shown(phone, "exitPanel"));
}

}  // namespace
}  // namespace velmora
