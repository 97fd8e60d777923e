/*
 * Keeps the ban list twice, as a vector of ids for lookups and as joined text in the preferences,
 * and changes both together. Load rebuilds the vector from the text, so it has to run before the
 * two agree. A ban or unban passes its checks first, then edits text and vector, flushes and tells
 * the listener; a refused one only logs.
 */
#include "relay/chat/ban_manager.h"

#include <algorithm>

#include "relay/wire/wire_texts.h"

namespace velmora::relay {
namespace {

constexpr std::string_view kJoin = "_";

// The top two bits of a continuing byte are 10, so 0xC3 0xA9 counts as one character: 0xC3 & 0xC0
// gives 0xC0, 0xA9 & 0xC0 gives 0x80.
std::size_t characters(const std::string& text) {
    // Code points: every byte that does not continue a UTF-8 sequence.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

}  // namespace

TWBanManager::TWBanManager(PreferencesSaver& saver, RelayLog& log) : saver_(saver), log_(log) {}

void TWBanManager::Load() {
    ids_.clear();
    if (auto stored = saver_.preferences().get(kKey)) {
        for (auto part : splitAll(*stored, kJoin)) {
            if (!part.empty()) ids_.emplace_back(part);
        }
    }
    if (changed_) changed_();
}

bool TWBanManager::IsBanned(const std::string& id) const {
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

void TWBanManager::AddOrRemoveBan(bool isBan, const std::string& id) {
    if (id.empty()) return SharedDebug("null id, returning");
    if (characters(id) < kMinIdCharacters) return SharedDebug("short/invalid id, returning");
    // The stored list is joined by "_": such an id would come back as others.
    if (id.find(kJoin) != std::string::npos)
        return SharedDebug("invalid id (holds \"_\"), returning");
    const bool present = IsBanned(id);
    if (isBan && present) return SharedDebug("already banned");
    if (!isBan && !present) return SharedDebug("not found");

    auto& preferences = saver_.preferences();
    if (isBan) {
        const auto old = preferences.get(kKey).value_or("");
        // An empty text takes the id alone, so that the list does not begin with a separator.
        preferences.set(kKey, old.empty() ? id : old + std::string(kJoin) + id);
        ids_.push_back(id);
    } else {
        if (auto stored = preferences.get(kKey)) {
            std::vector<std::string> kept;
            bool removed = false;
            for (auto part : splitAll(*stored, kJoin)) {
                if (!removed && part == id) {
                    removed = true;
                    continue;
                }
                kept.emplace_back(part);
            }
            preferences.set(kKey, joinAll(kept, kJoin));
        }
        // The id was found present above, so find cannot return end(), which erase does not
        // accept.
        ids_.erase(std::find(ids_.begin(), ids_.end(), id));
    }
    // Bans are rare and must hold after any crash: written at once.
    saver_.flushNow();
    if (changed_) changed_();
}

}  // namespace velmora::relay
