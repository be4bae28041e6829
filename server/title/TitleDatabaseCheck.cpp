#include "server/title/TitleDatabaseCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/storage/SqliteStatement.h"

namespace Server::TitleStorage {

namespace {

using Statement = Halvoran::Storage::SqliteStatement;

DatabaseFinding Damaged(std::string reason) { return {DatabaseFinding::Kind::Damaged, std::move(reason)}; }

// A failed statement is damage only when SQLite says the bytes are wrong; a busy, locked or
// unreadable file may serve a later call.
DatabaseFinding FailureOf(sqlite3* db) {
    const int code = sqlite3_errcode(db);
    std::string message = sqlite3_errmsg(db);
    if (code == SQLITE_NOTADB) return Damaged("it is not a database: " + message);
    if (code == SQLITE_CORRUPT || code == SQLITE_FORMAT) return Damaged("it is malformed: " + message);
    return {DatabaseFinding::Kind::Unreachable, std::move(message)};
}

std::set<std::string> ColumnsOf(sqlite3* db, const std::string& table, bool& failed) {
    std::set<std::string> columns;
    Statement info(db, "SELECT name FROM pragma_table_info(?)");
    info.Bind(1, table);
    int step;
    while ((step = info.Step()) == SQLITE_ROW) columns.insert(info.Text(0));
    failed = step != SQLITE_DONE;
    return columns;
}

// The columns of every table the schema creates, as SQLite itself reads the schema, so the check
// never keeps a second copy of it.
std::map<std::string, std::vector<std::string>> SchemaColumns(std::string_view schemaSql) {
    std::map<std::string, std::vector<std::string>> tables;
    sqlite3* scratch = nullptr;
    if (sqlite3_open(":memory:", &scratch) == SQLITE_OK &&
        sqlite3_exec(scratch, std::string(schemaSql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        Statement names(scratch, "SELECT name FROM sqlite_schema WHERE type = 'table'");
        while (names.Step() == SQLITE_ROW) {
            const std::string table = names.Text(0);
            bool failed = false;
            const auto columns = ColumnsOf(scratch, table, failed);
            tables[table].assign(columns.begin(), columns.end());
        }
    }
    sqlite3_close(scratch);
    return tables;
}

DatabaseFinding Inspect(sqlite3* db, std::string_view schemaSql, std::span<const std::string_view> required) {
    {
        // The first read of the file: bytes that are no database fail here already.
        Statement check(db, "PRAGMA quick_check");
        if (!check) return FailureOf(db);
        const int step = check.Step();
        if (step != SQLITE_ROW) return FailureOf(db);
        if (const std::string verdict = check.Text(0); verdict != "ok")
            return Damaged("SQLite's check of it fails: " + verdict);
    }
    for (const auto& [table, columns] : SchemaColumns(schemaSql)) {
        bool failed = false;
        const auto present = ColumnsOf(db, table, failed);
        if (failed) return FailureOf(db);
        if (present.empty()) {
            if (std::find(required.begin(), required.end(), table) != required.end())
                return Damaged("the table '" + table + "' is missing");
            continue;
        }
        for (const auto& column : columns)
            if (!present.contains(column)) return Damaged("the table '" + table + "' has no column '" + column + "'");
    }
    {
        // Every account was created with the identity it logged in with; with none left, no login
        // reaches any of them again and the device would silently become a new player.
        Statement unreachable(db,
                              "SELECT EXISTS (SELECT 1 FROM accounts) AND NOT EXISTS (SELECT 1 FROM identities)");
        if (unreachable.Step() != SQLITE_ROW) return FailureOf(db);
        if (unreachable.Int(0) != 0) return Damaged("it holds accounts but no identity to log in to any of them");
    }
    {
        // Accounts are never deleted: an identity of a missing account fails every login with it.
        Statement orphan(db,
                         "SELECT i.playfab_id FROM identities i "
                         "WHERE NOT EXISTS (SELECT 1 FROM accounts a WHERE a.playfab_id = i.playfab_id) LIMIT 1");
        const int step = orphan.Step();
        if (step == SQLITE_ROW) return Damaged("an identity belongs to the account '" + orphan.Text(0) + "', which it does not hold");
        if (step != SQLITE_DONE) return FailureOf(db);
    }
    return {};
}

}  // namespace

DatabaseFinding InspectDatabase(const std::string& path, std::string_view schemaSql,
                                std::span<const std::string_view> required) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::exists(status)) return {};
    if (!std::filesystem::is_regular_file(status)) return Damaged("it is not a file");
    if (std::filesystem::file_size(path, error) == 0 && !error) return Damaged("the file is empty");
    sqlite3* db = nullptr;
    // Read-write, so that SQLite rolls back a transaction a crash left in the journal before the
    // check reads the file; without CREATE, so that a file gone meanwhile is not made anew here.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        DatabaseFinding finding = db ? FailureOf(db) : DatabaseFinding{DatabaseFinding::Kind::Unreachable, "out of memory"};
        sqlite3_close(db);
        return finding;
    }
    sqlite3_busy_timeout(db, 2000);
    DatabaseFinding finding = Inspect(db, schemaSql, required);
    sqlite3_close(db);
    return finding;
}

}  // namespace Server::TitleStorage
