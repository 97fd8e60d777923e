/*
 * Wraps an SQLite connection, its prepared statements and its transactions so that their release
 * follows scope and failures arrive as DatabaseError. A Database prepares a Statement, which is
 * bound, stepped and read in that order. A Statement keeps the raw connection handle, so it must
 * be destroyed before its Database. Transaction sends its BEGIN, COMMIT and ROLLBACK through
 * Database::execute().
 */
#include "platform/backend/sqlite_database.h"

#include <sqlite3.h>

namespace velmora::backend {

namespace {
// Another process (the operator's sqlite3 shell) may hold the write lock for a
// moment; wait for it rather than fail the request.
constexpr int kBusyTimeoutMs = 5000;
}  // namespace

Database::Database(const std::filesystem::path& path) {
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
    // the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &handle_, flags, nullptr) != SQLITE_OK) {
        std::string message = handle_ ? sqlite3_errmsg(handle_) : "out of memory";
        // A failed open can still leave a handle to close, and the destructor does not run when
        // the constructor throws. The message is copied first because it belongs to the handle.
        sqlite3_close(handle_);
        handle_ = nullptr;
        throw DatabaseError("Cannot open " + path.string() + ": " + message);
    }
    sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(handle_, 1);
}

Database::~Database() {
    sqlite3_close(handle_);
}

void Database::execute(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(handle_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string reason = message ? message : sqlite3_errmsg(handle_);
        sqlite3_free(message);
        throw DatabaseError(reason);
    }
}

Statement Database::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // The length is passed, so the text needs no terminating zero. Only the first statement in it
    // is compiled.
    if (sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &statement,
                           nullptr) != SQLITE_OK) {
        throw DatabaseError(sqlite3_errmsg(handle_));
    }
    return Statement(handle_, statement);
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), statement_(other.statement_) {
    // Finalizing null does nothing, so the statement is released once, by its new owner.
    other.statement_ = nullptr;
}

void Statement::fail(const char* what) const {
    throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) fail("bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go before
    // step().
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        fail("bind");
    }
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) fail("bind");
    return *this;
}

bool Statement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    fail("step");
}

void Statement::run() {
    while (step()) {
    }
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string Statement::text(int column) const {
    // The text is fetched before its size, since fetching may convert the value and change its
    // byte count.
    const auto* bytes = sqlite3_column_text(statement_, column);
    if (bytes == nullptr) return {};
    return {reinterpret_cast<const char*>(bytes),
            static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

std::optional<std::string> Statement::optionalText(int column) const {
    // Tells NULL from an empty string, which text() returns alike.
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
    return text(column);
}

Transaction::Transaction(Database& db) : db_(db) {
    // IMMEDIATE takes the write lock at once, so two writers never deadlock
    // halfway through a request.
    db_.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        db_.execute("ROLLBACK");
    } catch (const DatabaseError&) {
        // The transaction is gone already (SQLite rolls back on some failures).
    }
}

void Transaction::commit() {
    db_.execute("COMMIT");
    // Set only after COMMIT succeeds; if it throws, the destructor still tries to roll back.
    done_ = true;
}

}  // namespace velmora::backend
