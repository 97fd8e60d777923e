#pragma once

#include <memory>

#include "model/all_feature.h"
#include "model/game_manager.h"
#include "model/service.h"
#include "model/services/view_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/settings.h"

namespace velmora::app {

// The twelve services of one phone, owned here for as long as the phone lives.
struct PhoneServices {
    virtual ~PhoneServices() = default;
    virtual model::Service& record() = 0;
};

// The scene's view service, when the scene has one; a filler otherwise.
std::unique_ptr<PhoneServices> makePhoneServices(engine::Engine& engine,
                                                 model::IMorrowViewService* view);

// The build switches: debug mode and the test build come from the settings.
model::BuildSwitches buildSwitches(const engine::Settings& settings);

// Every member of the feature tree that the game has so far.
model::AllFeature::Builders memberBuilders();

}  // namespace velmora::app
