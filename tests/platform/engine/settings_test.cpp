/*
 * Checks how settings are read from environment variables: the defaults, the replacement of each
 * value, and the refusal of bad ones. Values come through a lookup function backed by a map, so
 * the real environment of the machine has no influence. A refused value has to raise an error that
 * names its variable.
 */
#include "platform/engine/settings.h"

#include <gtest/gtest.h>

#include <map>

namespace velmora::engine {
namespace {

// An absent name gives nullopt, which is not the same as an empty value: without VELMORA_DATA_DIR
// the default applies, while an empty one is refused. The lookup refers to env, often a temporary
// of the caller, so it must not be used after this call.
Settings readWith(const std::map<std::string, std::string>& env) {
    return Settings::read("velmora", [&env](const std::string& name) -> std::optional<std::string> {
        const auto found = env.find(name);
        if (found == env.end()) return std::nullopt;
        return found->second;
    });
}

TEST(Settings, DefaultsWithAnEmptyEnvironment) {
    // HOME is given because the default data folder is derived from it.
    const auto s = readWith({{"HOME", "/home/player"}});
    EXPECT_EQ(s.dataDir, "/home/player/.local/share/velmora");
    EXPECT_FALSE(s.backendUrl);
    EXPECT_EQ(s.listenAddress, "127.0.0.1");
    EXPECT_EQ(s.backendPort, 7780);
    EXPECT_EQ(s.relayPort, 7777);
    EXPECT_EQ(s.relayTransport, RelayTransport::Tcp);
    EXPECT_FALSE(s.headless);
    EXPECT_FALSE(s.debug);
    // These limits are optional and must be unset here, which is different from a limit of zero.
    EXPECT_FALSE(s.backendConnectionsPerAddress || s.backendRequestsPerAddress);
    EXPECT_TRUE(s.pages.googleStore.empty() && s.pages.bazaarStore.empty() &&
                s.pages.contactUs.empty() && s.pages.gamesService.empty());
}

TEST(Settings, TheEnvironmentReplacesEachValue) {
    const auto s = readWith({{"VELMORA_DATA_DIR", "/srv/phone-a"},
                             {"VELMORA_BACKEND_URL", "http://127.0.0.1:7780"},
                             {"VELMORA_RELAY_PORT", "9000"},
                             {"VELMORA_RELAY_TRANSPORT", "Udp"},
                             {"VELMORA_RELAY_ROOMS_PER_ADDRESS", "40"},
                             {"VELMORA_RELAY_QUEUED_BYTES", "268435456"},
                             {"VELMORA_HEADLESS", "1"},
                             {"VELMORA_DEBUG", "1"},
                             {"VELMORA_GOOGLE_PAGE", "https://store.example/velmora"},
                             {"VELMORA_CONTACT_PAGE", "http://example.org/contact"},
                             {"VELMORA_BACKEND_CONNECTIONS_PER_ADDRESS", "128"},
                             {"VELMORA_BACKEND_REQUESTS_PER_ADDRESS", "4"},
                             {"VELMORA_BACKEND_NEW_PLAYERS_PER_ADDRESS", "5000"}});
    EXPECT_EQ(s.dataDir, "/srv/phone-a");
    EXPECT_EQ(s.backendUrl, "http://127.0.0.1:7780");
    EXPECT_EQ(s.relayPort, 9000);
    EXPECT_EQ(s.relayTransport, RelayTransport::Udp);
    EXPECT_EQ(s.relayShares.rooms, 40U);
    // Only the share for rooms was given, so the one for connections has to stay unset: one
    // variable does not fill in the others.
    EXPECT_FALSE(s.relayShares.connections);
    // 268435456 is 256 * 1024 * 1024, the same number written out in the environment above.
    EXPECT_EQ(s.relayQueuedBytes, std::size_t{256} * 1024 * 1024);
    EXPECT_EQ(s.headless, true);
    EXPECT_TRUE(s.debug);
    EXPECT_EQ(s.pages.googleStore, "https://store.example/velmora");
    EXPECT_EQ(s.pages.contactUs, "http://example.org/contact");
    EXPECT_EQ(s.backendConnectionsPerAddress, 128U);
    EXPECT_EQ(s.backendRequestsPerAddress, 4U);
    EXPECT_EQ(s.backendNewPlayersPerAddress, 5000U);
}

TEST(Settings, ABadValueIsNamedInTheError) {
    // Each entry breaks one rule. 70000 is above the highest port, 65535, and "12ab" would pass as
    // 12 if reading stopped at the first letter. "tcp" fails because case counts, as the accepted
    // "Udp" above suggests. Addresses with a scheme other than web ones are refused, and so are
    // limits of zero or below.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"VELMORA_RELAY_PORT", "70000"},
        {"VELMORA_RELAY_PORT", "12ab"},
        {"VELMORA_BACKEND_PORT", "0"},
        {"VELMORA_RELAY_TRANSPORT", "tcp"},
        {"VELMORA_DEBUG", "yes"},
        {"VELMORA_BACKEND_URL", "file:///etc/passwd"},
        {"VELMORA_DATA_DIR", ""},
        {"VELMORA_BAZAAR_PAGE", "javascript:alert(1)"},
        {"VELMORA_BACKEND_CONNECTIONS_PER_ADDRESS", "0"},
        {"VELMORA_BACKEND_REQUESTS_PER_ADDRESS", "-1"},
        {"VELMORA_RELAY_CONNECTIONS_PER_ADDRESS", "0"},
        {"VELMORA_RELAY_KEPT_ROOMS_PER_ADDRESS", "-3"},
        {"VELMORA_RELAY_QUEUED_BYTES", "0"},
    };
    for (const auto& [name, value] : bad) {
        try {
            // Only the variable under test is set, not even HOME. An error about anything else
            // would lack its name and fail the check below.
            readWith({{name, value}});
            // Records the failure without leaving the loop, so the remaining values are still
            // tried.
            ADD_FAILURE() << name << "=" << value << " was accepted";
        } catch (const SettingsError& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace velmora::engine
