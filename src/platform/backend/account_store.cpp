#include "platform/backend/account_store.h"

#include "platform/backend/sqlite_database.h"

namespace velmora::backend {

namespace {
constexpr std::int64_t kTicketsKept = 8;
}  // namespace

std::optional<PlayerId> AccountStore::playerWithDevice(std::string_view deviceHash) {
    auto query = db_.prepare("SELECT id FROM players WHERE device_hash = ?1");
    query.bind(1, deviceHash);
    if (!query.step()) return std::nullopt;
    return query.integer(0);
}

bool AccountStore::playerExists(PlayerId id) {
    auto query = db_.prepare("SELECT 1 FROM players WHERE id = ?1");
    query.bind(1, id);
    return query.step();
}

void AccountStore::createPlayer(PlayerId id, std::string_view deviceHash,
                                std::string_view deviceModel, std::int64_t now) {
    db_.prepare(
           "INSERT INTO players (id, device_hash, device_model, created_at) "
           "VALUES (?1, ?2, ?3, ?4)")
        .bind(1, id)
        .bind(2, deviceHash)
        .bind(3, deviceModel)
        .bind(4, now)
        .run();
}

void AccountStore::setDeviceModel(PlayerId id, std::string_view deviceModel) {
    db_.prepare("UPDATE players SET device_model = ?2 WHERE id = ?1")
        .bind(1, id)
        .bind(2, deviceModel)
        .run();
}

void AccountStore::addTicket(std::string_view ticketHash, PlayerId player, std::int64_t issued) {
    db_.prepare("INSERT INTO tickets (hash, player_id, issued) VALUES (?1, ?2, ?3)")
        .bind(1, ticketHash)
        .bind(2, player)
        .bind(3, issued)
        .run();
    // The newest are kept; of one second, those issued last.
    db_.prepare(
           "DELETE FROM tickets WHERE player_id = ?1 AND hash NOT IN "
           "(SELECT hash FROM tickets WHERE player_id = ?1 "
           "ORDER BY issued DESC, rowid DESC LIMIT ?2)")
        .bind(1, player)
        .bind(2, kTicketsKept)
        .run();
}

std::optional<PlayerId> AccountStore::playerWithTicket(std::string_view ticketHash) {
    auto query = db_.prepare("SELECT player_id FROM tickets WHERE hash = ?1");
    query.bind(1, ticketHash);
    if (!query.step()) return std::nullopt;
    return query.integer(0);
}

std::optional<std::string> AccountStore::displayName(PlayerId id) {
    auto query = db_.prepare("SELECT display_name FROM players WHERE id = ?1");
    query.bind(1, id);
    if (!query.step()) return std::nullopt;
    return query.optionalText(0);
}

void AccountStore::setDisplayName(PlayerId id, std::string_view name) {
    db_.prepare("UPDATE players SET display_name = ?2 WHERE id = ?1")
        .bind(1, id)
        .bind(2, name)
        .run();
}

void AccountStore::setContactEmail(PlayerId id, std::string_view email) {
    db_.prepare("UPDATE players SET contact_email = ?2 WHERE id = ?1")
        .bind(1, id)
        .bind(2, email)
        .run();
}

std::map<std::string, UserDataRecord> AccountStore::userData(PlayerId id) {
    std::map<std::string, UserDataRecord> data;
    // The operator's rows come second and so win, though a client can never
    // write those keys in the first place.
    auto query = db_.prepare(
        "SELECT key, value, updated FROM user_data WHERE player_id = ?1 "
        "UNION ALL SELECT key, value, updated FROM operator_user_data WHERE player_id = ?1");
    query.bind(1, id);
    while (query.step()) data[query.text(0)] = {query.text(1), query.integer(2)};
    return data;
}

std::map<std::string, std::size_t> AccountStore::userDataSizes(PlayerId id) {
    std::map<std::string, std::size_t> sizes;
    auto query =
        db_.prepare("SELECT key, length(CAST(value AS BLOB)) FROM user_data WHERE player_id = ?1");
    query.bind(1, id);
    while (query.step()) sizes[query.text(0)] = static_cast<std::size_t>(query.integer(1));
    return sizes;
}

void AccountStore::putUserData(PlayerId id, std::string_view key, std::string_view value,
                               std::int64_t now) {
    db_.prepare(
           "INSERT INTO user_data (player_id, key, value, updated) VALUES (?1, ?2, ?3, ?4) "
           "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, "
           "updated = excluded.updated")
        .bind(1, id)
        .bind(2, key)
        .bind(3, value)
        .bind(4, now)
        .run();
}

std::int32_t AccountStore::balance(PlayerId id, std::string_view currency) {
    auto query = db_.prepare("SELECT balance FROM currencies WHERE player_id = ?1 AND code = ?2");
    query.bind(1, id).bind(2, currency);
    if (!query.step()) return 0;
    return static_cast<std::int32_t>(query.integer(0));
}

void AccountStore::setBalance(PlayerId id, std::string_view currency, std::int32_t balance) {
    db_.prepare(
           "INSERT INTO currencies (player_id, code, balance) VALUES (?1, ?2, ?3) "
           "ON CONFLICT (player_id, code) DO UPDATE SET balance = excluded.balance")
        .bind(1, id)
        .bind(2, currency)
        .bind(3, balance)
        .run();
}

std::map<std::string, std::string> AccountStore::titleData() {
    std::map<std::string, std::string> data;
    auto query = db_.prepare("SELECT key, value FROM title_data");
    while (query.step()) data[query.text(0)] = query.text(1);
    return data;
}

}  // namespace velmora::backend
