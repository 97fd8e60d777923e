#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora::ads {

enum class AdFormat { Rewarded, RewardedInterstitial, Interstitial, AppOpen, Banner };

// A loaded ad or banner of a network; 0 is none.
using AdId = std::uint64_t;

struct AdLoadAnswer {
    AdId ad = 0;
    std::string error;     // why no ad came, when none did
    std::string response;  // the network's description of the answer
};

// What a load asks for besides its unit.
struct AdRequest {
    std::vector<std::string> keywords;
};

// What a shown ad reports, each at most once: opened, seen (the impression),
// tapped, the reward (rewarded formats watched to the end), closed; or failed
// when it could not be shown. What the ad earned, in millionths of `currency`,
// comes only from a network that reports it.
struct AdShowEvents {
    std::function<void()> opened;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void(std::int64_t valueMicros, const std::string& currency)> paid;
    std::function<void()> rewarded;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failed;
};

enum class BannerSize { Standard, SmartBanner, MediumRectangle };
enum class BannerPosition { Top, Bottom };

// Our own small interface to an ad network: the units above it load, show and
// destroy ads through it alone. Every answer comes through the phone's callback
// queue, never inside the call that asked, so a unit that retries from a
// failure answer does not recurse.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    // `done` gets an empty error and the network's name on success.
    virtual void initialize(
        const std::string& appKey,
        std::function<void(const std::string& error, const std::string& network)> done) = 0;
    virtual void load(AdFormat format, const std::string& unit, const AdRequest& request,
                      std::function<void(const AdLoadAnswer&)> done) = 0;
    // An ad that is loaded, not destroyed and not shown yet.
    virtual bool canShow(AdId ad) const = 0;
    virtual void show(AdId ad, AdShowEvents events) = 0;
    virtual void destroy(AdId ad) = 0;

    // A banner strip: `done` gets an empty error once it is on screen.
    virtual AdId loadBanner(const std::string& unit, BannerSize size, BannerPosition position,
                            std::function<void(const std::string& error)> done) = 0;
    virtual void destroyBanner(AdId banner) = 0;
};

}  // namespace velmora::ads
