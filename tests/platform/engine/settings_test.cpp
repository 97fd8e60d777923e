#include "platform/engine/settings.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/engine/file_preferences.h"

namespace velmora::engine {
namespace {

Settings from(std::map<std::string, std::string> values) {
    return Settings([values](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    });
}

TEST(Settings, DefaultsAndGoodValues) {
    const auto none = from({});
    EXPECT_EQ(none.port("P", 7777), 7777);
    EXPECT_EQ(none.choice("T", {"Tcp", "Udp"}, "Tcp"), "Tcp");
    EXPECT_FALSE(none.flag("F", false));
    const auto set = from({{"P", "8080"}, {"T", "udp"}, {"F", "1"}, {"A", "::1"}, {"E", ""}});
    EXPECT_EQ(set.port("P", 1), 8080);
    EXPECT_EQ(set.choice("T", {"Tcp", "Udp"}, "Tcp"), "Udp");
    EXPECT_TRUE(set.flag("F", false));
    EXPECT_EQ(set.address("A", "127.0.0.1"), "::1");
    EXPECT_EQ(set.text("E", "fallback"), "fallback");
}

TEST(Settings, ABadValueIsNamedInTheError) {
    const auto bad =
        from({{"P", "70000"}, {"Q", "12ab"}, {"T", "Sctp"}, {"F", "perhaps"}, {"A", "a b"}});
    const auto message = [](auto&& read) {
        try {
            read();
        } catch (const SettingsError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message([&] { bad.port("P", 1); }),
              "P=\"70000\" is not usable: expected a port number from 1 to 65535");
    EXPECT_NE(message([&] { bad.port("Q", 1); }).find("Q=\"12ab\""), std::string::npos);
    EXPECT_EQ(message([&] {
                  bad.choice("T", {"Tcp", "Udp"}, "Tcp");
              }),
              "T=\"Sctp\" is not usable: expected Tcp or Udp");
    EXPECT_NE(message([&] { bad.flag("F", false); }).find("F=\"perhaps\""), std::string::npos);
    EXPECT_NE(message([&] { bad.address("A", ""); }).find("A=\"a b\""), std::string::npos);
}

TEST(FilePreferences, KeepsAnyTextAndSetsAsideAFileItCannotRead) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("velmora-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "prefs";
    {
        FilePreferences prefs(file);
        prefs.set("storedMsg0", "line\nbreak\ttab \\ slash \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85");
        prefs.set("empty", "");
        ASSERT_TRUE(prefs.flush());
    }
    {
        FilePreferences prefs(file);
        EXPECT_EQ(prefs.get("storedMsg0"),
                  "line\nbreak\ttab \\ slash \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85");
        EXPECT_EQ(prefs.get("empty"), "");
        EXPECT_FALSE(prefs.has("missing"));
    }
    std::ofstream(file) << "not ours\n";
    FilePreferences prefs(file);
    EXPECT_FALSE(prefs.has("storedMsg0"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".unreadable"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmora::engine
