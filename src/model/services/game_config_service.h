#pragma once

#include <string>
#include <vector>

#include "core_state/enums.h"

namespace velmora::model {

// The game configuration: values set on the scene and the shared random seed.
// The scene's anchors, face pictures and easing curves belong to the views and
// are not part of this interface.
class IGameConfigService {
  public:
    virtual ~IGameConfigService() = default;

    virtual const std::vector<std::string>& botNameList() const = 0;
    virtual int defaultCardOrder() const = 0;
    // Whole seconds a turn's clock runs before it expires.
    virtual int turnTime() const = 0;
    // Whole seconds before a bot takes the place of an opponent who is not found.
    virtual int timeBeforeMatchVSBOt() const = 0;
    // Seconds the bot thinks before it plays.
    virtual float botPlayDelay() const = 0;
    // Re-seeds the app's random generator.
    virtual void SetRandomSeed(int seed) = 0;
    // A number from 0 to 99999 from the same generator.
    virtual int GiveRandom() = 0;
    virtual core_state::GameLanguages DefaultLanguage() const = 0;
};

}  // namespace velmora::model
