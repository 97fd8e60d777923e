// Avatars, the player's name and profile, and the profile exchange with a peer.

#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "core_state/enums.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "model/opponent_profile.h"
#include "model/services/avatar_service.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"
#include "progression/logic/catalogue.h"
#include "progression/systems/access.h"
#include "progression/systems/features.h"
#include "progression/systems/states.h"

namespace velmora::progression {
namespace {

using core_state::CoreEntity;
using core_state::CoreMatcher;
using model::GameEntity;
using model::GameMatcher;

// Both grantAvatar and the purchase system write the owned list under this key, and initialisation
// reads it back. Renaming it would make existing saves load as kDefaultOwnedAvatars.
constexpr std::string_view kOwnedAvatarKey = "ownedAvatar";
// Read at initialisation, where an absent value gives avatar 0, the same id a peer is sent when no
// current avatar is set.
constexpr std::string_view kCurrentAvatarKey = "currentAvatar";
// The presence of this key matters as well as its text: without it the component is left unset at
// start.
constexpr std::string_view kVideoAvatarsKey = "ObtainedAvatarsFromVideo";

// ---- Avatars ----

ecs::SystemPtr EditOwnedAvatarsWithBuyAvatarSuccessfulSystem(Contexts& contexts) {
    // Adds a bought avatar to the owned list. It reads ownedAvatars without asking whether the
    // component exists, so SetOwnedAvatarsOnInitializeSystem must have run before the first
    // purchase is handled.
    return contexts.core.onAdded(CoreMatcher::BuyAvatarSuccessful)
        .named("EditOwnedAvatarsWithBuyAvatarSuccessfulSystem")
        .where([](CoreEntity& e) { return e.hasBuyAvatarSuccessful(); })
        .each([&contexts](CoreEntity& e) {
            // The list is read from the context again for each purchase, so two purchases handled
            // in one pass build on each other instead of the second replacing the first.
            const std::string owned =
                appendId(contexts.core.ownedAvatars().value, ',', e.buyAvatarSuccessful().avatarID);
            // Component and preference get the same string in one step. No system here saves
            // OwnedAvatars when it changes, so code that replaces the component must write the
            // preference too.
            contexts.core.ReplaceOwnedAvatars(owned);
            Prefs(contexts).setText(kOwnedAvatarKey, owned);
        });
}

// The ordinary tiles a win count reaches; special and video avatars are never
// reached by wins.
ecs::SystemPtr UnlockAvatarsWithMyWinsSystem(Contexts& contexts) {
    // Runs once per pass and compares the current win count with the whole tile list, not only
    // with tiles newly reached. A jump in wins therefore skips nothing: if ordinary tiles ask for
    // 5, 10 and 25 wins, a count of 12 grants the first two, and grantAvatar turns down those
    // already owned.
    return contexts.core.onAdded(CoreMatcher::MyWins)
        .named("UnlockAvatarsWithMyWinsSystem")
        .where([](CoreEntity& e) { return e.hasMyWins(); })
        .all([&contexts](std::span<CoreEntity* const>) {
            // Without the service there is no tile list to compare. Nothing is lost by returning,
            // since the next change of MyWins checks every tile again.
            if (!contexts.meta.hasAvatarService() ||
                contexts.meta.avatarService().instance == nullptr)
                return;
            const int wins = contexts.core.myWins().value;
            for (const model::AvatarItem& tile :
                 contexts.meta.avatarService().instance->AvatarList()) {
                // The two tests are separate because a win count at or above kSpecialRequirement
                // would pass the second one alone.
                if (tile.unlockRequirement >= kSpecialRequirement || tile.unlockRequirement > wins)
                    continue;
                // The result is ignored: unlike the rating avatar, avatars earned by wins do not
                // trigger pushUserData here.
                grantAvatar(contexts, tile.id);
            }
        });
}

// Rating the game gives its avatar, and the backend's copy follows.
ecs::SystemPtr UnlockRateAvatarWithAlreadyRewardedFromRateSystem(Contexts& contexts,
                                                                 const Env& env) {
    // The flag is raised by a new rating and also at start, when coins.cpp finds the saved rating
    // record. The avatar is thus granted to a player who rated earlier but does not have it in the
    // list.
    return contexts.core.onAdded(CoreMatcher::AlreadyRewardedFromRate)
        .named("UnlockRateAvatarWithAlreadyRewardedFromRateSystem")
        .where([](CoreEntity& e) { return e.isAlreadyRewardedFromRate(); })
        .all([&contexts, env](std::span<CoreEntity* const>) {
            // grantAvatar returns false for an avatar already owned, which keeps the backend push
            // from repeating each time the flag is restored. When the push does run, the new list
            // is already in the context and the preferences.
            if (grantAvatar(contexts, kRateAvatar)) call(env->pushUserData);
        });
}

// The avatar's part of the exchange with a peer, started by the same deal seed as the profile
// messages in ProfileFeature. The avatar id travels under message number 8; the profile fields use
// 10 to 14, so a new message needs a number of its own.
ecs::SystemPtr SendMyAvatarIdWithOnlineRandomSeedSystem(Contexts& contexts, const Env& env) {
    return contexts.core.onAdded(CoreMatcher::OnlineRandomSeed)
        .named("SendMyAvatarIdWithOnlineRandomSeedSystem")
        .where([](CoreEntity& e) { return e.hasOnlineRandomSeed(); })
        .all([&contexts, env](std::span<CoreEntity* const>) {
            // The callback may be unset, and then there is no peer to send to.
            if (!env->sendPeer) return;
            // A missing current avatar is sent as 0 rather than left out, so the peer gets a
            // number either way.
            env->sendPeer(8, std::to_string(contexts.core.hasCurrentAvatar()
                                                ? contexts.core.currentAvatar().id
                                                : 0));
        });
}

// Picks the avatar shown for a bot. The choice is made once, when VsBotGame is handled, so
// isOfflineGame and isSmartBotMode must already hold their values for this match by then.
ecs::SystemPtr SetOpponentAvatarWithVsBotGameSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::VsBotGame)
        .named("SetOpponentAvatarWithVsBotGameSystem")
        .where([](GameEntity& e) { return e.isVsBotGame(); })
        .all([&contexts, env](std::span<GameEntity* const>) {
            engine::Random& random = env->engine.random();
            if (contexts.game.isOfflineGame()) {
                // Offline, a smart bot draws its avatar at random while the ordinary bot keeps the
                // fixed id 65.
                contexts.core.ReplaceOpponentAvatar(
                    contexts.core.isSmartBotMode() ? random.range(106, 121) : 65);
            } else {
                // A bot in a game not marked offline draws from the low ids instead.
                contexts.core.ReplaceOpponentAvatar(random.range(0, 10));
            }
        });
}

// ---- Name and profile ----

constexpr std::string_view kGuest = "Guest Player";

}  // namespace

// Adds one avatar to the owned list and saves it, returning true only when the list changed. Call
// it after the saved list has been loaded: with no component it starts from kDefaultOwnedAvatars,
// not from the stored text, and then writes the result over that text.
bool grantAvatar(Contexts& contexts, int id) {
    const std::string owned = contexts.core.hasOwnedAvatars() ? contexts.core.ownedAvatars().value
                                                              : std::string(kDefaultOwnedAvatars);
    // Leaving before any write keeps the list free of a second copy and avoids triggering
    // OwnedAvatars for nothing.
    if (hasId(owned, ',', id)) return false;
    const std::string next = appendId(owned, ',', id);
    contexts.core.ReplaceOwnedAvatars(next);
    Prefs(contexts).setText(kOwnedAvatarKey, next);
    return true;
}

// Builds the avatar systems. They hold contexts by reference, so it must outlive the feature,
// while env is captured by value and each system keeps its own handle.
std::unique_ptr<ecs::Feature> AvatarFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("AvatarFeature");
    feature->add(EditOwnedAvatarsWithBuyAvatarSuccessfulSystem(contexts));
    feature->add(SendMyAvatarIdWithOnlineRandomSeedSystem(contexts, env));
    feature->add(ecs::initializeSystem("SetCurrentAvatarsOnInitializeSystem", [&contexts] {
        contexts.core.ReplaceCurrentAvatar(Prefs(contexts).number(kCurrentAvatarKey, 0));
    }));
    // Gives the component a value even for a new player, which the purchase system depends on.
    feature->add(ecs::initializeSystem("SetOwnedAvatarsOnInitializeSystem", [&contexts] {
        contexts.core.ReplaceOwnedAvatars(
            Prefs(contexts).text(kOwnedAvatarKey, kDefaultOwnedAvatars));
    }));
    feature->add(SetOpponentAvatarWithVsBotGameSystem(contexts, env));
    feature->add(UnlockAvatarsWithMyWinsSystem(contexts));
    feature->add(UnlockRateAvatarWithAlreadyRewardedFromRateSystem(contexts, env));
    // Saving hangs on the component, so code that replaces ObtainedAvatarsFromVideo need not touch
    // the preferences itself.
    feature->add(contexts.core.onAdded(CoreMatcher::ObtainedAvatarsFromVideo)
                     .named("SaveObtainedAvatarsFromVideoSystem")
                     .where([](CoreEntity& e) { return e.hasObtainedAvatarsFromVideo(); })
                     .each([&contexts](CoreEntity& e) {
                         Prefs(contexts).setText(kVideoAvatarsKey,
                                                 e.obtainedAvatarsFromVideo().value);
                     }));
    // The component is set only from a stored value, so its absence still tells that no video
    // avatar was ever recorded.
    feature->add(ecs::initializeSystem("LoadObtainedAvatarsFromVideoSystem", [&contexts] {
        const Prefs prefs(contexts);
        if (prefs.has(kVideoAvatarsKey)) {
            contexts.core.ReplaceObtainedAvatarsFromVideo(prefs.text(kVideoAvatarsKey));
        }
    }));
    return feature;
}

// Loads the name, saves each change of it and reports it to the backend. The key "name" is written
// out in both the load and the save, and the two must stay the same.
std::unique_ptr<ecs::Feature> PlayerNameFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("PlayerNameFeature");
    feature->add(ecs::initializeSystem("SetNameOnInitializeSystem", [&contexts] {
        const Prefs prefs(contexts);
        std::string name = prefs.text("name", kGuest);
        // A stored "Enter Name" counts as no name, so it is replaced by the guest name before
        // anything can show or send it.
        if (name == "Enter Name") name = kGuest;
        contexts.core.ReplacePlayerName(name);
    }));
    feature->add(contexts.core.onAdded(CoreMatcher::PlayerName)
                     .named("SetPrefsWithPlayerNameSystem")
                     .where([](CoreEntity& e) { return e.hasPlayerName(); })
                     .each([&contexts](CoreEntity& e) {
                         Prefs(contexts).setText("name", e.playerName().value);
                     }));
    // The name goes out when authentication is signalled. A later rename is saved locally but does
    // not by itself start another update from this feature.
    feature->add(contexts.core.onAdded(CoreMatcher::PlayfabAuthenticate)
                     .named("SendPlayerNameWithPlayfabAuthenticateSystem")
                     .where([](CoreEntity& e) { return e.isPlayfabAuthenticate(); })
                     .all([&contexts, env](std::span<CoreEntity* const>) {
                         // Both the callback and a name are needed; if either is absent at that
                         // moment, this authentication sends nothing.
                         if (env->updateDisplayName && contexts.core.hasPlayerName()) {
                             env->updateDisplayName(contexts.core.playerName().value);
                         }
                     }));
    return feature;
}

// Each profile field follows one route: initialisation or a click sets the My component, a change
// of that component writes the preference, and a new deal seed sends the current value to the
// peer. Click handlers therefore need not save, and a new field needs a system for each of these
// steps.
std::unique_ptr<ecs::Feature> ProfileFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("ProfileFeature");
    core_state::CoreContext& core = contexts.core;
    // An absent key leaves the component unset, and the sender then leaves out the Instagram
    // message altogether.
    feature->add(ecs::initializeSystem("LoadInstagramFromPrefsInitializeSystem", [&contexts] {
        const Prefs prefs(contexts);
        if (prefs.has("InstagramId")) contexts.core.ReplaceMyInstagram(prefs.text("InstagramId"));
    }));
    feature->add(ecs::initializeSystem("LoadTelegramFromPrefsInitializeSystem", [&contexts] {
        const Prefs prefs(contexts);
        if (prefs.has("TelegramId")) contexts.core.ReplaceMyTelegram(prefs.text("TelegramId"));
    }));
    feature->add(ecs::initializeSystem("LoadStateFromPrefsInitializeSystem", [&contexts] {
        const Prefs prefs(contexts);
        // No key means no state at all, whereas a stored name that stateFromName does not know
        // becomes Tehran.
        if (prefs.has("StateId")) {
            contexts.core.ReplaceMyState(
                stateFromName(prefs.text("StateId")).value_or(core_state::StatesEnum::Tehran));
        }
    }));
    feature->add(
        ecs::initializeSystem("LoadPublicProfileStateFromPrefsInitializeSystem", [&contexts] {
            const Prefs prefs(contexts);
            std::string text = prefs.text("PublicProfile");
            // Lower case is needed because the save writes "False" with a capital. The cast to
            // unsigned char matters too, since std::tolower is undefined for negative char values.
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Only "false" makes the profile private: a stored "False" becomes "false" and hides
            // it, while "True" or an unreadable text leaves it public.
            contexts.core.isMyProfilePublic(text != "false");
        }));
    feature->add(core.onAdded(CoreMatcher::InstagramClicked)
                     .named("CreateMyInstagramWithInstagramClickedSystem")
                     .where([](CoreEntity& e) { return e.hasInstagramClicked(); })
                     .each([&contexts](CoreEntity& e) {
                         contexts.core.ReplaceMyInstagram(e.instagramClicked().value);
                     }));
    feature->add(core.onAdded(CoreMatcher::TelegramClicked)
                     .named("CreateMyTelegramWithTelegramClickedSystem")
                     .where([](CoreEntity& e) { return e.hasTelegramClicked(); })
                     .each([&contexts](CoreEntity& e) {
                         contexts.core.ReplaceMyTelegram(e.telegramClicked().value);
                     }));
    feature->add(core.onAdded(CoreMatcher::StateClicked)
                     .named("CreateMyStateWithStateClickedSystem")
                     .where([](CoreEntity& e) { return e.hasStateClicked(); })
                     .each([&contexts](CoreEntity& e) {
                         const int value = e.stateClicked().value;
                         // The number is checked before it becomes an enum value. A click carrying
                         // 30 or -1 is ignored and the earlier state stays.
                         if (value >= 0 && value <= 29) {
                             contexts.core.ReplaceMyState(
                                 static_cast<core_state::StatesEnum>(value));
                         }
                     }));
    feature->add(core.onAdded(CoreMatcher::MyInstagram)
                     .named("SetPrefsForInstagramSystem")
                     .where([](CoreEntity& e) { return e.hasMyInstagram(); })
                     .each([&contexts](CoreEntity& e) {
                         Prefs(contexts).setText("InstagramId", e.myInstagram().value);
                     }));
    feature->add(core.onAdded(CoreMatcher::MyTelegram)
                     .named("SetPrefsForTelegramSystem")
                     .where([](CoreEntity& e) { return e.hasMyTelegram(); })
                     .each([&contexts](CoreEntity& e) {
                         Prefs(contexts).setText("TelegramId", e.myTelegram().value);
                     }));
    feature->add(core.onAdded(CoreMatcher::MyState)
                     .named("SetPrefsForStateSystem")
                     .where([](CoreEntity& e) { return e.hasMyState(); })
                     .each([&contexts](CoreEntity& e) {
                         // The state is stored by name, not by number, so stateName and
                         // stateFromName must agree. Changing a name would make older saves fall
                         // back to Tehran on load.
                         Prefs(contexts).setText("StateId",
                                                 std::string(stateName(e.myState().value)));
                     }));
    // The setting is a flag, and going private removes it, so additions alone would miss that
    // change. The value is read from the context because after a removal the entity no longer
    // carries it.
    feature->add(core.onAddedOrRemoved(CoreMatcher::MyProfilePublic)
                     .named("SetPrefsForPublicProfile")
                     .all([&contexts](std::span<CoreEntity* const>) {
                         Prefs(contexts).setText(
                             "PublicProfile", contexts.core.isMyProfilePublic() ? "True" : "False");
                     }));
    // The exchange: sent in the pass that first sees a new deal seed.
    auto onSeed = [&contexts, env](std::string name, std::function<void()> send) {
        // Shared frame for the profile messages. It tests sendPeer once, which is why the send
        // functions passed in below call it without a check of their own.
        return contexts.core.onAdded(CoreMatcher::OnlineRandomSeed)
            .named(std::move(name))
            .where([](CoreEntity& e) { return e.hasOnlineRandomSeed(); })
            .all([env, send = std::move(send)](std::span<CoreEntity* const>) {
                if (env->sendPeer) send();
            });
    };
    feature->add(onSeed("SendMyTelegramWithOnlineRandomSeedSystem", [&contexts, env] {
        if (contexts.core.hasMyTelegram()) env->sendPeer(10, contexts.core.myTelegram().value);
    }));
    feature->add(onSeed("SendMyInstagramWithOnlineRandomSeedSystem", [&contexts, env] {
        if (contexts.core.hasMyInstagram()) env->sendPeer(11, contexts.core.myInstagram().value);
    }));
    feature->add(onSeed("SendMyPublicProfileWithOnlineRandomSeedSystem", [&contexts, env] {
        // Sent for private profiles as well, so the peer is told of either setting; fields that
        // may be absent are skipped instead.
        env->sendPeer(13, contexts.core.isMyProfilePublic() ? "True" : "False");
    }));
    feature->add(onSeed("SendMyStateWithOnlineRandomSeedSystem", [&contexts, env] {
        if (contexts.core.hasMyState()) {
            // The state travels as the same name that is stored, so a peer must know that name to
            // read it.
            env->sendPeer(12, std::string(stateName(contexts.core.myState().value)));
        }
    }));
    feature->add(onSeed("SendMyWinsWithOnlineRandomSeedSystem", [&contexts, env] {
        if (contexts.core.hasMyWins())
            env->sendPeer(14, std::to_string(contexts.core.myWins().value));
    }));
    // The bot's seat shows nothing of an earlier opponent; the relay and the
    // Bluetooth link forget them when they meet a new one.
    feature->add(contexts.game.onAdded(GameMatcher::VsBotGame)
                     .named("SetOpponentProfilePublicWithBotMode")
                     .where([](GameEntity& e) { return e.isVsBotGame(); })
                     .all([&contexts](std::span<GameEntity* const>) {
                         // Forgetting comes first so that the public flag set next is not undone
                         // by the clearing.
                         model::forgetOpponentProfile(contexts.core);
                         contexts.core.isOpponentProfilePublic(true);
                     }));
    return feature;
}

}  // namespace velmora::progression
