#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/network/ad_network.h"
#include "model/multicast_action.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/scheduler.h"

namespace velmora::engine {
class Engine;
}

namespace velmora::ads {

// The studio's house network: it fills every unit while the phone is online and
// shows a plainly labelled placeholder with a short countdown. It reports an
// impression when the placeholder shows and a click when it is tapped, never
// what an ad earned. A rewarded placeholder pays once its countdown has run out;
// closed earlier it pays nothing. Tests script its loads with a rule and close
// or finish what it shows.
class HouseAdNetwork final : public AdNetwork {
  public:
    static constexpr float kVideoSeconds = 5.0F;
    // How long a load waits for a connection before it fails.
    static constexpr float kNoConnectionSeconds = 1.0F;
    static constexpr const char* kName = "HouseNetwork";

    // What a load of `unit` answers: an error text, or nothing for an ad.
    using LoadRule =
        std::function<std::optional<std::string>(AdFormat format, const std::string& unit)>;

    struct Showing {
        AdId ad = 0;
        AdFormat format = AdFormat::Interstitial;
        float secondsLeft = 0.0F;
        bool earned = false;  // a rewarded placeholder ran to its end
        std::string unit;
        bool clicked = false;
    };
    struct Banner {
        AdId id = 0;
        BannerSize size = BannerSize::SmartBanner;
        BannerPosition position = BannerPosition::Bottom;
        bool loaded = false;
    };

    // `online` tells whether the phone can reach the network now.
    HouseAdNetwork(engine::Engine& engine, std::function<bool()> online);

    void initialize(const std::string& appKey,
                    std::function<void(const std::string&, const std::string&)> done) override;
    void load(AdFormat format, const std::string& unit, const AdRequest& request,
              std::function<void(const AdLoadAnswer&)> done) override;
    bool canShow(AdId ad) const override;
    void show(AdId ad, AdShowEvents events) override;
    void destroy(AdId ad) override;
    AdId loadBanner(const std::string& unit, BannerSize size, BannerPosition position,
                    std::function<void(const std::string&)> done) override;
    void destroyBanner(AdId banner) override;

    // The player closes the placeholder on screen, or taps it.
    void closeShowing();
    void clickShowing();
    // A test's stand-in for a network that reports what the ad on screen earned.
    void reportPaid(std::int64_t valueMicros, const std::string& currency);
    const std::optional<Showing>& showing() const { return showing_; }
    const std::vector<Banner>& banners() const { return banners_; }
    // Raised whenever the placeholder or a banner changes.
    model::MulticastAction<>& onChanged() { return changed_; }

    void setLoadRule(LoadRule rule) { rule_ = std::move(rule); }
    int loads(const std::string& unit) const;
    // The request of the latest load of `unit`; none before its first.
    std::optional<AdRequest> lastRequest(const std::string& unit) const;
    int totalLoads() const;

  private:
    std::optional<std::string> refusal(AdFormat format, const std::string& unit) const;
    AdLoadAnswer answer(AdFormat format, const std::string& unit);
    void tick();
    void changed() const;

    engine::Engine& engine_;
    std::function<bool()> online_;
    LoadRule rule_;
    std::map<AdId, std::pair<AdFormat, std::string>> ads_;  // loaded, not shown or destroyed
    std::map<std::string, int> loads_;
    std::map<std::string, AdRequest> requests_;
    std::vector<Banner> banners_;
    std::optional<Showing> showing_;
    AdShowEvents events_;
    mutable model::MulticastAction<> changed_;
    AdId nextId_ = 1;
    engine::TaskId countdown_ = 0;
    engine::Lifetime lifetime_;
};

}  // namespace velmora::ads
