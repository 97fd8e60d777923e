/*
 * Hands the services to the Meta context through one initialize step per service; nothing is
 * registered while the feature is being built. Code that looks a service up in Meta, such as the
 * emit feature's initialize steps, must therefore run after this feature has initialized.
 */
#include "shell/systems/register_service_feature.h"

#include <memory>
#include <string>

#include "model/contexts.h"
#include "model/meta_components.h"
#include "model/service.h"

namespace velmora::shell {

namespace {

// Both arguments are taken by value and moved on, so a step's captures end up owned by the system.
ecs::SystemPtr registering(std::string name, std::function<void()> step) {
    return ecs::initializeSystem(std::move(name), std::move(step));
}

}  // namespace

// Each capture s copies its member of service when the feature is built. The members must be
// filled in before this call: a later change to the service object is not seen by the steps, and
// the object itself is not needed once the call returns.
ecs::SystemPtr RegisterServiceFeature(model::Contexts& contexts, model::Service& service) {
    auto feature = std::make_unique<ecs::Feature>("RegisterServiceFeature");
    model::MetaContext& meta = contexts.meta;
    // Some take the context's replace, some a new entity of their own; run once,
    // both leave one entity per service.
    feature->add(
        registering("RegisterGameConfigServiceSystem",
                    [&meta, s = service.GameConfigService] { meta.ReplaceGameConfigService(s); }));
    feature->add(
        registering("RegisterMorrowViewServiceSystem",
                    [&meta, s = service.MorrowViewService] { meta.ReplaceMorrowViewService(s); }));
    feature->add(registering("RegisterInputServiceSystem",
                             [&meta, s = service.InputService] { meta.ReplaceInputService(s); }));
    feature->add(registering("RegisterSaveLoadServiceSystem", [&meta, s = service.SaveLoadService] {
        meta.createEntity().AddSaveLoadService(s);
    }));
    feature->add(registering("RegisterSoundServiceSystem",
                             [&meta, s = service.SoundService] { meta.ReplaceSoundService(s); }));
    feature->add(registering("RegisterLifeCycleService", [&meta, s = service.LifeCycleService] {
        meta.ReplaceLifeCycleService(s);
    }));
    feature->add(
        registering("RegisterNotificationServiceSystem", [&meta, s = service.NotificationService] {
            meta.createEntity().AddNotificationService(s);
        }));
    // On a new entity Replace has no earlier value to replace and amounts to an add.
    feature->add(registering("RegisterChatServiceSystem", [&meta, s = service.ChatService] {
        meta.createEntity().ReplaceChatService(s);
    }));
    feature->add(registering("RegisterAvatarService",
                             [&meta, s = service.AvatarService] { meta.ReplaceAvatarService(s); }));
    feature->add(registering("RegisterCardBackServiceSystem", [&meta, s = service.CardBackService] {
        meta.createEntity().AddCardBackService(s);
    }));
    feature->add(registering(
        "RegisterBluetoothServiceSystem",
        [&meta, s = service.BluetoothService] { meta.createEntity().AddBluetoothService(s); }));
    feature->add(registering("RegisterProfileServiceSystem", [&meta, s = service.ProfileService] {
        meta.createEntity().ReplaceProfileService(s);
    }));
    return feature;
}

}  // namespace velmora::shell
