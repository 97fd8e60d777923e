/*
 * Gives the rule systems one short way to the services registered in the Meta context. Each getter
 * asks whether the component is there before reading it and otherwise returns null, so callers
 * have to test the pointer. The two sound helpers make that test themselves.
 */
#pragma once

#include "model/contexts.h"
#include "model/meta_components.h"
#include "model/services/game_config_service.h"
#include "model/services/save_load_service.h"
#include "model/services/sound_service.h"
#include "model/services/view_service.h"

namespace velmora::rules {

// The services, through the Meta context; none before they are registered.
inline model::IMorrowViewService* viewService(model::Contexts& contexts) {
    return contexts.meta.hasMorrowViewService() ? contexts.meta.morrowViewService().instance
                                                : nullptr;
}
inline model::ISoundService* soundService(model::Contexts& contexts) {
    return contexts.meta.hasSoundService() ? contexts.meta.soundService().Service : nullptr;
}
// Callers bring their own fallback: the offline start, for one, uses a wait of 0.
inline model::IGameConfigService* configService(model::Contexts& contexts) {
    return contexts.meta.hasGameConfigService() ? contexts.meta.gameConfigService().Service
                                                : nullptr;
}
inline model::ISaveLoadService* saveLoadService(model::Contexts& contexts) {
    return contexts.meta.hasSaveLoadService() ? contexts.meta.saveLoadService().instance : nullptr;
}
// Without a sound service the call does nothing, so rules can run silently.
inline void playSound(model::Contexts& contexts, model::SoundClip clip) {
    if (auto* sound = soundService(contexts)) sound->PlaySound(clip);
}
inline void playCardDrop(model::Contexts& contexts) {
    if (auto* sound = soundService(contexts)) sound->PlayCardDropSFX();
}

}  // namespace velmora::rules
