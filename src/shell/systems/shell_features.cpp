/*
 * Builds the shell's small features, which follow one pattern: initialize steps put starting
 * values into Core or Game, and reactive systems answer component changes with sounds, saved
 * settings, listener calls or a toast. Settings travel in a circle, loaded from the preferences at
 * initialize and written back by a reactive system when the component changes. Services are
 * fetched from Meta at the moment of use, so building a feature needs none, but running it needs
 * the registration done. The reactive handlers get a batch of entities and act once for it,
 * however many it holds.
 */
#include "shell/systems/shell_features.h"

#include <memory>

#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "model/scene_listener.h"
#include "model/services/game_config_service.h"
#include "model/services/save_load_service.h"
#include "model/services/sound_service.h"
#include "model/services/view_service.h"
#include "platform/ecs/reactive_builder.h"
#include "shell/services/prefs_keys.h"
#include "shell/services/save_load_service.h"
#include "shell/systems/toast.h"

namespace velmora::shell {

using core_state::CoreEntity;
using core_state::CoreMatcher;
using core_state::GameLanguages;
using model::GameEntity;
using model::GameMatcher;

namespace {

constexpr core_state::Color kWhite{1.0F, 1.0F, 1.0F, 1.0F};

// Usable once the save-load service is registered; it is looked up on each call, so nothing here
// keeps a reference from before registration.
model::ISaveLoadService& prefs(model::Contexts& contexts) {
    return *contexts.meta.saveLoadService().instance;
}
model::ISoundService& sound(model::Contexts& contexts) {
    return *contexts.meta.soundService().Service;
}
std::string key(std::string_view name) {
    return std::string(name);
}
// The spelling written by the save systems below, and what loadSetting gets back to parse at the
// next start.
const char* storedBool(bool value) {
    return value ? "True" : "False";
}

// Sets a sound setting from the store, where a value that is no truth value
// counts as absent, and applies it: muted exactly when the setting is off.
void loadSetting(model::Contexts& contexts, std::string_view name, bool (*read)(model::Contexts&),
                 void (*write)(model::Contexts&, bool), void (model::ISoundService::*mute)(bool)) {
    // On is the default: an absent key or a text that does not parse leaves this value, and the
    // mute call at the end then gets false.
    write(contexts, true);
    model::ISaveLoadService& store = prefs(contexts);
    if (store.PrefsHasKey(key(name))) {
        // Tests whether the text parsed, not the truth value, so a stored false still reaches
        // write.
        if (const auto stored = parseStoredBool(store.PrefsGetString(key(name)))) {
            write(contexts, *stored);
        }
    }
    (sound(contexts).*mute)(!read(contexts));
}

}  // namespace

// The match is exact and case-sensitive: "English" gives English, "english" gives none.
std::optional<GameLanguages> languageNamed(std::string_view name) {
    if (name == "Persian") return GameLanguages::Persian;
    if (name == "English") return GameLanguages::English;
    return std::nullopt;
}

// A value other than English comes out as "Persian", so the result is a text languageNamed can
// read back.
std::string_view languageName(GameLanguages language) {
    return language == GameLanguages::English ? "English" : "Persian";
}

ecs::SystemPtr CurrentMarketFeature(model::Contexts& contexts,
                                    core_state::CurrentMarketEnum market) {
    auto feature = std::make_unique<ecs::Feature>("CurrentMarketFeature");
    feature->add(ecs::initializeSystem("CreateCurrentMarketSystem", [&contexts, market] {
        contexts.core.ReplaceCurrentMarket(market);
    }));
    return feature;
}

ecs::SystemPtr BasicsFeature(model::Contexts& contexts) {
    auto feature = std::make_unique<ecs::Feature>("BasicsFeature");
    feature->add(ecs::initializeSystem("CreateCoreAllListenerSystem",
                                       [&contexts] { contexts.core.isCoreAllListener(true); }));
    return feature;
}

ecs::SystemPtr SceneListenerFeature(model::Contexts& contexts) {
    auto feature = std::make_unique<ecs::Feature>("SceneListenerFeature");
    // Raising the flag is all that happens in this step; the reactive system below sees the
    // addition and makes the CreateListener calls.
    feature->add(ecs::initializeSystem("CreateListenerInitializeSystem",
                                       [&contexts] { contexts.game.isCreateSceneListener(true); }));
    feature->add(contexts.game.onAdded(GameMatcher::CreateSceneListener)
                     .named("CreateSceneListenerWithCreateSceneListenerComponentSystem")
                     .where([](GameEntity& entity) { return entity.isCreateSceneListener(); })
                     .all([&contexts](std::span<GameEntity* const>) {
                         // The list is taken by reference and its size is read again on each pass,
                         // so a listener appended during the walk is called in the same walk.
                         auto& listeners =
                             contexts.meta.morrowViewService().instance->SceneListenersList();
                         // By position: a listener that registers another one
                         // meanwhile does not invalidate the walk.
                         for (std::size_t i = 0; i < listeners.size(); ++i) {
                             listeners[i]->CreateListener();
                         }
                     }));
    return feature;
}

ecs::SystemPtr SoundFeature(model::Contexts& contexts) {
    auto feature = std::make_unique<ecs::Feature>("SoundFeature");
    feature->add(
        contexts.game.onAdded(GameMatcher::SelectedCard)
            .named("PlaySFXWithCardDropSystem")
            .where([](GameEntity& entity) { return entity.isSelectedCard(); })
            .all([&contexts](std::span<GameEntity* const>) { sound(contexts).PlayCardDropSFX(); }));
    feature->add(contexts.game.onAdded(GameMatcher::WonByPlayer)
                     .named("PlaySFXWithWonByPlayerSystem")
                     .where([](GameEntity& entity) { return entity.hasWonByPlayer(); })
                     .all([&contexts](std::span<GameEntity* const>) {
                         sound(contexts).PlayWonByPlayerSFX();
                     }));
    // Looks at the emoji component alone, without the sent or received mark, so messages in both
    // directions make the sound.
    feature->add(contexts.game.onAdded(GameMatcher::EmojiChat)
                     .named("PlaySfxWithChat")
                     .where([](GameEntity& entity) { return entity.hasEmojiChat(); })
                     .all([&contexts](std::span<GameEntity* const>) {
                         sound(contexts).PlaySound(model::SoundClip::chat);
                     }));
    feature->add(ecs::initializeSystem("LoadSoundConfigSystem", [&contexts] {
        contexts.core.isMusicEnable(true);
        // The lambdas capture nothing, so they convert to the plain function pointers loadSetting
        // takes; they also pick between the reading and the writing form of the accessor.
        loadSetting(
            contexts, PrefsKeys::GetSfxSoundKey(),
            [](model::Contexts& c) { return c.core.isSfxSoundEnable(); },
            [](model::Contexts& c, bool on) { c.core.isSfxSoundEnable(on); },
            &model::ISoundService::MuteSfxSound);
        loadSetting(
            contexts, PrefsKeys::GetNewMusicKey(),
            [](model::Contexts& c) { return c.core.isMusicEnable(); },
            [](model::Contexts& c, bool on) { c.core.isMusicEnable(on); },
            &model::ISoundService::MuteMusic);
    }));
    // Switching the setting off removes the flag, so additions alone would leave "False" unsaved.
    // There is no filter on the entity's flag, as it would drop the removals, and the state is
    // read from Core when the system runs: off and on again before that stores "True".
    feature->add(contexts.core.onAddedOrRemoved(CoreMatcher::SfxSoundEnable)
                     .named("SaveSfxSoundSystem")
                     .all([&contexts](std::span<CoreEntity* const>) {
                         prefs(contexts).PrefsSetString(
                             key(PrefsKeys::GetSfxSoundKey()),
                             storedBool(contexts.core.isSfxSoundEnable()));
                     }));
    feature->add(contexts.core.onAddedOrRemoved(CoreMatcher::MusicEnable)
                     .named("SaveMusicSystem")
                     .all([&contexts](std::span<CoreEntity* const>) {
                         prefs(contexts).PrefsSetString(key(PrefsKeys::GetNewMusicKey()),
                                                        storedBool(contexts.core.isMusicEnable()));
                     }));
    return feature;
}

ecs::SystemPtr LocalizedLanguageFeature(model::Contexts& contexts) {
    auto feature = std::make_unique<ecs::Feature>("LocalizedLanguageFeature");
    feature->add(ecs::initializeSystem("LoadCurrentLanguageSystem", [&contexts] {
        const std::string name = key(PrefsKeys::GetLanguageKey());
        model::ISaveLoadService& store = prefs(contexts);
        // Stays empty for an absent key and for a text such as "French", and both then end in the
        // config service's default language.
        std::optional<GameLanguages> language;
        if (store.PrefsHasKey(name)) language = languageNamed(store.PrefsGetString(name));
        // A stored text that names no language counts as none stored.
        contexts.core.ReplaceCurrentLanguage(
            language.value_or(contexts.meta.gameConfigService().Service->DefaultLanguage()));
    }));
    feature->add(contexts.core.onAdded(CoreMatcher::CurrentLanguage)
                     .named("SaveCurrentLanguageSystem")
                     .where([](CoreEntity& entity) { return entity.hasCurrentLanguage(); })
                     .all([&contexts](std::span<CoreEntity* const>) {
                         // The filter looked at the collected entities, while the value is read
                         // through the context, so its presence there is tested separately.
                         if (!contexts.core.hasCurrentLanguage()) return;
                         prefs(contexts).PrefsSetString(
                             key(PrefsKeys::GetLanguageKey()),
                             std::string(languageName(contexts.core.currentLanguage().value)));
                     }));
    return feature;
}

ecs::SystemPtr GlobalPopUpsFeature(model::Contexts& contexts) {
    auto feature = std::make_unique<ecs::Feature>("GlobalPopUpsFeature");
    // Both language texts are handed to raiseToast together, and several additions in one batch
    // give a single toast.
    feature->add(contexts.core.onAdded(CoreMatcher::NotEnoughCredit)
                     .named("CreateGeneralPopUpNotificationWithNotEnoughCreditSystem")
                     .where([](CoreEntity& entity) { return entity.isNotEnoughCredit(); })
                     .all([&contexts](std::span<CoreEntity* const>) {
                         raiseToast(contexts.core,
                                    {kNotEnoughCreditMessage, kNotEnoughCreditMessageEnglish},
                                    kNotEnoughCreditSeconds, kWhite);
                     }));
    return feature;
}

}  // namespace velmora::shell
