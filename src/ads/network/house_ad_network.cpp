/*
 * Plays the part of an ad network inside the app, with a countdown in place of a video. A
 * successful load puts an id into ads_; show moves that ad into showing_, where tick runs its time
 * down, and closeShowing ends it. One full-screen ad can be on screen at a time, while banners
 * live in a list of their own. Results reach the units through the engine's callback queue or a
 * delayed task, and changed() tells observers to look at the state again.
 */
#include "ads/network/house_ad_network.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace velmora::ads {

namespace {
constexpr std::size_t kAppKeyLength = 70;

bool paysReward(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}
}  // namespace

HouseAdNetwork::HouseAdNetwork(engine::Engine& engine, std::function<bool()> online)
    : engine_(engine), online_(std::move(online)) {}

void HouseAdNetwork::initialize(const std::string& appKey,
                                std::function<void(const std::string&, const std::string&)> done) {
    // The first network needs no key; the second one's key has a fixed form.
    const bool wellFormed =
        appKey.empty() ||
        (appKey.size() == kAppKeyLength &&
         std::all_of(appKey.begin(), appKey.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
    engine_.callbacks().post([done = std::move(done), wellFormed] {
        if (wellFormed) {
            done({}, kName);
        } else {
            done("The app key is not one of this network's keys", {});
        }
    });
}

// An empty result means the load may go ahead. The rule comes first, so its error wins even when
// the phone is offline. Without an online_ function the network counts as connected.
std::optional<std::string> HouseAdNetwork::refusal(AdFormat format, const std::string& unit) const {
    if (rule_) {
        if (auto error = rule_(format, unit)) return error;
    }
    if (online_ && !online_()) return std::string("No connection to the ad network");
    if (unit.empty()) return std::string("No ad unit was given");
    return std::nullopt;
}

AdLoadAnswer HouseAdNetwork::answer(AdFormat format, const std::string& unit) {
    AdLoadAnswer answer;
    if (auto error = refusal(format, unit)) {
        answer.error = *error;
    } else {
        // The ad is registered at once, so canShow is already true for it before the requester's
        // callback runs. A refused load uses up no id and leaves ad at 0.
        answer.ad = nextId_++;
        answer.response = std::string(kName) + " placeholder for " + unit;
        ads_[answer.ad] = {format, unit};
    }
    return answer;
}

void HouseAdNetwork::load(AdFormat format, const std::string& unit, const AdRequest& request,
                          std::function<void(const AdLoadAnswer&)> done) {
    // Counted before the outcome is known, so refused loads are included.
    ++loads_[unit];
    requests_[unit] = request;
    if (online_ && !online_()) {
        // Without a connection a request fails only once it has timed out, and a
        // connection found meanwhile serves it: at start the phone does not yet
        // know that it is online, and the units that retry at once would
        // otherwise spend their whole budget in the first frames.
        engine_.tasks().after(
            lifetime_, kNoConnectionSeconds,
            [this, format, unit, done = std::move(done)] { done(answer(format, unit)); });
        return;
    }
    // The answer is worked out now, while the capture is built, and only its delivery waits. In
    // the offline branch above it is worked out after the wait instead.
    engine_.callbacks().post(
        [done = std::move(done), answer = answer(format, unit)] { done(answer); });
}

bool HouseAdNetwork::canShow(AdId ad) const {
    return ads_.contains(ad);
}

void HouseAdNetwork::show(AdId ad, AdShowEvents events) {
    auto& callbacks = engine_.callbacks();
    const auto found = ads_.find(ad);
    // An ad refused because another is on screen stays in ads_ and can be shown later.
    if (found == ads_.end() || showing_) {
        const std::string error =
            showing_ ? "Another ad is on screen" : "The ad was shown already or never loaded";
        if (events.failed) callbacks.post([failed = events.failed, error] { failed(error); });
        return;
    }
    // The format and unit are copied out before the erase, which invalidates found. From here
    // canShow is false for this ad, so it cannot be shown twice.
    showing_ = Showing{ad, found->second.first, kVideoSeconds, false, found->second.second};
    ads_.erase(found);
    events_ = std::move(events);
    if (events_.opened) callbacks.post(events_.opened);
    if (events_.impression) callbacks.post(events_.impression);
    // The countdown ends at zero, but the ad stays on screen until closeShowing is called.
    countdown_ = engine_.tasks().start(lifetime_, engine::Task().everyFrameUntil([this] {
        tick();
        return !showing_ || showing_->secondsLeft <= 0.0F;
    }));
    changed();
}

void HouseAdNetwork::tick() {
    if (!showing_ || showing_->secondsLeft <= 0.0F) return;
    // Clamped at zero: 0.02 s left and a frame of 0.05 s give 0, not -0.03. The check above then
    // turns later ticks away, so the reward is posted once.
    showing_->secondsLeft = std::max(0.0F, showing_->secondsLeft - engine_.clock().deltaTime());
    if (showing_->secondsLeft <= 0.0F && paysReward(showing_->format)) {
        showing_->earned = true;
        if (events_.rewarded) engine_.callbacks().post(events_.rewarded);
    }
    changed();
}

// Closing before the time is up posts closed without a reward. After a full run the reward was
// queued earlier, ahead of closed. The closed callback must be posted before events_ is emptied.
void HouseAdNetwork::closeShowing() {
    if (!showing_) return;
    engine_.tasks().stop(countdown_);
    showing_.reset();
    if (events_.closed) engine_.callbacks().post(events_.closed);
    events_ = {};
    changed();
}

void HouseAdNetwork::clickShowing() {
    if (!showing_ || showing_->clicked) return;
    showing_->clicked = true;
    if (events_.clicked) engine_.callbacks().post(events_.clicked);
    changed();
}

void HouseAdNetwork::reportPaid(std::int64_t valueMicros, const std::string& currency) {
    if (!showing_ || !events_.paid) return;
    engine_.callbacks().post(
        [paid = events_.paid, valueMicros, currency] { paid(valueMicros, currency); });
}

// Affects loaded ads that have not been shown. The one on screen left ads_ when it was shown, so
// destroying its id does not close it.
void HouseAdNetwork::destroy(AdId ad) {
    ads_.erase(ad);
}

AdId HouseAdNetwork::loadBanner(const std::string& unit, BannerSize size, BannerPosition position,
                                std::function<void(const std::string&)> done) {
    ++loads_[unit];
    const AdId id = nextId_++;
    std::string error = refusal(AdFormat::Banner, unit).value_or(std::string());
    // The banner is listed as not loaded straight away, so the returned id can be destroyed before
    // the answer arrives; in that case done is not called. A refused banner also gets an id, which
    // stops being valid once the answer is handled.
    banners_.push_back(Banner{id, size, position, false});
    engine_.callbacks().post([this, id, done = std::move(done), error] {
        // Looked up again by id, because the list may have changed since the load and a kept
        // pointer could dangle.
        auto banner = std::find_if(banners_.begin(), banners_.end(),
                                   [id](const Banner& b) { return b.id == id; });
        if (banner == banners_.end()) return;  // destroyed before it loaded
        if (error.empty()) {
            banner->loaded = true;
        } else {
            banners_.erase(banner);
        }
        changed();
        if (done) done(error);
    });
    return id;
}

void HouseAdNetwork::destroyBanner(AdId banner) {
    std::erase_if(banners_, [banner](const Banner& b) { return b.id == banner; });
    changed();
}

int HouseAdNetwork::loads(const std::string& unit) const {
    const auto found = loads_.find(unit);
    return found == loads_.end() ? 0 : found->second;
}

// Full-screen loads record their request, banner loads do not: for a unit used just for banners
// this is empty although loads() counts it.
std::optional<AdRequest> HouseAdNetwork::lastRequest(const std::string& unit) const {
    const auto found = requests_.find(unit);
    if (found == requests_.end()) return std::nullopt;
    return found->second;
}

// Sums full-screen and banner loads, refused ones included.
int HouseAdNetwork::totalLoads() const {
    int total = 0;
    for (const auto& [unit, count] : loads_) total += count;
    return total;
}

void HouseAdNetwork::changed() const {
    changed_.invoke();
}

}  // namespace velmora::ads
