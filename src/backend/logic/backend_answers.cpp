/*
 * Turns parsed JSON answers into core_state records, checking the type of a value before taking
 * it. The login reader is the widest path: it walks the payload and hands title data, user data
 * and statistics to the readers above it, which can also be called alone, as can the leaderboard
 * reader. Those four are all or nothing: one entry out of form drops the whole piece, with a
 * single call to `fault` and an empty optional. The currency maps of the login are looser and lose
 * just the entry that does not fit. The functions share no state.
 */
#include "backend/logic/backend_answers.h"

#include <limits>

namespace velmora::backend {

namespace {
using nlohmann::json;

// Takes JSON integers that fit an int, and gives nothing for other types, so callers choose
// between a default and a refusal. The comparison runs on 64 bits, before the cast: 2147483647
// passes, while 2147483648 is one too many and comes back empty. A number written as 3.0 is a
// float to the parser and is refused too.
std::optional<int> smallInteger(const json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// An absent key and a value of another type, null included, look the same to the caller: both give
// an empty optional.
std::optional<std::string> text(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}
}  // namespace

// An empty object yields an empty map, which is different from the empty optional that stands for
// malformed data.
std::optional<std::map<std::string, std::string>> readTitleData(const json& value,
                                                                const Fault& fault) {
    if (!value.is_object()) {
        fault("The title data is not a map of texts; it is ignored");
        return std::nullopt;
    }
    std::map<std::string, std::string> data;
    for (const auto& [key, entry] : value.items()) {
        if (!entry.is_string()) {
            // The message names the key but leaves out the value.
            fault("The title data holds a value that is not text (\"" + key + "\"); it is ignored");
            return std::nullopt;
        }
        data.emplace(key, entry.get<std::string>());
    }
    return data;
}

std::optional<std::map<std::string, core_state::UserDataRecord>> readUserData(const json& value,
                                                                              const Fault& fault) {
    if (!value.is_object()) {
        fault("The user data is not a map of records; it is ignored");
        return std::nullopt;
    }
    std::map<std::string, core_state::UserDataRecord> data;
    for (const auto& [key, entry] : value.items()) {
        // A record may lack "Value" and then holds an empty text, but a "Value" that is present
        // and not a string, such as null or 5, rejects the whole map.
        if (!entry.is_object() || (entry.contains("Value") && !entry["Value"].is_string())) {
            fault("The user data holds a record that is not in form (\"" + key +
                  "\"); it is ignored");
            return std::nullopt;
        }
        core_state::UserDataRecord record;
        record.Value = text(entry, "Value").value_or("");
        // These two fields are lenient: a wrong type becomes an empty text and the record stays.
        record.LastUpdated = text(entry, "LastUpdated").value_or("");
        record.Permission = text(entry, "Permission").value_or("");
        data.emplace(key, std::move(record));
    }
    return data;
}

std::optional<std::vector<core_state::StatisticValue>> readStatistics(const json& value,
                                                                      const Fault& fault) {
    if (!value.is_array()) {
        fault("The statistics are not a list; they are ignored");
        return std::nullopt;
    }
    std::vector<core_state::StatisticValue> list;
    for (const json& entry : value) {
        const auto name = entry.is_object() ? text(entry, "StatisticName") : std::nullopt;
        // The contains() test must come first, because operator[] on a const json object requires
        // the key to exist.
        const auto number = entry.is_object() && entry.contains("Value")
                                ? smallInteger(entry["Value"])
                                : std::nullopt;
        if (!name || !number) {
            fault("The statistics hold an entry that is not in form; they are ignored");
            return std::nullopt;
        }
        core_state::StatisticValue statistic;
        statistic.StatisticName = *name;
        statistic.Value = *number;
        // The version is optional, unlike name and value: absent or unusable, it does not cost the
        // entry. For example, {"StatisticName": "a", "Value": 7, "Version": "x"} is kept with
        // version 0.
        if (entry.contains("Version"))
            statistic.Version = smallInteger(entry["Version"]).value_or(0);
        list.push_back(std::move(statistic));
    }
    return list;
}

std::optional<std::vector<core_state::PlayerLeaderboardEntry>> readLeaderboard(const json& data,
                                                                               const Fault& fault) {
    // For data that is not an object, `found` is just the end iterator, and the next test refuses
    // it before anything is dereferenced.
    const auto found = data.is_object() ? data.find("Leaderboard") : data.end();
    if (!data.is_object() || found == data.end() || !found->is_array()) {
        fault("The leaderboard answer holds no list; it is ignored");
        return std::nullopt;
    }
    std::vector<core_state::PlayerLeaderboardEntry> entries;
    for (const json& row : *found) {
        const auto value = row.is_object() && row.contains("StatValue")
                               ? smallInteger(row["StatValue"])
                               : std::nullopt;
        const auto position = row.is_object() && row.contains("Position")
                                  ? smallInteger(row["Position"])
                                  : std::nullopt;
        // Score and position are required, since a row without them cannot be ranked; zero is a
        // valid number for both.
        if (!value || !position) {
            fault("The leaderboard answer holds a row that is not in form; it is ignored");
            return std::nullopt;
        }
        core_state::PlayerLeaderboardEntry entry;
        // The name stays an optional, so a row without one can be told from a row whose name is
        // empty. The id below falls back to an empty text instead.
        entry.DisplayName = text(row, "DisplayName");
        entry.PlayFabId = text(row, "PlayFabId").value_or("");
        entry.StatValue = *value;
        entry.Position = *position;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Reads as much as it can and always returns a record. Fields checked directly here keep their
// defaults without a call to `fault`; the reports come from the three readers it calls.
core_state::LoginResult readLoginResult(const json& data, const Fault& fault) {
    core_state::LoginResult result;
    if (!data.is_object()) return result;
    result.PlayFabId = text(data, "PlayFabId").value_or("");
    if (const auto created = data.find("NewlyCreated");
        created != data.end() && created->is_boolean()) {
        result.NewlyCreated = created->get<bool>();
    }
    // The name occurs twice: the outer "EntityToken" is an object, and the token text sits inside
    // it under the same key.
    if (const auto token = data.find("EntityToken"); token != data.end() && token->is_object()) {
        result.EntityToken = text(*token, "EntityToken").value_or("");
    }
    const auto payload = data.find("InfoResultPayload");
    // The id, the creation flag and the token read so far survive a missing payload.
    if (payload == data.end() || !payload->is_object()) return result;
    // A reference into `result`, so what is written through it is returned.
    core_state::LoginPayload& info = result.InfoResultPayload;
    if (payload->contains("TitleData"))
        info.TitleData = readTitleData((*payload)["TitleData"], fault);
    if (payload->contains("UserData")) info.UserData = readUserData((*payload)["UserData"], fault);
    if (payload->contains("PlayerStatistics")) {
        // Malformed statistics end up as an empty list here, so after the `fault` call the record
        // no longer shows the difference from a player who has none.
        info.PlayerStatistics = readStatistics((*payload)["PlayerStatistics"], fault)
                                    .value_or(decltype(info.PlayerStatistics){});
    }
    if (const auto balances = payload->find("UserVirtualCurrency");
        balances != payload->end() && balances->is_object()) {
        std::map<std::string, int> map;
        for (const auto& [code, amount] : balances->items()) {
            // Only the unfit balance is skipped: {"AA": 5, "BB": "x"} gives a map with just AA =
            // 5.
            if (const auto number = smallInteger(amount)) map.emplace(code, *number);
        }
        info.UserVirtualCurrency = std::move(map);
    }
    if (const auto times = payload->find("UserVirtualCurrencyRechargeTimes");
        times != payload->end() && times->is_object()) {
        std::map<std::string, core_state::VirtualCurrencyRechargeTime> map;
        for (const auto& [code, record] : times->items()) {
            // A time that is not an object is left out, while an object with bad or missing fields
            // is kept, with 0 or an empty text in their place.
            if (!record.is_object()) continue;
            core_state::VirtualCurrencyRechargeTime time;
            if (record.contains("SecondsToRecharge")) {
                time.SecondsToRecharge = smallInteger(record["SecondsToRecharge"]).value_or(0);
            }
            time.RechargeTime = text(record, "RechargeTime").value_or("");
            if (record.contains("RechargeMax")) {
                time.RechargeMax = smallInteger(record["RechargeMax"]).value_or(0);
            }
            map.emplace(code, std::move(time));
        }
        // Set even if the loop kept nothing, so an empty map here means the answer did hold the
        // object.
        info.UserVirtualCurrencyRechargeTimes = std::move(map);
    }
    if (const auto profile = payload->find("PlayerProfile");
        profile != payload->end() && profile->is_object()) {
        info.DisplayName = text(*profile, "DisplayName");
    }
    return result;
}

}  // namespace velmora::backend
