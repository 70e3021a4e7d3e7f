// The SQLite preferences store: its file as other tools see it, reopening, and the errors it reports.

#include "platform/desktop/sqlite/sqlite_prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/platform/desktop/sqlite/sqlite_query.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Engine::PrefsError;
using Engine::SqlitePrefs;
using Kelvo::Testing::QuerySqlite;
using Kelvo::Testing::SqlRows;
using testing::AllOf;
using testing::HasSubstr;

// Binary mode and stream buffer iterators keep every byte, including white space, so two readings
// can be compared exactly.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be opened by a store right after.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

// The message of the PrefsError that opening `path` throws, or "" when the store opens.
std::string OpenError(const fs::path& path) {
    // Catches PrefsError alone, so an exception of another type still fails the test. A store that
    // does open is closed again before the return.
    try {
        SqlitePrefs prefs(path);
    } catch (const PrefsError& error) {
        return error.what();
    }
    return "";
}

std::string RandomBytes(std::size_t count) {
    // A fixed seed gives the same bytes in every run.
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

class SqlitePrefsTest : public testing::Test {
protected:
    Testing::TempFolder folder;
    // Built from folder, so it must stay declared after it.
    fs::path path = folder.path() / "prefs.sqlite";
};

TEST_F(SqlitePrefsTest, FileHoldsIntegersAsIntegerAndStringsAsTextInAWriteAheadJournal) {
    SqlitePrefs prefs(path);
    prefs.SetInt("level", 12);
    prefs.SetString("name", "Ada");
    prefs.SetString("digits", "12");
    // QuerySqlite turns every column into text, so 12 and "12" look alike in its rows; typeof is
    // what tells them apart. The store is still open here, and a second connection reads what it
    // wrote.
    EXPECT_EQ(QuerySqlite(path, "SELECT key, typeof(value), value FROM prefs ORDER BY key"),
              (SqlRows{{"digits", "text", "12"}, {"level", "integer", "12"}, {"name", "text", "Ada"}}));
    // The write-ahead mode is recorded in the file itself, so a different connection reports it
    // too.
    EXPECT_EQ(QuerySqlite(path, "PRAGMA journal_mode"), SqlRows{{"wal"}});
}

TEST_F(SqlitePrefsTest, ReopeningKeepsEveryChange) {
    {
        // The inner scope closes this store, so the values below come from the file and not from
        // the first object.
        SqlitePrefs prefs(path);
        prefs.SetInt("level", 3);
        prefs.SetString("name", "Ada");
        prefs.SetString("gone", "soon");
        prefs.DeleteKey("gone");
    }
    SqlitePrefs prefs(path);
    EXPECT_EQ(prefs.GetInt("level"), 3);
    EXPECT_EQ(prefs.GetString("name"), "Ada");
    EXPECT_FALSE(prefs.HasKey("gone"));
}

TEST_F(SqlitePrefsTest, TwoStoresOnOneFileSeeEachOthersChanges) {
    SqlitePrefs first(path);
    SqlitePrefs second(path);
    // Both stores stay open, so a value that one of them remembered instead of reading the file
    // would show up as stale here.
    first.SetInt("level", 4);
    EXPECT_EQ(second.GetInt("level"), 4);
    second.DeleteAll();
    EXPECT_FALSE(first.HasKey("level"));
}

TEST_F(SqlitePrefsTest, CreatesMissingFolders) {
    const fs::path nested = folder.path() / "saves" / "profile 1" / "prefs.sqlite";
    // The temporary store closes at the end of the statement, so the next line opens the file
    // afresh.
    SqlitePrefs(nested).SetString("name", "Ada");
    EXPECT_EQ(SqlitePrefs(nested).GetString("name"), "Ada");
}

TEST_F(SqlitePrefsTest, OpensAnEmptyFileAsANewStore) {
    WriteBytes(path, "");
    SqlitePrefs(path).SetInt("level", 2);
    EXPECT_EQ(QuerySqlite(path, "SELECT key, value FROM prefs"), (SqlRows{{"level", "2"}}));
}

TEST_F(SqlitePrefsTest, ValuesOfOtherTypesReadAsFallbacksUnlessTheyAreIntegers) {
    SqlitePrefs prefs(path);
    // The store's own setters take only strings and integers, so the other types are put in by
    // direct SQL. 5000000000 is above the 32-bit maximum of 2147483647: GetInt gives the fallback,
    // while GetString still gives the digits.
    QuerySqlite(path, "INSERT INTO prefs VALUES ('real', 1.5), ('blob', x'0102'), ('null', NULL), ('wide', 5000000000)");
    for (const char* key : {"real", "blob", "null", "wide"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(prefs.HasKey(key));
        EXPECT_EQ(prefs.GetInt(key, -1), -1);
        EXPECT_EQ(prefs.GetString(key, "fallback"), std::string(key) == "wide" ? "5000000000" : "fallback");
    }
}

TEST_F(SqlitePrefsTest, RejectsFilesThatAreNotPreferenceDatabasesAndLeavesThemAlone) {
    // The returned functions capture their text by value, because the parameter is gone by the
    // time a case runs.
    const auto writing = [](std::string bytes) { return [bytes](const fs::path& at) { WriteBytes(at, bytes); }; };
    const auto creating = [](std::string sql) { return [sql](const fs::path& at) { QuerySqlite(at, sql); }; };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* error;
    };
    // The length 16 keeps the closing zero byte of the header, and 16 + 4080 makes 4096 bytes. The
    // last two cases are valid databases whose prefs table has other columns, and the error must
    // quote those.
    const std::vector<Case> cases = {
        {"random bytes", writing(RandomBytes(4096)), "not a SQLite database"},
        {"text", writing("volume=3\nname=Ada\n"), "not a SQLite database"},
        {"damaged header", writing(std::string("SQLite format 3\0", 16) + RandomBytes(4080)), "not a SQLite database"},
        {"other columns", creating("CREATE TABLE prefs(name TEXT, data INTEGER)"), "columns (name TEXT, data INTEGER)"},
        {"typed value column", creating("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER)"), "columns (key TEXT PRIMARY KEY, value INTEGER)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path at = folder.path() / c.name / "prefs.sqlite";
        fs::create_directories(at.parent_path());
        c.make(at);
        const std::string before = ReadBytes(at);
        // An empty file would be accepted as a new store, so a case that wrote nothing would test
        // the wrong thing.
        ASSERT_FALSE(before.empty());

        EXPECT_THAT(OpenError(at), AllOf(HasSubstr(at.string()), HasSubstr(c.error)));
        EXPECT_EQ(ReadBytes(at), before);
        // Nothing may be left beside the file either, such as a journal from the failed attempt.
        EXPECT_EQ(Entries(at.parent_path()), std::vector<std::string>{"prefs.sqlite"});
    }
}

TEST_F(SqlitePrefsTest, ReportsPathsWhereNoStoreCanBeMade) {
    const fs::path blocker = folder.path() / "blocker";
    // A plain file stands where a folder would have to be, so no folder can be made at or below
    // it.
    WriteBytes(blocker, "in the way");
    fs::create_directory(folder.path() / "folder");
    struct Case {
        fs::path path;
        const char* error;
    };
    const std::vector<Case> cases = {
        {blocker / "prefs.sqlite", "can't create the folder"},
        {blocker / "deeper" / "prefs.sqlite", "can't create the folder"},
        {folder.path() / "folder", "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_THAT(OpenError(c.path), AllOf(HasSubstr(c.path.string()), HasSubstr(c.error)));
    }
    EXPECT_EQ(ReadBytes(blocker), "in the way");
}

TEST_F(SqlitePrefsTest, ReportsFilesAndFoldersItMayNotWrite) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through any permission";
    const fs::path locked = folder.path() / "locked";
    fs::create_directory(locked);
    // Without the write permission the folder can be entered and listed, but no file can be
    // created in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // The store has to be made while the file can still be written; the next line then takes that
    // right away.
    SqlitePrefs(path).SetInt("level", 1);
    fs::permissions(path, fs::perms::owner_read);

    EXPECT_THAT(OpenError(locked / "prefs.sqlite"), AllOf(HasSubstr((locked / "prefs.sqlite").string()), HasSubstr("can't write in the folder " + locked.string())));
    EXPECT_THAT(OpenError(path), AllOf(HasSubstr(path.string()), HasSubstr("read-only")));
    // Gives the rights back before the folder is cleaned up. The checks above are EXPECT, which
    // don't return, so this line runs even when one fails.
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(SqlitePrefsTest, FailedWritesNameThePathAndKeepTheOldValues) {
    SqlitePrefs prefs(path);
    // Both values must exist before the triggers do. They are also what the delete cases need,
    // since a delete trigger fires once for each row and an empty table would let DeleteAll
    // through.
    prefs.SetString("name", "Ada");
    prefs.SetInt("level", 3);
    // Another connection makes every change fail, as a full disk would.
    QuerySqlite(path,
                "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'change refused'); END;"
                "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'change refused'); END;"
                "CREATE TRIGGER refuse_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'change refused'); END;");
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"new string", [&] { prefs.SetString("title", "Dr"); }},
        {"replaced string", [&] { prefs.SetString("name", "Grace"); }},
        {"replaced integer", [&] { prefs.SetInt("level", 4); }},
        {"integer over string", [&] { prefs.SetInt("name", 4); }},
        {"deleted key", [&] { prefs.DeleteKey("name"); }},
        {"deleted keys", [&] { prefs.DeleteAll(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // A change that doesn't throw goes on to ADD_FAILURE, and the loop still runs the
            // remaining cases.
            c.change();
            ADD_FAILURE() << "the change went through";
        } catch (const PrefsError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr(path.string()), HasSubstr("change refused")));
        }
    }
    // Read through the same store, which shows that it stays usable after the refused changes.
    EXPECT_EQ(prefs.GetString("name"), "Ada");
    EXPECT_EQ(prefs.GetInt("level"), 3);
    EXPECT_FALSE(prefs.HasKey("title"));
}

}  // namespace
