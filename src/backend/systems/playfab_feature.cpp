// The backend group: login and the backend entity, title-data settings, the
// pushes and pulls of the player's progress, the currency mirror and cloud
// script, in the order in which they run.

#include <memory>

#include "backend/backend_screens.h"
#include "backend/logic/backend_answers.h"
#include "backend/logic/title_rules.h"
#include "backend/serializer_plugin.h"
#include "backend/systems/backend_features.h"
#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "model/services/life_cycle_service.h"
#include "platform/ecs/reactive_builder.h"

namespace velmora::backend {
namespace {

using core_state::CoreEntity;
using core_state::CoreMatcher;
using model::Contexts;
using model::GameEntity;
using model::GameMatcher;
using nlohmann::json;

// Runs the game's traffic with PlayFab as systems that react to components on entities. A request
// entity leads to a send, the reply becomes a result entity, and a later system copies that result
// onto the one backend entity in the core context. Systems further down react to what was stored
// there: the authenticated flag, the id, the title data and the currency. The pointer returned
// here can be null until CreatePlayfabEntitySystem has run, so callers test it. Reply handlers
// hold the shared state weakly and do nothing once it is gone, and the order in which
// PlayfabFeature adds its groups decides what later systems find stored.
CoreEntity* backendEntity(Contexts& contexts) {
    return contexts.core.playfabEntity();
}

// --- the login ---

ecs::SystemPtr RequestPlayfabDeviceAuthenticateOnInternetAvailabeSystem(Contexts& contexts) {
    // Starts a login when reachability appears and the backend entity is not yet authenticated.
    // Connectivity that drops and returns after a successful login therefore raises no second
    // request, while one that returns after a failed login does.
    return contexts.core.onAdded(CoreMatcher::InternetAvailable)
        .named("RequestPlayfabDeviceAuthenticateOnInternetAvailabeSystem")
        .where([&contexts](CoreEntity& e) {
            CoreEntity* backend = backendEntity(contexts);
            return e.isInternetAvailable() && backend != nullptr &&
                   !backend->isPlayfabAuthenticate();
        })
        .all([&contexts](std::span<CoreEntity* const>) {
            // One request is made for the whole batch of reacting entities, not one per entity.
            // The Get flags are no separate calls here; the next system turns them into options of
            // the login itself, so that the data comes back inside its answer.
            GameEntity& request = contexts.game.createEntity();
            request.isRequestPlayfabDeviceAuthenticate(true);
            request.isGetPlayerProfile(true);
            request.isGetPlayerStatistics(true);
            request.isGetTitleData(true);
            request.isGetUserData(true);
            request.isGetUserInventory(true);
            request.isGetUserVirtualCurrency(true);
        });
}

// Turns the request entity into a login call and its reply into a new entity holding the login
// result. Sending and storing are split this way because the reply arrives later, when the request
// has already been marked as destroyed.
ecs::SystemPtr DeviceAuthenticatePlayfabSystem(Contexts& contexts, const SharedState& state) {
    return contexts.game.onAdded(GameMatcher::RequestPlayfabDeviceAuthenticate)
        .named("DeviceAuthenticatePlayfabSystem")
        .where([](GameEntity& e) { return e.isRequestPlayfabDeviceAuthenticate(); })
        .each([&contexts, state](GameEntity& request) {
            const BackendEnv& env = state->env();
            // Six options follow the flags on the request and the other five are fixed at false. A
            // piece left out here is missing from the payload of the answer, and the systems that
            // read the payload have to cope with that.
            json info = {{"GetPlayerProfile", request.isGetPlayerProfile()},
                         {"GetPlayerStatistics", request.isGetPlayerStatistics()},
                         {"GetTitleData", request.isGetTitleData()},
                         {"GetUserData", request.isGetUserData()},
                         {"GetUserInventory", request.isGetUserInventory()},
                         {"GetUserVirtualCurrency", request.isGetUserVirtualCurrency()},
                         {"GetUserAccountInfo", false},
                         {"GetCharacterInventories", false},
                         {"GetCharacterList", false},
                         {"GetUserReadOnlyData", false},
                         {"GetTitleDataKeys", false}};
            // With CreateAccount set, an unknown device gets a fresh account instead of an error.
            // NewlyCreated in the answer then tells the two cases apart, and
            // CreateIsNewPlayerSystem stores it.
            json body = {{"AndroidDeviceId", env.deviceId},
                         {"AndroidDevice", env.deviceModel},
                         {"CreateAccount", true},
                         {"TitleId", env.titleId},
                         {"InfoRequestParameters", info}};
            // The callback may run after the backend state has been torn down. A shared pointer
            // captured there would keep the state alive for as long as the call is pending; the
            // weak one lets the reply be ignored instead.
            std::weak_ptr<BackendState> weak = state;
            // A failed login is dropped without a word; the next one comes when
            // reachability returns.
            state->send(
                Operation::LoginWithAndroidDeviceID, std::move(body),
                [&contexts, weak](const json& data) {
                    auto self = weak.lock();
                    if (!self) return;
                    // Faults found while reading go to the error log through the callback, and a
                    // result entity is still created from what readLoginResult returns. The result
                    // is shared, so the systems reading it work on one object.
                    auto result = std::make_shared<core_state::LoginResult>(readLoginResult(
                        data, [&](std::string_view fault) { self->error(std::string(fault)); }));
                    contexts.game.createEntity().AddPlayfabLoginResult(std::move(result));
                });
            // The fields were copied into the body above, so nothing in the reply handler needs
            // this entity any more.
            request.isDestroyed(true);
        });
}

// One system per piece of the login answer, all on the new answer entity.
template <class Step>
ecs::SystemPtr onLoginResult(Contexts& contexts, std::string name, Step step) {
    // Builds a system that passes the answer entity, the backend entity and the login result to
    // the given step. The step is skipped when there is no backend entity or the result pointer is
    // null, so steps can use their references without testing them. The step is copied into the
    // system, so whatever it captures by reference must outlive the system.
    return contexts.game.onAdded(GameMatcher::PlayfabLoginResult)
        .named(std::move(name))
        .where([](GameEntity& e) { return e.hasPlayfabLoginResult(); })
        .each([&contexts, step](GameEntity& answer) {
            CoreEntity* backend = backendEntity(contexts);
            const auto& result = answer.playfabLoginResult().value;
            if (backend != nullptr && result) step(answer, *backend, *result);
        });
}

// Groups the login request, the call and the steps that spread one answer over the backend entity.
// The steps share the same answer entity, and the one that marks it as destroyed comes last in the
// group.
std::unique_ptr<ecs::Feature> PlayfabAuthenticateFeature(Contexts& contexts,
                                                         const SharedState& state) {
    using core_state::LoginResult;
    auto feature = std::make_unique<ecs::Feature>("PlayfabAuthenticateFeature");
    feature->add(RequestPlayfabDeviceAuthenticateOnInternetAvailabeSystem(contexts));
    feature->add(DeviceAuthenticatePlayfabSystem(contexts, state));
    feature->add(onLoginResult(contexts, "CreateAuthenticateSystem",
                               [](GameEntity&, CoreEntity& backend, const LoginResult&) {
                                   // Setting this flag is what starts the onAuthenticated systems
                                   // further down, and it also stops the internet system from
                                   // asking for another login. On a repeated answer the flag is
                                   // left as it is.
                                   if (!backend.isPlayfabAuthenticate())
                                       backend.isPlayfabAuthenticate(true);
                               }));
    feature->add(onLoginResult(contexts, "CreateIsNewPlayerSystem",
                               [](GameEntity&, CoreEntity& backend, const LoginResult& result) {
                                   backend.ReplacePlayfabNewPlayer(result.NewlyCreated);
                               }));
    feature->add(onLoginResult(contexts, "CreatePlayfabIdSystem",
                               [](GameEntity&, CoreEntity& backend, const LoginResult& result) {
                                   backend.ReplacePlayfabId(result.PlayFabId);
                               }));
    feature->add(onLoginResult(contexts, "CreateEntityTokeSystem",
                               [](GameEntity&, CoreEntity& backend, const LoginResult& result) {
                                   backend.ReplacePlayfabEntityToken(result.EntityToken);
                               }));
    feature->add(
        onLoginResult(contexts, "CreateTitleDataSystem",
                      [](GameEntity& answer, CoreEntity& backend, const LoginResult& result) {
                          // An answer without title data leaves the stored title data untouched,
                          // so the onTitleData systems have nothing new to react to.
                          if (!result.InfoResultPayload.TitleData) return;
                          backend.ReplacePlayfabTitleData(*result.InfoResultPayload.TitleData);
                          // This marks the answer, and its components stay readable at this point.
                          // The user data and currency groups, added after this one, read the same
                          // answer and do not look at the mark; removing the entity right here
                          // would take the login payload away from them.
                          answer.isDestroyed(true);
                      }));
    return feature;
}

// --- the statistics of a Game flag, and the user data of the login ---

std::unique_ptr<ecs::Feature> PlayfabStatisticsFeature(Contexts& contexts,
                                                       const SharedState& state) {
    auto feature = std::make_unique<ecs::Feature>("PlayfabStatisticsFeature");
    // The login request carries this same flag as a payload option. The loggedIn test keeps that
    // use from sending a statistics call of its own before the session exists; once logged in,
    // raising the flag on an entity sends one.
    feature->add(
        contexts.game.onAdded(GameMatcher::GetPlayerStatistics)
            .named("RequestPlayerStatisticsSystem")
            .where(
                [state](GameEntity& e) { return e.isGetPlayerStatistics() && state->loggedIn(); })
            .each([&contexts, state](GameEntity&) {
                std::weak_ptr<BackendState> weak = state;
                state->send(
                    Operation::GetPlayerStatistics, json::object(),
                    [&contexts, weak](const json& data) {
                        auto self = weak.lock();
                        // A reply without a Statistics field creates no result entity, so the
                        // statistics stored earlier stay in place. The same holds below when the
                        // list cannot be read: the fault is logged and nothing is replaced.
                        if (!self || !data.contains("Statistics")) return;
                        auto list = readStatistics(data["Statistics"], [&](std::string_view f) {
                            self->error(std::string(f));
                        });
                        if (list) contexts.game.createEntity().AddGetPlayerStatisticsResult(*list);
                    });
            }));
    feature->add(contexts.game.onAdded(GameMatcher::GetPlayerStatisticsResult)
                     .named("CreatePlaterStatisticsSystem")
                     .where([](GameEntity& e) { return e.hasGetPlayerStatisticsResult(); })
                     .each([&contexts](GameEntity& answer) {
                         // Replaces the stored statistics as a whole; entries are not merged. The
                         // result entity is marked as destroyed even when there is no backend
                         // entity to take it.
                         if (CoreEntity* backend = backendEntity(contexts)) {
                             backend->ReplacePlayerStatistics(
                                 answer.getPlayerStatisticsResult().value);
                         }
                         answer.isDestroyed(true);
                     }));
    return feature;
}

// Carries the user data of the login answer to the backend entity in two steps, through a result
// entity of its own. The second system does not depend on the login and stores the data of any
// entity that carries this result component.
std::unique_ptr<ecs::Feature> UserDataFeature(Contexts& contexts) {
    auto feature = std::make_unique<ecs::Feature>("UserDataFeature");
    feature->add(
        onLoginResult(contexts, "CheckUserDataOnLoginResultSystem",
                      [&contexts](GameEntity&, CoreEntity&, const core_state::LoginResult& result) {
                          // Absent user data and empty user data are different cases. When absent,
                          // no result is made and the backend entity gets no user data component
                          // from this login; when empty, an empty map is stored, and the later
                          // default step then finds no ownedAvatar key and writes the defaults.
                          if (!result.InfoResultPayload.UserData) return;
                          contexts.game.createEntity().AddPlayfabUserDataComponentResult(
                              *result.InfoResultPayload.UserData);
                      }));
    feature->add(contexts.game.onAdded(GameMatcher::PlayfabUserDataComponentResult)
                     .named("CreateUserDataSystem")
                     .where([](GameEntity& e) { return e.hasPlayfabUserDataComponentResult(); })
                     .each([&contexts](GameEntity& answer) {
                         if (CoreEntity* backend = backendEntity(contexts)) {
                             backend->ReplacePlayfabUserData(
                                 answer.playfabUserDataComponentResult().value);
                         }
                         answer.isDestroyed(true);
                     }));
    return feature;
}

// --- the currency mirror and cloud script ---

std::unique_ptr<ecs::Feature> PlayfabEconomyFeature(Contexts& contexts, const SharedState& state) {
    auto feature = std::make_unique<ecs::Feature>("PlayfaEconomyFeature");
    feature->add(
        onLoginResult(contexts, "CheckVirtualCurrencyOnLoginSystem",
                      [&contexts](GameEntity&, CoreEntity&, const core_state::LoginResult& result) {
                          // Missing balances become an empty map rather than being skipped, so the
                          // currency component is still set on the backend entity and the gold
                          // sync after it still happens. The recharge times below are optional and
                          // are skipped when absent.
                          contexts.game.createEntity().AddPlayfabGetVirtualCurrnecyResult(
                              result.InfoResultPayload.UserVirtualCurrency.value_or(
                                  std::map<std::string, int>{}));
                      }));
    feature->add(onLoginResult(
        contexts, "CheckVirtualCurrencyRechargeTimeOnLoginResultSystem",
        [&contexts](GameEntity&, CoreEntity&, const core_state::LoginResult& result) {
            if (!result.InfoResultPayload.UserVirtualCurrencyRechargeTimes) return;
            contexts.game.createEntity().AddPlayfabGetVirtualCurrnecyRechargeTimeResult(
                *result.InfoResultPayload.UserVirtualCurrencyRechargeTimes);
        }));
    feature->add(contexts.game.onAdded(GameMatcher::PlayfabGetVirtualCurrnecyResult)
                     .named("CreateVirtualCurrencyOnInventoryResultSystem")
                     .where([](GameEntity& e) { return e.hasPlayfabGetVirtualCurrnecyResult(); })
                     .each([&contexts](GameEntity& answer) {
                         if (CoreEntity* backend = backendEntity(contexts)) {
                             backend->ReplacePlayfabVirtualCurrency(
                                 answer.playfabGetVirtualCurrnecyResult().value);
                         }
                         answer.isDestroyed(true);
                     }));
    feature->add(
        contexts.game.onAdded(GameMatcher::PlayfabGetVirtualCurrnecyRechargeTimeResult)
            .named("CreateVirtualCurrencyRechargeTimeOnInventoryResultSystem")
            .where([](GameEntity& e) { return e.hasPlayfabGetVirtualCurrnecyRechargeTimeResult(); })
            .each([&contexts](GameEntity& answer) {
                if (CoreEntity* backend = backendEntity(contexts)) {
                    backend->ReplacePlayfabVirtualCurrencyRechargeTime(
                        answer.playfabGetVirtualCurrnecyRechargeTimeResult().value);
                }
                answer.isDestroyed(true);
            }));
    // Asks for a gold sync when the currency component is set on the backend entity. The filter
    // looks at the backend entity as well as the one that reacted, and a batch yields a single
    // SyncGold entity.
    feature->add(contexts.core.onAdded(CoreMatcher::PlayfabVirtualCurrency)
                     .named("SyncGoldOnAuthenticateSystem")
                     .where([&contexts](CoreEntity& e) {
                         CoreEntity* backend = backendEntity(contexts);
                         return e.hasPlayfabVirtualCurrency() && backend != nullptr &&
                                backend->hasPlayfabVirtualCurrency();
                     })
                     .all([&contexts](std::span<CoreEntity* const>) {
                         contexts.game.createEntity().isSyncGold(true);
                     }));
    // Makes the handler for both directions, so that adding and subtracting share one path. The
    // amount is sent as it stands and the direction lies in the operation: a SubtractGold of 30
    // goes out as Amount 30 with SubtractUserVirtualCurrency, not as -30.
    auto change = [&contexts, state](bool add) {
        return [&contexts, state, add](GameEntity& request) {
            const int amount = add ? request.addGold().value : request.subtractGold().value;
            state->info(add ? "addd Abandon" : "subtract Abandon");
            std::weak_ptr<BackendState> weak = state;
            state->send(
                add ? Operation::AddUserVirtualCurrency : Operation::SubtractUserVirtualCurrency,
                {{"VirtualCurrency", "GD"}, {"Amount", amount}},
                [&contexts, weak](const json& data) {
                    auto self = weak.lock();
                    if (!self) return;
                    const int balance = data.value("Balance", 0);
                    self->info(
                        "Virtual currency updated" + data.value("VirtualCurrency", std::string()) +
                        " >change from" + std::to_string(balance) + " to " +
                        std::to_string(data.value("BalanceChange", 0)) + std::to_string(balance));
                    CoreEntity* backend = backendEntity(contexts);
                    // Without a currency component there is no map to correct, so the reply is
                    // just logged. Otherwise the server's balance overwrites the entry: with 100
                    // stored and 50 added, a reply with Balance 150 stores 150 directly, with no
                    // local addition. Replacing the component instead would start
                    // SyncGoldOnAuthenticateSystem again after a gold change.
                    if (backend != nullptr && backend->hasPlayfabVirtualCurrency()) {
                        // In place, as the answer does not raise a reaction.
                        auto& map = const_cast<std::map<std::string, int>&>(
                            backend->playfabVirtualCurrency().value);
                        map["GD"] = balance;
                    }
                });
            request.isDestroyed(true);
        };
    };
    feature->add(contexts.game.onAdded(GameMatcher::AddGold)
                     .named("AddGDVirtualCurrencyOnAddGoldSystem")
                     .where([](GameEntity& e) { return e.hasAddGold(); })
                     .each(change(true)));
    feature->add(contexts.game.onAdded(GameMatcher::SubtractGold)
                     .named("SubtractGdVirtualCurrencyonSubtractSystem")
                     .where([](GameEntity& e) { return e.hasSubtractGold(); })
                     .each(change(false)));
    return feature;
}

// Sends a cloud script call for a request entity. Success comes back as a new result entity, while
// failure goes to the callback that the request may carry, so code that waits for the result
// entity gets none when the call fails.
std::unique_ptr<ecs::Feature> CloudScriptFeature(Contexts& contexts, const SharedState& state) {
    auto feature = std::make_unique<ecs::Feature>("CloudScriptFeature");
    feature->add(contexts.game.onAdded(GameMatcher::PlayfabExecuteCloudScriptRequest)
                     .named("ExecuteCloudScriptSystem")
                     .where([](GameEntity& e) { return e.hasPlayfabExecuteCloudScriptRequest(); })
                     .each([&contexts, state](GameEntity& request) {
                         const auto& record = request.playfabExecuteCloudScriptRequest().value;
                         // The callback is copied out of the request now, since the failure
                         // handler runs later, when the request entity has been marked as
                         // destroyed. A request without one leaves the handler empty, and its
                         // failures end silently.
                         core_state::BackendErrorCallback handler;
                         if (request.hasPlayfabErrorCallback())
                             handler = request.playfabErrorCallback().value;
                         json body = json::object();
                         // The record is a pointer that may be null; the call is then sent with an
                         // empty JSON object as its body.
                         if (record) {
                             body = {{"FunctionName", record->FunctionName},
                                     {"FunctionParameter", record->FunctionParameter},
                                     {"GeneratePlayStreamEvent", record->GeneratePlayStreamEvent}};
                         }
                         std::weak_ptr<BackendState> weak = state;
                         state->send(
                             Operation::ExecuteCloudScript, std::move(body),
                             [&contexts, weak](const json& data) {
                                 // The state itself is not used here. The lock tests whether the
                                 // backend is still alive before the contexts, held by reference,
                                 // are touched.
                                 if (!weak.lock()) return;
                                 auto result =
                                     std::make_shared<core_state::ExecuteCloudScriptResult>();
                                 result->FunctionName = data.value("FunctionName", std::string());
                                 // The function's return value is kept as JSON text, so the reader
                                 // has to parse it. An object {"a":1} is stored as that text, and
                                 // a string ok is stored with its quotation marks. Without the
                                 // field, FunctionResult keeps its default.
                                 if (data.contains("FunctionResult"))
                                     result->FunctionResult = data["FunctionResult"].dump();
                                 contexts.game.createEntity().AddPlayfabExecuteCloudScriptResult(
                                     std::move(result));
                             },
                             [handler](const BackendError& failure) {
                                 if (!handler) return;
                                 core_state::BackendError error;
                                 error.HttpCode = failure.code;
                                 error.HttpStatus = failure.error;
                                 error.ErrorMessage = failure.errorMessage;
                                 handler(error);
                             });
                         request.isDestroyed(true);
                     }));
    return feature;
}

// --- reactions to the login and to changes of progress ---

ecs::SystemPtr EmitPlayfabSystem(Contexts& contexts, const SharedState& state) {
    // Hooks the final push of statistics and user data to the application's quit signal. The
    // service is looked up once, at initialisation, so it has to be in the meta context by then;
    // otherwise no push on quit is registered. The weak pointer keeps the signal from owning the
    // backend state.
    return ecs::initializeSystem("EmitPlayfabSystem", [&contexts, state] {
        if (!contexts.meta.hasLifeCycleService()) return;
        std::weak_ptr<BackendState> weak = state;
        contexts.meta.lifeCycleService().Service->OnApplicationQuit().add([weak] {
            if (auto self = weak.lock()) {
                self->SetStatistics();
                self->SetUserData();
            }
        });
    });
}

// Builds a system that runs its step when the authenticated flag is set. Unlike onLoginResult it
// passes no login answer, so a step has to rely on what the earlier groups have already stored on
// the backend entity.
template <class Step>
ecs::SystemPtr onAuthenticated(Contexts& contexts, std::string name, Step step) {
    return contexts.core.onAdded(CoreMatcher::PlayfabAuthenticate)
        .named(std::move(name))
        .where([](CoreEntity& e) { return e.isPlayfabAuthenticate(); })
        .each([step](CoreEntity& backend) { step(backend); });
}

// Builds a system that hands the stored title data to its step. The map is passed by reference
// from the component, so a step should read what it needs at once and not keep pointers into it.
template <class Step>
ecs::SystemPtr onTitleData(Contexts& contexts, std::string name, Step step) {
    return contexts.core.onAdded(CoreMatcher::PlayfabTitleData)
        .named(std::move(name))
        .where([](CoreEntity& e) { return e.hasPlayfabTitleData(); })
        .each([step](CoreEntity& entity) { step(entity.playfabTitleData().value); });
}

using TitleMap = std::map<std::string, std::string>;

// Returns null for a missing key, which keeps it distinct from a key with an empty value. The
// pointer leads into the map and is valid as long as that entry exists.
const std::string* titleValue(const TitleMap& data, const std::string& key) {
    const auto found = data.find(key);
    return found == data.end() ? nullptr : &found->second;
}

// Compares the version offered in the title data with the running one and shows the update canvas
// if the offer is later. The value holds a version, a space and true or false; with "2.5.0 true"
// the offered version is 2.5.0 and the canvas is told that the update is forced.
void checkForUpdate(BackendState& state, const TitleMap& data) {
    const std::string* value = titleValue(data, "ForceUpdate");
    if (value == nullptr) return;
    state.info(*value + " " + state.env().appVersion);
    const auto offer = readUpdateOffer(*value);
    const auto running = versionParts(state.env().appVersion);
    // Both versions have to be readable before they are compared. An unreadable value on either
    // side ends the check with a logged error, so a typing mistake in the title data cannot bring
    // up the update canvas.
    if (!offer || !running) {
        state.error("\"ForceUpdate\" is not a version and \"true\" or \"false\"; it is ignored");
        return;
    }
    // Used for the two log lines below and not for the decision. A version that cannot be turned
    // into a number is logged as its plain text.
    const auto number = [](std::string_view version) {
        const auto read = versionNumber(version);
        return read ? std::to_string(*read) : std::string(version);
    };
    // Cuts the version off at the first space: in "2.5.0 true" the space is at index 5, which
    // leaves "2.5.0". Without a space, find returns npos and substr takes the whole value.
    state.info(number(std::string_view(*value).substr(0, value->find(' '))) + "PFVERSION");
    state.info(number(state.env().appVersion) + "APPVERSION");
    if (!isLaterVersion(offer->version, *running)) return;
    if (PlayfabScreen* screen = state.env().screens.playfab)
        screen->showUpdateCanvas(offer->forced);
}

}  // namespace

// Assembles the whole backend group. The order matters: the backend entity comes first, then the
// login, then the groups that store the parts of its answer, and last the reactions that read what
// was stored.
std::unique_ptr<ecs::Feature> PlayfabFeature(Contexts& contexts, const SharedState& state) {
    auto feature = std::make_unique<ecs::Feature>("PlayfabFeature");
    // Comes first because the systems below look this entity up and do nothing, or skip storing
    // their data, while it is missing.
    feature->add(ecs::initializeSystem("CreatePlayfabEntitySystem",
                                       [&contexts] { contexts.core.isPlayfab(true); }));
    feature->add(ecs::initializeSystem("RegisterSerializePluginSystem", [&contexts] {
        contexts.core.ReplacePlayfabSerializerPlugin(
            std::make_shared<const core_state::SerializerPlugin>());
    }));
    feature->add(PlayfabAuthenticateFeature(contexts, state));
    feature->add(PlayfabStatisticsFeature(contexts, state));
    // Has to stay ahead of SetDefaultUserDataOnPlayfabSystem. That step reads the user data stored
    // here, and if it ran first it would find none for a new login and return without writing
    // defaults.
    feature->add(UserDataFeature(contexts));
    feature->add(PlayfabEconomyFeature(contexts, state));
    feature->add(CloudScriptFeature(contexts, state));
    feature->add(EmitPlayfabSystem(contexts, state));
    // Either avatar component sets off the push, so avatars earned from videos reach the account
    // too. The batch is sent as one call to SetUserData, however many entities reacted.
    feature->add(contexts.core
                     .onAdded(ecs::Matcher::anyOf(
                         {CoreMatcher::OwnedAvatars, CoreMatcher::ObtainedAvatarsFromVideo}))
                     .named("SetUserDataForPlayfabWithOwnedAvatarsSystem")
                     .all([state](std::span<CoreEntity* const>) { state->SetUserData(); }));
    feature->add(contexts.core.onAdded(CoreMatcher::ResetGameContext)
                     .named("SetStatisticForPlayfabWithResetGameContextSystem")
                     .where([](CoreEntity& e) { return e.isResetGameContext(); })
                     .each([state](CoreEntity&) { state->SetStatistics(); }));
    feature->add(onAuthenticated(contexts, "SetDefaultUserDataOnPlayfabSystem",
                                 [state](CoreEntity& backend) {
                                     // Without any user data in the answer nothing is known of the
                                     // account, so nothing is written over it.
                                     if (!backend.hasPlayfabUserData()) return;
                                     // A missing ownedAvatar key marks an account whose defaults
                                     // have not been written yet. Its presence, with whatever
                                     // value, protects the existing progress from being
                                     // overwritten.
                                     const auto& data = backend.playfabUserData().value;
                                     if (data.find("ownedAvatar") == data.end())
                                         state->SetDefaultsForUserData();
                                 }));
    feature->add(onAuthenticated(contexts, "GetUserDataAndStatisticsWithPlayfabAuthenticateSystem",
                                 [state](CoreEntity&) {
                                     state->GetStatistics();
                                     state->GetUserData();
                                 }));
    // Reacts to the id rather than to the authenticated flag, so the text shown is taken from the
    // component that set off the reaction.
    feature->add(contexts.core.onAdded(CoreMatcher::PlayfabId)
                     .named("SetPlayfabIDWithPlayfabAuthenticatedSystem")
                     .where([](CoreEntity& e) { return e.hasPlayfabId(); })
                     .each([state](CoreEntity& e) {
                         if (PlayfabScreen* screen = state->env().screens.playfab) {
                             screen->showPlayerId(e.playfabId().value);
                         }
                     }));
    feature->add(onAuthenticated(contexts, "TurnOffPlayfabLoadingWithPlayfabAuthenticateSystem",
                                 [state](CoreEntity&) {
                                     if (PlayfabScreen* screen = state->env().screens.playfab) {
                                         screen->turnOffLoading();
                                     }
                                 }));
    feature->add(onTitleData(contexts, "ShowForceUpdateWithPlayfabAuthenticateSystem",
                             [state](const TitleMap& data) { checkForUpdate(*state, data); }));
    // Statistics go out when an online game starts, and the next system does the same for a game
    // against a bot. Together with the pushes on a context reset and on quit, these are the
    // moments at which this group writes them.
    feature->add(contexts.core.onAdded(CoreMatcher::PhotonOnlineGameStarting)
                     .named("SetStatisticForPlayfabWithPhotonGameStartingSystem")
                     .where([](CoreEntity& e) { return e.isPhotonOnlineGameStarting(); })
                     .each([state](CoreEntity&) { state->SetStatistics(); }));
    feature->add(contexts.game.onAdded(GameMatcher::VsBotGame)
                     .named("SetStatisticForPlayfabWithVsBotGameSystem")
                     .where([](GameEntity& e) { return e.isVsBotGame(); })
                     .each([state](GameEntity&) { state->SetStatistics(); }));
    feature->add(
        onAuthenticated(contexts, "ShowAdWithPlayfabAuthenticateSystem", [state](CoreEntity&) {
            // The hook is optional and is read from the environment when the login succeeds, not
            // when the system is built, so it can still be set after this group has been created.
            if (state->env().showStartingAd) state->env().showStartingAd();
        }));
    feature->add(onTitleData(contexts,
                             "SetChangeTurnButtonManualOrAutomaticWithPlayfabTitleDataSystem",
                             [&contexts, state](const TitleMap& data) {
                                 const std::string* value = titleValue(data, "ChangeTurnButton");
                                 state->info(std::string("ChangeTurnButton ") +
                                             (value ? *value : "") + " " + state->env().appVersion);
                                 // The log line above comes before this test, so a missing key
                                 // still leaves a trace, with an empty value in it.
                                 if (value == nullptr) return;
                                 // The match is exact and case-sensitive. Man switches to manual
                                 // turns and Aut to automatic ones; any other text, such as man,
                                 // leaves the current setting alone.
                                 if (*value == "Man") contexts.core.isManualChangeTurn(true);
                                 if (*value == "Aut") contexts.core.isManualChangeTurn(false);
                             }));
    feature->add(contexts.core.onAdded(CoreMatcher::OwnedAvatars)
                     .named("SetPlayfabStatisticsWithOwnedAvatarSystem")
                     .where([](CoreEntity& e) { return e.hasOwnedAvatars(); })
                     .each([state](CoreEntity&) { state->SetUserData(); }));
    feature->add(onTitleData(contexts, "SetSarbazSoorAvailabilityWithPlayfabTitleDataSystem",
                             [&contexts, state](const TitleMap& data) {
                                 const std::string* value = titleValue(data, "SarbazSoor");
                                 state->info(std::string("SarbazSoor ") + (value ? *value : ""));
                                 // Title data can switch this off but not on: Off clears the flag,
                                 // while a missing key or another value leaves it as it was.
                                 // Changing the value back from Off therefore does not restore the
                                 // flag through this system.
                                 if (value != nullptr && *value == "Off") {
                                     contexts.core.isSarbazSoorAvailable(false);
                                 }
                             }));
    return feature;
}

}  // namespace velmora::backend
