#pragma once

#include <optional>
#include <string>

#include "model/services/save_load_service.h"

namespace velmora::engine {
class Preferences;
}

namespace velmora::shell {

// The preferences service: the game's key-value store behind the service
// interface. It forwards every call and adds no checking; systems that use the
// store directly see the same keys.
class SaveLoadService final : public model::ISaveLoadService {
  public:
    explicit SaveLoadService(engine::Preferences& store) : store_(store) {}

    void PrefsSetString(const std::string& key, const std::string& value) override;
    std::string PrefsGetString(const std::string& key) override;
    bool PrefsHasKey(const std::string& key) override;
    void PrefsSetInt(const std::string& key, int value) override;
    int PrefsGetInt(const std::string& key) override;
    int PrefsGetInt(const std::string& key, int defaultValue) override;
    std::string PrefsGetString(const std::string& key, const std::string& defaultValue) override;
    void PrefsDeleteKey(const std::string& key) override;

  private:
    engine::Preferences& store_;
};

using model::parseStoredBool;

}  // namespace velmora::shell
