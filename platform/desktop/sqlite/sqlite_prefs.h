#pragma once
// Preferences in a SQLite database file, one row per key in prefs(key TEXT PRIMARY KEY, value):
// strings as TEXT and integers as INTEGER, so that other tools read them as they are.
// Each set or delete is a transaction of its own in a write-ahead journal, so once it returns it
// outlives a crash of the process; the journal is synced at checkpoints, not on every set. Other processes may open the same file; each waits
// a few seconds for the others' locks. Any thread may call; calls take turns.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqlitePrefs : public Prefs {
public:
    // Opens the store at `path`, creating the file and its missing folders when absent; an empty
    // file, as a creation cut short leaves, counts as a new store. Throws PrefsError, leaving any
    // file there untouched, when the path holds something other than a preferences database or
    // the store can't be created or written.
    explicit SqlitePrefs(const std::filesystem::path& path);

    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    bool HasKey(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) override;
    // Writes throw PrefsError naming the path when the change can't be committed; the store keeps its old state.
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    void PrepareFolder(bool fileExists);
    void Open(bool fileExists);
    void CheckSchema();
    void Configure();
    Statement Prepare(const char* sql);
    // Runs one statement to its end and gives the first column of its first row, if any.
    std::string Exec(const char* sql);
    // Looks `key` up with the select statement, which then stands on its row when there is one.
    bool Find(const std::string& key);
    void Bind(int result);
    void Commit(sqlite3_stmt* statement, const std::string& action);
    [[noreturn]] void Fail(const std::string& what) const;
    std::string LastError() const;

    std::filesystem::path _path;
    std::mutex _mutex;
    // Declared before the statements, which must be finalized first.
    std::unique_ptr<sqlite3, CloseDatabase> _db;
    Statement _select;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
};

}  // namespace Engine
