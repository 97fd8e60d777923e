#pragma once

#include <memory>

#include "model/all_feature.h"
#include "model/game_manager.h"
#include "model/service.h"
#include "model/services/view_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/settings.h"

namespace velmora::app {

class Phone;

// The twelve services of one phone, owned here for as long as the phone lives.
struct PhoneServices {
    virtual ~PhoneServices() = default;
    virtual model::Service& record() = 0;
    // Every member of the feature tree that the game has so far, bound to
    // these services and their phone.
    virtual model::AllFeature::Builders memberBuilders() = 0;

    // What the platform tells of the app going away and coming back.
    virtual void applicationPaused() = 0;
    virtual void applicationResumed() = 0;
    virtual void applicationQuitting() = 0;
};

// The phone's engine, world and audio exist when this is called; its start-up
// object is reached later, when a service first needs it. `view` is the scene's
// view service, when the scene has one; an idle one stands in otherwise.
std::unique_ptr<PhoneServices> makePhoneServices(Phone& phone, model::IMorrowViewService* view);

// The build switches: debug mode and the test build come from the settings.
model::BuildSwitches buildSwitches(const engine::Settings& settings);
// The game's store and web pages, from the settings.
model::StorePages storePages(const engine::Settings& settings);

}  // namespace velmora::app
