// Starts the chat server's store from an arbitrary preferences file, as a
// relay of any version may have left it, and checks what must always hold: a
// file that does not read is kept aside byte for byte and nothing of it is
// used; one that reads gives the stored messages and bans it holds, in order,
// and what it held, written again, reads back the same.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_check.h"
#include "fuzz_files.h"
#include "platform/net/manual_scheduler.h"
#include "relay/chat/ban_manager.h"
#include "relay/chat/chat_server.h"

namespace {

using namespace velmora;

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A server port with nobody on it: the store is read before anyone connects.
class NoPort : public relay::ServerPort {
  public:
    bool hasConnection(net::ConnectionId) const override { return false; }
    bool send(net::ConnectionId, const relay::TwmNetworkMessage&) override { return false; }
    void close(net::ConnectionId) override {}
    std::string address(net::ConnectionId) const override { return {}; }
    std::size_t connectionCount() const override { return 0; }
    net::Backlog backlog(net::ConnectionId) const override { return {}; }
};

std::string key(std::size_t index) {
    return "storedMsg" + std::to_string(index);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file = fuzz::scratchFile("relay-preferences");
    static const auto aside = std::filesystem::path(file.string() + ".unreadable");
    static const auto copyFile = fuzz::scratchFile("relay-preferences-copy");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::filesystem::remove(aside);
    fuzz::writeFile(file, bytes);

    engine::FilePreferences preferences(file);
    const bool unreadable = !std::filesystem::exists(file);
    if (unreadable) FUZZ_CHECK(contents(aside) == bytes);

    net::ManualScheduler clock;
    relay::RelayLog log([](std::string_view, bool) {});
    relay::PreferencesSaver saver(preferences, clock);
    relay::TWBanManager bans(saver, log);
    NoPort port;
    relay::TarnwickMirrorServer_CHAT chat(port, clock, log, saver, bans);
    bans.Load();
    chat.OnServerStarted();

    // The messages are those of the file, in the order of their keys.
    std::vector<std::string> stored;
    for (std::size_t i = 0; i < relay::TarnwickMirrorServer_CHAT::kStoredMessages; ++i) {
        const auto text = preferences.get(key(i));
        if (text && !text->empty()) stored.push_back(*text);
    }
    const auto& store = chat.storedMessages();
    FUZZ_CHECK(store.size() == stored.size());
    for (std::size_t i = 0; i < store.size(); ++i) FUZZ_CHECK(store[i].content == stored[i]);
    // The bans are the ids of the stored list, joined by "_", in its order.
    std::vector<std::string> banned;
    if (const auto list = preferences.get(relay::TWBanManager::kKey)) {
        std::size_t from = 0;
        while (from <= list->size()) {
            const std::size_t end = std::min(list->find('_', from), list->size());
            if (end > from) banned.push_back(list->substr(from, end - from));
            from = end + 1;
        }
    }
    FUZZ_CHECK(bans.BanIdsList() == banned);
    for (const auto& id : banned) FUZZ_CHECK(bans.IsBanned(id));
    if (unreadable) FUZZ_CHECK(store.empty() && bans.BanIdsList().empty());

    // What was read, written again, reads the same.
    std::filesystem::remove(copyFile);
    {
        engine::FilePreferences copy(copyFile);
        for (std::size_t i = 0; i < relay::TarnwickMirrorServer_CHAT::kStoredMessages; ++i) {
            if (const auto text = preferences.get(key(i))) copy.set(key(i), *text);
        }
        if (const auto text = preferences.get(relay::TWBanManager::kKey)) {
            copy.set(relay::TWBanManager::kKey, *text);
        }
        FUZZ_CHECK(copy.flush());
    }
    const engine::FilePreferences again(copyFile);
    for (std::size_t i = 0; i < relay::TarnwickMirrorServer_CHAT::kStoredMessages; ++i) {
        FUZZ_CHECK(again.get(key(i)) == preferences.get(key(i)));
    }
    FUZZ_CHECK(again.get(relay::TWBanManager::kKey) == preferences.get(relay::TWBanManager::kKey));
    chat.OnServerStopped();
    return 0;
}
