/*
 * Runs the whole app through TestPhone and checks the shell around the game: loading, the feature
 * tree, taps, two phones side by side and screenshots. Tests that tap the menu wait for it first,
 * because the loading screen covers it; one early tap is made on purpose to show that. A refused
 * tap returns false and leaves its reason in lastFailure(), which the assertions search or print.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "model/contexts.h"
#include "model/game_manager.h"
#include "test_phone.h"

namespace velmora {
namespace {

using testing::TestPhone;

TEST(Phone, LoadsTheMainSceneBehindTheLoadingScreenAndStartsTheGame) {
    TestPhone phone("load");
    EXPECT_FALSE(phone.tap("playComputerButton"));  // the loading screen covers the menu
    ASSERT_TRUE(phone.waitForMenu());
    EXPECT_TRUE(phone.phone().gameManager()->started());
    EXPECT_TRUE(phone.phone().contexts().core.isOnMainMenu());
}

TEST(Phone, EveryMemberOfTheGamesFeatureTreeHasItsSystems) {
    TestPhone phone("members");
    ASSERT_TRUE(phone.waitForMenu());
    model::AllFeature& tree = phone.phone().gameManager()->systems();
    ASSERT_EQ(tree.size(), model::AllFeature::kMemberCount);
    std::size_t features = 0;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto* member = dynamic_cast<const ecs::Feature*>(&tree.at(i));
        if (member == nullptr) continue;  // a lone system stands in the tree itself
        ++features;
        // A feature without systems would still count as a member, so the size of the tree alone
        // does not prove that its parts were built.
        EXPECT_GT(member->size(), 0U) << member->name();
    }
    EXPECT_GE(features, tree.size() - 2);  // two members are lone systems
}

TEST(Phone, TapsReachTheSceneThroughRealPointerEvents) {
    TestPhone phone("taps");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    phone.wait(1.0);
    ASSERT_TRUE(phone.tap("optionsButton")) << phone.lastFailure().toStdString();
    phone.wait(0.5);
    EXPECT_TRUE(phone.find("optionsPanelBox")->isVisible());
    EXPECT_FALSE(phone.tap("optionsButton"));  // the backdrop now covers the menu
    EXPECT_TRUE(phone.lastFailure().contains("covered")) << phone.lastFailure().toStdString();
}

TEST(Phone, HiddenAndDisabledControlsCannotBeTapped) {
    TestPhone phone("blocked");
    ASSERT_TRUE(phone.waitForMenu());
    phone.wait(1.0);
    QQuickItem* button = phone.find("helpButton");
    ASSERT_NE(button, nullptr);
    button->setVisible(false);
    EXPECT_FALSE(phone.tap("helpButton"));
    EXPECT_TRUE(phone.lastFailure().contains("hidden"));
    // Shown again before it is disabled, so the next refusal can come from the disabled state
    // alone.
    button->setVisible(true);
    button->setEnabled(false);
    EXPECT_FALSE(phone.tap("helpButton"));
    EXPECT_FALSE(phone.tap("noSuchControl"));
}

TEST(Phone, TwoPhonesInOneProcessKeepApartAndARestartKeepsTheData) {
    TestPhone a("phone-a");
    TestPhone b("phone-b");
    // Both phones are alive and use the same key, so a shared store would give 7 to both.
    a.engine().preferences().setInt("Credit", 40);
    b.engine().preferences().setInt("Credit", 7);
    ASSERT_TRUE(a.waitForMenu());
    ASSERT_TRUE(b.waitForMenu());
    a.restart();
    EXPECT_EQ(a.engine().preferences().getInt("Credit"), 40);
    EXPECT_EQ(b.engine().preferences().getInt("Credit"), 7);
    ASSERT_TRUE(a.waitForMenu());
}

TEST(Phone, ScreenshotsShowTheScene) {
    TestPhone phone("shot");
    ASSERT_TRUE(phone.waitForMenu());
    const QImage shot = phone.screenshot();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 540);
    // A pixel five columns in from the left edge, at half the height.
    const QColor corner = shot.pixelColor(5, shot.height() / 2);
    EXPECT_GT(corner.green(), corner.red());  // the teal table
}

}  // namespace
}  // namespace velmora
