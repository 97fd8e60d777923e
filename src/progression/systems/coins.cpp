// The coin balance and every change of it, and the record of rating the game.

#include "progression/systems/coins.h"

#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "core_state/date_time_ops.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "model/game_matcher.h"
#include "model/input_entity.h"
#include "model/input_matcher.h"
#include "model/services/view_service.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"
#include "progression/logic/calendar.h"
#include "progression/systems/access.h"
#include "shell/systems/toast.h"

namespace velmora::progression {
namespace {

using core_state::CoreEntity;
using core_state::CoreMatcher;
using model::GameEntity;
using model::GameMatcher;

// Coin balance, written whenever the Credit component changes and read once at start.
constexpr std::string_view kCreditKey = "Credit";
constexpr std::string_view kGamesKey = "TotalGamesAfterCoin";
constexpr std::string_view kWinsKey = "TotalWinsAfterCoin";
constexpr std::string_view kFirstWinKey = "FirstWinOfDay";
// Holds the day together with the number of videos watched on it, as one text made by
// dailyCountText and read by parseDailyCount.
constexpr std::string_view kDailyKey = "DailyCreditAvailableTimes";
constexpr std::string_view kCoinVidKey = "CoinVid";
// Only the presence of this key is tested at start; the 1 stored under it is not read.
constexpr std::string_view kRateKey = "rewardedFromRate";
constexpr int kRatePrize = 300;
// The toast of the coin video once today's videos are all watched.
constexpr shell::ToastText kNoVideoLeftMessage{
    "شما 3 ویدیوی تبلیغاتی امروز را دیده اید. برای تماشای بیشتر فردا سر بزنید..",
    "You have watched today's 3 ad videos. Come back tomorrow to watch more."};
constexpr float kNoVideoLeftSeconds = 5.0F;

// Gives the local day of the year, so a new day begins at local midnight. The number carries no
// year, and callers compare it only for equality.
int today(engine::Engine& engine) {
    return core_state::dayOfYear(core_state::localDateTime(engine.calendar().now()));
}

// Friend-room matches pay and earn nothing unless the switch says otherwise.
bool friendGameExempt(Contexts& contexts, const ProgressionEnv& env) {
    return contexts.core.isOnFriendGame() && !env.manager.DecreaseCreditEvenIFItsFriendGame();
}

// Shared by a won match and an opponent's departure. The coins are only requested here, so
// pushStatistics runs with the win already counted in the preferences but the balance not yet
// raised.
void payWin(Contexts& contexts, ProgressionEnv& env) {
    requestCoins(contexts, kWinCoins);
    Prefs(contexts).add(kWinsKey, 1);
    call(env.pushStatistics);
}

// Pays this player for winning. Online every win pays; offline only the first win of a day does.
ecs::SystemPtr IncreaseCreditWithWinnerSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::Winer)
        .named("IncreaseCreditWithWinnerSystem")
        .where([](GameEntity& e) { return e.hasWiner(); })
        .each([&contexts, env](GameEntity& winner) {
            // Without self the winner cannot be matched to this player, so nothing is paid.
            if (friendGameExempt(contexts, *env) || !contexts.core.hasSelf()) return;
            if (winner.winer().winerPlayerID != contexts.core.self().playerID) return;
            if (!contexts.game.isOfflineGame()) {
                payWin(contexts, *env);
                return;
            }
            // Absent means never paid: the first offline win pays on any day.
            Prefs prefs(contexts);
            const int day = today(env->engine);
            // With day 45 stored, another offline win on day 45 stops here, while one on day 46
            // pays and stores 46. Online wins return earlier and neither use nor change this
            // record.
            if (prefs.has(kFirstWinKey) && prefs.number(kFirstWinKey, 0) == day) return;
            payWin(contexts, *env);
            prefs.setNumber(kFirstWinKey, day);
        });
}

// Takes the entry fee as a negative request, so it passes through the same queue as every gain and
// keeps its place among them. A match exempt as a friend game is left out of the games count as
// well.
ecs::SystemPtr DecreaseCreditWithGameStartSystem(Contexts& contexts, const Env& env) {
    return contexts.core.onAdded(CoreMatcher::PhotonOnlineGameStarting)
        .named("DecreaseCreditWithGameStartSystem")
        .where([](CoreEntity& e) { return e.isPhotonOnlineGameStarting(); })
        .each([&contexts, env](CoreEntity&) {
            if (friendGameExempt(contexts, *env)) return;
            requestCoins(contexts, -kEntryFee);
            Prefs(contexts).add(kGamesKey, 1);
        });
}

// Watches every coin gain of zero or more; no achievement depends on coins.
ecs::SystemPtr CreateIncreaseCreditAchWhenIncreaseCreditSystem(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::IncreaseCredit)
        .named("CreateIncreaseCreditAchWhenIncreaseCreditSystem")
        .where([](CoreEntity& e) { return e.hasIncreaseCredit() && e.increaseCredit().value >= 0; })
        .all([](std::span<CoreEntity* const>) {});
}

// Applies every waiting request in the order they were made. It takes them from
// the group, not from what a collector saw, so a request made just before a
// reset of the table (which drops what the reactive systems recorded) is still
// applied in the next pass.
class ChangeCreditWithIncreaseCreditSystem final : public ecs::ExecuteSystem {
  public:
    // The group is fetched once and follows the IncreaseCredit entities from then on, so execute
    // needs no record of what was added.
    explicit ChangeCreditWithIncreaseCreditSystem(Contexts& contexts)
        : contexts_(contexts), requests_(contexts.core.getGroup(CoreMatcher::IncreaseCredit)) {}
    std::string_view name() const override { return "ChangeCreditWithIncreaseCreditSystem"; }
    void execute() override {
        if (requests_.count() == 0) return;
        // Each request is destroyed inside the loop, which takes it out of the group. The loop
        // relies on entities() giving a list that this does not disturb.
        for (CoreEntity* request : requests_.entities()) {
            if (!request->hasIncreaseCredit()) continue;
            const int value = request->increaseCredit().value;
            // The balance is read anew for every request so that they add up. From 1000, requests
            // of 100 and -50 give 1100 and then 1050; CreditBeforeChange ends at 1100, the value
            // before the last request, not before the pass.
            const int before = contexts_.core.hasCredit() ? contexts_.core.credit().Value : 0;
            // Set ahead of Credit so that whatever reacts to the new balance can already find the
            // old one.
            contexts_.core.ReplaceCreditBeforeChange(before);
            // Only real gains get the animation; fees and zero requests change the balance
            // quietly.
            if (value > 0) {
                contexts_.core.createEntity().AddCreditIncreasionAnimation({1, 1, 1});
            }
            contexts_.core.ReplaceCredit(before + value);
            // Destroying the request is what makes it count once. Left alive, it would still be in
            // the group and be applied again in the next pass.
            request->destroy();
        }
    }

  private:
    Contexts& contexts_;
    ecs::GroupOf<CoreEntity> requests_;
};

// Saves the balance after any replacement of Credit, so code that changes it need not write the
// preference.
ecs::SystemPtr SaveCreditInPerfsWhenCreditChange(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::Credit)
        .named("SaveCreditInPerfsWhenCreditChange")
        .where([](CoreEntity& e) { return e.hasCredit(); })
        .each([&contexts](CoreEntity& e) {
            Prefs(contexts).setNumber(kCreditKey, e.credit().Value);
        });
}

ecs::SystemPtr SaveDailyCreditAvailableTimesSystem(Contexts& contexts, const Env& env) {
    return contexts.core.onAdded(CoreMatcher::DailyCreditAvailableTimes)
        .named("SaveDailyCreditAvailableTimesSystem")
        .where([](CoreEntity& e) { return e.hasDailyCreditAvailableTimes(); })
        .each([&contexts, env](CoreEntity& e) {
            // The count is stored as videos watched, not as videos left: 1 remaining is saved as 2
            // watched, and CheckDailyCreditAvailableTimes turns it back with 3 - 2. The 3 must be
            // the same in both places and in its default.
            const int watched = 3 - e.dailyCreditAvailableTimes().RemainingTimes;
            Prefs(contexts).setText(kDailyKey, dailyCountText({today(env->engine), watched}));
        });
}

ecs::SystemPtr LoadCreditAtStart(Contexts& contexts) {
    return ecs::initializeSystem("LoadCreditAtStart", [&contexts] {
        // The starting coins are for a player with no stored balance; a saved 0 stays 0.
        contexts.core.ReplaceCredit(Prefs(contexts).number(kCreditKey, kStartingCoins));
    });
}

// Restores the rating flag from the saved record. Raising it also lets the avatar system in
// avatars_and_profile.cpp check that the rating avatar is owned.
ecs::SystemPtr CreateAlreadyRewardedFromRateWithPrefsInitializeSystem(Contexts& contexts) {
    return ecs::initializeSystem("CreateAlreadyRewardedFromRateWithPrefsInitializeSystem",
                                 [&contexts] {
                                     if (!Prefs(contexts).has(kRateKey)) return;
                                     contexts.core.isAlreadyRewardedFromRate(true);
                                     // The view may not exist yet, and the flag is raised whether
                                     // or not it does.
                                     if (auto* view = morrowView(contexts)) view->TurnOffRateCoin();
                                 });
}

// Writes the lasting record of the rating. The filter limits this to the first time, while the
// flag is still down.
ecs::SystemPtr SetPrefsOnRateFreeCoinGainSystem(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::RateFreeCoin)
        .named("SetPrefsOnRateFreeCoinGainSystem")
        .where([&contexts](CoreEntity& e) {
            return e.isRateFreeCoin() && !contexts.core.isAlreadyRewardedFromRate();
        })
        .each([&contexts](CoreEntity&) { Prefs(contexts).setNumber(kRateKey, 1); });
}

ecs::SystemPtr CreateAlreadyRewardedFromRateWithRateFreeCoinComponentSystem(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::RateFreeCoin)
        .named("CreateAlreadyRewardedFromRateWithRateFreeCoinComponentSystem")
        .where([&contexts](CoreEntity& e) {
            return e.isRateFreeCoin() && !contexts.core.isAlreadyRewardedFromRate();
        })
        .all([&contexts](std::span<CoreEntity* const>) {
            // Raised in the context only; the preference is written by
            // SetPrefsOnRateFreeCoinGainSystem.
            contexts.core.isAlreadyRewardedFromRate(true);
        });
}

}  // namespace

// Asks for a change of balance, with a negative value to charge. Each call makes its own entity,
// so several requests in one pass do not overwrite each other, and Credit stays as it was until
// ChangeCreditWithIncreaseCreditSystem runs.
void requestCoins(Contexts& contexts, int value) {
    contexts.core.createEntity().ReplaceIncreaseCredit(value);
}

// Works out how many coin videos are left today and publishes it. A stored day 120 with count 2
// leaves 1 on day 120, but on day 121 the full 3 are back.
void CheckDailyCreditAvailableTimes(Contexts& contexts, engine::Engine& engine) {
    int remaining = 3;
    const Prefs prefs(contexts);
    const int day = today(engine);
    if (prefs.has(kDailyKey)) {
        // A stored count that does not read counts as none watched.
        const auto stored = parseDailyCount(prefs.text(kDailyKey));
        if (stored && stored->day == day) remaining = 3 - stored->count;
        engine.log().info("this is today: " + std::to_string(day));
        if (stored) {
            engine.log().info("this is the day user watched vid: " + std::to_string(stored->day));
            engine.log().info("this is times watched today: " + std::to_string(stored->count));
        }
    }
    // Replacing the component also triggers the save, so on a new day the old record gives way to
    // today's with none watched.
    contexts.core.ReplaceDailyCreditAvailableTimes(remaining);
}

// Starts a coin video if one is left today, and otherwise shows the toast. The coins are paid by
// the callback handed to the ad request, not by this call.
void WatchVideoToEarnCredit(Contexts& contexts) {
    // A count not yet published reads as 0, so CheckDailyCreditAvailableTimes must have run before
    // a video can be offered.
    const int remaining = contexts.core.hasDailyCreditAvailableTimes()
                              ? contexts.core.dailyCreditAvailableTimes().RemainingTimes
                              : 0;
    if (remaining <= 0) {
        shell::raiseToast(contexts.core, kNoVideoLeftMessage, kNoVideoLeftSeconds, {1, 1, 1, 1});
        return;
    }
    // The callback keeps a reference to contexts, which must still exist when it is called.
    contexts.core.createEntity().ReplacePlayVideoAd([&contexts] {
        // The count is read again because it may have changed since the ad was requested. If two
        // ads were requested with one video left, the first callback pays and the second stops at
        // 0.
        const int left = contexts.core.hasDailyCreditAvailableTimes()
                             ? contexts.core.dailyCreditAvailableTimes().RemainingTimes
                             : 0;
        if (left <= 0) return;
        // The prize is worked out from the count before it is lowered, so the order of these two
        // lines decides the amount.
        requestCoins(contexts, nextVideoCoins(left));
        contexts.core.ReplaceDailyCreditAvailableTimes(left - 1);
        Prefs(contexts).add(kCoinVidKey, 1);
    });
}

// Pays a win when the opponent leaves, with no winner to compare and the same friend-game
// exemption. CreditFeature does not add this system, so it has to be added by whoever wants it to
// run.
ecs::SystemPtr IncreaseCreditWithOpponentLeftOnlineMatchtSystem(Contexts& contexts,
                                                                const Env& env) {
    return contexts.core.onAdded(CoreMatcher::OpponentLeftOnlineMatch)
        .named("IncreaseCreditWithOpponentLeftOnlineMatchtSystem")
        .where([](CoreEntity& e) { return e.isOpponentLeftOnlineMatch(); })
        .each([&contexts, env](CoreEntity&) {
            if (friendGameExempt(contexts, *env)) return;
            payWin(contexts, *env);
        });
}

// Systems are added in the order coins travel: those that request, then the one that applies, then
// the one that saves. Keep new sources of coins ahead of ChangeCreditWithIncreaseCreditSystem so
// their requests need not wait for another pass.
std::unique_ptr<ecs::Feature> CreditFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("CreditFeature");
    feature->add(IncreaseCreditWithWinnerSystem(contexts, env));
    feature->add(DecreaseCreditWithGameStartSystem(contexts, env));
    feature->add(CreateIncreaseCreditAchWhenIncreaseCreditSystem(contexts));
    feature->add(std::make_unique<ChangeCreditWithIncreaseCreditSystem>(contexts));
    feature->add(SaveCreditInPerfsWhenCreditChange(contexts));
    feature->add(SaveDailyCreditAvailableTimesSystem(contexts, env));
    feature->add(LoadCreditAtStart(contexts));
    return feature;
}

// The environment is unnamed because none of these systems calls out through it.
std::unique_ptr<ecs::Feature> FreeCoinFeature(Contexts& contexts, const Env&) {
    auto feature = std::make_unique<ecs::Feature>("FreeCoinFeature");
    feature->add(CreateAlreadyRewardedFromRateWithPrefsInitializeSystem(contexts));
    // The prize the free-coin page offers for rating; no view shows it.
    feature->add(ecs::initializeSystem(
        "SetTheViewsOfFreeCoinPageElementsInitializeSystem",
        [&contexts] { contexts.core.ReplaceFreeCoinPanelPrizeForRate(kRatePrize); }));
    // Must stay ahead of the next system. Both act only while AlreadyRewardedFromRate is unset and
    // the next one sets it, so in the opposite order the rating would not be saved.
    feature->add(SetPrefsOnRateFreeCoinGainSystem(contexts));
    feature->add(CreateAlreadyRewardedFromRateWithRateFreeCoinComponentSystem(contexts));
    // The five-star control opens nothing of its own: the rate control opens the store page.
    feature->add(contexts.input.onAdded(model::InputMatcher::FiveStarRateClicked)
                     .named("OpenAppPageWithFiveStarRateSystem")
                     .where([](model::InputEntity& e) { return e.isFiveStarRateClicked(); })
                     .all([](std::span<model::InputEntity* const>) {}));
    return feature;
}

}  // namespace velmora::progression
