#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::backend {

class Database;

using PlayerId = std::int64_t;

struct UserDataRecord {
    std::string value;
    std::int64_t updated = 0;  // seconds since 1970
};

// Players, their tickets, user data, currencies and the title data, as rows.
// Callers pass credentials hashed already; the store never sees them plain.
class AccountStore {
  public:
    explicit AccountStore(Database& db) : db_(db) {}

    std::optional<PlayerId> playerWithDevice(std::string_view deviceHash);
    bool playerExists(PlayerId id);
    void createPlayer(PlayerId id, std::string_view deviceHash, std::string_view deviceModel,
                      std::int64_t now);
    void setDeviceModel(PlayerId id, std::string_view deviceModel);

    // Keeps the newest few tickets of a player: one per install that signs in.
    void addTicket(std::string_view ticketHash, PlayerId player, std::int64_t issued);
    std::optional<PlayerId> playerWithTicket(std::string_view ticketHash);

    std::optional<std::string> displayName(PlayerId id);
    void setDisplayName(PlayerId id, std::string_view name);
    void setContactEmail(PlayerId id, std::string_view email);

    // The player's own keys and the operator's notices, in one map.
    std::map<std::string, UserDataRecord> userData(PlayerId id);
    void putUserData(PlayerId id, std::string_view key, std::string_view value, std::int64_t now);
    // The bytes of each of the player's own values, by key.
    std::map<std::string, std::size_t> userDataSizes(PlayerId id);

    std::int32_t balance(PlayerId id, std::string_view currency);
    void setBalance(PlayerId id, std::string_view currency, std::int32_t balance);

    std::map<std::string, std::string> titleData();

  private:
    Database& db_;
};

}  // namespace velmora::backend
