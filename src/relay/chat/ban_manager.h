#pragma once

#include <functional>
#include <string>
#include <vector>

#include "relay/chat/preferences_saver.h"
#include "relay/wire/relay_log.h"

namespace velmora::relay {

// The chat page's ban list: ids whose channel messages and whispers the chat
// server drops, kept under "Bans" joined by "_".
class TWBanManager {
  public:
    static constexpr const char* kKey = "Bans";
    // Ids shorter than this many characters are refused.
    static constexpr std::size_t kMinIdCharacters = 7;

    TWBanManager(PreferencesSaver& saver, RelayLog& log);

    // Rebuilds the list from the stored text; empty pieces are no ids.
    void Load();
    // The ban and unban buttons, given the text of the id field.
    void AddOrRemoveBan(bool isBan, const std::string& id);
    bool IsBanned(const std::string& id) const;
    const std::vector<std::string>& BanIdsList() const { return ids_; }

    // Told whenever the list changes, so a screen can redraw its rows.
    void onChanged(std::function<void()> listener) { changed_ = std::move(listener); }

  private:
    void SharedDebug(const std::string& message) {
        log_.SharedDebug(message, TwDebugLevel::Important);
    }

    PreferencesSaver& saver_;
    RelayLog& log_;
    std::vector<std::string> ids_;
    std::function<void()> changed_;
};

}  // namespace velmora::relay
