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
-- With a rowid, which orders the tickets of one second by their issue.
CREATE TABLE IF NOT EXISTS tickets (
    hash TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    issued INTEGER NOT NULL
);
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
// Files from before the tickets had a rowid get one; the tickets keep the
// order of their issue as far as the file knows it.
constexpr const char* kTicketsWithRowid = R"sql(
CREATE TABLE tickets_with_rowid (
    hash TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    issued INTEGER NOT NULL
);
INSERT INTO tickets_with_rowid (hash, player_id, issued)
    SELECT hash, player_id, issued FROM tickets ORDER BY issued, hash;
DROP TABLE tickets;
ALTER TABLE tickets_with_rowid RENAME TO tickets;
)sql";

bool ticketsLackRowid(Database& db) {
    auto query =
        db.prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'tickets'");
    return query.step() && query.text(0).find("WITHOUT ROWID") != std::string::npos;
}
}  // namespace

void prepareSchema(Database& db) {
    db.execute(kPragmas);
    Transaction transaction(db);
    if (ticketsLackRowid(db)) db.execute(kTicketsWithRowid);
    db.execute(kTables);
    transaction.commit();
}

}  // namespace velmora::backend
