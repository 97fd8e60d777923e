#pragma once

namespace velmora::model {

// The ad facade as the screens below the ads reach it (the menu asks for a
// full-screen ad, the reward buttons for a video); the ads feature provides it.
class IAdHandlerService {
  public:
    virtual ~IAdHandlerService() = default;

    // Shows the first full-screen ad that is loaded, `delay` seconds from now.
    virtual void ShowBannerAd(float delay) = 0;
    // The full-screen ad at the start of a run, from the third launch on.
    virtual void ShowStartingAd() = 0;
    // Rewarded videos that grant a card back, an avatar, or a lower abandon count.
    virtual void ShowCardBackVideo() = 0;
    virtual void ShowObtainedAvatarsVideo() = 0;
    virtual void ShowAbandonVideo() = 0;
};

}  // namespace velmora::model
