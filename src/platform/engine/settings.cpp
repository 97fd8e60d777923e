#include "platform/engine/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace velmora::engine {
namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

Settings::Settings()
    : lookup_([](const std::string& name) -> std::optional<std::string> {
          const char* value = std::getenv(name.c_str());
          if (value == nullptr) return std::nullopt;
          return std::string(value);
      }) {}

Settings::Settings(Lookup lookup) : lookup_(std::move(lookup)) {}

std::optional<std::string> Settings::raw(const std::string& name) const {
    auto value = lookup_(name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

void Settings::fail(const std::string& name, const std::string& value,
                    const std::string& expected) {
    throw SettingsError(name + "=\"" + value + "\" is not usable: expected " + expected);
}

std::string Settings::text(const std::string& name, const std::string& fallback) const {
    return raw(name).value_or(fallback);
}

std::uint16_t Settings::port(const std::string& name, std::uint16_t fallback) const {
    const auto value = raw(name);
    if (!value) return fallback;
    const bool digits = std::all_of(value->begin(), value->end(),
                                    [](unsigned char c) { return std::isdigit(c) != 0; });
    if (!digits || value->size() > 5) fail(name, *value, "a port number from 1 to 65535");
    const long number = std::strtol(value->c_str(), nullptr, 10);
    if (number < 1 || number > 65535) fail(name, *value, "a port number from 1 to 65535");
    return static_cast<std::uint16_t>(number);
}

bool Settings::flag(const std::string& name, bool fallback) const {
    const auto value = raw(name);
    if (!value) return fallback;
    const std::string word = lower(*value);
    if (word == "1" || word == "true" || word == "yes" || word == "on") return true;
    if (word == "0" || word == "false" || word == "no" || word == "off") return false;
    fail(name, *value, "1 or 0");
}

std::string Settings::choice(const std::string& name, const std::vector<std::string>& choices,
                             const std::string& fallback) const {
    const auto value = raw(name);
    if (!value) return fallback;
    for (const auto& option : choices) {
        if (lower(option) == lower(*value)) return option;
    }
    std::string listed;
    for (const auto& option : choices) listed += (listed.empty() ? "" : " or ") + option;
    fail(name, *value, listed);
}

std::string Settings::address(const std::string& name, const std::string& fallback) const {
    const auto value = raw(name);
    if (!value) return fallback;
    const bool plain = std::all_of(value->begin(), value->end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '-' || c == ':';
    });
    if (!plain || value->size() > 253) fail(name, *value, "an IP address or a host name");
    return *value;
}

}  // namespace velmora::engine
