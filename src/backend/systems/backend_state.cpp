/*
 * Moves the player's progress between the world, the phone's preferences and the backend.
 * Statistics and user data each have a Pull record that orders their traffic: a Set method first
 * passes holdUntilMerged, which may start the matching Get, whose answer goes to an OnGet method.
 * That method merges into the world and preferences, then calls pullMerged, which releases a held
 * push with the merged values. A failed or unreadable answer goes to pullFailed instead, which may
 * ask once more. The object must be owned by a shared_ptr, since its requests use
 * shared_from_this.
 */
#include "backend/systems/backend_state.h"

#include "backend/logic/backend_answers.h"
#include "backend/logic/progress_merge.h"
#include "core_state/core_components.h"
#include "platform/engine/engine.h"

namespace velmora::backend {

namespace {
using nlohmann::json;

constexpr const char* kFixedUserDataError = "Got an error while updating user data";
}  // namespace

BackendState::BackendState(model::Contexts& contexts, BackendEnv env)
    : contexts_(contexts), env_(std::move(env)) {}

bool BackendState::loggedIn() {
    core_state::CoreEntity* backend = contexts_.core.playfabEntity();
    return backend != nullptr && backend->isPlayfabAuthenticate();
}

void BackendState::send(Operation operation, json body, ResultCallback onResult,
                        ErrorCallback onError) {
    // A weak reference lets the wrappers check on arrival that this object still exists before
    // they run the caller's callback. An empty callback is skipped, so callers may leave either
    // one out.
    std::weak_ptr<BackendState> alive = weak_from_this();
    env_.client.request(
        operation, std::move(body),
        [alive, onResult = std::move(onResult)](const json& data) {
            if (alive.lock() && onResult) onResult(data);
        },
        [alive, onError = std::move(onError)](const BackendError& failure) {
            if (alive.lock() && onError) onError(failure);
        });
}

void BackendState::info(const std::string& text) {
    env_.engine.log().info(text);
}

void BackendState::error(const std::string& text) {
    env_.engine.log().error(text);
}

std::string BackendState::preference(const std::string& key, const std::string& fallback) {
    return env_.engine.preferences().getString(key, fallback);
}

bool BackendState::startPull(Pull& pull) {
    if (pull.inFlight) {
        // Only a waiting push earns a second attempt; a plain Get during a pull is dropped, since
        // the answer under way will serve it.
        if (pull.held) pull.askAgain = true;
        return false;
    }
    pull.inFlight = true;
    return true;
}

void BackendState::pullFailed(Pull& pull, void (BackendState::*again)()) {
    // Cleared before the retry, because the Get method passes through startPull, which refuses
    // while a pull is in flight. Clearing askAgain as well means that a second failure does not
    // retry by itself; a new push has to ask for it.
    pull.inFlight = false;
    if (pull.askAgain) {
        pull.askAgain = false;
        (this->*again)();
    }
}

bool BackendState::holdUntilMerged(Pull& pull, void (BackendState::*get)()) {
    if (pull.merged) return false;
    // Set before the pull is asked for: if one is already in flight, startPull looks at held to
    // decide whether to note a retry.
    pull.held = true;
    (this->*get)();
    return true;
}

void BackendState::pullMerged(Pull& pull, void (BackendState::*set)()) {
    // Set before the push goes out, since the Set method passes through holdUntilMerged again and
    // would otherwise be held once more.
    pull.merged = true;
    pull.askAgain = false;
    if (pull.held) {
        pull.held = false;
        (this->*set)();
    }
}

void BackendState::SetStatistics() {
    // Without a login the push is dropped, not held, so it does not go out later by itself.
    if (!loggedIn()) return;
    if (holdUntilMerged(statistics_, &BackendState::GetStatistics)) return;
    auto& core = contexts_.core;
    auto& prefs = env_.engine.preferences();
    const auto stat = [](const char* name, int value) {
        return json{{"StatisticName", name}, {"Value", value}};
    };
    json list = json::array();
    // A component the world lacks is sent as 0. The two counters after the coins live in the
    // preferences, not in the world.
    list.push_back(stat("Abandon", core.hasAbandon() ? core.abandon().value : 0));
    list.push_back(stat("WinKey", core.hasMyWins() ? core.myWins().value : 0));
    list.push_back(stat("Coins", core.hasCredit() ? core.credit().Value : 0));
    list.push_back(stat("TotalWinsAfterCoin", prefs.getInt("TotalWinsAfterCoin")));
    list.push_back(stat("TotalGamesAfterCoin", prefs.getInt("TotalGamesAfterCoin")));
    auto self = shared_from_this();
    send(
        Operation::UpdatePlayerStatistics, {{"Statistics", list}},
        [self](const json&) { self->info("User statistics updated"); },
        [self](const BackendError& failure) { self->error(failure.report()); });
}

void BackendState::GetStatistics() {
    if (!startPull(statistics_)) return;
    auto self = shared_from_this();
    send(
        Operation::GetPlayerStatistics, json::object(),
        [self](const json& data) {
            // Cleared on arrival, before the answer is judged, so that both a merge and an
            // unreadable list leave the pull free to start again.
            self->statistics_.inFlight = false;
            const auto found = data.find("Statistics");
            // An answer without "Statistics" is handed on as a JSON null, leaving readStatistics
            // to judge it. Without a list the pull counts as failed and nothing is merged.
            const auto list =
                readStatistics(found == data.end() ? json() : *found,
                               [&](std::string_view fault) { self->error(std::string(fault)); });
            if (list) {
                self->OnGetStatistics(*list);
            } else {
                self->pullFailed(self->statistics_, &BackendState::GetStatistics);
            }
        },
        [self](const BackendError& failure) {
            self->error(failure.report());
            self->pullFailed(self->statistics_, &BackendState::GetStatistics);
        });
}

void BackendState::OnGetStatistics(const std::vector<core_state::StatisticValue>& statistics) {
    info("Received the following Statistics:");
    auto& core = contexts_.core;
    const StatisticsMerge merge =
        mergeStatistics(statistics, core.hasMyWins() ? core.myWins().value : 0,
                        core.hasCredit() ? core.credit().Value : 0);
    if (merge.wins) {
        const bool forced = std::any_of(statistics.begin(), statistics.end(), [](const auto& s) {
            return s.StatisticName == "ForceWins";
        });
        if (!forced) info("came in here 1 with " + std::to_string(*merge.wins));
        // Replacing the component also gets the count saved: SetPrefsWithMyWinSystem reacts to it
        // and writes the preference.
        core.ReplaceMyWins(*merge.wins);
    }
    if (merge.credit) core.ReplaceCredit(*merge.credit);
    for (const auto& [name, value] : merge.preferences)
        env_.engine.preferences().setInt(name, value);
    // Comes last because a held push reads the world and preferences afresh. With 0 wins locally
    // and 40 on the server, the push then sends 40 rather than 0.
    pullMerged(statistics_, &BackendState::SetStatistics);
}

void BackendState::SetUserData() {
    if (!loggedIn()) return;
    if (holdUntilMerged(userData_, &BackendState::GetUserData)) return;
    auto& core = contexts_.core;
    json data = json::object();
    data["ownedAvatar"] = core.hasOwnedAvatars() ? core.ownedAvatars().value : "";
    data["OwnedCardBack"] = core.hasOwnedCardBack() ? core.ownedCardBack().ownedCardIndexes : "";
    data["PlayerName"] = preference("name", "No Name");
    // Left out when absent, while the two lists above are sent as empty text in that case.
    if (core.hasObtainedAvatarsFromVideo()) {
        data["ObtainedAvatarsFromVideo"] = core.obtainedAvatarsFromVideo().value;
    }
    data["Version"] = env_.appVersion;
    auto self = shared_from_this();
    send(
        Operation::UpdateUserData, {{"Data", data}},
        [self](const json&) { self->info("Successfully updated user data"); },
        [self](const BackendError&) { self->error(kFixedUserDataError); });
}

void BackendState::GetUserData() {
    core_state::CoreEntity* backend = contexts_.core.playfabEntity();
    // Tested before startPull, so returning here does not leave the pull marked as in flight.
    if (backend == nullptr || !backend->hasPlayfabId()) return;
    if (!startPull(userData_)) return;
    auto self = shared_from_this();
    send(
        Operation::GetUserData, {{"PlayFabId", backend->playfabId().value}},
        [self](const json& data) {
            self->userData_.inFlight = false;
            const auto found = data.find("Data");
            // An account with no data has nothing to merge, which counts as a finished pull;
            // otherwise a new player's first push would stay held.
            if (found == data.end() || found->is_null()) {
                self->OnGetUserData(std::nullopt);
                return;
            }
            const auto map = readUserData(
                *found, [&](std::string_view fault) { self->error(std::string(fault)); });
            // A map out of form is not merged, and the next push asks again.
            if (map) {
                self->OnGetUserData(map);
            } else {
                self->pullFailed(self->userData_, &BackendState::GetUserData);
            }
        },
        [self](const BackendError& failure) {
            self->error("Got error retrieving user data:");
            self->error(failure.report());
            self->pullFailed(self->userData_, &BackendState::GetUserData);
        });
}

void BackendState::OnGetUserData(
    const std::optional<std::map<std::string, core_state::UserDataRecord>>& data) {
    info("Got user data:");
    // Called on each way out of this method, so a held push is released whichever records the
    // answer holds.
    auto finish = [this] { pullMerged(userData_, &BackendState::SetUserData); };
    if (!data) {
        info("No Ancestor");
        finish();
        return;
    }
    const auto avatars = data->find("ownedAvatar");
    if (avatars == data->end()) {
        finish();
        return;
    }
    auto& core = contexts_.core;
    auto& prefs = env_.engine.preferences();
    // The united lists are stored at once: an offline start must find them.
    const std::string ownedAvatars = uniteIds(
        core.hasOwnedAvatars() ? core.ownedAvatars().value : "", avatars->second.Value, ',');
    core.ReplaceOwnedAvatars(ownedAvatars);
    prefs.setString("ownedAvatar", ownedAvatars);
    if (const auto backs = data->find("OwnedCardBack"); backs != data->end()) {
        const std::string owned =
            uniteIds(core.hasOwnedCardBack() ? core.ownedCardBack().ownedCardIndexes : "",
                     backs->second.Value, ',');
        core.ReplaceOwnedCardBack(owned);
        prefs.setString("OwnedCardBack", owned);
    }
    if (const auto video = data->find("ObtainedAvatarsFromVideo"); video != data->end()) {
        // This list is joined by "-", unlike the two above; with "," a stored "4-5" would be one
        // piece, fail the digit check and vanish.
        const std::string obtained = uniteIds(
            core.hasObtainedAvatarsFromVideo() ? core.obtainedAvatarsFromVideo().value : "",
            video->second.Value, '-');
        core.ReplaceObtainedAvatarsFromVideo(obtained);
        prefs.setString("ObtainedAvatarsFromVideo", obtained);
    }
    finish();
}

// Does not pass through holdUntilMerged: the starting lists go to the account whether or not a
// pull has merged.
void BackendState::SetDefaultsForUserData() {
    if (!loggedIn()) return;
    auto self = shared_from_this();
    send(
        Operation::UpdateUserData,
        {{"Data", {{"ownedAvatar", "0,1,2,3"}, {"OwnedCardBack", "0,1"}}}},
        [self](const json&) { self->info("Successfully updated user data"); },
        [self](const BackendError& failure) {
            self->error(kFixedUserDataError);
            self->error(failure.report());
        });
}

}  // namespace velmora::backend
