/*
 * Drives groups, entities, pooled component records, handles and matchers through the small test
 * context, one behaviour per test. Tests that need entities build their own context, so creation
 * indices start at 0 and no pool or group carries over. Changes go in through the typed accessors
 * of the entity, and the outcome is read back from groups, retain counts, record addresses or the
 * text of a thrown error. Several checks depend on a destroyed entity's object staying with its
 * context, which hands it out again as a new entity.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ecs/error.h"
#include "test_world.h"

namespace velmora::ecs::testing {
namespace {

// Turns the iteration order of a group into plain numbers. Addresses would not do for this, since
// an entity object is reused after its destruction while its index changes.
std::vector<int> creationIndices(const Group& group) {
    std::vector<int> out;
    for (Entity* entity : group.entities()) out.push_back(entity->creationIndex());
    return out;
}

TEST(GroupTest, YieldsEntitiesInCreationOrderWhateverTheOrderOfChanges) {
    TestContext context;
    Group& group = context.getGroup(matcherOf(index::Marked)).raw();
    std::vector<TestEntity*> entities;
    for (int i = 0; i < 5; ++i) entities.push_back(&context.createEntity());
    // Marks arrive in the order 3, 0, 4, 1 and entity 2 gets none. The group must still yield 0,
    // 1, 3, 4, so its order follows the creation index and not the moment of joining.
    for (int i : {3, 0, 4, 1}) entities[static_cast<std::size_t>(i)]->isMarked(true);
    EXPECT_EQ(creationIndices(group), (std::vector<int>{0, 1, 3, 4}));

    // A destroyed entity comes back later in the order, whatever its address.
    entities[0]->destroy();
    // Five entities took the indices 0 to 4, so the reused object becomes number 5 and sorts after
    // 4, not back into the first place it held before.
    TestEntity& reused = context.createEntity();
    EXPECT_EQ(&reused, entities[0]);
    reused.isMarked(true);
    EXPECT_EQ(creationIndices(group), (std::vector<int>{1, 3, 4, 5}));
}

TEST(GroupTest, IsOneObjectPerConditionAndFillsFromExistingEntities) {
    TestContext context;
    // The component is there before the group is first asked for, so the count of 1 can only come
    // from the group filling itself when it is made.
    context.createEntity().addPosition(1);
    Group& first = context.getGroup(matcherOf(index::Position)).raw();
    // This matcher is built separately and carries no names, yet it must lead to the same group:
    // the condition is the key, not the matcher object or its names.
    EXPECT_EQ(&first, &context.getGroup(Matcher::allOf({index::Position})).raw());
    EXPECT_EQ(first.count(), 1U);

    Group& free =
        context
            .getGroup(Matcher::allOf({index::Position}).noneOf({index::Marked}).withNames(kNames))
            .raw();
    EXPECT_EQ(free.matcher().text(), "AllOf(Position).NoneOf(Marked)");
    // The one entity matches while it has Position without Marked. Setting the flag breaks the
    // NoneOf part, so the group must drop it at once.
    context.entitiesBase().front()->setFlag(index::Marked, true);
    EXPECT_TRUE(free.empty());
}

TEST(EntityTest, ReportsMisuseAsErrorsThatNameTheComponent) {
    TestContext context;
    TestEntity& entity = context.createEntity();
    entity.addPosition(1);
    // Gives the text of the error, or "no error" when nothing is thrown. None of the fragments
    // searched for occurs in that fallback, so a call that wrongly succeeds fails the check too.
    auto message = [](auto&& action) {
        try {
            action();
        } catch (const Error& error) {
            return error.message();
        }
        return std::string("no error");
    };
    EXPECT_NE(message([&] { entity.addPosition(2); }).find("Cannot add Position"),
              std::string::npos);
    EXPECT_NE(message([&] { entity.removeComponent(index::Name); }).find("Cannot remove Name"),
              std::string::npos);
    EXPECT_NE(message([&] { entity.getComponent(index::Score); }).find("Cannot get Score"),
              std::string::npos);
    // Valid indices run from 0 to 4, so 7 is refused. The record is there only to complete the
    // call.
    EXPECT_NE(message([&] { entity.addComponent(7, context.takeRecord(0)); }).find("out of range"),
              std::string::npos);
    EXPECT_EQ(entity.x(), 1);  // the failed add left the entity as it was

    entity.destroy();
    EXPECT_NE(message([&] { entity.replacePosition(3); }).find("was destroyed"), std::string::npos);
    EXPECT_NE(message([&] { entity.destroy(); }).find("destroyed already"), std::string::npos);

    TestEntity& held = context.createEntity();
    // Retaining is tracked per owner: the same owner may not retain twice, and one that never
    // retained, here the entity itself, may not release.
    held.retain(&context);
    EXPECT_NE(message([&] { held.retain(&context); }).find("retains it already"),
              std::string::npos);
    EXPECT_NE(message([&] { held.release(&held); }).find("does not retain"), std::string::npos);
}

TEST(GroupTest, SingleEntityFailsWhenTwoHoldAUniqueComponent) {
    TestContext context;
    Group& group = context.getGroup(matcherOf(index::Marked)).raw();
    // An empty group answers null; the error is kept for the case of two holders, where no single
    // answer exists.
    EXPECT_EQ(group.singleEntity(), nullptr);
    context.createEntity().isMarked(true);
    context.createEntity().isMarked(true);
    EXPECT_THROW(group.singleEntity(), Error);
}

TEST(EntityTest, FlagsShareOneRecordAndRecordsComeBackFromThePool) {
    TestContext context;
    TestEntity& a = context.createEntity();
    TestEntity& b = context.createEntity();
    a.isMarked(true);
    b.isMarked(true);
    // Marked is registered with true in kTypes and has no fields, so both entities can refer to
    // the same record.
    EXPECT_EQ(&a.getComponent(index::Marked), &b.getComponent(index::Marked));

    a.replaceName("first");
    // Kept for comparing addresses only. What it points to is overwritten once b takes the record
    // from the pool.
    const Component* first = &a.getComponent(index::Name);
    a.replaceName("second");  // the first record goes to the pool...
    b.replaceName("third");   // ...and is filled anew for the next writer
    EXPECT_EQ(&b.getComponent(index::Name), first);
    EXPECT_EQ(b.name(), "third");
}

TEST(EntityTest, APinnedRecordIsNotHandedOutUntilUnpinned) {
    TestContext context;
    TestEntity& entity = context.createEntity();
    entity.replaceName("told");
    const Component& told = entity.getComponent(index::Name);
    {
        // While the pin lives, the replaced record stays out of the pool. The two Name writes
        // below must therefore use other records, and the reference keeps reading "told".
        RecordPin pin(context, index::Name, told);
        entity.replaceName(static_cast<const Name&>(told).value + " again");
        context.createEntity().replaceName("someone else");
        EXPECT_EQ(static_cast<const Name&>(told).value, "told");
        EXPECT_EQ(entity.name(), "told again");
    }
    // The pin ended with the block, so the replaced record is now the one spare. The two newer
    // Name records are still held by their entities.
    EXPECT_EQ(context.spareRecords(index::Name), 1U);
}

TEST(ContextTest, ResetRestartsNumberingAndRefusesWhileACollectorHoldsAnEntity) {
    TestContext context;
    context.createEntity().addPosition(1);
    context.createEntity();
    Trigger trigger = added(matcherOf(index::Position));
    // Collecting starts after entity 0 got its Position, so only the entity made next, index 2, is
    // recorded and retained.
    Collector collector(context, std::span<const Trigger>(&trigger, 1));
    context.createEntity().addPosition(2);

    EXPECT_THROW(context.reset(), Error);  // the collector still holds entity 2
    // The refused reset is not rolled back: the entities are destroyed already, and only the
    // retained one stands in the way of finishing.
    EXPECT_EQ(context.count(), 0U);
    EXPECT_EQ(context.retainedCount(), 1U);

    // Switching the collector off releases its entity, which lets the second reset succeed and
    // numbering start from 0 again.
    collector.deactivate();
    EXPECT_EQ(context.retainedCount(), 0U);
    context.reset();
    EXPECT_EQ(context.createEntity().creationIndex(), 0);
}

TEST(EntityHandleTest, NoticesDestructionReuseAndTheEndOfItsContext) {
    // Declared outside the block so that it outlives the context and can be asked once its
    // entity's memory is gone.
    EntityHandle handle;
    {
        TestContext context;
        TestEntity& entity = context.createEntity();
        handle = EntityHandle(entity);
        EXPECT_EQ(handle.get(), &entity);
        entity.destroy();
        EXPECT_EQ(handle.get(), nullptr);
        TestEntity& again = context.createEntity();
        EXPECT_EQ(&again, &entity);  // the same object, another entity
        // The address matches again, so a handle that compared pointers alone would wrongly accept
        // the new entity as its own.
        EXPECT_EQ(handle.get(), nullptr);
        handle = EntityHandle(again);
        EXPECT_TRUE(handle);
    }
    EXPECT_EQ(handle.get(), nullptr);
}

TEST(MatcherTest, CombinesSingleComponentMatchersOnly) {
    const Matcher either = Matcher::anyOf({matcherOf(index::Name), matcherOf(index::Score)});
    EXPECT_EQ(either.text(), "AnyOf(Name, Score)");
    // Parts given to a combined matcher must name one component each. The first part here names
    // two, so the combination is refused.
    EXPECT_THROW(Matcher::allOf({either, matcherOf(index::Marked)}), Error);
}

}  // namespace
}  // namespace velmora::ecs::testing
