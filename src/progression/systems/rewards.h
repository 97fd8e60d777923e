#pragma once

#include "model/contexts.h"

namespace velmora::engine {
class Random;
}

namespace velmora::progression {

// The rewards that a watched video gives, as plain operations the ad facade's
// reward actions call.

// Coins, as a coin request.
void rewardCoins(model::Contexts& contexts, int amount);
// A card back not yet owned, drawn from the list; false when all are owned.
bool rewardCardBack(model::Contexts& contexts, engine::Random& random);
// An avatar of the video avatars not yet won; when none is left, the notice
// that all are won. False then.
bool rewardVideoAvatar(model::Contexts& contexts, engine::Random& random);

}  // namespace velmora::progression
