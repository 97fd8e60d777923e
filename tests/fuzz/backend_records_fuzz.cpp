// Opens the backend on a file as an older version left it (the tickets
// without their row order), holding rows the input makes: user data,
// statistics, title data, balances, tickets and the operator's rows, of any
// text and any number. Checks what must always hold: the file opens, the
// player signs in and reads back what is stored for them, the tickets the
// older version issued still work, and every answer survives its wire form.

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_files.h"
#include "platform/backend/backend_service.h"
#include "platform/backend/sha256.h"
#include "platform/backend/sqlite_database.h"
#include "platform/backend/statistic_rules.h"
#include "platform/engine/frame_clock.h"

namespace {

using namespace velmora;
using nlohmann::json;

// Both ids lie within the range the players table checks, 100000000 to 999999999. What is stored
// for kPlayer is compared with the answers; rows of kOther are there to show that they do not leak
// into them.
constexpr std::int64_t kPlayer = 123456789;
constexpr std::int64_t kOther = 987654321;

// The tables of the older version: the same as today's, but for the tickets,
// and without the operator's tables, which came later.
constexpr const char* kOlderTables = R"sql(
CREATE TABLE players (
    id INTEGER PRIMARY KEY CHECK (id BETWEEN 100000000 AND 999999999),
    device_hash TEXT NOT NULL UNIQUE,
    device_model TEXT NOT NULL DEFAULT '',
    display_name TEXT,
    contact_email TEXT,
    created_at INTEGER NOT NULL
);
CREATE TABLE tickets (
    hash TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    issued INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE statistics (
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    value INTEGER NOT NULL,
    period INTEGER NOT NULL,
    reached INTEGER NOT NULL,
    PRIMARY KEY (player_id, name)
) WITHOUT ROWID;
CREATE TABLE user_data (
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    updated INTEGER NOT NULL,
    PRIMARY KEY (player_id, key)
) WITHOUT ROWID;
CREATE TABLE currencies (
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    code TEXT NOT NULL,
    balance INTEGER NOT NULL,
    PRIMARY KEY (player_id, code)
) WITHOUT ROWID;
CREATE TABLE title_data (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
) WITHOUT ROWID;
)sql";

// Takes texts and numbers off the input; past its end, empty ones.
class Input {
  public:
    // Keeps the pointer without copying, so the bytes must outlive the object.
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    // At the end it gives 0 and leaves at_ where it is, so readers may ask for more than the input
    // holds.
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // The first byte, modulo 48, asks for the length: 50 asks for 2 characters, and none can ask
    // for more than 47. The bytes are taken as they are, zero bytes included.
    std::string text() {
        const std::size_t length = std::min<std::size_t>(byte() % 48, size_ - at_);
        std::string out(reinterpret_cast<const char*>(data_) + at_, length);
        at_ += length;
        return out;
    }
    // Mostly small numbers, sometimes any of 64 bits.
    std::int64_t number() {
        // A kind below 0xC0 is the number itself, shifted by 64: 0x00 gives -64, 0x40 gives 0 and
        // 0xBF gives 127. An input that has ended therefore gives -64, not 0.
        const std::uint8_t kind = byte();
        if (kind < 0xC0) return static_cast<std::int64_t>(kind) - 0x40;
        // Any other kind is followed by eight bytes, the highest first; eight of 0xFF give -1.
        // Where the input ends midway, the missing low bytes are zero.
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = (value << 8U) | byte();
        return static_cast<std::int64_t>(value);
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// What the answers are compared with. An entry is made only after its row was written, so a
// refused row is never expected back. Balances, names and device models are not noted here.
struct Stored {
    std::map<std::string, std::string> userData;
    std::map<std::string, std::int64_t> statistics;  // of the player, with their period
    // Has the same keys as statistics, since both are set together; the lookup with at() relies on
    // it.
    std::map<std::string, std::int64_t> periods;
    std::map<std::string, std::string> titleData;
    // Counts a ticket whose hash was already there too, though its row is ignored, so this may be
    // more than the table holds, never less.
    int tickets = 0;  // the player's, besides the first
};

// The older file, with the rows the input makes; a row its tables refuse is left out.
Stored writeOlderFile(const std::filesystem::path& file, Input& input) {
    Stored stored;
    // Local to this function, so it is gone before the service opens the same file.
    backend::Database db(file);
    db.execute(kOlderTables);
    // The players come first because the other rows refer to them. The device is stored as its
    // hash, which the sign-in with "device-1" must find again.
    db.prepare("INSERT INTO players (id, device_hash, created_at) VALUES (?1, ?2, 0), (?3, ?4, 0)")
        .bind(1, kPlayer)
        .bind(2, backend::sha256Hex("device-1"))
        .bind(3, kOther)
        .bind(4, backend::sha256Hex("device-2"))
        .run();
    // The one ticket whose plain text is known, so the one that can be presented later.
    db.prepare("INSERT INTO tickets (hash, player_id, issued) VALUES (?1, ?2, 0)")
        .bind(1, backend::sha256Hex("older-ticket"))
        .bind(2, kPlayer)
        .run();
    // Ends for every input, as each turn takes at least one byte.
    while (input.more()) {
        // One byte picks both the row and its owner: 0x82 is 130, 130 % 6 is 4, a ticket, and its
        // high bit gives it to kOther.
        const std::uint8_t kind = input.byte();
        const std::int64_t player = (kind & 0x80U) != 0 ? kOther : kPlayer;
        try {
            switch (kind % 6) {
                case 0: {
                    const auto key = input.text();
                    const auto value = input.text();
                    // A repeated key replaces the earlier row, just as the assignment to the map
                    // below does, so the last value is the expected one.
                    db.prepare("INSERT OR REPLACE INTO user_data VALUES (?1, ?2, ?3, ?4)")
                        .bind(1, player)
                        .bind(2, key)
                        .bind(3, value)
                        .bind(4, input.number())
                        .run();
                    if (player == kPlayer) stored.userData[key] = value;
                    break;
                }
                case 1: {
                    const auto name = input.text();
                    const auto value = input.number();
                    const auto period = input.number();
                    db.prepare("INSERT OR REPLACE INTO statistics VALUES (?1, ?2, ?3, ?4, ?5)")
                        .bind(1, player)
                        .bind(2, name)
                        .bind(3, value)
                        .bind(4, period)
                        .bind(5, input.number())
                        .run();
                    if (player == kPlayer) {
                        stored.statistics[name] = value;
                        stored.periods[name] = period;
                    }
                    break;
                }
                case 2: {
                    const auto key = input.text();
                    const auto value = input.text();
                    db.prepare("INSERT OR REPLACE INTO title_data VALUES (?1, ?2)")
                        .bind(1, key)
                        .bind(2, value)
                        .run();
                    // Noted whichever player the byte picked, as title data belongs to none.
                    stored.titleData[key] = value;
                    break;
                }
                case 3:
                    // Not noted in stored: the sign-in asks for the balances and must succeed
                    // whatever they are, but their values are not compared. The calls of the chain
                    // run in order, so the text is read before the number.
                    db.prepare("INSERT OR REPLACE INTO currencies VALUES (?1, ?2, ?3)")
                        .bind(1, player)
                        .bind(2, input.text())
                        .bind(3, input.number())
                        .run();
                    break;
                case 4:
                    // The text goes in as the hash itself, so these rows fill up the player's
                    // tickets without being presented.
                    db.prepare("INSERT OR IGNORE INTO tickets VALUES (?1, ?2, ?3)")
                        .bind(1, input.text())
                        .bind(2, player)
                        .bind(3, input.number())
                        .run();
                    if (player == kPlayer) ++stored.tickets;
                    break;
                default:
                    db.prepare(
                          "UPDATE players SET display_name = ?1, device_model = ?2 WHERE id = ?3")
                        .bind(1, input.text())
                        .bind(2, input.text())
                        .bind(3, player)
                        .run();
                    break;
            }
        } catch (const backend::DatabaseError&) {
            // The older file could not hold such a row either.
        }
    }
    return stored;
}

backend::Answer call(backend::BackendService& service, backend::Operation operation,
                     const json& request, std::optional<std::string_view> ticket) {
    backend::Answer answer = service.call(operation, request, ticket);
    // A failure is read back under its own code, a success under 200. Only the code is compared
    // here.
    const auto back = backend::Answer::fromEnvelope(answer.ok() ? 200 : answer.code,
                                                    backend::serializeBody(answer.envelope()));
    FUZZ_CHECK(back.code == answer.code);
    return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fixed time keeps the periods the same in every run, so a kept input fails again in the
    // same way.
    static engine::CalendarClock calendar = [] {
        engine::CalendarClock clock;
        clock.set(std::chrono::system_clock::time_point{std::chrono::seconds{1'800'000'000}});
        return clock;
    }();
    static const auto file = fuzz::scratchFile("older.sqlite3");
    // The path is shared by all runs, and creating the tables would fail on a file that has them.
    // SQLite's -wal and -shm go too, lest a leftover log be taken for the new file's.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);

    Input input(data, size);
    const Stored stored = writeOlderFile(file, input);
    backend::BackendService service(file, {{"PrivacyPolicy", ""}}, calendar);

    // The older ticket works until eight newer ones have been issued.
    if (stored.tickets < 7) {
        // Asked before the sign-in, which hands out a ticket of its own.
        FUZZ_CHECK(
            call(service, backend::Operation::GetUserData, json::object(), "older-ticket").ok());
    }
    // Sent without a ticket and without CreateAccount: the stored player must be found by the
    // device alone.
    const auto login = call(service, backend::Operation::LoginWithAndroidDeviceID,
                            {{"AndroidDeviceId", "device-1"},
                             {"InfoRequestParameters",
                              {{"GetPlayerProfile", true},
                               {"GetPlayerStatistics", true},
                               {"GetTitleData", true},
                               {"GetUserData", true},
                               {"GetUserVirtualCurrency", true}}}},
                            std::nullopt);
    FUZZ_CHECK(login.ok() && login.data["PlayFabId"] == std::to_string(kPlayer));
    const json& payload = login.data.at("InfoResultPayload");

    const json& userData = payload.at("UserData");
    // With equal sizes and each stored key present, the two sets are the same, so a key of kOther
    // alone would show here.
    FUZZ_CHECK(userData.size() == stored.userData.size());
    for (const auto& [key, value] : stored.userData) {
        FUZZ_CHECK(userData.contains(key) && userData.at(key).at("Value") == value);
    }
    // Sizes are not compared, so title data may hold keys beyond the stored ones.
    const json& titleData = payload.at("TitleData");
    for (const auto& [key, value] : stored.titleData) {
        FUZZ_CHECK(titleData.contains(key) && titleData.at(key) == value);
    }
    const auto now = calendar.now();
    // Values of another period or outside 32 bits are passed over: 3000000000 is above 2147483647
    // and is not looked for.
    for (const auto& [name, value] : stored.statistics) {
        // A value of its own period, as the service wrote it, is shown as it is.
        if (stored.periods.at(name) != backend::periodOf(backend::statisticKind(name), now) ||
            value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            continue;
        bool shown = false;
        // The statistics come as a list of rows, not keyed by name, so each is searched for.
        for (const auto& row : payload.at("PlayerStatistics")) {
            shown = shown || (row["StatisticName"] == name && row["Value"] == value);
        }
        FUZZ_CHECK(shown);
    }

    // The boards of what is stored answer.
    const std::string ticket = login.data["SessionTicket"];
    // Takes in the statistics passed over above as well: whatever their value or period, both
    // boards must answer.
    for (const auto& [name, value] : stored.statistics) {
        // The table accepts an empty name, but no board is asked for under it.
        if (name.empty()) continue;
        FUZZ_CHECK(call(service, backend::Operation::GetLeaderboard,
                        {{"StatisticName", name}, {"MaxResultsCount", 100}}, ticket)
                       .ok());
        FUZZ_CHECK(call(service, backend::Operation::GetLeaderboardAroundPlayer,
                        {{"StatisticName", name}}, ticket)
                       .ok());
    }
    return 0;
}
