// The award of achievements and the rules that decide when each is earned.

#include <algorithm>

#include "core_state/backend_records.h"
#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "core_state/date_time_ops.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "model/game_matcher.h"
#include "model/seat_sweeps.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"
#include "progression/achievements_service.h"
#include "progression/logic/catalogue.h"
#include "progression/systems/access.h"
#include "progression/systems/features.h"

namespace velmora::progression {

// Awards achievements and holds the rules that decide when they are earned. A rule reacts to one
// component, stops if its key is already in the preferences, and otherwise passes its id and an
// action that writes the key to UpdateProgressedAchievement. That method stores the key, marks the
// tile, logs an event and, for a few ids, celebrates and may grant an avatar. The keys are the
// lasting record: LoadEarned rebuilds the set of earned ids from them at start. AchievementFeature
// binds the service to the contexts and the environment before it adds any rule; unbound, it does
// no more than store and mark.
void AchievementsService::UpdateProgressedAchievement(int achID,
                                                      const std::function<void()>& prefsAction) {
    // The key is written before anything else, so whatever the later steps set off already finds
    // the achievement stored and the rules do not award it again.
    if (prefsAction) prefsAction();
    // Id 9 is marked quietly, without sound or celebration; the listener still hears of it.
    mark(achID, achID != 9);
    if (env_ == nullptr || contexts_ == nullptr) return;
    env_->engine.analytics().logEvent("Achievement" + std::to_string(achID));
    static constexpr std::array<int, 6> kCelebrated = {1, 3, 8, 11, 16, 21};
    // Ids outside the list end here. An avatar in the catalogue is therefore handed out by this
    // method only if its achievement is also in the list.
    if (std::find(kCelebrated.begin(), kCelebrated.end(), achID) == kCelebrated.end()) return;
    playSound(*contexts_, model::SoundClip::win);
    if (celebrate_) celebrate_();
    const Achievement* entry = achievement(achID);
    // An avatar of 0 stands for no prize.
    if (entry == nullptr || entry->avatar == 0) return;
    // User data is uploaded only when grantAvatar returns true.
    if (grantAvatar(*contexts_, entry->avatar)) call(env_->pushUserData);
}

void AchievementsService::LoadEarned() {
    if (contexts_ == nullptr) return;
    const Prefs prefs(*contexts_);
    for (const Achievement& entry : achievements()) {
        // The presence of the key counts, not its value. Passing false keeps the start silent,
        // while the listener is still told about each earned tile.
        if (prefs.has(entry.key)) mark(entry.id, false);
    }
}

void AchievementsService::mark(int id, bool announce) {
    if (achievement(id) == nullptr) return;  // no tile: the key, event and avatar still count
    earned_.insert(id);
    if (announce && contexts_ != nullptr) playSound(*contexts_, model::SoundClip::win);
    if (announce && celebrate_) celebrate_();
    // Called for quiet marks too, with the flag handed on, so the listener can tell a fresh award
    // from one loaded at start.
    if (listener_) listener_(id, announce);
}

std::vector<int> AchievementsService::sortedIds() const {
    // Two passes over the catalogue put the earned ids first and keep catalogue order within both
    // groups. With a catalogue of 1, 2, 3, 4 and 2 and 4 earned, the result is 2, 4, 1, 3.
    std::vector<int> ids;
    for (const Achievement& entry : achievements()) {
        if (isEarned(entry.id)) ids.push_back(entry.id);
    }
    for (const Achievement& entry : achievements()) {
        if (!isEarned(entry.id)) ids.push_back(entry.id);
    }
    return ids;
}

namespace {

using core_state::CoreEntity;
using core_state::CoreMatcher;
using model::GameEntity;
using model::GameMatcher;

// The local seat of the match: 2 against the computer, else Self; none when
// Self is absent.
std::optional<int> localSeat(Contexts& contexts) {
    // Tested before Self, so a Self component that is present during a game against the computer
    // does not change the answer.
    if (contexts.game.isVsBotGame()) return 2;
    if (contexts.core.hasSelf()) return contexts.core.self().playerID;
    return std::nullopt;
}

int otherSeat(int seat) {
    return seat == 1 ? 2 : 1;
}

int score(Contexts& contexts, int seat) {
    // A missing score reads as 0, so an opponent without a score component counts as having no
    // points. Seats other than 1 read the second player's score.
    if (seat == 1) return contexts.game.hasPlayer1Score() ? contexts.game.player1Score().value : 0;
    return contexts.game.hasPlayer2Score() ? contexts.game.player2Score().value : 0;
}

// One rule: a trigger on one component, a filter, whether only counted matches
// (not offline) earn it, and the condition checked when it runs.
template <class E>
ecs::SystemPtr rule(ecs::Context<E>& context, const ecs::Matcher& trigger, std::string name,
                    Contexts& contexts, const Env& env, int id, bool counted,
                    std::function<bool(E&)> filter, std::function<bool()> condition) {
    // The id must be in the catalogue, because the key is taken from its entry at once. The key is
    // copied into a string that the system then owns.
    const Achievement* entry = achievement(id);
    const std::string key(entry->key);
    return context.onAdded(trigger)
        .named(std::move(name))
        .where(std::move(filter))
        .all([&contexts, env, id, key, counted,
              condition = std::move(condition)](std::span<E* const>) {
            Prefs prefs(contexts);
            // Checked on each run and not when the rule is built, so an achievement earned during
            // this session also stops its rule.
            if (prefs.has(key)) return;
            if (counted && contexts.game.isOfflineGame()) return;
            // An empty condition means the filter alone decides; several rules below pass {} for
            // that.
            if (condition && !condition()) return;
            // The award is made once for the whole batch of entities. The key write is handed over
            // as an action, which leaves its place in the order to the service.
            env->achievements.UpdateProgressedAchievement(
                id, [&contexts, key] { Prefs(contexts).setNumber(key, 1); });
        });
}

// Seat twins: the seat-1 member earns only when the local player holds seat 1
// of a peer match; the seat-2 member against the computer or in seat 2.
bool seatTwinHolds(Contexts& contexts, int seat) {
    // The two seats cannot both hold. Against the computer seat 1 is false and seat 2 true, even
    // with Self at 1; in a peer match Self decides, and without Self both are false.
    if (seat == 1)
        return !contexts.game.isVsBotGame() && contexts.core.hasSelf() &&
               contexts.core.self().playerID == 1;
    return contexts.game.isVsBotGame() ||
           (contexts.core.hasSelf() && contexts.core.self().playerID == 2);
}

bool localWon(Contexts& contexts) {
    const auto seat = localSeat(contexts);
    // A true result also means that localSeat has a value. The win rules below rely on this when
    // they dereference the seat after testing localWon.
    return seat && contexts.game.hasWiner() && contexts.game.winer().winerPlayerID == *seat;
}

int loginHour(const Env& env) {
    // Read back from its text form, as the backend's clock gives it.
    const model::PlayfabTimeService& time = env->manager.TimeService();
    return time.Parse(core_state::toNewString(time.GetCurrentTime())).hour;
}

std::optional<int> boardPosition(Contexts& contexts) {
    if (!contexts.core.hasMyWinsLeaderboard()) return std::nullopt;
    const auto& result = contexts.core.myWinsLeaderboard().result;
    // No component, no result and an empty board all give no position, and the rank rules then do
    // not earn. Otherwise the first row is the one that counts.
    if (!result || result->Leaderboard.empty()) return std::nullopt;
    return result->Leaderboard.front().Position;
}

}  // namespace

std::unique_ptr<ecs::Feature> AchievementFeature(Contexts& contexts, const Env& env) {
    // Must come before the rules can fire: their awards go through this service, which needs the
    // contexts for sound and avatars and the environment for the event and the upload.
    env->achievements.bind(contexts, *env);
    auto feature = std::make_unique<ecs::Feature>("AchievementFeature");
    auto& game = contexts.game;
    auto& core = contexts.core;
    using G = GameEntity;
    using C = CoreEntity;
    auto winer = [](G& e) { return e.hasWiner(); };
    auto add = [&feature](ecs::SystemPtr system) { feature->add(std::move(system)); };

    add(rule<G>(game, GameMatcher::Winer, "AchievementFirstOnlineWinSystem", contexts, env, 1, true,
                winer, [&contexts] { return localWon(contexts); }));
    add(rule<G>(game, GameMatcher::Winer, "AchievementFalwlessOnlineWinSystem", contexts, env, 2,
                true, winer, [&contexts] {
                    // The order of the two tests matters: localSeat is dereferenced only after
                    // localWon has shown that there is one.
                    return localWon(contexts) &&
                           score(contexts, otherSeat(*localSeat(contexts))) == 0;
                }));
    add(rule<G>(game, GameMatcher::Winer, "AchievementSuperFalwlessOnlineWinSystem", contexts, env,
                3, true, winer, [&contexts] {
                    const auto seat = localSeat(contexts);
                    // Needs the full 45 to 0. Such a win also meets the two rules above, so one
                    // match can earn ids 1, 2 and 3 together.
                    return localWon(contexts) && score(contexts, *seat) == 45 &&
                           score(contexts, otherSeat(*seat)) == 0;
                }));
    // Pairs of achievement id and number of wins. The names below are matched by position, so both
    // arrays have to grow together and in the same order.
    const std::array<std::pair<int, int>, 5> winCounts = {
        {{4, 5}, {5, 25}, {6, 100}, {7, 500}, {8, 1000}}};
    const std::array<const char*, 5> winNames = {
        "AchievementFiveOnlineWinSystem", "AchievementTwentyFiveOnlineWinSystem",
        "AchievementHundredOnlineWinSystem", "AchievementFiveHundredOnlineWinSystem",
        "AchievementThousandOnlineWinSystem"};
    for (std::size_t i = 0; i < winCounts.size(); ++i) {
        const int at = winCounts[i].second;
        // The comparison is at least, not equal, so a total that arrives in one jump is not
        // missed: a first value of 120 earns ids 4, 5 and 6 at once.
        add(rule<C>(core, CoreMatcher::MyWins, winNames[i], contexts, env, winCounts[i].first,
                    false, [at](C& e) { return e.hasMyWins() && e.myWins().value >= at; }, {}));
    }
    add(rule<C>(
        core, CoreMatcher::CurrentAvatar, "AchievementRateSystem", contexts, env, 9, false,
        [](C& e) { return e.hasCurrentAvatar(); },
        [&contexts] { return contexts.core.currentAvatar().id == kRateAvatar; }));

    // Sweeps, jacks: seat twins on the seat's counter.
    auto soors = [&contexts](int seat) { return model::sweepsOf(contexts.game, seat); };
    // A counter that does not exist yet reads as 0, here and in clubs below.
    auto jacks = [&contexts](int seat) {
        if (seat == 1)
            return contexts.game.hasPlayer1Jacks() ? contexts.game.player1Jacks().value : 0;
        return contexts.game.hasPlayer2Jacks() ? contexts.game.player2Jacks().value : 0;
    };
    auto clubs = [&contexts](int seat) {
        if (seat == 1)
            return contexts.game.hasPlayer1Clubs() ? contexts.game.player1Clubs().value : 0;
        return contexts.game.hasPlayer2Clubs() ? contexts.game.player2Clubs().value : 0;
    };
    // Seat twins come in pairs that share one id and so one key. Whichever earns first stops the
    // other, and seatTwinHolds lets through only the one for the local player's seat.
    add(rule<G>(
        game, GameMatcher::Player1Soors, "AchievementFirstSoorWithPlayer1System", contexts, env, 10,
        true, [](G& e) { return e.hasPlayer1Soors() && e.player1Soors().value > 0; },
        [&contexts] { return seatTwinHolds(contexts, 1); }));
    add(rule<G>(
        game, GameMatcher::Player2Soors, "AchievementFirstSoorWithPlayer2System", contexts, env, 10,
        true, [](G& e) { return e.hasPlayer2Soors() && e.player2Soors().value > 0; },
        [&contexts] { return seatTwinHolds(contexts, 2); }));
    // The filter checks only that the counter exists; the count itself is read when the rule runs
    // and must be exactly 5.
    add(rule<G>(
        game, GameMatcher::Player1Soors, "AchievementFiveSoorWithPlayer1System", contexts, env, 11,
        true, [](G& e) { return e.hasPlayer1Soors(); },
        [&contexts, soors] { return seatTwinHolds(contexts, 1) && soors(1) == 5; }));
    add(rule<G>(
        game, GameMatcher::Player2Soors, "AchievementFiveSoorWithPlayer2System", contexts, env, 11,
        true, [](G& e) { return e.hasPlayer2Soors(); },
        [&contexts, soors] { return seatTwinHolds(contexts, 2) && soors(2) == 5; }));
    add(rule<G>(
        game, GameMatcher::Player1Jacks, "AchievementFourJacksPlayer1System", contexts, env, 12,
        true, [](G& e) { return e.hasPlayer1Jacks(); },
        [&contexts, jacks] { return seatTwinHolds(contexts, 1) && jacks(1) == 4; }));
    add(rule<G>(
        game, GameMatcher::Player2Jacks, "AchievementFourJacksPlayer2System", contexts, env, 12,
        true, [](G& e) { return e.hasPlayer2Jacks(); },
        [&contexts, jacks] { return seatTwinHolds(contexts, 2) && jacks(2) == 4; }));
    // DahLoo names the player it belongs to, so one comparison with the local seat replaces a pair
    // of seat twins. Id 14 below works the same way.
    add(rule<G>(
        game, GameMatcher::DahLoo, "Achievement10LooSystem", contexts, env, 13, true,
        [](G& e) { return e.hasDahLoo(); },
        [&contexts] {
            const auto seat = localSeat(contexts);
            return seat && contexts.game.hasDahLoo() && contexts.game.dahLoo().playerID == *seat;
        }));
    add(rule<G>(
        game, GameMatcher::DoLoo, "Achievement2LooSystem", contexts, env, 14, true,
        [](G& e) { return e.hasDoLoo(); },
        [&contexts] {
            const auto seat = localSeat(contexts);
            return seat && contexts.game.hasDoLoo() && contexts.game.doLoo().playerID == *seat;
        }));
    // Judged when the winner is known, but it does not ask who won: holding both DahLoo and DoLoo
    // is enough, even in a lost match.
    add(rule<G>(game, GameMatcher::Winer, "AchievementBothDahlooAndDolooSystem", contexts, env, 15,
                true, winer, [&contexts] {
                    const auto seat = localSeat(contexts);
                    return seat && contexts.game.hasDahLoo() && contexts.game.hasDoLoo() &&
                           contexts.game.dahLoo().playerID == *seat &&
                           contexts.game.doLoo().playerID == *seat;
                }));
    auto loggedIn = [](C& e) { return e.isPlayfabAuthenticate(); };
    // An exact comparison of version texts at login; any other version text earns nothing. Id 21
    // below uses the same test.
    add(rule<C>(core, CoreMatcher::PlayfabAuthenticate, "AchievementOriginalsSystem", contexts, env,
                16, false, loggedIn, [env] { return env->version == "0.1.0"; }));
    add(rule<C>(core, CoreMatcher::CardBackRewardedFromVideo, "AchievementFirstCardBackSystem",
                contexts, env, 17, false, [](C& e) { return e.hasCardBackRewardedFromVideo(); },
                {}));
    // Counted by distinct ids: a list that holds an id twice does not count it twice.
    add(rule<C>(
        core, CoreMatcher::OwnedCardBack, "AcvhievementTwentyFiveCardBackSystem", contexts, env, 18,
        false, [](C& e) { return e.hasOwnedCardBack(); },
        [&contexts] {
            return distinctIds(contexts.core.ownedCardBack().ownedCardIndexes, ',') >= 25;
        }));
    // Not limited to counted matches, unlike the sweep and jack rules above, so an offline game is
    // not turned away here.
    add(rule<G>(
        game, GameMatcher::Player1Clubs, "Achievement13ClubsForPlayer1System", contexts, env, 19,
        false, [](G& e) { return e.hasPlayer1Clubs() && e.player1Clubs().value == 13; },
        [&contexts, clubs] { return seatTwinHolds(contexts, 1) && clubs(1) == 13; }));
    add(rule<G>(
        game, GameMatcher::Player2Clubs, "Achievement13ClubsForPlayer2System", contexts, env, 19,
        false, [](G& e) { return e.hasPlayer2Clubs() && e.player2Clubs().value == 13; },
        [&contexts, clubs] { return seatTwinHolds(contexts, 2) && clubs(2) == 13; }));
    // Earned at exactly 23 to 22, the narrowest split of the same 45 points that the 45 to 0 rule
    // uses. Offline games are not turned away by this rule.
    add(rule<G>(game, GameMatcher::Winer, "AchievementCloseOnlineWinSystem", contexts, env, 20,
                false, winer, [&contexts] {
                    const auto seat = localSeat(contexts);
                    return localWon(contexts) && score(contexts, *seat) == 23 &&
                           score(contexts, otherSeat(*seat)) == 22;
                }));
    add(rule<C>(core, CoreMatcher::PlayfabAuthenticate, "AchievementNowrooz98System", contexts, env,
                21, false, loggedIn, [env] { return env->version == "0.1.0"; }));
    add(rule<C>(core, CoreMatcher::EnteredOnNowruz99, "AchievementNowrooz99System", contexts, env,
                31, false, [](C& e) { return e.isEnteredOnNowruz99(); }, {}));
    add(rule<C>(core, CoreMatcher::BothFriendsInRoom, "AchievementFriendsSystem", contexts, env, 27,
                false, [](C& e) { return e.isBothFriendsInRoom(); }, {}));
    // Any name that differs from the default counts, including one that differs only in upper and
    // lower case.
    add(rule<C>(
        core, CoreMatcher::PlayerName, "AchievementRenameSystem", contexts, env, 25, false,
        [](C& e) { return e.hasPlayerName(); },
        [&contexts] { return contexts.core.playerName().value != "Guest Player"; }));
    add(rule<C>(core, CoreMatcher::ObtainedAvatarsFromVideo, "AchievementFirsAvatarUnlockedSystem",
                contexts, env, 24, false, [](C& e) { return e.hasObtainedAvatarsFromVideo(); },
                {}));
    add(rule<C>(core, CoreMatcher::PlayfabAuthenticate, "AchievementEarlyBirdSystem", contexts, env,
                23, false, loggedIn, [env] {
                    const int hour = loginHour(env);
                    // Both ends are included and minutes are ignored, so logins from 6:00 to 8:59
                    // count. The hour is looked at on login, not while the game runs on.
                    return hour >= 6 && hour <= 8;
                }));
    add(rule<C>(core, CoreMatcher::PlayfabAuthenticate, "AchievementOwlSystem", contexts, env, 22,
                false, loggedIn, [env] {
                    const int hour = loginHour(env);
                    // The same test for logins from 2:00 to 4:59.
                    return hour >= 2 && hour <= 4;
                }));
    add(rule<C>(
        core, CoreMatcher::MyWinsLeaderboard, "AchievementTop20System", contexts, env, 30, false,
        [](C& e) { return e.hasMyWinsLeaderboard(); },
        [&contexts] {
            const auto position = boardPosition(contexts);
            // Shares its trigger with the top 100 rule below, so one board can earn both: position
            // 15 gives ids 30 and 29, position 60 gives only 29.
            return position && *position <= 20;
        }));
    add(rule<C>(
        core, CoreMatcher::MyWinsLeaderboard, "AchievementTop100System", contexts, env, 29, false,
        [](C& e) { return e.hasMyWinsLeaderboard(); },
        [&contexts] {
            const auto position = boardPosition(contexts);
            return position && *position <= 100;
        }));
    // The keys are read when the systems are initialized and not while the feature is built,
    // because Prefs reports no keys until the save service is registered.
    add(ecs::initializeSystem("LoadAchievementInitializeSystem",
                              [env] { env->achievements.LoadEarned(); }));
    return feature;
}

}  // namespace velmora::progression
