#pragma once

#include <memory>

#include "model/all_feature.h"

namespace velmora::online {

class OnlinePlay;

// What the online members need: the phone's online flow, which outlives them.
struct OnlineEnv {
    std::shared_ptr<OnlinePlay> play;
};

// Puts the members of play against a person into their places.
model::AllFeature::Builders& addOnlineMembers(model::AllFeature::Builders& builders,
                                              const OnlineEnv& env);

}  // namespace velmora::online
