#pragma once

#include <string>
#include <string_view>

#include "model/contexts.h"
#include "model/meta_components.h"
#include "model/services/save_load_service.h"
#include "model/services/sound_service.h"
#include "model/services/view_service.h"
#include "progression/logic/id_list.h"
#include "progression/progression_env.h"

namespace velmora::progression {

// The preferences store through the Meta context; reads give their default
// before it is registered, and writes are dropped.
class Prefs {
  public:
    explicit Prefs(model::Contexts& contexts)
        : store_(contexts.meta.hasSaveLoadService() ? contexts.meta.saveLoadService().instance
                                                    : nullptr) {}

    bool has(std::string_view key) const {
        return store_ != nullptr && store_->PrefsHasKey(k(key));
    }
    std::string text(std::string_view key, std::string_view fallback = {}) const {
        return has(key) ? store_->PrefsGetString(k(key)) : std::string(fallback);
    }
    // A whole number, also when it was stored as its decimal text; a stored
    // value that does not read as one gives the default.
    int number(std::string_view key, int fallback) const {
        if (!has(key)) return fallback;
        static const std::string kNotText = "\x01";
        const std::string text = store_->PrefsGetString(k(key), kNotText);
        if (text != kNotText) return parseInt(text).value_or(fallback);
        return store_->PrefsGetInt(k(key), fallback);
    }
    void setText(std::string_view key, const std::string& value) {
        if (store_ != nullptr) store_->PrefsSetString(k(key), value);
    }
    void setNumber(std::string_view key, int value) {
        if (store_ != nullptr) store_->PrefsSetInt(k(key), value);
    }
    void add(std::string_view key, int by) { setNumber(key, number(key, 0) + by); }

  private:
    static std::string k(std::string_view key) { return std::string(key); }
    model::ISaveLoadService* store_;
};

// The view service, or none before it is registered.
inline model::IMorrowViewService* morrowView(model::Contexts& contexts) {
    return contexts.meta.hasMorrowViewService() ? contexts.meta.morrowViewService().instance
                                                : nullptr;
}

inline void playSound(model::Contexts& contexts, model::SoundClip clip) {
    if (contexts.meta.hasSoundService() && contexts.meta.soundService().Service != nullptr) {
        contexts.meta.soundService().Service->PlaySound(clip);
    }
}

inline void call(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace velmora::progression
