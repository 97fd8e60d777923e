#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::engine {

// A setting the environment gave that cannot be used. Its text names the
// variable and the value, so the program can print it as it stands and exit.
class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The programs take no command line and no configuration file: the environment
// may replace their built-in values. Reading goes through a look-up function so
// that a test can hand in its own variables instead of the process's.
class Settings {
  public:
    using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

    // Reads the process environment.
    Settings();
    explicit Settings(Lookup lookup);

    // The raw value, absent when the variable is unset. An empty value counts as
    // unset, since that is what `VAR= program` means to most people.
    std::optional<std::string> raw(const std::string& name) const;

    std::string text(const std::string& name, const std::string& fallback) const;
    std::uint16_t port(const std::string& name, std::uint16_t fallback) const;
    // "1", "true", "yes", "on" and "0", "false", "no", "off", in any letter case.
    bool flag(const std::string& name, bool fallback) const;
    // One of `choices`, compared without letter case; returns the choice as listed.
    std::string choice(const std::string& name, const std::vector<std::string>& choices,
                       const std::string& fallback) const;
    // An address a server can listen on: a dotted IPv4 address, an IPv6 address
    // or a host name of letters, digits, dots and dashes.
    std::string address(const std::string& name, const std::string& fallback) const;

  private:
    [[noreturn]] static void fail(const std::string& name, const std::string& value,
                                  const std::string& expected);
    Lookup lookup_;
};

}  // namespace velmora::engine
