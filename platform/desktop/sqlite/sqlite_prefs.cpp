/*
 * Stores preferences through four prepared statements on one SQLite connection. The constructor
 * works in a fixed order: check the path and folder, open the file, verify its table by reading
 * alone, and only then change the journal mode, create the table and prepare the statements. Each
 * public call locks the mutex, borrows a statement through StatementUse, binds, steps, and resets
 * it on the way out. Failures at any of these steps go through Fail, which throws PrefsError with
 * the path.
 */
#include "platform/desktop/sqlite/sqlite_prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/log.h"

namespace Engine {
namespace {

// SQLite retries a locked database for about this long before it returns SQLITE_BUSY, which then
// surfaces as a PrefsError.
constexpr int kBusyTimeoutMs = 5000;

struct Column {
    std::string name;
    std::string type;
    bool primaryKey = false;

    // Compares names and types exactly, so types must be upper-cased first, as CheckSchema does.
    bool operator==(const Column&) const = default;
};

std::string Describe(const std::vector<Column>& columns) {
    std::string text = "(";
    for (const auto& column : columns) {
        // The opening bracket makes the size 1 before the first column, so no comma precedes it.
        // The expected columns give "(key TEXT PRIMARY KEY, value)".
        if (text.size() > 1) text += ", ";
        text += column.name;
        if (!column.type.empty()) text += " " + column.type;
        if (column.primaryKey) text += " PRIMARY KEY";
    }
    return text + ")";
}

std::string Upper(std::string text) {
    // The unsigned char parameter keeps bytes above 127 from reaching toupper as negative values,
    // which is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string ColumnText(sqlite3_stmt* statement, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    // The length is asked for after the text, since fetching the text may convert the value. Using
    // it keeps embedded null characters; a NULL value becomes an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, index))) : std::string();
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_STATIC means SQLite makes no copy, so the string must outlive the step and the reset.
    // The callers bind their own reference parameters, which do.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Leaves a statement reset after each use, so that it holds no lock and points at no caller's text.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        // Reset repeats the error of a failed step, but Fail has already put that message into the
        // exception by the time this destructor runs.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

}  // namespace

void SqlitePrefs::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePrefs::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// If a step throws, the members built so far are destroyed, which closes the connection.
SqlitePrefs::SqlitePrefs(const std::filesystem::path& path) : _path(path) {
    std::error_code error;
    const auto status = std::filesystem::status(_path, error);
    // The status call reports errors through the code instead of throwing; a missing file simply
    // counts as not existing.
    const bool fileExists = std::filesystem::exists(status);
    if (std::filesystem::is_directory(status)) Fail("the path is a folder, not a database file");
    if (fileExists && !std::filesystem::is_regular_file(status)) Fail("the path is not a regular file");
    PrepareFolder(fileExists);
    Open(fileExists);
    CheckSchema();
    Configure();
    _select = Prepare("SELECT value FROM prefs WHERE key = ?1");
    _upsert = Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    _delete = Prepare("DELETE FROM prefs WHERE key = ?1");
    _deleteAll = Prepare("DELETE FROM prefs");
}

// The journal files live next to the database, so its folder must be writable even when the file exists.
void SqlitePrefs::PrepareFolder(bool fileExists) {
    const auto folder = _path.has_parent_path() ? _path.parent_path() : std::filesystem::path(".");
    if (!fileExists) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) Fail("can't create the folder " + folder.string() + ": " + error.message());
    }
    // Creating files in a folder takes both write and search permission on it.
    if (access(folder.c_str(), W_OK | X_OK) != 0) Fail("can't write in the folder " + folder.string() + ": " + std::strerror(errno));
}

void SqlitePrefs::Open(bool fileExists) {
    // An existing file is opened without the right to create, so that nothing replaces it.
    const int flags = SQLITE_OPEN_READWRITE | (fileExists ? 0 : SQLITE_OPEN_CREATE);
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(_path.c_str(), &db, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails. Owning it before the check gets
    // it closed, and LastError needs it for the message.
    _db.reset(db);
    if (result != SQLITE_OK) Fail((fileExists ? "can't open the file: " : "can't create the file: ") + LastError());
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite falls back to reading a file it may not write.
    if (sqlite3_db_readonly(db, "main") == 1) Fail("the file is read-only");
}

// Reads only, so that a file that turns out to be something else stays as it is.
void SqlitePrefs::CheckSchema() {
    sqlite3_stmt* raw = nullptr;
    // A missing table gives no rows rather than an error. Preparing already reads the schema, so a
    // foreign file can be detected here or at the first step below; both places test for it.
    const int result = sqlite3_prepare_v2(_db.get(), "SELECT name, type, pk FROM pragma_table_info('prefs')", -1, &raw, nullptr);
    Statement statement(raw);
    if (result == SQLITE_NOTADB) Fail("the file is not a SQLite database");
    if (result != SQLITE_OK) Fail("can't read the file: " + LastError());

    std::vector<Column> columns;
    int step;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        columns.push_back({ColumnText(raw, 0), Upper(ColumnText(raw, 1)), sqlite3_column_int(raw, 2) != 0});
    }
    if (step == SQLITE_NOTADB) Fail("the file is not a SQLite database");
    if (step != SQLITE_DONE) Fail("can't read the file: " + LastError());
    // An untyped value column keeps each value's own type, where a typed one would convert "12" to 12.
    const std::vector<Column> expected = {{"key", "TEXT", true}, {"value", "", false}};
    // No columns means a new or empty database, or one without this table, and passes: Configure
    // creates the table.
    if (!columns.empty() && columns != expected) {
        Fail("its table prefs has the columns " + Describe(columns) + " instead of " + Describe(expected));
    }
}

void SqlitePrefs::Configure() {
    const std::string mode = Exec("PRAGMA journal_mode=WAL");
    if (mode != "wal") {
        PlatformLog::Warning("Preferences store " + _path.string() + " keeps a " + mode +
                             " journal: its file system offers no write-ahead one");
    }
    // With a write-ahead journal, NORMAL keeps every committed set through a crash of the process
    // (only a power loss can take the last few) and never corrupts the file, without a disk
    // wait on each set; a rollback journal needs FULL for that.
    Exec(mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    // IF NOT EXISTS leaves a table already there alone, including one that another process created
    // since CheckSchema ran.
    Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
}

SqlitePrefs::Statement SqlitePrefs::Prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for long; -1 makes it read
    // the text up to its null character.
    const int result = sqlite3_prepare_v3(_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (result != SQLITE_OK) Fail("can't prepare \"" + std::string(sql) + "\": " + LastError());
    return statement;
}

std::string SqlitePrefs::Exec(const char* sql) {
    Statement statement = Prepare(sql);
    std::string first;
    int step = sqlite3_step(statement.get());
    // The text is copied now, because the next step invalidates the row. A statement without rows
    // gives an empty string.
    if (step == SQLITE_ROW) first = ColumnText(statement.get(), 0);
    while (step == SQLITE_ROW) step = sqlite3_step(statement.get());
    if (step != SQLITE_DONE) Fail("can't run \"" + std::string(sql) + "\": " + LastError());
    return first;
}

// The caller must hold the mutex and a StatementUse on the select statement: the row stays
// readable until that resets it, after the caller has taken the value.
bool SqlitePrefs::Find(const std::string& key) {
    Bind(BindText(_select.get(), 1, key));
    const int step = sqlite3_step(_select.get());
    if (step != SQLITE_ROW && step != SQLITE_DONE) Fail("can't read '" + key + "': " + LastError());
    return step == SQLITE_ROW;
}

void SqlitePrefs::Bind(int result) {
    if (result != SQLITE_OK) Fail("can't pass a value to SQLite: " + LastError());
}

void SqlitePrefs::Commit(sqlite3_stmt* statement, const std::string& action) {
    // No transaction is opened explicitly, so SQLite commits as the statement completes, and
    // SQLITE_DONE means the change is in. A failed commit is reported by this same step.
    if (sqlite3_step(statement) != SQLITE_DONE) Fail("can't " + action + ": " + LastError());
}

void SqlitePrefs::Fail(const std::string& what) const {
    throw PrefsError("Preferences store " + _path.string() + ": " + what);
}

// Has to run before another call on the connection, which could replace the stored error.
std::string SqlitePrefs::LastError() const {
    std::string text = sqlite3_errmsg(_db.get());
    // The low byte is the primary code, whatever the detail above it: 778, a failed write, gives
    // 10, which is SQLITE_IOERR.
    const int code = sqlite3_errcode(_db.get()) & 0xff;
    const int systemError = sqlite3_system_errno(_db.get());
    // The system's error number is added just for I/O and disk-full errors.
    if ((code == SQLITE_IOERR || code == SQLITE_FULL) && systemError != 0) {
        text += " (" + std::string(std::strerror(systemError)) + ")";
    }
    return text;
}

bool SqlitePrefs::HasKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    // Declared after the lock and so destroyed before it: the statement is reset while the mutex
    // is still held. The other public calls rely on the same order.
    StatementUse use(_select.get());
    return Find(key);
}

std::string SqlitePrefs::GetString(const std::string& key, const std::string& fallback) {
    std::lock_guard lock(_mutex);
    StatementUse use(_select.get());
    if (!Find(key)) return fallback;
    switch (sqlite3_column_type(_select.get(), 0)) {
        case SQLITE_TEXT: return ColumnText(_select.get(), 0);
        // An integer is readable as text, so 12 set by SetInt comes back as "12". Reals, blobs and
        // NULL give the fallback.
        case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(_select.get(), 0));
        default: return fallback;
    }
}

std::int32_t SqlitePrefs::GetInt(const std::string& key, std::int32_t fallback) {
    std::lock_guard lock(_mutex);
    StatementUse use(_select.get());
    // Text is not parsed: "12" set by SetString gives the fallback here. The type is tested only
    // once Find has a row.
    if (!Find(key) || sqlite3_column_type(_select.get(), 0) != SQLITE_INTEGER) return fallback;
    // Other tools may have stored integers wider than 32 bits.
    const sqlite3_int64 value = sqlite3_column_int64(_select.get(), 0);
    // The comparison is made in 64 bits, before narrowing: 2147483648 gives the fallback instead
    // of wrapping to a negative number.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return fallback;
    return static_cast<std::int32_t>(value);
}

void SqlitePrefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    StatementUse use(_upsert.get());
    Bind(BindText(_upsert.get(), 1, key));
    Bind(BindText(_upsert.get(), 2, value));
    // The upsert inserts the key or replaces its value in one statement, so there is no moment
    // when the key is missing.
    Commit(_upsert.get(), "set '" + key + "'");
}

void SqlitePrefs::SetInt(const std::string& key, std::int32_t value) {
    std::lock_guard lock(_mutex);
    StatementUse use(_upsert.get());
    Bind(BindText(_upsert.get(), 1, key));
    // Bound as an integer, the value replaces whatever type the key held before, and GetInt can
    // then read it.
    Bind(sqlite3_bind_int(_upsert.get(), 2, value));
    Commit(_upsert.get(), "set '" + key + "'");
}

void SqlitePrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    StatementUse use(_delete.get());
    Bind(BindText(_delete.get(), 1, key));
    // Deleting an absent key changes no rows and still ends in SQLITE_DONE, so it is not an error.
    Commit(_delete.get(), "delete '" + key + "'");
}

void SqlitePrefs::DeleteAll() {
    std::lock_guard lock(_mutex);
    StatementUse use(_deleteAll.get());
    // Removes the rows but keeps the table, so the prepared statements go on working.
    Commit(_deleteAll.get(), "delete all keys");
}

}  // namespace Engine
