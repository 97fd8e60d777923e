#pragma once

#include <memory>

#include "model/contexts.h"
#include "platform/ecs/systems.h"

namespace velmora::engine {
class Engine;
}

namespace velmora::ads {

class AdHandlerService;

// The requests that reach the facade through components, and the title-data
// priorities that nothing decides on.
std::unique_ptr<ecs::Feature> AdFeature(model::Contexts& contexts, AdHandlerService& ads);

// The title data into the Core components of the studio's banners.
std::unique_ptr<ecs::Feature> TarnwickGamesNewSelfPromotionFeature(model::Contexts& contexts);

// Which sibling app is promoted, and whether its prize was taken.
std::unique_ptr<ecs::Feature> CrossPromotionFeature(model::Contexts& contexts,
                                                    engine::Engine& engine);

// Whether a stored "True"/"False" reads as true, in any letter case.
bool readStoredBool(const std::string& text);

}  // namespace velmora::ads
