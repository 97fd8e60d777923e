/*
 * Passes preference calls to the engine store held by reference, so the store has to outlive this
 * service, and the store's own answers for absent keys reach the caller unchanged.
 */
#include "shell/services/save_load_service.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/preferences.h"

namespace velmora::shell {

void SaveLoadService::PrefsSetString(const std::string& key, const std::string& value) {
    store_.setString(key, value);
}

std::string SaveLoadService::PrefsGetString(const std::string& key) {
    return store_.getString(key);
}

bool SaveLoadService::PrefsHasKey(const std::string& key) {
    return store_.hasKey(key);
}

void SaveLoadService::PrefsSetInt(const std::string& key, int value) {
    store_.setInt(key, value);
}

int SaveLoadService::PrefsGetInt(const std::string& key) {
    return store_.getInt(key);
}

// The default goes along with the key, so the store decides in one call whether to use it and no
// separate PrefsHasKey is needed.
int SaveLoadService::PrefsGetInt(const std::string& key, int defaultValue) {
    return store_.getInt(key, defaultValue);
}

std::string SaveLoadService::PrefsGetString(const std::string& key,
                                            const std::string& defaultValue) {
    return store_.getString(key, defaultValue);
}

void SaveLoadService::PrefsDeleteKey(const std::string& key) {
    store_.deleteKey(key);
}

}  // namespace velmora::shell
