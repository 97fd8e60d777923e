#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace velmora::engine {

// A setting that the environment gave a value it cannot take; the message names
// the variable and the value.
class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class RelayTransport { Tcp, Udp };

// The ad units, the ad network's keys and the studio's sibling apps. The units
// go to our house network, which shows placeholders; no real ad network is
// connected.
struct AdSettings {
    // The rewarded and rewarded-interstitial units per store (Myket: "other").
    std::string rewardedGoogle = "house-google-rewarded";
    std::string rewardedBazaar = "house-bazaar-rewarded";
    std::string rewardedOther = "house-other-rewarded";
    std::string rewardedInterstitialGoogle = "house-google-rewarded-interstitial";
    std::string rewardedInterstitialBazaar = "house-bazaar-rewarded-interstitial";
    std::string rewardedInterstitialOther = "house-other-rewarded-interstitial";
    std::string interstitial = "house-interstitial";
    std::string appOpenGoogle = "house-google-app-open";
    std::string appOpenOther = "house-other-app-open";
    std::string appOpenSample = "house-sample-app-open";
    std::string bannerBazaar = "house-bazaar-banner";
    std::string bannerOther = "house-other-banner";
    std::string bannerSample = "house-sample-banner";
    // The second network: its app key (70 lowercase letters) and two zones
    // (24 hexadecimal digits each).
    std::string tapsellKey = std::string(70, 'h');
    std::string tapsellRewardedZone = "5f0c1a2b3c4d5e6f70819201";
    std::string tapsellInterstitialZone = "5f0c1a2b3c4d5e6f70819202";
    // The two sibling apps: the id the install check looks for and the store page.
    std::string quenbyAppId = "com.tarnwick.quenby";
    std::string quenbyPage;
    std::string ostrelAppId = "com.tarnwick.ostrel";
    std::string ostrelPage;
};

// The game's own pages; an empty one opens nothing, and its control is hidden
// where it would do nothing else.
struct PageSettings {
    std::string googleStore;   // the game on the Google store
    std::string bazaarStore;   // the game on the Bazaar store
    std::string contactUs;     // the contact form
    std::string gamesService;  // the games-service app on the Bazaar store
};

// What the relay lets one source address hold at once, and how fast it may
// connect.
struct RelayShares {
    std::optional<std::size_t> connections;
    std::optional<std::size_t> rooms;
    std::optional<std::size_t> keptRooms;
    // New connections a second, once its share of them is spent.
    std::optional<std::size_t> connectsPerSecond;
};

// The programs take no command line and no configuration file: these built-in
// values are all there is, and the environment may replace each of them.
struct Settings {
    std::filesystem::path dataDir;
    std::optional<std::string> backendUrl;  // absent: the backend runs inside the game
    std::string listenAddress = "127.0.0.1";
    std::uint16_t backendPort = 7780;
    std::uint16_t relayPort = 7777;
    // velmora-backend's caps per client address; absent: its own defaults.
    std::optional<std::size_t> backendConnectionsPerAddress;
    std::optional<std::size_t> backendRequestsPerAddress;
    std::optional<std::size_t> backendNewPlayersPerAddress;  // in an hour
    RelayTransport relayTransport = RelayTransport::Tcp;
    // The relay's shares of one source address; absent: the built-in caps.
    RelayShares relayShares;
    // Bytes the relay may hold queued for all its peers together; absent: its
    // built-in bound.
    std::optional<std::size_t> relayQueuedBytes;
    std::optional<bool> headless;  // absent: decided by whether there is a display
    bool debug = false;
    AdSettings ads;
    PageSettings pages;

    using Lookup = std::function<std::optional<std::string>(const std::string&)>;

    // Reads the settings of `program` (it names the default data folder).
    // Throws SettingsError on a bad value.
    static Settings fromEnvironment(const std::string& program);
    static Settings read(const std::string& program, const Lookup& lookup);
};

}  // namespace velmora::engine
