#pragma once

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

}  // namespace velmora::model
