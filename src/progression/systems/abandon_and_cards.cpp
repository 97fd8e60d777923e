// The abandon counter, the card backs, the New-Year loot and the reminders.

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <string_view>

#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "core_state/date_time_ops.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "model/game_matcher.h"
#include "model/services/card_back_service.h"
#include "model/services/life_cycle_service.h"
#include "model/services/notification_service.h"
#include "model/services/view_service.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"
#include "progression/logic/calendar.h"
#include "progression/logic/catalogue.h"
#include "progression/systems/access.h"
#include "progression/systems/features.h"

namespace velmora::progression {
namespace {

using core_state::CoreEntity;
using core_state::CoreMatcher;
using model::GameEntity;
using model::GameMatcher;

// ---- Abandon counter ----

constexpr std::string_view kAbandonKey = "Abandon";

// Abandon changes in these systems go through here, and ReplaceAbandon is what the save, cap and
// clear systems below react to. A write that leaves the number as it was still counts as a change
// for them, so some callers test the value first.
void setAbandon(Contexts& contexts, int value) {
    contexts.core.ReplaceAbandon(value);
}

ecs::SystemPtr SetStartingAbandonOnitializeSystem(Contexts& contexts, const Env& env) {
    return ecs::initializeSystem("SetStartingAbandonOnitializeSystem", [&contexts, env] {
        const Prefs prefs(contexts);
        // Both branches leave the component in place, so later code can rely on a counter being
        // there after start. A stored value that does not read as a number becomes 0 through the
        // fallback, the same as a missing key.
        if (prefs.has(kAbandonKey)) {
            const int value = prefs.number(kAbandonKey, 0);
            setAbandon(contexts, value);
            env->engine.log().info(std::to_string(value) + "this is Abandon on prefs");
        } else {
            setAbandon(contexts, 0);
        }
    });
}

ecs::SystemPtr RemoveAbandonWithOpponentLeftOnlineMatchSystem(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::OpponentLeftOnlineMatch)
        .named("RemoveAbandonWithOpponentLeftOnlineMatchSystem")
        .where([](CoreEntity& e) { return e.isOpponentLeftOnlineMatch(); })
        .all([&contexts](std::span<CoreEntity* const>) {
            // The counter may not exist yet when the opponent leaves, hence the has-test before
            // the read. A value that is already 0 is left alone, which avoids raising Abandon
            // again and a needless save.
            if (contexts.core.hasAbandon() && contexts.core.abandon().value > 0)
                setAbandon(contexts, 0);
        });
}

ecs::SystemPtr IncreaseAbandonWithOnlineRandomSeedSystem(Contexts& contexts, const Env& env) {
    return contexts.core.onAdded(CoreMatcher::OnlineRandomSeed)
        .named("IncreaseAbandonWithOnlineRandomSeedSystem")
        .where([](CoreEntity& e) { return e.hasOnlineRandomSeed(); })
        .all([&contexts, env](std::span<CoreEntity* const>) {
            // Despite the system's name nothing is added up: the counter is set to 2 whatever it
            // held, so two seeds in a row still give 2. Bluetooth games and admin mode leave it
            // untouched.
            if (!contexts.core.isBluetoothGame() && !env->manager.AdminMode())
                setAbandon(contexts, 2);
        });
}

ecs::SystemPtr SetPrefsOnAbandonSystem(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::Abandon)
        .named("SetPrefsOnAbandonSystem")
        .where([](CoreEntity& e) { return e.hasAbandon(); })
        .all([&contexts](std::span<CoreEntity* const>) {
            // Reads the value from the context when the system runs, not from the entity that
            // raised the change, so several changes gathered into one run store the latest number
            // once.
            Prefs(contexts).setNumber(kAbandonKey, contexts.core.abandon().value);
        });
}

ecs::SystemPtr RemoveAbandonWithMatchFinishSystem(Contexts& contexts) {
    // There is no filter and no test of the old value, so a finished match writes 0 even over 0.
    // The save system then stores 0 again, which changes nothing.
    return contexts.game.onAdded(GameMatcher::MatchFinish)
        .named("RemoveAbandonWithMatchFinishSystem")
        .all([&contexts](std::span<GameEntity* const>) { setAbandon(contexts, 0); });
}

ecs::SystemPtr ResetAbandonToTwoIfIsBiggerSystem(Contexts& contexts) {
    // Values above 2 are cut to 2, so 5 becomes 2. The filter leaves 2 itself out; without that,
    // the write below would raise Abandon and select this system again without end.
    return contexts.core.onAdded(CoreMatcher::Abandon)
        .named("ResetAbandonToTwoIfIsBiggerSystem")
        .where([](CoreEntity& e) { return e.hasAbandon() && e.abandon().value > 2; })
        .all([&contexts](std::span<CoreEntity* const>) { setAbandon(contexts, 2); });
}

// The counter never bites: whatever it holds goes back to 0 in the next run.
ecs::SystemPtr RemoveAllAbandonsSinceWeHaveCoinsNowSystem(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::Abandon)
        .named("RemoveAllAbandonsSinceWeHaveCoinsNowSystem")
        .where([](CoreEntity& e) { return e.hasAbandon(); })
        .all([&contexts](std::span<CoreEntity* const>) {
            // The test ends the chain this system starts itself: writing 0 raises Abandon once
            // more, the next run finds 0 and writes nothing. Without it the system would keep
            // waking itself.
            if (contexts.core.abandon().value != 0) setAbandon(contexts, 0);
        });
}

// ---- Card backs ----

constexpr std::string_view kOwnedCardBackKey = "OwnedCardBack";
// Number of the chosen card back, written on each change and read once at start, with 0 when
// nothing is stored.
constexpr std::string_view kCurrentCardBackKey = "CurrentCardBack";
// Text of the time at which a card back was last won from a video. The start system compares its
// calendar day with today, so the writer and the reader must keep using the same text form.
constexpr std::string_view kCardBackDateKey = "CardBackRewardedDate";
// Stored as 1 or 0. A missing key means the player has not chosen yet and counts as allowed.
constexpr std::string_view kCardBackNotificationKey = "CardBackNotification";

ecs::SystemPtr CreateOwnedCardBackInitializeSystem(Contexts& contexts) {
    return ecs::initializeSystem("CreateOwnedCardBackInitializeSystem", [&contexts] {
        // The default list is used only when the key is missing; a stored text wins whatever it
        // contains. The reward and loot systems read this component without testing for it, so it
        // has to exist before either of them runs.
        contexts.core.ReplaceOwnedCardBack(
            Prefs(contexts).text(kOwnedCardBackKey, kDefaultOwnedCardBacks));
    });
}

ecs::SystemPtr CreatCurrentCardBackInitializeSystem(Contexts& contexts) {
    return ecs::initializeSystem("CreatCurrentCardBackInitializeSystem", [&contexts] {
        contexts.core.ReplaceCurrentCardBack(Prefs(contexts).number(kCurrentCardBackKey, 0));
    });
}

ecs::SystemPtr CreateUnlockingCardBackAllowedOnInitializeSystem(Contexts& contexts,
                                                                const Env& env) {
    return ecs::initializeSystem(
        "CreateUnlockingCardBackAllowedOnInitializeSystem", [&contexts, env] {
            const Prefs prefs(contexts);
            // With no stored date nothing has been won yet, so the unlock is open.
            bool allowed = true;
            if (prefs.has(kCardBackDateKey)) {
                // A text that cannot be read is taken as the reader gives it: as
                // today, so no second card back before tomorrow.
                const model::PlayfabTimeService& time = env->manager.TimeService();
                const core_state::TwDateTime won = time.Parse(prefs.text(kCardBackDateKey));
                const core_state::TwDateTime now = time.GetCurrentTime();
                // Compares calendar days, not elapsed time. A win at 23:50 is followed by an open
                // unlock at 00:10, twenty minutes later, while a win at 00:10 keeps it closed
                // until midnight.
                allowed = !(won.year == now.year && won.month == now.month && won.day == now.day);
            }
            // The flag is raised or left alone here, not lowered; lowering it is the job of the
            // system that reacts to a won card back. The day is compared at start, so midnight
            // passing in a running game does not open the unlock by itself.
            if (allowed) contexts.core.isUnlockingCardBackAllowed(true);
        });
}

ecs::SystemPtr SetPrefsWithOwnedCardBackSystem(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::OwnedCardBack)
        .named("SetPrefsWithOwnedCardBackSystem")
        .where([](CoreEntity& e) { return e.hasOwnedCardBack(); })
        .each([&contexts](CoreEntity& e) {
            // Stores the whole list as one comma-separated text, so additions from a video and
            // from the New-Year loot are both saved here without a write of their own.
            Prefs(contexts).setText(kOwnedCardBackKey, e.ownedCardBack().ownedCardIndexes);
        });
}

ecs::SystemPtr SetPrefsWithCurrentCardBackSystem(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::CurrentCardBack)
        .named("SetPrefsWithCurrentCardBackSystem")
        .where([](CoreEntity& e) { return e.hasCurrentCardBack(); })
        .each([&contexts](CoreEntity& e) {
            Prefs(contexts).setNumber(kCurrentCardBackKey, e.currentCardBack().cardIndex);
        });
}

ecs::SystemPtr SetPrefsForCardBackNotificationSystem(Contexts& contexts) {
    // Watches removal as well as adding, because switching the flag off is a choice that must be
    // stored too.
    return contexts.core.onAddedOrRemoved(CoreMatcher::CardBackNotificationAllowed)
        .named("SetPrefsForCardBackNotificationSystem")
        .all([&contexts](std::span<CoreEntity* const>) {
            // The flag is read from the context and the passed entities are ignored: after a
            // removal they no longer carry it.
            const bool allowed = contexts.core.isCardBackNotificationAllowed();
            Prefs(contexts).setNumber(kCardBackNotificationKey, allowed ? 1 : 0);
            // The choice is stored first and does not depend on the view. Before a view service is
            // registered only the toggle on screen is skipped.
            if (auto* view = morrowView(contexts)) view->TurnCardbackNotificationToggle(allowed);
        });
}

ecs::SystemPtr CreateCardBackNotificationAllowedInitializeSystem(Contexts& contexts) {
    return ecs::initializeSystem("CreateCardBackNotificationAllowedInitializeSystem", [&contexts] {
        const Prefs prefs(contexts);
        // No stored choice means the reminder is on. The flag is lowered and then raised, so it
        // ends true whatever it was before.
        if (!prefs.has(kCardBackNotificationKey)) {
            contexts.core.isCardBackNotificationAllowed(false);
            contexts.core.isCardBackNotificationAllowed(true);
        } else {
            // The flag is raised first and lowered again when the store says so. A stored 0 gives
            // true and then false; a stored 1 stays true.
            contexts.core.isCardBackNotificationAllowed(true);
            // The fallback of 1 matters for a stored text that is not a number: it reads as 1 and
            // keeps the reminder on. Numbers other than 1 switch it off.
            if (prefs.number(kCardBackNotificationKey, 1) != 1) {
                contexts.core.isCardBackNotificationAllowed(false);
            }
        }
    });
}

ecs::SystemPtr UpdateOwnedCardBackWithCradBackRewardedFromVideoSystem(Contexts& contexts,
                                                                      const Env& env) {
    return contexts.core.onAdded(CoreMatcher::CardBackRewardedFromVideo)
        .named("UpdateOwnedCardBackWithCradBackRewardedFromVideoSystem")
        .where([](CoreEntity& e) { return e.hasCardBackRewardedFromVideo(); })
        .each([&contexts, env](CoreEntity& e) {
            const int id = e.cardBackRewardedFromVideo().index;
            // Taken as a copy, since the Replace below puts a new value into the very component
            // this text comes from.
            const std::string owned = contexts.core.ownedCardBack().ownedCardIndexes;
            // Winning an id that is already owned leaves the list unchanged and uploads nothing.
            // The return ends the work for this entity alone; other rewards in the same run are
            // still handled.
            if (hasId(owned, ',', id)) return;
            contexts.core.ReplaceOwnedCardBack(appendId(owned, ',', id));
            // The upload follows the Replace, so the hook finds the new id in the component. An
            // empty hook is skipped by call.
            call(env->pushUserData);
        });
}

ecs::SystemPtr RemoveUnlockingCardBackAllowedWithCardBackRewardedFromVideoSystem(
    Contexts& contexts) {
    // One won card back wakes three systems here: one extends the owned list, this one closes the
    // unlock for the running game, and the next stores the date so that it stays closed after a
    // restart on the same day.
    return contexts.core.onAdded(CoreMatcher::CardBackRewardedFromVideo)
        .named("RemoveUnlockingCardBackAllowedWithCardBackRewardedFromVideoSystem")
        .where([](CoreEntity& e) { return e.hasCardBackRewardedFromVideo(); })
        .all([&contexts](std::span<CoreEntity* const>) {
            if (contexts.core.isUnlockingCardBackAllowed())
                contexts.core.isUnlockingCardBackAllowed(false);
        });
}

ecs::SystemPtr SetPrefsForCardBackRewardedFromVideoTimeSystem(Contexts& contexts, const Env& env) {
    return contexts.core.onAdded(CoreMatcher::CardBackRewardedFromVideo)
        .named("SetPrefsForCardBackRewardedFromVideoTimeSystem")
        .where([](CoreEntity& e) { return e.hasCardBackRewardedFromVideo(); })
        .all([&contexts, env](std::span<CoreEntity* const>) {
            // Written for a card back that was already owned too, because this system does not
            // look at the owned list. Such a win also uses up the day.
            Prefs(contexts).setText(
                kCardBackDateKey,
                core_state::toNewString(env->manager.TimeService().GetCurrentTime()));
        });
}

ecs::SystemPtr SendMyCardBackWithOnlineRandomSeedSystem(Contexts& contexts, const Env& env) {
    return contexts.core.onAdded(CoreMatcher::OnlineRandomSeed)
        .named("SendMyCardBackWithOnlineRandomSeedSystem")
        .where([](CoreEntity& e) { return e.hasOnlineRandomSeed(); })
        .all([&contexts, env](std::span<CoreEntity* const>) {
            // Without a peer channel, or before a card back has been loaded, nothing is sent. The
            // index travels as decimal text, for example "7".
            if (env->sendPeer && contexts.core.hasCurrentCardBack()) {
                env->sendPeer(9, std::to_string(contexts.core.currentCardBack().cardIndex));
            }
        });
}

ecs::SystemPtr CreateBotCardBackTimerWithGameStartSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::GameStart)
        .named("CreateBotCardBackTimerWithGameStartSystem")
        .where([](GameEntity& e) { return e.isGameStart(); })
        .all([&contexts](std::span<GameEntity* const>) {
            // Offline and computer opponents send no card back of their own, so a short timer is
            // started and one is drawn when it runs out. In other games no timer is created and
            // the chain below stays idle.
            if (contexts.game.isOfflineGame() || contexts.game.isVsBotGame()) {
                contexts.game.ReplaceBotCardBackTimer(0);
            }
        });
}

ecs::SystemPtr IncreaseBotCardBackWithDeltaTimeSystem(Contexts& contexts, const Env& env) {
    // The system feeds itself: replacing the timer raises BotCardBackTimer again, which selects
    // this system for another step. The chain starts with the 0 written at game start and ends
    // when the timer entity is destroyed.
    return contexts.game.onAdded(GameMatcher::BotCardBackTimer)
        .named("IncreaseBotCardBackWithDeltaTimeSystem")
        .where([](GameEntity& e) { return e.hasBotCardBackTimer(); })
        .each([env](GameEntity& timer) {
            // Adds the frame time to the old value. Frames of 0.1 give 0.1, 0.2 and 0.3, and the
            // third is the first one above the 0.25 limit of the next system.
            timer.ReplaceBotCardBackTimer(timer.botCardBackTimer().value +
                                          env->engine.clock().deltaTime());
        });
}

ecs::SystemPtr CreateBotCardBackAllowedWithBotCardTimerSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::BotCardBackTimer)
        .named("CreateBotCardBackAllowedWithBotCardTimerSystem")
        .where([](GameEntity& e) {
            return e.hasBotCardBackTimer() && e.botCardBackTimer().value > 0.25F;
        })
        .each([&contexts](GameEntity& timer) {
            // Destroying the entity stops the counting, as the step system no longer finds a timer
            // on it. The flag therefore goes on a new entity, and the old one must not be used
            // after this line.
            timer.destroy();
            contexts.game.createEntity().isBotCardBackAllowed(true);
        });
}

int botCardBack(Contexts& contexts, const Env& env) {
    // Smart-bot mode draws from a fixed range of its own and does not consult the card back
    // service.
    if (contexts.core.isSmartBotMode()) return env->engine.random().range(92, 102);
    // A missing service or a null instance counts as an empty list, so the draw works before the
    // service is registered.
    const auto count = static_cast<std::int32_t>(
        contexts.meta.hasCardBackService() && contexts.meta.cardBackService().instance
            ? contexts.meta.cardBackService().instance->cardBackList().size()
            : 0);
    // The upper bound is raised to at least 1, so an empty list gives the bounds 0 and 1 instead
    // of 0 and 0. The result is a number drawn from the size of the list; the ids of the items are
    // not looked up.
    return env->engine.random().range(0, std::max(count, 1));
}

ecs::SystemPtr CreateOpponentCardBackWithBotMatchSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::BotCardBackAllowed)
        .named("CreateOpponentCardBackWithBotMatchSystem")
        .where([&contexts](GameEntity& e) {
            // The game mode is tested when the filter runs, not when the system is built. The
            // offline system below differs from this one in nothing but that flag, so a change to
            // the draw belongs in botCardBack, which both use.
            return e.isBotCardBackAllowed() && contexts.game.isVsBotGame();
        })
        .all([&contexts, env](std::span<GameEntity* const>) {
            contexts.core.ReplaceOpponentCardBack(botCardBack(contexts, env));
        });
}

ecs::SystemPtr CreateOpponentCardBackWithOfflineGameSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::BotCardBackAllowed)
        .named("CreateOpponentCardBackWithOfflineGameSystem")
        .where([&contexts](GameEntity& e) {
            // Twin of the system above for offline games; in either mode the drawn value ends up
            // in the same OpponentCardBack component.
            return e.isBotCardBackAllowed() && contexts.game.isOfflineGame();
        })
        .all([&contexts, env](std::span<GameEntity* const>) {
            contexts.core.ReplaceOpponentCardBack(botCardBack(contexts, env));
        });
}

// ---- New-Year loot ----

constexpr std::string_view kNowruzKey = "ReceveiedNowruz99Loot";
// The same three ids are used twice, once as avatars and once as card backs.
constexpr std::array<int, 3> kNowruzIds = {9000, 9001, 9002};

ecs::SystemPtr GiveActualLootWithGiveNowruz99LootSystem(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::GiveNowruz99Loot)
        .named("GiveActualLootWithGiveNowruz99LootSystem")
        .where([](CoreEntity& e) { return e.isGiveNowruz99Loot(); })
        .each([&contexts](CoreEntity&) {
            // Raising the flag is also what saves the gift: SaveRecievedNowruz99LootSystem reacts
            // to it and writes the key.
            contexts.core.isRecievedNowruz99Prizes(true);
            for (int id : kNowruzIds) grantAvatar(contexts, id);
            for (int id : kNowruzIds) {
                // Read again in each round, because the Replace of the round before has changed
                // the list. With one copy taken before the loop, adding 9001 would drop 9000
                // again. The hasId test keeps a second gift from listing an id twice.
                const std::string owned = contexts.core.ownedCardBack().ownedCardIndexes;
                if (!hasId(owned, ',', id))
                    contexts.core.ReplaceOwnedCardBack(appendId(owned, ',', id));
            }
        });
}

// ---- Reminders ----

model::INotificationService* notifications(Contexts& contexts) {
    // Null both before the service is registered and when its instance is null; callers test the
    // result before using it.
    return contexts.meta.hasNotificationService() ? contexts.meta.notificationService().instance
                                                  : nullptr;
}
// Same contract as notifications: null means there is no service to register with or to leave.
model::ILifeCycleService* lifeCycle(Contexts& contexts) {
    return contexts.meta.hasLifeCycleService() ? contexts.meta.lifeCycleService().Service : nullptr;
}

constexpr const char* kSmallIcon = "ic_stat_em_default";
constexpr const char* kLargeIcon = "ic_large_em_default";
// Repeat codes, passed as the last argument of ScheduleLocalNotification. Only the long-absence
// reminder repeats, and not in test mode.
constexpr int kRepeatNone = 0;
constexpr int kRepeatEveryWeek = 4;

bool readBool(const Prefs& prefs, std::string_view key) {
    // A player who never touched the switch has no key, and the reminder is then on.
    if (!prefs.has(key)) return true;
    // Only "False" switches off; any other text keeps the default.
    std::string text = prefs.text(key);
    // Lower-casing makes "False", "FALSE" and "false" equal. The cast to unsigned char is needed
    // because std::tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII text.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text != "false";
}

ecs::SystemPtr LoadNotificationsAllowedSystem(Contexts& contexts) {
    return ecs::initializeSystem("LoadNotificationsAllowedSystem", [&contexts] {
        // Both switches start raised and are then set from the store, so a stored "False" is a
        // real change from on to off.
        contexts.core.isLocalNotificationAllowed(true);
        contexts.core.isCollectorNotificationAllowed(true);
        const Prefs prefs(contexts);
        contexts.core.isLocalNotificationAllowed(readBool(prefs, "LocalNotifAllowed"));
        contexts.core.isCollectorNotificationAllowed(readBool(prefs, "CollectorNotifAllowed"));
    });
}

// Builds the saving half for one switch. The matcher, the getter and the key must belong to the
// same switch, and the key must be the one LoadNotificationsAllowedSystem reads. The type of the
// last parameter also picks the getter where the flag's name is shared by a getter and a setter.
ecs::SystemPtr SaveFlag(Contexts& contexts, const ecs::Matcher& flag, std::string name,
                        std::string key, bool (core_state::CoreContext::*read)()) {
    return contexts.core.onAddedOrRemoved(flag)
        .named(std::move(name))
        .all([&contexts, key = std::move(key), read](std::span<CoreEntity* const>) {
            // Writes the words readBool understands, so a saved choice survives a restart. The
            // getter is called when the system runs and gives the state after the change.
            Prefs(contexts).setText(key, (contexts.core.*read)() ? "True" : "False");
        });
}

// One reminder, set on every leaving when its switches allow. The first of the
// three cancels what is pending before it sets its own, so a pause followed by
// a quit leaves one of each.
struct Reminder {
    // A view, not a copy: the text has to outlive the system. The string literals used below do.
    std::string_view name;
    bool cancelsPending;
    // Decides for itself whether to set anything; returning without a call to the service means no
    // reminder this time.
    std::function<void(model::INotificationService&, Contexts&, ProgressionEnv&)> schedule;
};

void scheduleBeforeSleep(model::INotificationService& service, Contexts& contexts,
                         ProgressionEnv& env) {
    if (!contexts.core.isLocalNotificationAllowed()) return;
    const core_state::TwDateTime now = env.manager.TimeService().GetCurrentTime();
    // The delay is worked out from the current hour and minute, so it depends on when the player
    // leaves. Test mode replaces it with a fixed 10.
    const int sleep =
        service.isNotificationTestMode() ? 10 : beforeSleepDelay(now.hour, now.minute);
    env.engine.log().info("this is notification time before sleep" + std::to_string(sleep));
    service.ScheduleLocalNotification(sleep, service.dailyNotificationTitleString(),
                                      service.dailyNotificationBodyString(), kSmallIcon, kLargeIcon,
                                      kRepeatNone);
}

void scheduleLongAbsence(model::INotificationService& service, Contexts& contexts,
                         ProgressionEnv&) {
    if (!contexts.core.isLocalNotificationAllowed()) return;
    // Test mode changes two things here, the delay and the repeat: the reminder then comes once
    // after 20 instead of coming back weekly.
    const bool test = service.isNotificationTestMode();
    service.ScheduleLocalNotification(test ? 20 : kLongAbsenceDelay,
                                      service.longAbsenceNotificationTitleString(),
                                      service.longAbsenceNotificationBodyString(), kSmallIcon,
                                      kLargeIcon, test ? kRepeatNone : kRepeatEveryWeek);
}

void scheduleCardBack(model::INotificationService& service, Contexts& contexts,
                      ProgressionEnv& env) {
    // Three conditions have to hold: the general switch, the card back switch, and an unlock still
    // open. The last one is lowered by a won card back, so a player who has had today's is not
    // reminded of it.
    if (!contexts.core.isLocalNotificationAllowed() ||
        !contexts.core.isCardBackNotificationAllowed() ||
        !contexts.core.isUnlockingCardBackAllowed()) {
        return;
    }
    const core_state::TwDateTime now = env.manager.TimeService().GetCurrentTime();
    // The test delays of the three reminders are 10, 20 and 30, so they arrive one after another
    // and can be told apart.
    service.ScheduleLocalNotification(
        service.isNotificationTestMode() ? 30 : cardBackDelay(now.hour, now.minute), "یک پیام جدید",
        "برای باز کردن پشت-کارت امروز کلیک کنید", kSmallIcon, kLargeIcon, kRepeatNone);
}

// Hooks one Reminder into the application's quit event. The registered handler keeps a pointer to
// this object, so the object must stay at its address while registered and take the handler back
// before it goes away. The contexts must outlive it, as the destructor still reads them.
class ReminderSystem final : public ecs::InitializeSystem {
  public:
    ReminderSystem(Contexts& contexts, Env env, Reminder reminder)
        : contexts_(contexts), env_(std::move(env)), reminder_(std::move(reminder)) {}
    ~ReminderSystem() override {
        // A zero id means initialize registered nothing, either because it did not run or because
        // there was no life-cycle service.
        if (model::ILifeCycleService* life = lifeCycle(contexts_); life != nullptr && quit_ != 0) {
            life->RemoveListienerOnApplicationQuit(quit_);
        }
    }
    std::string_view name() const override { return reminder_.name; }
    void initialize() override {
        model::ILifeCycleService* life = lifeCycle(contexts_);
        // Without a life-cycle service at this moment the reminder stays unhooked; nothing here
        // tries again later.
        if (life == nullptr) return;
        quit_ = life->AddListienerOnApplicationQuit([this] {
            // Looked up each time the handler fires, so a notification service registered after
            // initialize is found as well.
            model::INotificationService* service = notifications(contexts_);
            if (service == nullptr) return;
            // Cancelling comes before the schedule function looks at any switch. With reminders
            // switched off, leaving the game therefore still clears those set earlier and sets no
            // new ones.
            if (reminder_.cancelsPending) service->CancelAllPendingLocalNotification();
            reminder_.schedule(*service, contexts_, *env_);
        });
    }

  private:
    Contexts& contexts_;
    Env env_;
    Reminder reminder_;
    model::ILifeCycleService::QuitHandlerId quit_ = 0;
};

// Clears pending reminders at start and on each resume, so that they reach a player who is away
// and not one who is playing. The reminder systems set them again on the next leaving.
class CancellPendingNotificationSystem final : public ecs::InitializeSystem {
  public:
    explicit CancellPendingNotificationSystem(Contexts& contexts) : contexts_(contexts) {}
    std::string_view name() const override { return "CancellPendingNotificationSystem"; }
    void initialize() override {
        if (model::INotificationService* service = notifications(contexts_)) {
            service->CancelAllPendingLocalNotification();
        }
        // Independent of the step above: the resume handler is registered even if there is no
        // notification service yet, and looks for one when it fires.
        if (model::ILifeCycleService* life = lifeCycle(contexts_)) {
            resume_ = life->OnApplicationResume().add([this] {
                if (model::INotificationService* service = notifications(contexts_)) {
                    service->CancelAllPendingLocalNotification();
                }
            });
        }
    }
    ~CancellPendingNotificationSystem() override {
        // The handler captures this object, so it has to be removed before the object is gone.
        // Zero stands for no registration.
        if (model::ILifeCycleService* life = lifeCycle(contexts_);
            life != nullptr && resume_ != 0) {
            life->OnApplicationResume().remove(resume_);
        }
    }

  private:
    Contexts& contexts_;
    model::MulticastAction<>::HandlerId resume_ = 0;
};

}  // namespace

std::unique_ptr<ecs::Feature> AbandonFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("AbandonFeature");
    feature->add(SetStartingAbandonOnitializeSystem(contexts, env));
    feature->add(RemoveAbandonWithOpponentLeftOnlineMatchSystem(contexts));
    feature->add(IncreaseAbandonWithOnlineRandomSeedSystem(contexts, env));
    // Saving, capping and clearing all react to Abandon. The last two write it again, and the save
    // follows those writes too, so a 2 set by a seed ends as 0 in the store once they have
    // settled.
    feature->add(SetPrefsOnAbandonSystem(contexts));
    feature->add(RemoveAbandonWithMatchFinishSystem(contexts));
    feature->add(ResetAbandonToTwoIfIsBiggerSystem(contexts));
    feature->add(RemoveAllAbandonsSinceWeHaveCoinsNowSystem(contexts));
    return feature;
}

std::unique_ptr<ecs::Feature> CardBackFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("CardBackFeature");
    feature->add(CreateOwnedCardBackInitializeSystem(contexts));
    feature->add(CreatCurrentCardBackInitializeSystem(contexts));
    feature->add(CreateUnlockingCardBackAllowedOnInitializeSystem(contexts, env));
    feature->add(SetPrefsWithOwnedCardBackSystem(contexts));
    feature->add(SetPrefsWithCurrentCardBackSystem(contexts));
    feature->add(SetPrefsForCardBackNotificationSystem(contexts));
    feature->add(CreateCardBackNotificationAllowedInitializeSystem(contexts));
    // This system and the next two share the trigger CardBackRewardedFromVideo and do not read
    // each other's results.
    feature->add(UpdateOwnedCardBackWithCradBackRewardedFromVideoSystem(contexts, env));
    feature->add(RemoveUnlockingCardBackAllowedWithCardBackRewardedFromVideoSystem(contexts));
    feature->add(SetPrefsForCardBackRewardedFromVideoTimeSystem(contexts, env));
    feature->add(SendMyCardBackWithOnlineRandomSeedSystem(contexts, env));
    // From here on the systems form one chain: timer created, timer advanced, limit passed, card
    // back drawn for a computer or an offline game.
    feature->add(CreateBotCardBackTimerWithGameStartSystem(contexts));
    feature->add(IncreaseBotCardBackWithDeltaTimeSystem(contexts, env));
    feature->add(CreateBotCardBackAllowedWithBotCardTimerSystem(contexts));
    feature->add(CreateOpponentCardBackWithBotMatchSystem(contexts, env));
    feature->add(CreateOpponentCardBackWithOfflineGameSystem(contexts, env));
    return feature;
}

std::unique_ptr<ecs::Feature> Nowruz99Feature(Contexts& contexts, const Env&) {
    auto feature = std::make_unique<ecs::Feature>("Nowruz99Feature");
    // When the event opens is a scene value; nothing here raises it.
    feature->add(ecs::initializeSystem("CreateEnteredOnNowruz99System", [] {}));
    feature->add(GiveActualLootWithGiveNowruz99LootSystem(contexts));
    feature->add(ecs::initializeSystem("LoadNowruz99RecievedLootSystem", [&contexts] {
        // The presence of the key is enough; its text is not read.
        if (Prefs(contexts).has(kNowruzKey)) contexts.core.isRecievedNowruz99Prizes(true);
    }));
    // Reacts to the flag being raised, not to its removal, so nothing here takes the stored mark
    // away again.
    feature->add(contexts.core.onAdded(CoreMatcher::RecievedNowruz99Prizes)
                     .named("SaveRecievedNowruz99LootSystem")
                     .where([](CoreEntity& e) { return e.isRecievedNowruz99Prizes(); })
                     .all([&contexts](std::span<CoreEntity* const>) {
                         Prefs(contexts).setText(kNowruzKey, "True");
                     }));
    return feature;
}

std::unique_ptr<ecs::Feature> NotificationFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("Notification Service");
    // Loads the two general switches; the card back reminder's own switch is loaded and saved in
    // CardBackFeature.
    feature->add(LoadNotificationsAllowedSystem(contexts));
    feature->add(SaveFlag(contexts, CoreMatcher::LocalNotificationAllowed,
                          "SaveLocalNotificationAllowedSystem", "LocalNotifAllowed",
                          &core_state::CoreContext::isLocalNotificationAllowed));
    feature->add(SaveFlag(contexts, CoreMatcher::CollectorNotificationAllowed,
                          "SaveCollectorNotificationAllowedSystem", "CollectorNotifAllowed",
                          &core_state::CoreContext::isCollectorNotificationAllowed));
    feature->add(std::make_unique<CancellPendingNotificationSystem>(contexts));
    // The one reminder with cancelsPending set must stay ahead of the other two; placed after them
    // it would wipe what they had just set.
    feature->add(std::make_unique<ReminderSystem>(
        contexts, env,
        Reminder{"SendNotificationForBeforeSleepInitializeSystem", true, scheduleBeforeSleep}));
    feature->add(std::make_unique<ReminderSystem>(
        contexts, env,
        Reminder{"SendNotificationForLongAbsenceInitializeSystem", false, scheduleLongAbsence}));
    feature->add(std::make_unique<ReminderSystem>(
        contexts, env,
        Reminder{"SendNotificationForCardBackInitializeSystem", false, scheduleCardBack}));
    return feature;
}

}  // namespace velmora::progression
