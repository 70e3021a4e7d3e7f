#pragma once
// Direct SQL on a database file, the way another tool would see it, for checking what a store wrote.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kelvo::Testing {

using SqlRows = std::vector<std::vector<std::string>>;

// Every row of `sql` on the file at `path`, each column as text; throws on any SQLite error.
inline SqlRows QuerySqlite(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, &sqlite3_close_v2);
    if (opened != SQLITE_OK) throw std::runtime_error("Can't open " + path.string() + ": " + sqlite3_errmsg(raw));
    sqlite3_busy_timeout(raw, 5000);

    SqlRows rows;
    const char* rest = sql.c_str();
    while (*rest) {
        sqlite3_stmt* statementRaw = nullptr;
        if (sqlite3_prepare_v2(raw, rest, -1, &statementRaw, &rest) != SQLITE_OK) {
            throw std::runtime_error("Can't prepare " + sql + ": " + sqlite3_errmsg(raw));
        }
        if (!statementRaw) break;  // Only white space or a comment was left.
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(statementRaw, &sqlite3_finalize);
        int step;
        while ((step = sqlite3_step(statementRaw)) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(statementRaw); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statementRaw, i));
                row.emplace_back(text ? text : "");
            }
        }
        if (step != SQLITE_DONE) throw std::runtime_error("Can't run " + sql + ": " + sqlite3_errmsg(raw));
    }
    return rows;
}

}  // namespace Kelvo::Testing
