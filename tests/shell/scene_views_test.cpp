#include <gtest/gtest.h>

#include <QQuickItem>

#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "model/game_manager.h"
#include "test_phone.h"

namespace velmora {
namespace {

using testing::TestPhone;

// The views that follow the table attach again after every reset; their
// listeners on the shared Core entity, which no reset touches, stay single.
TEST(SceneViews, ResetsAddNoSecondListenerToTheSharedCoreEntity) {
    TestPhone phone("shared-listeners");
    ASSERT_TRUE(phone.waitForMenu());
    core_state::CoreEntity* shared = phone.phone().contexts().core.coreAllListenerEntity();
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(shared->hasOpponentLeftOnlineMatchListener());
    const auto before = shared->opponentLeftOnlineMatchListener().value.size();
    EXPECT_GE(before, 1U);
    for (int reset = 0; reset < 3; ++reset) {
        phone.phone().gameManager()->ResetGameContext();
        phone.wait(0.1);
    }
    EXPECT_EQ(shared->opponentLeftOnlineMatchListener().value.size(), before);
    EXPECT_EQ(shared->youLeftOnlineMatchListener().value.size(), before);
}

// The views that open notices live outside their hidden panels, so they hear
// of what they show from the first frame on.
TEST(SceneViews, ToastsAndNoticesOpenFromTheFirstFrame) {
    TestPhone phone("notices");
    ASSERT_TRUE(phone.waitForMenu());
    auto& core = phone.phone().contexts().core;
    core.createEntity().AddShowGlobalPopUp("Hello", 1.0F, {});
    phone.wait(0.5);
    const QQuickItem* toast = phone.find(QStringLiteral("toast"));
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_FALSE(phone.text(QStringLiteral("toastText")).isEmpty());

    core.createEntity().isOpponentLeftOnlineMatch(true);
    phone.wait(0.6);
    const QQuickItem* notice = phone.find(QStringLiteral("opponentDisconnectPanelBox"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
}

}  // namespace
}  // namespace velmora
