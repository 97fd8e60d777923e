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
#include "model/contexts.h"
#include "model/fake_services.h"
#include "model/game_manager.h"
#include "model/meta_components.h"
#include "platform/engine/engine.h"
#include "reactive/generated_members.h"

namespace velmora::testing {

struct AdsFolder {
    explicit AdsFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("velmora-ads-" + name)) {
        std::filesystem::remove_all(path);
    }
    ~AdsFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

class AdsWorld {
  public:
    static constexpr double kFrame = 1.0 / 60;

    // `failing` names the units whose every load fails; `online` the reachability.
    explicit AdsWorld(const std::filesystem::path& dir, std::vector<std::string> failing = {},
                      bool online = true, int iterationTimes = 10)
        : engine_(dir), manager_(engine_, contexts_, host_, {}), failing_(std::move(failing)) {
        engine_.log().setEnabled(true);  // kept for `logged`, printed nowhere
        engine_.log().setSink({});
        contexts_.core.isInternetAvailable(online);
        ads::AdsEnv env(engine_, contexts_, engine::AdSettings{});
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
        fakes_.cardBack.cardBackList_ = {{1}, {2}, {3}, {4}};
        // The shell registers the services in the game; here they are put in by hand.
        contexts_.meta.SetCardBackService(&fakes_.cardBack);
        contexts_.meta.SetAvatarService(&fakes_.avatar);
        model::AllFeature::Builders builders;
        reactive::addGeneratedMembers(builders);
        ads::addAdMembers(builders, *ads_);
        service_ = std::make_unique<model::Service>(fakes_.record());
        manager_.Start(*service_, builders);
        engine_.addFrameWork("game", [this] { manager_.Update(); });
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine_.frame(kFrame);
    }
    void wait(double seconds) { frame(static_cast<int>(seconds / kFrame) + 1); }
    void setFailing(std::vector<std::string> units) { failing_ = std::move(units); }
    bool logged(const std::string& line) {
        for (const auto& kept : engine_.log().recent()) {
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
        contexts_.core.createEntity().ReplacePlayVideoAd(std::move(reward));
        frame(2);
    }

    std::optional<std::string> showingUnit() const {
        const auto& showing = ads_->network().showing();
        if (!showing) return std::nullopt;
        return showing->unit;
    }

    engine::Engine& engine() { return engine_; }
    model::Contexts& contexts() { return contexts_; }
    core_state::CoreContext& core() { return contexts_.core; }
    ads::AdServices& ads() { return *ads_; }
    ads::AdHandlerService& handler() { return ads_->handler(); }
    ads::HouseAdNetwork& network() { return ads_->network(); }
    model::testing::FakeServices& fakes() { return fakes_; }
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
    struct NoHost : model::IGameHost {
        void setFullScreen() override {}
        void setTargetFrameRate(int) override {}
        void keepScreenAwake() override {}
        void setLogViewerVisible(bool) override {}
        void setFrameCounterVisible(bool) override {}
        void showFrameCount(int) override {}
        void setTestWinButtonVisible(bool) override {}
        void openUrl(const std::string&) override {}
        void setAdTestMode(bool) override {}
    };

    engine::Engine engine_;
    model::Contexts contexts_;
    NoHost host_;
    model::GameManager manager_;
    model::testing::FakeServices fakes_;
    std::unique_ptr<model::Service> service_;
    std::unique_ptr<ads::AdServices> ads_;
    std::vector<std::string> failing_;
};

}  // namespace velmora::testing
