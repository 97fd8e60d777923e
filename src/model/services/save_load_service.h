#pragma once

#include <algorithm>
#include <optional>
#include <string>

namespace velmora::model {

// The key-value preferences store, as the services and systems see it.
class ISaveLoadService {
  public:
    virtual ~ISaveLoadService() = default;

    virtual void PrefsSetString(const std::string& key, const std::string& value) = 0;
    // The empty text when the key is absent.
    virtual std::string PrefsGetString(const std::string& key) = 0;
    virtual bool PrefsHasKey(const std::string& key) = 0;
    virtual void PrefsSetInt(const std::string& key, int value) = 0;
    // 0 when the key is absent.
    virtual int PrefsGetInt(const std::string& key) = 0;
    virtual int PrefsGetInt(const std::string& key, int defaultValue) = 0;
    virtual std::string PrefsGetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void PrefsDeleteKey(const std::string& key) = 0;
};

// A stored truth value: "True" or "False" in any case, or 1 and 0. Anything
// else is no truth value.
inline std::optional<bool> parseStoredBool(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

}  // namespace velmora::model
