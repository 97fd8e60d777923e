#include "platform/backend/backend_schema.h"

#include "platform/backend/sqlite_database.h"

namespace velmora::backend {

namespace {
// WAL with synchronous=FULL: a write is on the disk before it is acknowledged,
// so neither a killed process nor a lost power supply takes it back.
constexpr const char* kPragmas = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
PRAGMA foreign_keys = ON;
)sql";

constexpr const char* kTables = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY CHECK (id BETWEEN 100000000 AND 999999999),
    device_hash TEXT NOT NULL UNIQUE,
    device_model TEXT NOT NULL DEFAULT '',
    display_name TEXT,
    contact_email TEXT,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tickets (
    hash TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    issued INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS tickets_by_player ON tickets (player_id, issued);

-- reached orders the players who hold the same value: who got there first.
-- period is the day or week of a statistic that resets, 0 for the others.
CREATE TABLE IF NOT EXISTS statistics (
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    value INTEGER NOT NULL,
    period INTEGER NOT NULL,
    reached INTEGER NOT NULL,
    PRIMARY KEY (player_id, name)
) WITHOUT ROWID;
-- Boards leave out the value 0, so that index holds none: a board of mostly
-- zeros answers as fast as a full one.
CREATE INDEX IF NOT EXISTS statistics_board
    ON statistics (name, period, value DESC, reached) WHERE value <> 0;

CREATE TABLE IF NOT EXISTS user_data (
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    updated INTEGER NOT NULL,
    PRIMARY KEY (player_id, key)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS currencies (
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    code TEXT NOT NULL,
    balance INTEGER NOT NULL,
    PRIMARY KEY (player_id, code)
) WITHOUT ROWID;

CREATE TABLE IF NOT EXISTS title_data (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS operator_user_data (
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    key TEXT NOT NULL CHECK (key IN ('AdminMessage', 'Ban')),
    value TEXT NOT NULL,
    updated INTEGER NOT NULL DEFAULT (unixepoch()),
    PRIMARY KEY (player_id, key)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS operator_statistics (
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    name TEXT NOT NULL CHECK (name IN ('ForceWins', 'CoinVid')),
    value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647),
    PRIMARY KEY (player_id, name)
) WITHOUT ROWID;
)sql";
}  // namespace

void prepareSchema(Database& db) {
    db.execute(kPragmas);
    Transaction transaction(db);
    db.execute(kTables);
    transaction.commit();
}

}  // namespace velmora::backend
