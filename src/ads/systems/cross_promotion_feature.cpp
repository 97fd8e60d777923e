/*
 * Keeps the promoted sibling app and the two prize flags in step between Core components and the
 * preferences. Initialize systems read the stored values into components, and reactive systems
 * write later changes back. Title data can replace the promoted app, and that change is saved by
 * the same path. The app is stored by name and the flags as "True" or "False", so reading and
 * writing have to agree on these texts.
 */
#include <algorithm>
#include <cctype>

#include "ads/systems/ad_features.h"
#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "model/meta_components.h"
#include "model/services/save_load_service.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"
#include "shell/services/prefs_keys.h"

namespace velmora::ads {

namespace {

using core_state::CoreEntity;
using core_state::CoreMatcher;
using core_state::CrossPromotionGame;
using shell::PrefsKeys;

std::string key(std::string_view name) {
    // A string_view does not turn into a std::string by itself, so the copy is made here.
    return std::string(name);
}

// The match is exact, letter case included: "quenby" gives none. Both callers then leave the
// component as it is.
std::optional<CrossPromotionGame> gameNamed(const std::string& name) {
    if (name == "Quenby") return CrossPromotionGame::Quenby;
    if (name == "Ostrel") return CrossPromotionGame::Ostrel;
    return std::nullopt;
}

const char* nameOf(CrossPromotionGame game) {
    // Any value but Ostrel is written as "Quenby". A further game needs its name here and in
    // gameNamed, or it would come back as Quenby after a restart.
    return game == CrossPromotionGame::Ostrel ? "Ostrel" : "Quenby";
}

ecs::SystemPtr CreateCurrentCrossPromotionAppWithPlayfabTitleDataSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::PlayfabTitleData)
        .named("CreateCurrentCrossPromotionAppWithPlayfabTitleDataSystem")
        .where([](CoreEntity& e) { return e.hasPlayfabTitleData(); })
        .each([&contexts](CoreEntity& entity) {
            const auto& data = entity.playfabTitleData().value;
            const auto found = data.find("CrossPromotion");
            // Title data without the key keeps the app chosen before, whether it was loaded or
            // named by earlier title data.
            if (found == data.end()) return;
            if (auto game = gameNamed(found->second))
                contexts.core.ReplaceCurrentCrossPromotionApp(*game);
        });
}

ecs::SystemPtr LoadCurrentCrossPromotionAppSystem(model::Contexts& contexts,
                                                  engine::Engine& engine) {
    return ecs::initializeSystem("LoadCurrentCrossPromotionAppSystem", [&contexts, &engine] {
        auto& prefs = engine.preferences();
        const std::string stored = key(PrefsKeys::GetCurrentCrossPromotionAppKey());
        // With nothing stored, Quenby is promoted. A stored name that is not recognised sets
        // nothing, so no app is promoted until title data names one.
        if (!prefs.hasKey(stored)) {
            contexts.core.ReplaceCurrentCrossPromotionApp(CrossPromotionGame::Quenby);
            return;
        }
        if (auto game = gameNamed(prefs.getString(stored))) {
            contexts.core.ReplaceCurrentCrossPromotionApp(*game);
        }
    });
}

ecs::SystemPtr SaveCurrentCrossPromotionGameSystem(model::Contexts& contexts,
                                                   engine::Engine& engine) {
    return contexts.core.onAdded(CoreMatcher::CurrentCrossPromotionApp)
        .named("SaveCurrentCrossPromotionGameSystem")
        .where([](CoreEntity& e) { return e.hasCurrentCrossPromotionApp(); })
        .each([&engine](CoreEntity& entity) {
            // The name is stored rather than the enum's number, so reordering the enum does not
            // change what a stored value means.
            engine.preferences().setString(key(PrefsKeys::GetCurrentCrossPromotionAppKey()),
                                           nameOf(entity.currentCrossPromotionApp().GameName));
        });
}

// Shared by both siblings: the caller supplies the system's name, the key and the setter of its
// flag.
ecs::SystemPtr LoadPrizeFlagSystem(const char* name, std::string_view storedKey,
                                   std::function<void(bool)> set, engine::Engine& engine) {
    // The key is captured as a view, so the text behind it must live until the system has run. The
    // setter is moved in, since the function returns before it is needed.
    return ecs::initializeSystem(name, [storedKey, set = std::move(set), &engine] {
        auto& prefs = engine.preferences();
        // Without a stored value the setter is not called and the flag keeps the state it has.
        if (prefs.hasKey(key(storedKey))) set(readStoredBool(prefs.getString(key(storedKey))));
    });
}

}  // namespace

bool readStoredBool(const std::string& text) {
    // A text that cannot be read as a bool counts as false, so the prize then reads as not taken.
    return model::parseStoredBool(text).value_or(false);
}

std::unique_ptr<ecs::Feature> CrossPromotionFeature(model::Contexts& contexts,
                                                    engine::Engine& engine) {
    auto& core = contexts.core;
    auto feature = std::make_unique<ecs::Feature>("CrossPromotionFeature");
    feature->add(CreateCurrentCrossPromotionAppWithPlayfabTitleDataSystem(contexts));
    feature->add(LoadCurrentCrossPromotionAppSystem(contexts, engine));
    feature->add(SaveCurrentCrossPromotionGameSystem(contexts, engine));
    feature->add(LoadPrizeFlagSystem(
        "LoadQuenbyCrossPromotionStatsSystem", PrefsKeys::GetQuenbyCrossPromotionKey(),
        [&core](bool v) { core.isAlreadyInstalledQuenbyCrossPromotion(v); }, engine));
    // The flag is saved both when it is set and when it is cleared. The body reads its present
    // state from the context, so if it is set and cleared before the system runs, only the final
    // "False" is written.
    feature->add(core.onAddedOrRemoved(CoreMatcher::AlreadyInstalledQuenbyCrossPromotion)
                     .named("SaveQuenbyCrossPromotionStatsSystem")
                     .all([&core, &engine](std::span<CoreEntity* const>) {
                         engine.preferences().setString(
                             key(PrefsKeys::GetQuenbyCrossPromotionKey()),
                             core.isAlreadyInstalledQuenbyCrossPromotion() ? "True" : "False");
                     }));
    feature->add(LoadPrizeFlagSystem(
        "LoadOstrelCrossPromotionStatsSystem", PrefsKeys::GetOstrelCrossPromotionKey(),
        [&core](bool v) { core.isAlreadyInstalledOstrelCrossPromotion(v); }, engine));
    // The second sibling has its own flag and key, so taking one prize leaves the other open.
    feature->add(core.onAddedOrRemoved(CoreMatcher::AlreadyInstalledOstrelCrossPromotion)
                     .named("SaveOstrelCrossPromotionStatsSystem")
                     .all([&core, &engine](std::span<CoreEntity* const>) {
                         engine.preferences().setString(
                             key(PrefsKeys::GetOstrelCrossPromotionKey()),
                             core.isAlreadyInstalledOstrelCrossPromotion() ? "True" : "False");
                     }));
    return feature;
}

}  // namespace velmora::ads
