#include <gtest/gtest.h>

#include <QQuickItem>

#include "test_phone.h"

namespace velmora {
namespace {

using testing::TestPhone;

TEST(Phone, TapsReachTheSceneAndItsViewsThroughRealPointerEvents) {
    TestPhone phone("taps");
    phone.step(2);
    ASSERT_TRUE(phone.tap("tapButton")) << phone.lastFailure().toStdString();
    ASSERT_TRUE(phone.tap("tapButton")) << phone.lastFailure().toStdString();
    phone.step();
    EXPECT_EQ(phone.text("tapCount"), "2");
}

TEST(Phone, HiddenDisabledAndCoveredControlsCannotBeTapped) {
    TestPhone phone("blocked");
    phone.step();
    QQuickItem* button = phone.find("tapButton");
    ASSERT_NE(button, nullptr);

    button->setVisible(false);
    EXPECT_FALSE(phone.tap("tapButton"));
    EXPECT_TRUE(phone.lastFailure().contains("hidden"));
    button->setVisible(true);

    button->setEnabled(false);
    EXPECT_FALSE(phone.tap("tapButton"));
    button->setEnabled(true);

    // The text field's panel laid over the button takes its taps.
    QQuickItem* field = phone.find("nameInput");
    field->setParentItem(button->parentItem());
    field->setPosition(button->position());
    field->setZ(10);
    EXPECT_FALSE(phone.tap("tapButton"));
    EXPECT_TRUE(phone.lastFailure().contains("covered")) << phone.lastFailure().toStdString();
    EXPECT_FALSE(phone.tap("noSuchControl"));
}

TEST(Phone, TakesPersianTyping) {
    TestPhone phone("typing");
    phone.step();
    ASSERT_TRUE(phone.tap("nameInput")) << phone.lastFailure().toStdString();
    phone.type(QStringLiteral("سلام دنیا"));
    EXPECT_EQ(phone.text("nameInput"), QStringLiteral("سلام دنیا"));
}

TEST(Phone, TwoPhonesInOneProcessKeepApartAndARestartKeepsTheData) {
    TestPhone a("phone-a");
    TestPhone b("phone-b");
    a.engine().preferences().setInt("Credit", 40);
    b.engine().preferences().setInt("Credit", 7);
    ASSERT_TRUE(a.tap("tapButton"));
    a.step();
    EXPECT_EQ(a.text("tapCount"), "1");
    EXPECT_EQ(b.text("tapCount"), "0");

    a.restart();
    EXPECT_EQ(a.engine().preferences().getInt("Credit"), 40);
    EXPECT_EQ(b.engine().preferences().getInt("Credit"), 7);
    EXPECT_EQ(a.text("tapCount"), "0");  // a fresh scene
}

TEST(Phone, ScreenshotsShowTheScene) {
    TestPhone phone("shot");
    phone.wait(1.0);  // past the title's fade
    const QImage shot = phone.screenshot();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 540);
    // The table colour fills the top corner; the panel's lapis sits in the middle.
    const QColor corner = shot.pixelColor(5, 5);
    EXPECT_GT(corner.green(), corner.red());
    const QColor middle = shot.pixelColor(shot.width() * 15 / 100, shot.height() * 70 / 100);
    EXPECT_GT(middle.blue(), middle.red());
}

}  // namespace
}  // namespace velmora
