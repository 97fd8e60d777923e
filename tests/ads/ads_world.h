#pragma once

// A headless game with the ads in it: the generated members and the ads'
// features, the house network with scripted loads, and a clock the test moves.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_members.h"
#include "core_state/core_components.h"
#include "headless_world.h"
#include "model/meta_components.h"

namespace velmora::testing {

class AdsWorld : public HeadlessWorld {
  public:
    // `failing` names the units whose every load fails; `online` the reachability.
    explicit AdsWorld(const std::filesystem::path& dir, std::vector<std::string> failing = {},
                      bool online = true, int iterationTimes = 10)
        : HeadlessWorld(dir), failing_(std::move(failing)) {
        engine().log().setEnabled(true);  // kept for `logged`, printed nowhere
        engine().log().setSink({});
        contexts().core.isInternetAvailable(online);
        ads::AdsEnv env(engine(), contexts(), engine::AdSettings{});
        env.iterationTimes = iterationTimes;
        env.quitApp = [this] { ++quits; };
        env.openUrl = [this](const std::string& url) { opened.push_back(url); };
        env.fetchPicture = [this](const std::string& link,
                                  std::function<void(std::optional<std::string>)> done) {
            fetches.push_back({link, std::move(done)});
        };
        env.isInstalled = [this](const std::string& id) { return installed.count(id) > 0; };
        env.setUserData = [this] { ++userDataPushes; };
        ads_ = std::make_unique<ads::AdServices>(std::move(env));
        ads_->network().setLoadRule(
            [this](ads::AdFormat, const std::string& unit) -> std::optional<std::string> {
                for (const auto& name : failing_) {
                    if (name == unit) return std::string("No fill");
                }
                return std::nullopt;
            });
        fakes().cardBack.cardBackList_ = {{1}, {2}, {3}, {4}};
        // The shell registers the services in the game; here they are put in by hand.
        contexts().meta.SetCardBackService(&fakes().cardBack);
        contexts().meta.SetAvatarService(&fakes().avatar);
        start(
            [this](model::AllFeature::Builders& builders) { ads::addAdMembers(builders, *ads_); });
    }
    ~AdsWorld() override { stop(); }

    void setFailing(std::vector<std::string> units) { failing_ = std::move(units); }
    bool logged(const std::string& line) {
        for (const auto& kept : engine().log().recent()) {
            if (kept.text == line) return true;
        }
        return false;
    }

    // The placeholder on screen runs to its end, or is closed at once.
    void watchToEnd() {
        wait(ads::HouseAdNetwork::kVideoSeconds + 0.1);
        network().closeShowing();
        wait(1.2);  // the first network pays a second after the reward
    }
    void closeAtOnce() {
        network().closeShowing();
        frame(2);
    }

    // A rewarded request as the other features make one.
    void requestVideo(std::function<void()> reward) {
        contexts().core.createEntity().ReplacePlayVideoAd(std::move(reward));
        frame(2);
    }

    std::optional<std::string> showingUnit() const {
        const auto& showing = ads_->network().showing();
        if (!showing) return std::nullopt;
        return showing->unit;
    }

    ads::AdServices& ads() { return *ads_; }
    ads::AdHandlerService& handler() { return ads_->handler(); }
    ads::HouseAdNetwork& network() { return ads_->network(); }
    const engine::AdSettings& units() const { return ads_->env().settings; }

    struct Fetch {
        std::string link;
        std::function<void(std::optional<std::string>)> done;
    };
    std::vector<Fetch> fetches;
    std::vector<std::string> opened;
    std::map<std::string, bool> installed;
    int quits = 0;
    int userDataPushes = 0;

  private:
    std::unique_ptr<ads::AdServices> ads_;
    std::vector<std::string> failing_;
};

}  // namespace velmora::testing
