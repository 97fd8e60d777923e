// The win count, the weekly and daily points, the leaderboards, the contact
// e-mail and the social handles.

#include <array>
#include <memory>

#include "backend/backend_screens.h"
#include "backend/logic/backend_answers.h"
#include "backend/systems/backend_features.h"
#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "core_state/state_names.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "model/game_matcher.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"
#include "shell/services/prefs_keys.h"

namespace velmora::backend {
namespace {

using core_state::CoreEntity;
using core_state::CoreMatcher;
using model::Contexts;
using model::GameEntity;
using model::GameMatcher;
using nlohmann::json;

// The stored win count; the board of all-time wins has the same name.
const std::string kWinKey{shell::PrefsKeys::GiveMyWinKey()};
// Holds back only the top rows; the request for the player's own row goes out at once.
constexpr float kTopBoardDelay = 1.0F;
// Counted from StartPosition 0, so the board covers positions 0 to 19.
constexpr int kTopBoardRows = 20;

// --- the win count ---

// The win count as last saved; none saved is none won.
int savedWins(BackendState& state) {
    auto& prefs = state.env().engine.preferences();
    return prefs.hasKey(kWinKey) ? prefs.getInt(kWinKey) : 0;
}

// Puts the saved count into the world at start, so that later wins and the statistics push build
// on it instead of on 0.
ecs::SystemPtr ReplaceMyWinOnInitializeSystem(Contexts& contexts, const SharedState& state) {
    return ecs::initializeSystem("ReplaceMyWinOnInitializeSystem", [&contexts, state] {
        contexts.core.ReplaceMyWins(savedWins(*state));
    });
}

// Adds one win when the winner is this player. Bluetooth games are filtered out and do not touch
// the count.
ecs::SystemPtr SetMyWinWithWinerSystem(Contexts& contexts, const SharedState& state) {
    return contexts.game.onAdded(GameMatcher::Winer)
        .named("SetMyWinWithWinerSystem")
        .where(
            [&contexts](GameEntity& e) { return e.hasWiner() && !contexts.core.isBluetoothGame(); })
        .all([&contexts, state](std::span<GameEntity* const>) {
            state->info("begaii1");
            // The handler reads the world's winner rather than the entities passed in, so it
            // checks again that the winner and the own player are still there.
            if (!contexts.game.hasWiner() || !contexts.core.hasSelf()) return;
            if (contexts.game.winer().winerPlayerID != contexts.core.self().playerID) return;
            // Runs once for the whole batch, so several matching entities still add one win. With
            // no count yet the result is 1.
            contexts.core.ReplaceMyWins(
                (contexts.core.hasMyWins() ? contexts.core.myWins().value : 0) + 1);
        });
}

// The one place in these systems that saves the count. The start-up load, a won match, an
// opponent's leaving and the backend merge all go through ReplaceMyWins and so end here, which
// keeps savedWins up to date.
ecs::SystemPtr SetPrefsWithMyWinSystem(Contexts& contexts, const SharedState& state) {
    return contexts.core.onAdded(CoreMatcher::MyWins)
        .named("SetPrefsWithMyWinSystem")
        .where([](CoreEntity& e) { return e.hasMyWins(); })
        .each([state](CoreEntity& e) {
            state->env().engine.preferences().setInt(kWinKey, e.myWins().value);
        });
}

// --- the points of a match, and the boards ---

ecs::SystemPtr IncreaseWeeklyAndDailyScoreSystem(Contexts& contexts, const SharedState& state) {
    // Sends the player's own points after a match, won or lost: unlike SetMyWinWithWinerSystem, it
    // compares no winner id and does not filter out Bluetooth games.
    return contexts.game.onAdded(GameMatcher::Winer)
        .named("IncreaseWeeklyAndDailyScoreSystem")
        .where([](GameEntity& e) { return e.hasWiner(); })
        .each([&contexts, state](GameEntity&) {
            auto& game = contexts.game;
            // Without both scores and the own player there is no telling which points to send, so
            // the match is passed over.
            if (!game.hasPlayer1Score() || !game.hasPlayer2Score() || !contexts.core.hasSelf())
                return;
            if (!state->loggedIn()) return;
            // Id 1 reads the first score; any other id reads the second.
            const int points = contexts.core.self().playerID == 1 ? game.player1Score().value
                                                                  : game.player2Score().value;
            // Both boards get the same points in one request. It goes straight through send
            // instead of SetStatistics, so it does not wait for the pull; mergeStatistics reads
            // neither name.
            json list = json::array({{{"StatisticName", "DailyWins"}, {"Value", points}},
                                     {{"StatisticName", "WeeklyWins"}, {"Value", points}}});
            // The handlers hold the state weakly, so a pending request does not keep it alive, and
            // each locks it before logging.
            std::weak_ptr<BackendState> weak = state;
            state->send(
                Operation::UpdatePlayerStatistics, {{"Statistics", list}},
                [weak](const json&) {
                    if (auto self = weak.lock()) self->info("User statistics updated");
                },
                [weak](const BackendError& failure) {
                    if (auto self = weak.lock()) self->error(failure.report());
                });
        });
}

ecs::SystemPtr OpenLeaderboardPanelWithLeaderboardClickedSystem(Contexts& contexts,
                                                                const SharedState& state) {
    // Reacts once to a batch of clicks, so two clicks in one pass open the panel once.
    return contexts.core.onAdded(CoreMatcher::OnLeaderboardClicked)
        .named("OpenLeaderboardPanelWithLeaderboardClickedSystem")
        .where([](CoreEntity& e) { return e.isOnLeaderboardClicked(); })
        .all([&contexts, state](std::span<CoreEntity* const>) {
            // The screen pointer may be null. The board is then requested directly, so its data
            // still reaches the world without a panel.
            if (LeaderboardScreen* screen = state->env().screens.leaderboard) {
                screen->openPanel();
                screen->OnHeadersClicked(kWinKey);
            } else {
                requestLeaderboard(contexts, kWinKey);
            }
        });
}

// Turns an answer into either of the two result types, which only need a Leaderboard member that
// takes the rows. Unreadable rows are logged and give null; the callers then return and leave the
// board already in the world as it was.
template <class Result>
std::shared_ptr<const Result> boardOf(const json& data, BackendState& state) {
    auto rows =
        readLeaderboard(data, [&](std::string_view fault) { state.error(std::string(fault)); });
    if (!rows) return nullptr;
    auto result = std::make_shared<Result>();
    result->Leaderboard = std::move(*rows);
    return result;
}

// Fetches the player's own place on the board. CreateWinLeaderboardsWithPlayfabAuthenticatedSystem
// reacts to the same request component and fetches the top rows, so one request entity fills two
// components. Before login the filter lets nothing through.
ecs::SystemPtr CreateLeaderboardsWithGetLeaderboardFromPlayfabSystem(Contexts& contexts,
                                                                     const SharedState& state) {
    return contexts.core.onAdded(CoreMatcher::GetLeaderboardFromPlayfab)
        .named("CreateLeaderboardsWithGetLeaderboardFromPlayfabSystem")
        .where([state](CoreEntity& e) {
            return e.hasGetLeaderboardFromPlayfab() && state->loggedIn();
        })
        .all([&contexts, state](std::span<CoreEntity* const> requests) {
            // Raised here but lowered only by the answers in requestTopBoard; the handlers below
            // leave it alone. The two systems must therefore keep reacting to the same requests,
            // or the loading state would not end.
            contexts.core.isLeaderboardLoading(true);
            CoreEntity* backend = contexts.core.playfabEntity();
            const std::string id =
                backend != nullptr && backend->hasPlayfabId() ? backend->playfabId().value : "";
            for (CoreEntity* request : requests) {
                // Copied out of the entity, because the answer arrives later and must not depend
                // on the request still being there.
                const std::string name = request->getLeaderboardFromPlayfab().StatisticName;
                std::weak_ptr<BackendState> weak = state;
                state->send(
                    Operation::GetLeaderboardAroundPlayer,
                    {{"PlayFabId", id}, {"StatisticName", name}, {"MaxResultsCount", 1}},
                    [&contexts, weak, name](const json& data) {
                        auto self = weak.lock();
                        if (!self) return;
                        using Around = core_state::GetLeaderboardAroundPlayerResult;
                        auto board = boardOf<Around>(data, *self);
                        if (!board) return;
                        // The name picks the component: "WeeklyWins" fills the weekly board. An
                        // answer for a name outside these three is read and then dropped.
                        if (name == "WinKey") contexts.core.ReplaceMyWinsLeaderboard(board);
                        if (name == "WeeklyWins") contexts.core.ReplaceMyWeeklyLeaderboard(board);
                        if (name == "DailyWins") contexts.core.ReplaceMyDailyLeaderboard(board);
                    },
                    [weak](const BackendError& failure) {
                        if (auto self = weak.lock()) self->error(failure.errorMessage);
                    });
            }
        });
}

// Runs after a delay, so it takes a weak reference and sends nothing if the state has gone in the
// meantime.
void requestTopBoard(Contexts& contexts, const std::weak_ptr<BackendState>& weak,
                     const std::string& name) {
    auto state = weak.lock();
    if (!state) return;
    state->send(
        Operation::GetLeaderboard,
        {{"StatisticName", name}, {"MaxResultsCount", kTopBoardRows}, {"StartPosition", 0}},
        [&contexts, weak, name](const json& data) {
            auto self = weak.lock();
            if (!self) return;
            // Lowered before the rows are read, so that an unreadable board ends the loading state
            // too.
            contexts.core.isLeaderboardLoading(false);
            auto board = boardOf<core_state::GetLeaderboardResult>(data, *self);
            if (!board) return;
            if (name == "WinKey") contexts.core.ReplaceWinsLeaderboard(board);
            if (name == "WeeklyWins") contexts.core.ReplaceWeeklyLeaderboard(board);
            if (name == "DailyWins") contexts.core.ReplaceDailyLeaderboard(board);
        },
        [&contexts, weak](const BackendError&) {
            // A failure also has to end the loading state; it is not logged here.
            if (weak.lock()) contexts.core.isLeaderboardLoading(false);
        });
}

ecs::SystemPtr CreateWinLeaderboardsWithPlayfabAuthenticatedSystem(Contexts& contexts,
                                                                   const SharedState& state) {
    return contexts.core.onAdded(CoreMatcher::GetLeaderboardFromPlayfab)
        .named("CreateWinLeaderboardsWithPlayfabAuthenticatedSystem")
        .where([state](CoreEntity& e) {
            return e.hasGetLeaderboardFromPlayfab() && state->loggedIn();
        })
        .each([&contexts, state](CoreEntity& request) {
            std::weak_ptr<BackendState> weak = state;
            // The delayed action keeps its own copy of the name, since it runs after this handler
            // has returned and the request entity may be gone by then.
            std::string name = request.getLeaderboardFromPlayfab().StatisticName;
            state->env().manager.DoActionWithDelay(
                kTopBoardDelay, [&contexts, weak, name] { requestTopBoard(contexts, weak, name); });
        });
}

// --- the contact e-mail ---

void SendEmailToPlayfab(Contexts& contexts, BackendState& state) {
    // The checks run from the outside in: connection, login, address. Only the first that fails
    // has an effect, so an offline player is told about the connection and not asked for an
    // address.
    auto& core = contexts.core;
    if (!core.isInternetAvailable()) {
        // Lowered first so that raising it counts as a new event even when it was already up from
        // an earlier attempt.
        core.isNoInternet(false);
        core.isNoInternet(true);
        return;
    }
    if (!state.loggedIn()) return;
    if (!core.hasPlayerEmail()) {
        core.createEntity().isPleaseCreateEmailFirst(true);
        return;
    }
    // Both callbacks are left empty, which send allows, so neither success nor failure is logged.
    state.send(Operation::AddOrUpdateContactEmail,
               {{"EmailAddress", core.playerEmail().EmailAddress}}, {});
}

// --- the social handles ---

// The province's name, or its number when it has none.
std::string stateName(core_state::StatesEnum value) {
    const auto name = core_state::nameOfState(value);
    return name ? std::string(*name) : std::to_string(static_cast<int>(value));
}

}  // namespace

// An opponent who leaves an online match gives a win. It counts from the
// saved value, which every change of the count reaches within a pass.
ecs::SystemPtr IncreaseMyWinsWithParticipantLeftSystem(Contexts& contexts,
                                                       const SharedState& state) {
    return contexts.core.onAdded(CoreMatcher::OpponentLeftOnlineMatch)
        .named("IncreaseMyWinsWithParticipantLeftSystem")
        .where([](CoreEntity& e) { return e.isOpponentLeftOnlineMatch(); })
        .all([&contexts, state](std::span<CoreEntity* const>) {
            // With 12 wins saved the count becomes 13, and SetPrefsWithMyWinSystem then saves it.
            // Several events in one batch still give one win.
            contexts.core.ReplaceMyWins(savedWins(*state) + 1);
        });
}

// The new entity is the whole request: the two board systems react to its component. When nobody
// is logged in, both filter it out and no answer follows.
void requestLeaderboard(Contexts& contexts, const std::string& statisticName) {
    contexts.core.createEntity().AddGetLeaderboardFromPlayfab(statisticName);
}

std::unique_ptr<ecs::Feature> WinsLeaderboardFeature(Contexts& contexts, const SharedState& state) {
    auto feature = std::make_unique<ecs::Feature>("WinsLeaderboardFeature");
    feature->add(ReplaceMyWinOnInitializeSystem(contexts, state));
    feature->add(SetMyWinWithWinerSystem(contexts, state));
    // Added after the two systems that change the count, so the saver follows them.
    feature->add(SetPrefsWithMyWinSystem(contexts, state));
    return feature;
}

std::unique_ptr<ecs::Feature> PlayfabLeaderboardFeature(Contexts& contexts,
                                                        const SharedState& state) {
    auto feature = std::make_unique<ecs::Feature>("PlayfabLeaderboardFeature");
    feature->add(IncreaseWeeklyAndDailyScoreSystem(contexts, state));
    feature->add(OpenLeaderboardPanelWithLeaderboardClickedSystem(contexts, state));
    feature->add(CreateLeaderboardsWithGetLeaderboardFromPlayfabSystem(contexts, state));
    // Both board systems belong together here: one raises the loading flag, the other starts the
    // requests that lower it.
    feature->add(CreateWinLeaderboardsWithPlayfabAuthenticatedSystem(contexts, state));
    return feature;
}

std::unique_ptr<ecs::Feature> EmailFeature(Contexts& contexts, const SharedState& state) {
    auto feature = std::make_unique<ecs::Feature>("EmailFeature");
    feature->add(contexts.core.onAdded(CoreMatcher::PlayerEmail)
                     .named("SaveEmailAdressSystem")
                     .where([](CoreEntity& e) { return e.hasPlayerEmail(); })
                     .all([&contexts, state](std::span<CoreEntity* const>) {
                         // The save reads the world's single address, not the entities passed in,
                         // so it checks that one is still set.
                         if (!contexts.core.hasPlayerEmail()) return;
                         state->env().engine.preferences().setString(
                             "EmailKey", contexts.core.playerEmail().EmailAddress);
                     }));
    feature->add(ecs::initializeSystem("LoadEmailAddressInitializeSystem", [&contexts, state] {
        auto& prefs = state->env().engine.preferences();
        // With no saved address the component stays absent, and that absence is what makes
        // SendEmailToPlayfab ask the player for one.
        if (prefs.hasKey("EmailKey")) contexts.core.ReplacePlayerEmail(prefs.getString("EmailKey"));
    }));
    // Sends the address at each login, not when it is edited; a changed address is saved at once
    // but reaches the backend from here with the next login.
    feature->add(
        contexts.core.onAdded(CoreMatcher::PlayfabAuthenticate)
            .named("SendEmailToPlayfabWithPlayfabAuthenticateSystem")
            .where([](CoreEntity& e) { return e.isPlayfabAuthenticate(); })
            .each([&contexts, state](CoreEntity&) { SendEmailToPlayfab(contexts, *state); }));
    return feature;
}

ecs::SystemPtr SendInstagramAndTelegramAndStateToPlayfabSystem(Contexts& contexts,
                                                               const SharedState& state) {
    return contexts.core.onAdded(CoreMatcher::PlayfabAuthenticate)
        .named("SendInstagramAndTelegramAndStateToPlayfabSystem")
        .where([](CoreEntity& e) { return e.isPlayfabAuthenticate(); })
        .each([&contexts, state](CoreEntity&) {
            auto& core = contexts.core;
            // With none of the three set, no request is made.
            if (!core.hasMyInstagram() && !core.hasMyTelegram() && !core.hasMyState()) return;
            json data = json::object();
            // Only what the player has set goes into the body, so a missing handle is not sent as
            // empty text.
            if (core.hasMyInstagram()) data["Instagram"] = core.myInstagram().value;
            if (core.hasMyTelegram()) data["Telegram"] = core.myTelegram().value;
            // Sent as text in either case: the province's name, or its number written in digits.
            if (core.hasMyState()) data["State"] = stateName(core.myState().value);
            // The update goes through send directly, so it is not held for the user data pull; it
            // carries none of the lists that OnGetUserData merges.
            std::weak_ptr<BackendState> weak = state;
            state->send(Operation::UpdateUserData, {{"Data", data}}, [weak](const json&) {
                if (auto self = weak.lock()) self->info("Successfully updated user data");
            });
        });
}

}  // namespace velmora::backend
