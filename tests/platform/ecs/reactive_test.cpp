/*
 * Runs reactive systems and feature trees on small contexts and checks which entities reach the
 * callbacks, and when. A change is recorded by the system's collector, which retains the entity
 * until execute() filters the record and hands the entities over in one call. Callbacks write to
 * local logs that the assertions read afterwards. Because pending records keep entities retained,
 * some tests check retain counts or reset the context as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ecs/error.h"
#include "test_world.h"

namespace velmora::ecs::testing {
namespace {

// Records what each run was given, by creation index.
struct Runs {
    std::vector<std::vector<int>> calls;
    // Copies the indices, since an entity object may be destroyed and reused after the run. A call
    // with an empty span would be stored too, so the size of calls counts the calls themselves.
    void operator()(std::span<TestEntity* const> entities) {
        std::vector<int> call;
        for (TestEntity* entity : entities) call.push_back(entity->creationIndex());
        calls.push_back(call);
    }
};

TEST(ReactiveSystemTest, CollectsEachEntityOnceInOrderOfFirstChangeAndReplacementsCount) {
    TestContext context;
    Runs runs;
    // std::ref passes a reference to the local recorder, so the assertions read the same object
    // that the system writes to.
    auto system = context.onAdded(matcherOf(index::Position)).all(std::ref(runs));
    TestEntity& a = context.createEntity();
    TestEntity& b = context.createEntity();
    // Entity b, index 1, changes first and again last. It appears once, at the place of its first
    // change, which gives {1, 0} although a was created earlier.
    b.replacePosition(1);
    a.replacePosition(1);
    b.replacePosition(1);  // an equal value is still a change
    system->execute();
    system->execute();  // nothing recorded: no call
    ASSERT_EQ(runs.calls.size(), 1U);
    EXPECT_EQ(runs.calls[0], (std::vector<int>{1, 0}));
}

TEST(ReactiveSystemTest, FiltersWhenItRunsAndRecordsWhatItChangesForTheNextRun) {
    TestContext context;
    Runs runs;
    auto system = context.onAdded(matcherOf(index::Position))
                      .where([](TestEntity& e) { return e.hasComponent(index::Position); })
                      .all([&](std::span<TestEntity* const> entities) {
                          runs(entities);
                          for (TestEntity* entity : entities)
                              entity->replacePosition(entity->x() + 1);
                      });
    TestEntity& a = context.createEntity();
    TestEntity& b = context.createEntity();
    a.replacePosition(1);
    b.replacePosition(1);
    b.removeComponent(index::Position);  // recorded, but fails the filter by the time it runs
    // Position of a goes from 1 to 2 here, and that write is itself recorded. The second run takes
    // it from 2 to 3, the value checked at the end.
    system->execute();
    system->execute();  // the step's own change, recorded during the call
    ASSERT_EQ(runs.calls.size(), 2U);
    EXPECT_EQ(runs.calls[0], std::vector<int>{0});
    EXPECT_EQ(runs.calls[1], std::vector<int>{0});
    EXPECT_EQ(a.x(), 3);
}

TEST(ReactiveSystemTest, RemovedTriggerSeesDestructionAndSwitchingOffDropsRecords) {
    TestContext context;
    Runs runs;
    auto system = context.onRemoved(matcherOf(index::Marked)).all(std::ref(runs));
    TestEntity& a = context.createEntity();
    a.isMarked(true);
    // Destroying the entity takes its Marked component away, so the removal trigger fires without
    // an explicit isMarked(false).
    a.destroy();
    EXPECT_EQ(context.retainedCount(), 1U);  // held by the collector until the run
    system->execute();
    EXPECT_EQ(runs.calls.size(), 1U);
    EXPECT_EQ(context.retainedCount(), 0U);

    TestEntity& b = context.createEntity();
    b.isMarked(true);
    b.isMarked(false);
    // The removal of b's mark is pending at this point. Switching off discards it and switching on
    // starts empty, so the call count stays at 1.
    system->deactivate();
    system->activate();
    system->execute();
    EXPECT_EQ(runs.calls.size(), 1U);
}

TEST(ReactiveSystemTest, AResetInsideASystemThatSwitchesItOffKeepsLaterChanges) {
    TestContext context;
    TestContext other;  // the context that is reset
    Feature feature("Reset");
    std::vector<int> seen;
    ReactiveSystemBase* self = nullptr;
    auto system =
        context.onAdded(matcherOf(index::Marked)).all([&](std::span<TestEntity* const> entities) {
            seen.push_back(static_cast<int>(entities.size()));
            // Switches off the very system that is running, then on again after the reset. The
            // change made below comes after that and must wait for the next run.
            feature.deactivateReactiveSystems();
            other.reset();
            feature.activateReactiveSystems();
            context.createEntity().isMarked(true);  // after the reset: kept
        });
    // Taken before the move: the feature owns the system from then on, and the pointer stays good
    // as long as the feature lives.
    self = system.get();
    feature.add(std::move(system));
    other.createEntity().addPosition(1);
    context.createEntity().isMarked(true);
    feature.execute();
    EXPECT_TRUE(self->isActive());
    feature.execute();
    // The first run sees the entity marked before it, the second sees the one created during the
    // first. Each was given one entity, so nothing was lost or delivered twice.
    EXPECT_EQ(seen, (std::vector<int>{1, 1}));
    EXPECT_EQ(other.count(), 0U);
}

TEST(FeatureTest, RunsStepsInTreeOrderAndReportsAFailureWithoutStopping) {
    TestContext context;
    std::vector<std::string> order;
    Feature root("Root");
    auto inner = std::make_unique<Feature>("Inner");
    inner->add(executeSystem("second", [&] { order.push_back("second"); }));
    // The given name is what the failure handler receives, so the report points to this system and
    // not to the feature around it.
    inner->add(context.onAdded(matcherOf(index::Name)).named("Thrower").each([&](TestEntity&) {
        throw std::runtime_error("listener failed");
    }));
    root.add(executeSystem("first", [&] { order.push_back("first"); }));
    root.add(initializeSystem("init", [&] { order.push_back("init"); }));
    // Order follows the place in the tree, not the time of construction: the inner steps run
    // between "first" and "third", although they were made before both.
    root.add(std::move(inner));
    root.add(executeSystem("third", [&] { order.push_back("third"); }));
    std::vector<std::string> failures;
    root.setFailureHandler([&](std::string_view system, std::string_view what) {
        // The views are copied into strings, because the text behind them need not outlive the
        // call.
        failures.push_back(std::string(system) + ": " + std::string(what));
    });

    root.initialize();
    TestEntity& entity = context.createEntity();
    entity.replaceName("x");
    root.execute();
    // "init" comes first since initialize() ran before the frame. "third" shows that the steps
    // after the throwing system still ran.
    EXPECT_EQ(order, (std::vector<std::string>{"init", "first", "second", "third"}));
    EXPECT_EQ(failures, std::vector<std::string>{"Thrower: listener failed"});
    EXPECT_EQ(entity.retainCount(), 1U);  // its Name group only: the failed run let go
    root.deactivateReactiveSystems();
    EXPECT_NO_THROW(context.reset());
}

}  // namespace
}  // namespace velmora::ecs::testing
