#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core_state/enums.h"
#include "platform/ecs/systems.h"

namespace velmora::model {
class Contexts;
}

namespace velmora::shell {

// The store the build is for, copied into Core at start; nothing changes it.
ecs::SystemPtr CurrentMarketFeature(model::Contexts& contexts,
                                    core_state::CurrentMarketEnum market);

// The shared Core entity on which views hang their Core listeners.
ecs::SystemPtr BasicsFeature(model::Contexts& contexts);

// Asks every registered scene listener to attach its Game listeners: at start
// and whenever CreateSceneListener is raised (after every reset of the table).
ecs::SystemPtr SceneListenerFeature(model::Contexts& contexts);

// Effects on table events, and the load and save of the two sound settings.
ecs::SystemPtr SoundFeature(model::Contexts& contexts);

// The interface language: loaded at start, stored whenever it changes.
ecs::SystemPtr LocalizedLanguageFeature(model::Contexts& contexts);

// Turns a shortage of coins into a toast.
ecs::SystemPtr GlobalPopUpsFeature(model::Contexts& contexts);

// The toast shown when the coins do not suffice, and how long it stays.
inline constexpr std::string_view kNotEnoughCreditMessage =
    "به اندازه کافی سکه ندارید. برای تهیه سکه روی آیکون سکه بالای صفحه کلیک کنید.";
inline constexpr std::string_view kNotEnoughCreditMessageEnglish =
    "You do not have enough coins. Tap the coin icon at the top of the screen to get some.";
inline constexpr float kNotEnoughCreditSeconds = 5.0F;

// A language by its stored member name, or none for any other text.
std::optional<core_state::GameLanguages> languageNamed(std::string_view name);
std::string_view languageName(core_state::GameLanguages language);

}  // namespace velmora::shell
