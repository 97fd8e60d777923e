#pragma once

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

// The programs take no command line and no configuration file: these built-in
// values are all there is, and the environment may replace each of them.
struct Settings {
    std::filesystem::path dataDir;
    std::optional<std::string> backendUrl;  // absent: the backend runs inside the game
    std::string listenAddress = "127.0.0.1";
    std::uint16_t backendPort = 7780;
    std::uint16_t relayPort = 7777;
    RelayTransport relayTransport = RelayTransport::Tcp;
    std::optional<bool> headless;  // absent: decided by whether there is a display
    bool debug = false;

    using Lookup = std::function<std::optional<std::string>(const std::string&)>;

    // Reads the settings of `program` (it names the default data folder).
    // Throws SettingsError on a bad value.
    static Settings fromEnvironment(const std::string& program);
    static Settings read(const std::string& program, const Lookup& lookup);
};

}  // namespace velmora::engine
