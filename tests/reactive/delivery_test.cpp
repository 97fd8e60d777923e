/*
 * Checks which listeners the generated event groups call, with what values and in which frame, and
 * what the cleanup leaves behind. World builds a whole feature tree, and its step runs one frame:
 * execute, then cleanup. A Recorder sits on entities as a listener and turns calls into text lines
 * that start with the frame number, so the expected lists fix order and timing as well as content.
 * Changes come from the test between steps, from two hooks inside the frame, or from listeners in
 * the middle of a delivery.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core_state/core_components.h"
#include "fake_services.h"
#include "model/all_feature.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "reactive/generated_members.h"

namespace velmora::reactive {
namespace {

using core_state::CoreEntity;
using model::GameEntity;

// A world with the whole feature tree: the generated groups in their places and
// one hook for "game logic" at a member before them and one at the reset
// feature after them.
struct World {
    // Members are destroyed in reverse order, so the feature tree goes before the contexts and
    // services it was built on. The fakes must also stand before service, which is made from them.
    model::Contexts contexts;
    model::testing::FakeServices fakes;
    model::Service service = fakes.record();
    std::function<void()> logic;
    std::function<void()> late;
    std::unique_ptr<model::AllFeature> all;
    int frame = 0;

    World() {
        model::AllFeature::Builders builders;
        addGeneratedMembers(builders);
        // The system looks at the hook again on every run, so a test can set or change it after
        // the tree is built; an empty hook does nothing.
        builders.set(model::AllFeature::Member::TimerFeature,
                     [this](model::Contexts&, model::Service&) {
                         return ecs::executeSystem("logic", [this] {
                             if (logic) logic();
                         });
                     });
        builders.set(model::AllFeature::Member::ResetFeature,
                     [this](model::Contexts&, model::Service&) {
                         return ecs::executeSystem("late", [this] {
                             if (late) late();
                         });
                     });
        all = std::make_unique<model::AllFeature>(contexts, service, builders);
        // Initialised once, before any test adds entities or listeners.
        all->initialize();
    }
    void step() {
        // Counted up before execute, so calls made in the first step are logged as frame 1.
        ++frame;
        all->execute();
        all->cleanup();
    }
};

// Writes down every call as "<frame> <event> <detail>".
class Recorder : public core_state::ICreditListener,
                 public core_state::IIncreaseCreditListener,
                 public core_state::IMusicEnableListener,
                 public core_state::IMusicEnableRemovedListener,
                 public model::ITurnListener,
                 public model::IHiddenCardListener,
                 public model::IHiddenCardRemovedListener,
                 public model::IEmptyTableRemovedListener {
  public:
    explicit Recorder(World& world, std::string tag = "") : world_(world), tag_(std::move(tag)) {}
    // Must point to a log before the first step that reaches this recorder, since note writes
    // through it without a check.
    std::vector<std::string>* log = nullptr;
    std::function<void()> onCredit;
    std::function<void()> onIncreaseCredit;

    void OnCredit(CoreEntity&, int Value) override {
        // The line is written before the hook runs, so anything the hook sets off appears after it
        // in the log.
        note("Credit " + std::to_string(Value));
        if (onCredit) onCredit();
    }
    void OnIncreaseCredit(CoreEntity&, int value) override {
        note("IncreaseCredit " + std::to_string(value));
        if (onIncreaseCredit) onIncreaseCredit();
    }
    void OnMusicEnable(CoreEntity& e) override {
        // The creation index tells which entity the event speaks of, which matters when a unique
        // flag moves from one entity to another.
        note("MusicEnable e" + std::to_string(e.creationIndex()));
    }
    void OnMusicEnableRemoved(CoreEntity& e) override {
        note("MusicEnableRemoved e" + std::to_string(e.creationIndex()));
    }
    void OnTurn(GameEntity&, int turnID) override { note("Turn " + std::to_string(turnID)); }
    void OnHiddenCard(GameEntity&) override { note("HiddenCard"); }
    void OnHiddenCardRemoved(GameEntity&) override { note("HiddenCardRemoved"); }
    void OnEmptyTableRemoved(GameEntity& e) override {
        // Shows whether the entity handed to the listener still existed at the time of the call or
        // had been destroyed earlier.
        note(std::string("EmptyTableRemoved ") + (e.isEnabled() ? "live" : "destroyed"));
    }

  private:
    void note(const std::string& what) {
        log->push_back(std::to_string(world_.frame) + " " + tag_ + what);
    }
    World& world_;
    std::string tag_;
};

// One row of the table: the steps to run and the complete log they must leave.
struct Case {
    const char* name;
    // Registers what it needs and runs the frames; the recorder writes the log.
    std::function<void(World&, Recorder&, std::vector<std::string>&)> run;
    std::vector<std::string> expected;
};

// Called first in a fresh World, this takes creation index 0, so a flag entity made next is e1 in
// the expected lines.
CoreEntity& listenerEntity(World& w, Recorder& r) {
    CoreEntity& e = w.contexts.core.createEntity();
    e.AddCreditListener(&r);
    e.AddIncreaseCreditListener(&r);
    e.AddMusicEnableListener(&r);
    e.AddMusicEnableRemovedListener(&r);
    return e;
}

// The card carries its own listeners, unlike listenerEntity, which hears about changes on other
// entities. It starts without the flag.
GameEntity& card(World& w, Recorder& r) {
    GameEntity& c = w.contexts.game.createEntity();
    c.AddHiddenCardListener(&r);
    c.AddHiddenCardRemovedListener(&r);
    return c;
}

// The whole log is compared, so an extra call fails a case just as a missing or late one does.
TEST(DeliveryTest, TableOfCases) {
    const std::vector<Case> cases = {
        {"between frames, three replacements: one call with the last value",
         [](World& w, Recorder& r, auto&) {
             listenerEntity(w, r);
             // The group runs once per frame and reads the value as it stands then: 1 and 2 are
             // overwritten before the step, and 3 is told.
             for (int v : {1, 2, 3}) w.contexts.core.ReplaceCredit(v);
             w.step();
         },
         {"1 Credit 3"}},
        {"a replacement with an equal value is an event again",
         [](World& w, Recorder& r, auto&) {
             listenerEntity(w, r);
             w.contexts.core.ReplaceCredit(5);
             w.step();
             // The value is 5 already; replacing it still counts as a change, with no comparison
             // of old and new.
             w.contexts.core.ReplaceCredit(5);
             w.step();
         },
         {"1 Credit 5", "2 Credit 5"}},
        {"game logic of the frame is heard in that frame",
         [](World& w, Recorder& r, auto&) {
             listenerEntity(w, r);
             w.logic = [&w] { w.contexts.core.ReplaceCredit(7); };
             w.step();
         },
         {"1 Credit 7"}},
        {"a change after the event groups is heard in the next frame",
         [](World& w, Recorder& r, auto&) {
             listenerEntity(w, r);
             w.late = [&w] {
                 // The hook runs after the event groups of frame 1, so the 9 waits for the groups
                 // of frame 2.
                 if (w.frame == 1) w.contexts.core.ReplaceCredit(9);
             };
             w.step();
             w.step();
         },
         {"2 Credit 9"}},
        {"a listener's change of a later event is heard in the same frame, of its own in the next",
         [](World& w, Recorder& r, auto&) {
             listenerEntity(w, r);
             r.onCredit = [&w] {
                 // In frame 1 Credit comes before IncreaseCredit, so the new component is still
                 // heard in that frame. Its listener then replaces Credit, whose group has already
                 // run, which gives the Credit 2 of frame 2. Without the frame check, that second
                 // Credit call would add another IncreaseCredit line.
                 if (w.frame == 1) w.contexts.core.createEntity().AddIncreaseCredit(1);
             };
             r.onIncreaseCredit = [&w] { w.contexts.core.ReplaceCredit(2); };
             w.contexts.core.ReplaceCredit(1);
             w.step();
             w.step();
         },
         {"1 Credit 1", "1 IncreaseCredit 1", "2 Credit 2"}},
        {"a Core listener's change of Turn reaches the Game listeners in the same frame",
         [](World& w, Recorder& r, auto&) {
             listenerEntity(w, r);
             w.contexts.game.createEntity().AddTurnListener(&r);
             // The Game event groups run after the Core ones, so the new Turn is picked up on the
             // way through the same frame.
             r.onCredit = [&w] { w.contexts.game.ReplaceTurn(2); };
             w.contexts.core.ReplaceCredit(1);
             w.step();
         },
         {"1 Credit 1", "1 Turn 2"}},
        {"a unique flag set and cleared before its group: only the removal",
         [](World& w, Recorder& r, auto&) {
             listenerEntity(w, r);  // entity 0
             w.contexts.core.isMusicEnable(true);
             // When the group runs, the flag is gone, so no added event is told. The removal is
             // still told, and it names entity 1, which had held the flag.
             w.contexts.core.isMusicEnable(false);
             w.step();
         },
         {"1 MusicEnableRemoved e1"}},
        {"a unique flag cleared and set through the context: added with the new entity, then "
         "removed with the old",
         [](World& w, Recorder& r, auto&) {
             listenerEntity(w, r);
             w.contexts.core.isMusicEnable(true);  // entity 1
             w.step();
             // Clearing through the context gives up entity 1, and setting makes a new one. The
             // added group runs before the removed group, so e2 is logged first although e1 lost
             // the flag earlier.
             w.contexts.core.isMusicEnable(false);
             w.contexts.core.isMusicEnable(true);  // entity 2
             w.step();
         },
         {"1 MusicEnable e1", "2 MusicEnable e2", "2 MusicEnableRemoved e1"}},
        {"a flag cleared and set on one entity: the added event alone; set and cleared: the "
         "removal alone",
         [](World& w, Recorder& r, auto&) {
             GameEntity& c = card(w, r);
             c.isHiddenCard(true);
             w.step();
             // With the entity staying the same, its state at delivery decides: flag on gives the
             // added event, flag off gives the removal, not both.
             c.isHiddenCard(false);
             c.isHiddenCard(true);
             w.step();
             // The flag is still on from the frame before, and it is off by the time of the step,
             // so the removal is what gets told.
             c.isHiddenCard(true);
             c.isHiddenCard(false);
             w.step();
         },
         {"1 HiddenCard", "2 HiddenCard", "3 HiddenCardRemoved"}},
        {"a destroyed entity: the any-target removal is raised with it, the self-target one not",
         [](World& w, Recorder& r, auto&) {
             // This listener sits on an entity of its own and so survives the destruction below.
             // The card's listeners are on the card itself and go with it, which is why no
             // HiddenCardRemoved is expected in frame 2.
             w.contexts.game.createEntity().AddEmptyTableRemovedListener(&r);
             GameEntity& c = card(w, r);
             c.isHiddenCard(true);
             w.contexts.game.isEmptyTable(true);
             w.step();
             c.destroy();
             w.contexts.game.isEmptyTable(false);
             w.step();
         },
         {"1 HiddenCard", "2 EmptyTableRemoved destroyed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new World for each case starts the frame count and the creation indexes from the
        // beginning; the expected lines depend on both.
        World world;
        Recorder recorder(world);
        std::vector<std::string> log;
        recorder.log = &log;
        c.run(world, recorder, log);
        EXPECT_EQ(log, c.expected);
    }
}

// A listener that, when called, leaves its list and puts another in its place.
class Swapper : public core_state::ICreditListener {
  public:
    // Both are kept as references, so the holder and the next listener must outlive this object.
    Swapper(CoreEntity& holder, core_state::ICreditListener& next) : holder_(holder), next_(next) {}
    int calls = 0;
    void OnCredit(CoreEntity&, int) override {
        ++calls;
        // Both edits happen while the delivery is going through this very list.
        holder_.RemoveCreditListener(this);
        holder_.AddCreditListener(&next_);
    }

  private:
    CoreEntity& holder_;
    core_state::ICreditListener& next_;
};

// In frame 1 only the swapper is called, as the listener it adds joins too late for that call. In
// frame 2 the list holds just the new one, so the log has a single line and the swapper's count
// stays at 1.
TEST(DeliveryTest, AListenerListChangedDuringACallTakesEffectFromTheNextChange) {
    World world;
    Recorder next(world, "next ");
    std::vector<std::string> log;
    next.log = &log;
    CoreEntity& holder = world.contexts.core.createEntity();
    Swapper swapper(holder, next);
    holder.AddCreditListener(&swapper);
    world.contexts.core.ReplaceCredit(1);
    world.step();
    world.contexts.core.ReplaceCredit(2);
    world.step();
    EXPECT_EQ(swapper.calls, 1);
    EXPECT_EQ(log, std::vector<std::string>{"2 next Credit 2"});
}

// The first listener raises the credit from 1 to 2 while the delivery is still under way. The
// second must still hear 1, so the value has to be taken before the first call and not read again
// through the component.
TEST(DeliveryTest, AListenerThatReplacesItsComponentDoesNotChangeWhatTheNextOneIsTold) {
    World world;
    std::vector<std::string> log;
    Recorder first(world, "first ");
    Recorder second(world, "second ");
    first.log = second.log = &log;
    CoreEntity& holder = world.contexts.core.createEntity();
    holder.AddCreditListener(&first);
    holder.AddCreditListener(&second);
    first.onCredit = [&world] {
        // The old record goes back to the pool and is filled anew at once.
        world.contexts.core.ReplaceCredit(world.contexts.core.credit().Value + 1);
        // Takes a record from the pool; if the delivery still pointed at the old record, the
        // second listener could be told 99.
        world.contexts.core.createEntity().AddCredit(99);
    };
    world.contexts.core.ReplaceCredit(1);
    world.step();
    EXPECT_EQ(log[0], "1 first Credit 1");
    EXPECT_EQ(log[1], "1 second Credit 1");
}

// Covers the different ends that cleanup has: an entity destroyed whole, a flag taken off an
// entity that stays, and components removed from a card that keeps its Card component.
TEST(CleanupTest, EndsOneFrameRecordsAndKeepsCardsThatLoseTheirHints) {
    World world;
    GameEntity& c = world.contexts.game.createEntity();
    c.AddCard(1, model::CardType::Clubs);
    c.AddCardAnimation("Card_View_Draw_Bot");
    c.ReplaceCardPoseInPlayerHand(0, 4);
    // Two Core entities are made here. The reset one is destroyed at cleanup and the other stays,
    // hence the count of 1 below.
    world.contexts.core.createEntity().isResetGameContext(true);
    world.contexts.core.createEntity().isRateFreeCoin(true);
    // One-frame input is destroyed as an entity, so the input context ends up empty.
    world.contexts.input.createEntity().isFiveStarRateClicked(true);
    world.step();
    EXPECT_TRUE(c.isEnabled());
    EXPECT_TRUE(c.hasCard());
    EXPECT_FALSE(c.hasCardAnimation());
    EXPECT_FALSE(c.hasCardPoseInPlayerHand());
    EXPECT_EQ(world.contexts.core.count(), 1U);  // the RateFreeCoin entity, without the flag
    EXPECT_EQ(world.contexts.input.count(), 0U);
}

}  // namespace
}  // namespace velmora::reactive

namespace velmora::reactive {
namespace {

// Destroys the other toast of the frame when it hears of the first.
class ToastEater : public core_state::IShowGlobalPopUpListener {
  public:
    void OnShowGlobalPopUp(CoreEntity&, const std::string& Message, float,
                           const core_state::Color&) override {
        // Noted before the other toast is destroyed, so the list shows who was heard even if the
        // destruction went wrong.
        heard.push_back(Message);
        if (victim != nullptr) victim->destroy();
        // Cleared after use, so a further call cannot destroy the same entity twice.
        victim = nullptr;
    }
    CoreEntity* victim = nullptr;
    std::vector<std::string> heard;
};

// Both toasts are waiting in the same run when the first one's listener destroys the second. The
// delivery has to check each entity again just before telling of it, or it would read a component
// that is gone.
TEST(DeliveryTest, AnEntityDestroyedByAnEarlierListenerOfTheRunIsSkipped) {
    World world;
    ToastEater eater;
    world.contexts.core.createEntity().AddShowGlobalPopUpListener(&eater);
    world.contexts.core.createEntity().AddShowGlobalPopUp("first", 1.0F, {});
    CoreEntity& second = world.contexts.core.createEntity();
    second.AddShowGlobalPopUp("second", 1.0F, {});
    eater.victim = &second;
    EXPECT_NO_THROW(world.step());
    EXPECT_EQ(eater.heard, std::vector<std::string>{"first"});
    // A further frame shows that the destroyed toast leaves nothing behind that throws later.
    EXPECT_NO_THROW(world.step());
}

// Destroys the other card of the frame when it hears that the first one lost
// its flag.
class CardEater : public model::IHiddenCardRemovedListener {
  public:
    void OnHiddenCardRemoved(GameEntity& card) override {
        // Cards are told apart by creation index, kept as a number so that the list does not
        // depend on the card still being there.
        heard.push_back(card.creationIndex());
        if (victim != nullptr) victim->destroy();
        victim = nullptr;
    }
    GameEntity* victim = nullptr;
    std::vector<int> heard;
};

// The same rule as for the toasts, here for a removed event whose listener sits on the card
// itself.
TEST(DeliveryTest, ACardDestroyedByAnEarlierRemovedListenerOfTheRunIsSkipped) {
    World world;
    CardEater eater;
    GameEntity& first = world.contexts.game.createEntity();
    GameEntity& second = world.contexts.game.createEntity();
    for (GameEntity* card : {&first, &second}) {
        card->isHiddenCard(true);
        card->AddHiddenCardRemovedListener(&eater);
    }
    // Gets the added events out of the way, so the next step carries just the two removals.
    world.step();
    const int firstIndex = first.creationIndex();
    eater.victim = &second;
    // Cleared in this order and without a step in between, so both fall into one run with the
    // first card ahead of its victim.
    first.isHiddenCard(false);
    second.isHiddenCard(false);
    EXPECT_NO_THROW(world.step());
    EXPECT_EQ(eater.heard, std::vector<int>{firstIndex});
    EXPECT_NO_THROW(world.step());
}

}  // namespace
}  // namespace velmora::reactive
