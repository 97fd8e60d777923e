/*
 * Checks the entity contexts and their component accessors directly, with no engine and no frames.
 * The tests cover the order of the component index tables, the exact error texts, the difference
 * between going through a context and going through an entity, and the upkeep of listener lists.
 * Each test makes its own Contexts, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core_state/core_components.h"
#include "core_state/core_components_lookup.h"
#include "core_state/core_matcher.h"
#include "fake_services.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_components_lookup.h"
#include "model/meta_components.h"
#include "model/ui_components_lookup.h"
#include "platform/ecs/error.h"

namespace velmora::model {
namespace {

using core_state::CoreComponentsLookup;

// Turns an expected failure into text that can be compared. Only ecs::Error is caught; another
// exception escapes and fails the test. An action that succeeds gives "no error", which matches
// none of the texts looked for.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ecs::Error& error) {
        return error.what();
    }
    return "no error";
}

TEST(WorldTest, IndexTablesFollowTheClassNamesWithoutRegardToCase) {
    // These totals are fixed on purpose: adding or removing a component shifts the indexes and
    // must be followed here.
    EXPECT_EQ(CoreComponentsLookup::TotalComponents, 292);
    EXPECT_EQ(GameComponentsLookup::TotalComponents, 139);
    EXPECT_EQ(UIComponentsLookup::TotalComponents, 0);
    EXPECT_EQ(CoreComponentsLookup::CreditBeforeChange + 1,
              CoreComponentsLookup::CreditBeforeChangeListener);
    EXPECT_EQ(CoreComponentsLookup::CreditBeforeChangeListener + 1, CoreComponentsLookup::Credit);
    // The order is that of the full class names, so the suffix takes part: DeckBuiltComponent
    // sorts before DeckComponent because b comes before c, although Deck is the shorter name.
    EXPECT_LT(GameComponentsLookup::DeckBuilt, GameComponentsLookup::Deck);
    EXPECT_LT(GameComponentsLookup::Player2SoorsListener, GameComponentsLookup::Player);
    EXPECT_LT(CoreComponentsLookup::PlayerStatistics, CoreComponentsLookup::Playfab);
    // This pair shows that case is ignored. By character code the capital V of PlayVideoAd would
    // come before the small f of Playfab; without case, f comes first.
    EXPECT_LT(CoreComponentsLookup::PlayfabVirtualCurrencyRechargeTime,
              CoreComponentsLookup::PlayVideoAd);
    EXPECT_EQ(CoreComponentsLookup::componentNames[CoreComponentsLookup::SfxSoundEnable],
              "SfxSoundEnable");
    EXPECT_EQ(CoreComponentsLookup::componentTypes[CoreComponentsLookup::Credit].className,
              "CreditComponent");
    EXPECT_EQ(&core_state::CoreMatcher::Credit, &core_state::CoreMatcher::Credit);
    EXPECT_EQ(core_state::CoreMatcher::Credit.text(), "AllOf(Credit)");

    Contexts contexts;
    EXPECT_EQ(contexts.uI.totalComponents(), 0);
    EXPECT_EQ(contexts.allContexts().front(), &contexts.core);
    EXPECT_EQ(contexts.allContexts().back(), &contexts.uI);
}

TEST(WorldTest, SettingAUniqueComponentTwiceFailsWithItsOwnTexts) {
    Contexts contexts;
    contexts.core.SetCredit(10);
    EXPECT_EQ(failureOf([&] { contexts.core.SetCredit(11); }),
              "Could not set Credit!\nCore already has an entity with CreditComponent!\n"
              "You should check if the context already has a creditEntity before setting it or use "
              "context.ReplaceCredit().");
    // The refused set must leave the first value in place.
    EXPECT_EQ(contexts.core.credit().Value, 10);

    testing::FakeServices fakes;
    contexts.meta.SetSoundService(&fakes.sound);
    // The text carries the class name as it is, here SoundService without the Component ending
    // that CreditComponent and AvatarServiceComponent have.
    EXPECT_EQ(failureOf([&] { contexts.meta.SetSoundService(&fakes.sound); }),
              "Could not set SoundService!\nMeta already has an entity with SoundService!\n"
              "You should check if the context already has a soundServiceEntity before setting it "
              "or use context.ReplaceSoundService().");
    contexts.meta.ReplaceAvatarService(&fakes.avatar);
    EXPECT_NE(failureOf([&] {
                  contexts.meta.SetAvatarService(&fakes.avatar);
              }).find(" already has an entity with AvatarServiceComponent!"),
              std::string::npos);
    EXPECT_EQ(contexts.meta.avatarService().instance, &fakes.avatar);

    contexts.core.createEntity().AddSelf(1);
    contexts.core.createEntity().AddSelf(2);  // the entity accessors do not look at the context
    // With two holders of a unique component the context cannot name one, so even the has-question
    // throws instead of answering true.
    EXPECT_THROW(contexts.core.hasSelf(), ecs::Error);
}

TEST(WorldTest, TheContextsAccessorsOwnWholeEntitiesTheEntitysOnlyOneComponent) {
    Contexts contexts;
    core_state::CoreContext& core = contexts.core;
    core.ReplaceCredit(3);  // creates the entity
    core_state::CoreEntity* holder = core.creditEntity();
    ASSERT_NE(holder, nullptr);
    // A second component on the same entity, there only to show what RemoveCredit takes along. No
    // frame runs, so the null listener is not called.
    holder->AddCreditListener(nullptr);
    core.ReplaceCredit(4);
    EXPECT_EQ(core.creditEntity(), holder);  // replaced in place
    core.RemoveCredit();
    EXPECT_FALSE(holder->isEnabled());  // the list went with it

    core.isOnMainMenu(true);
    core_state::CoreEntity* flag = core.onMainMenuEntity();
    core.isOnMainMenu(true);  // unchanged: nothing happens
    EXPECT_EQ(core.onMainMenuEntity(), flag);
    // Compare RemoveCredit above: the context's accessor destroys the holder, while this one
    // leaves the entity enabled without its flag.
    flag->isOnMainMenu(false);  // the entity's accessor removes only the flag
    EXPECT_TRUE(flag->isEnabled());
    EXPECT_FALSE(core.isOnMainMenu());
    EXPECT_THROW(core.RemoveCredit(), ecs::Error);
    EXPECT_THROW(core.credit(), ecs::Error);
}

TEST(WorldTest, ReplacingFromTheHeldValueAndListenerListsFollowTheirRules) {
    Contexts contexts;
    core_state::CoreEntity& entity = contexts.core.createEntity();
    entity.ReplaceOwnedCardBack("0,1");
    // The new value is built from the one being replaced, and must come out whole as "0,1,7".
    entity.ReplaceOwnedCardBack(entity.ownedCardBack().ownedCardIndexes + ",7");
    EXPECT_EQ(entity.ownedCardBack().ownedCardIndexes, "0,1,7");

    struct Listener : core_state::ICreditListener {
        void OnCredit(core_state::CoreEntity&, int) override {}
    } a, b;
    entity.AddCreditListener(&a);
    // Adding the same listener twice keeps both entries; the list does not filter duplicates.
    entity.AddCreditListener(&a);
    EXPECT_EQ(entity.creditListener().value.size(), 2U);
    entity.RemoveCreditListener(&b);  // not there: the list stays
    EXPECT_EQ(entity.creditListener().value.size(), 2U);
    // Takes out one of the two entries. Had it removed both, the list would be empty and dropped
    // here, and the next call would throw.
    entity.RemoveCreditListener(&a);
    entity.RemoveCreditListener(&a, false);  // empty, but kept
    EXPECT_TRUE(entity.hasCreditListener());
    EXPECT_TRUE(entity.creditListener().value.empty());
    // There is no entry left to remove, but the call still drops the empty list, and with it the
    // component. That is why the same call throws once more at the end.
    entity.RemoveCreditListener(&a);  // empty and not kept
    EXPECT_FALSE(entity.hasCreditListener());
    EXPECT_THROW(entity.RemoveCreditListener(&a), ecs::Error);
}

}  // namespace
}  // namespace velmora::model
